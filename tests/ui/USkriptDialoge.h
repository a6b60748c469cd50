#pragma once

// Dialogs for the tests: every box is recorded and answered by script instead of shown.

#include "UDialoge.h"
#include "UHaupt.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

struct TBox {
    enum TArt { Meldung, Fehler, Frage, JaNein, Oeffnen, Speichern, Drucken };
    TArt Art;
    QString Text;
};

class TSkriptDialoge final : public IDialoge {
public:
    QList<TBox> Boxen;
    // Answers to Frage, in order; without one the question is cancelled.
    QList<TAntwort> Antworten;
    // Runs while a box "is open", as the user would act behind a real one.
    std::function<void(const TBox&)> BeiBox;

    void Meldung(const QString& text) override { Zeigen(TBox::Meldung, text); }
    void Fehler(const QString& text) override { Zeigen(TBox::Fehler, text); }
    TAntwort Frage(const QString& text) override {
        Zeigen(TBox::Frage, text);
        return Antworten.isEmpty() ? TAntwort::Abbrechen : Antworten.takeFirst();
    }
    bool JaNein(const QString& text) override {
        Zeigen(TBox::JaNein, text);
        return false;
    }
    std::optional<QString> DateiOeffnen(const TDateiDialog&) override {
        Zeigen(TBox::Oeffnen, {});
        return std::nullopt;
    }
    std::optional<QString> DateiSpeichern(const TDateiDialog&) override {
        Zeigen(TBox::Speichern, {});
        return std::nullopt;
    }
    bool Drucken(QPrinter&) override {
        Zeigen(TBox::Drucken, {});
        return false;
    }

    QStringList Texte() const {
        QStringList t;
        for (const TBox& b : Boxen)
            t << b.Text;
        return t;
    }

private:
    void Zeigen(TBox::TArt art, const QString& text) {
        Boxen.append({art, text});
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
