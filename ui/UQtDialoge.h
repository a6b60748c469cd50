// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UDialoge.h"

// Puts Qt dialogs behind the IDialoge interface, so callers need no Qt dialog classes. The calls
// share only the parent window, which SetFenster can replace between them.
class QWidget;

// The dialogs as real Qt boxes, modal over the given window.
class TQtDialoge final : public IDialoge {
public:
    explicit TQtDialoge(QWidget* fenster = nullptr) : Fenster(fenster) {}
    void SetFenster(QWidget* fenster) override { Fenster = fenster; }

    void Meldung(const QString& text) override;
    void Nachricht(const QString& titel, const QString& text) override;
    void Fehler(const QString& text) override;
    TAntwort Frage(const QString& text) override;
    bool JaNein(const QString& text) override;
    std::optional<QString> DateiOeffnen(const TDateiDialog& dialog) override;
    std::optional<QString> DateiSpeichern(const TDateiDialog& dialog) override;
    bool Drucken(QPrinter& drucker) override;
    std::optional<QString> Text(const QString& titel, const QString& beschriftung,
                                const QString& vorgabe) override;

private:
    // Not owned; it must stay alive while a dialog uses it. Null gives dialogs without a parent.
    QWidget* Fenster;
};
