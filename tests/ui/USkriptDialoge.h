// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialogs for the tests: every box is recorded and answered by script instead of shown.

#include "UDialoge.h"
#include "UHaupt.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

struct TBox {
    enum TArt { Meldung, Fehler, Frage, JaNein, Oeffnen, Speichern, Drucken, Nachricht, Eingabe };
    TArt Art;
    // for a file dialog the name it shows, for the print dialog the job's name, for a text
    // input its label
    QString Text;
    QString Titel = {};
};

class TSkriptDialoge final : public IDialoge {
public:
    QList<TBox> Boxen;
    // Answers to Frage, in order; without one the question is cancelled.
    QList<TAntwort> Antworten;
    // Runs while a box "is open", as the user would act behind a real one.
    std::function<void(const TBox&)> BeiBox;
    // Names chosen in the open and save dialogs, in order; an empty one, or none left,
    // cancels the dialog.
    QList<QString> Dateien;
    // The settings of every file dialog shown.
    QList<TDateiDialog> Dateidialoge;
    // Answers to JaNein, in order; without one the answer is Nein.
    QList<bool> JaNeinAntworten;
    // Whether the print dialog is confirmed.
    bool Druckt = false;
    // Answers to the text inputs, in order; none left cancels the input.
    QList<std::optional<QString>> Texteingaben;
    // The text each input showed when it opened.
    QList<QString> Textvorgaben;

    void Meldung(const QString& text) override { Zeigen(TBox::Meldung, text); }
    void Nachricht(const QString& titel, const QString& text) override {
        Zeigen(TBox::Nachricht, text, titel);
    }
    void Fehler(const QString& text) override { Zeigen(TBox::Fehler, text); }
    TAntwort Frage(const QString& text) override {
        Zeigen(TBox::Frage, text);
        return Antworten.isEmpty() ? TAntwort::Abbrechen : Antworten.takeFirst();
    }
    bool JaNein(const QString& text) override {
        Zeigen(TBox::JaNein, text);
        return !JaNeinAntworten.isEmpty() && JaNeinAntworten.takeFirst();
    }
    std::optional<QString> DateiOeffnen(const TDateiDialog& dialog) override {
        return Datei(TBox::Oeffnen, dialog);
    }
    std::optional<QString> DateiSpeichern(const TDateiDialog& dialog) override {
        return Datei(TBox::Speichern, dialog);
    }
    std::optional<QString> Text(const QString& titel, const QString& beschriftung,
                                const QString& vorgabe) override {
        Textvorgaben.append(vorgabe);
        Zeigen(TBox::Eingabe, beschriftung, titel);
        return Texteingaben.isEmpty() ? std::nullopt : Texteingaben.takeFirst();
    }
    bool Drucken(QPrinter& drucker) override {
        Zeigen(TBox::Drucken, drucker.docName());
        return Druckt;
    }

    QStringList Texte() const {
        QStringList t;
        for (const TBox& b : Boxen)
            t << b.Text;
        return t;
    }

private:
    std::optional<QString> Datei(TBox::TArt art, const TDateiDialog& dialog) {
        Dateidialoge.append(dialog);
        Zeigen(art, dialog.Dateiname);
        const QString name = Dateien.isEmpty() ? QString() : Dateien.takeFirst();
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }
    void Zeigen(TBox::TArt art, const QString& text, const QString& titel = {}) {
        Boxen.append({art, text, titel});
        if (BeiBox)
            BeiBox(Boxen.constLast());
    }
};

// A main window with scripted dialogs, shown offscreen.
struct TFenster {
    TSkriptDialoge Dialoge;
    TF_Haupt Haupt{Dialoge};

    TFenster() {
        Haupt.show();
        QCoreApplication::processEvents();
    }
    // Replaces the editor's text as one change, like a paste over everything.
    void Programm(const QString& text) { Haupt.RE_Editor->setPlainText(text); }
    void Klick(QAbstractButton* knopf) { QTest::mouseClick(knopf, Qt::LeftButton); }
    QString Titel() const { return Haupt.windowTitle(); }
};

inline QString Status(const char* s) {
    return QStringLiteral("Zifferkiste  -- ") + QString::fromUtf8(s) + QStringLiteral(" --");
}
