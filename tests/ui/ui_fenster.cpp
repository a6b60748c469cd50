// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's frame: names, menu, size, the question before changes are discarded,
// closing, and the rules of the application's boxes.

#include "EKonvertierungsfehler.h"
#include "UHilfe.h"
#include "USkriptDialoge.h"
#include "UStart.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTranslator>

#include <stdexcept>

// Each slot that needs a window builds its own TFenster on the stack, so text, scripted answers
// and recorded boxes start fresh; only the translator below is shared. A slot ending in _data
// supplies the rows for the slot of the same name, which runs once per row and reads its columns
// with QFETCH.
class TFensterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void Menue();
    void NamenUndHinweise();
    void SchrittbildIstNichtLaufbild();
    void FesteGroesse();
    void Anwendungstitel_data();
    void Anwendungstitel();
    void Fehlertext_data();
    void Fehlertext();
    void Fehlermeldung();
    void QtSprichtDeutsch();
    void FrageVorDemVerwerfen_data();
    void FrageVorDemVerwerfen();
    void HilfeZeigtFenster();

private:
    // A member and not a local of initTestCase: a QTranslator that is destroyed is removed from
    // the application, and QtSprichtDeutsch would then find English button texts.
    QTranslator Deutsch;
};

void TFensterTest::initTestCase() {
    // Qt Test runs initTestCase before the other slots, and a failure here keeps them from running
    // at all.
    QVERIFY(DeutschLaden(*QCoreApplication::instance(), Deutsch));
}

void TFensterTest::Menue() {
    TFenster f;
    // Menus and actions go into one flat list as name=text, actions indented by two spaces, so a
    // single comparison covers order, nesting, object names and captions. An added entry, or an &
    // for a mnemonic in a caption, would also fail it.
    QStringList ist;
    for (QAction* m : f.Haupt.menuBar()->actions()) {
        ist << m->menu()->objectName() + "=" + m->text();
        for (QAction* a : m->menu()->actions()) {
            ist << "  " + a->objectName() + "=" + a->text();
            QVERIFY(a->shortcut().isEmpty());
            QVERIFY(a->isEnabled());
        }
    }
    QCOMPARE(ist, (QStringList{"Datei1=Datei", "  Beenden=Beenden", "Programm=Programmcode",
                               "  Code_Neu=Neu", "  Code_laden=Laden", "  Code_speichern=Speichern",
                               "ausfuehren=Ausführen", "  Prog_Uebergabe=Programm übergeben",
                               "  Prog_ausf_voll=Vollständig", "  Prog_ausf_schritt=Schrittweise",
                               "  Prog_abbrechen=Abbrechen", "Hilfe=Hilfe", "  Hilfe_Aufruf=Hilfe",
                               "  Info_Aufruf=Info"}));
}

void TFensterTest::NamenUndHinweise() {
    TFenster f;
    for (const char* name :
         {"Panel1", "Panel2", "Panel3", "Label1", "Label2", "Label3", "Label4", "Label5",
          "Scroll_wait", "E_Akku", "L_Befehl", "RE_Zeilen", "RE_Editor", "SG_Daten"})
        QVERIFY2(f.Haupt.findChild<QWidget*>(name), name);
    for (const char* name : {"BB_neu", "BB_Laden", "BB_speichern", "BB_drucken", "SB_Uebergabe",
                             "SB_Run", "SB_Schritt", "SB_Stop", "SB_help", "SB_info"}) {
        auto* k = f.Haupt.findChild<QAbstractButton*>(name);
        QVERIFY2(k, name);
        QVERIFY2(!k->icon().isNull(), name);
        // The second argument of QVERIFY2 is the message on failure, so the report names the
        // button that broke the rule.
        QVERIFY2(!k->toolTip().isEmpty() && k->toolTip() == k->accessibleName(), name);
        QCOMPARE(k->size(), QSize(25, 25));
    }
    // Flat tool buttons leave the focus where it was.
    f.Haupt.RE_Editor->setFocus();
    f.Klick(f.Haupt.SB_Uebergabe);
    QVERIFY(f.Haupt.RE_Editor->hasFocus());
    // Keyboard order: Panel1's buttons (Laden first), the scroll bar, editor, grid, field.
    QStringList reihe;
    QWidget* w = f.Haupt.BB_Laden;
    // The focus chain is a ring, so the walk ends when it is back at its start; the test comes
    // after the body because the start is also the end. The chain also holds widgets that Tab does
    // not stop at, hence the filter. The expected list has no SB_ button, which fits their leaving
    // the focus in the editor.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&f.Haupt) &&
            !w->objectName().isEmpty())
            reihe << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f.Haupt.BB_Laden);
    QCOMPARE(reihe, (QStringList{"BB_Laden", "BB_speichern", "BB_drucken", "BB_neu", "Scroll_wait",
                                 "RE_Editor", "SG_Daten", "E_Akku"}));
    // pixelSize() gives -1 for a font set in points, so this also demands a size fixed in pixels.
    QCOMPARE(f.Haupt.L_Befehl->font().pixelSize(), 16);
    QCOMPARE(f.Haupt.Scroll_wait->maximum(), 2500);
}

// Single step and full run must not be told apart by their tooltips alone.
void TFensterTest::SchrittbildIstNichtLaufbild() {
    TFenster f;
    // Both icons are drawn at one size and converted to one format, so that a difference between
    // the images comes from their pixels and not from how they are stored.
    const auto bild = [](const QAbstractButton* k) {
        return k->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage schritt = bild(f.Haupt.SB_Schritt);
    // A missing icon gives a null image, which would differ from the run icon and let the next
    // check pass for the wrong reason.
    QVERIFY(!schritt.isNull());
    QVERIFY(schritt != bild(f.Haupt.SB_Run));
}

void TFensterTest::FesteGroesse() {
    TFenster f;
    QCOMPARE(f.Haupt.minimumSize(), f.Haupt.maximumSize());
    QCOMPARE(f.Haupt.centralWidget()->size(), QSize(792, 546));
    const Qt::WindowFlags flags = f.Haupt.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    const QSize vorher = f.Haupt.size();
    // With equal minimum and maximum, Qt clamps the requested 1000 x 800 back to the old size.
    f.Haupt.resize(1000, 800);
    QCOMPARE(f.Haupt.size(), vorher);
}

void TFensterTest::Anwendungstitel_data() {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("titel");
    QTest::newRow("Programm") << "/usr/bin/Zifferkiste"
                              << "Zifferkiste";
    // The extension goes and an all upper-case name becomes one capital followed by small letters;
    // the all lower-case name in the next row stays as it is.
    QTest::newRow("Endung und Grossbuchstaben") << "C:/ZK/ZIFFERKISTE.EXE"
                                                << "Zifferkiste";
    QTest::newRow("klein") << "zifferkiste"
                           << "zifferkiste";
    // Only the extension .exe is dropped: cutting at the first dot would leave "zk".
    QTest::newRow("mit Punkt im Namen") << "/opt/zk.v1.exe"
                                        << "zk.v1";
}

void TFensterTest::Anwendungstitel() {
    QFETCH(QString, datei);
    // The leading :: is needed, since inside the class the plain name means the test slot, which
    // takes no argument. The same holds for Fehlertext and Fehlermeldung below.
    QTEST(::Anwendungstitel(datei), "titel");
}

// The rows fix one rule: a full stop is added only after a letter or digit. "Zeile 3" becomes
// "Zeile 3.", while a text ending in a punctuation mark, bracket or space is left alone, and an
// empty one stays empty.
void TFensterTest::Fehlertext_data() {
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("text");
    QTest::newRow("Buchstabe") << "'abc' ist kein gültiger Integerwert"
                               << "'abc' ist kein gültiger Integerwert.";
    QTest::newRow("Punkt") << "Ende."
                           << "Ende.";
    QTest::newRow("Ausrufezeichen") << "Halt !"
                                    << "Halt !";
    QTest::newRow("Leerzeichen") << "offen "
                                 << "offen ";
    QTest::newRow("Klammer") << "(x)"
                             << "(x)";
    QTest::newRow("Ziffer") << "Zeile 3"
                            << "Zeile 3.";
    // The last letter lies outside ASCII, so an ASCII-only test for letters would leave out the
    // stop.
    QTest::newRow("Umlaut") << "geöffnet werden: ä"
                            << "geöffnet werden: ä.";
    QTest::newRow("leer") << ""
                          << "";
}

void TFensterTest::Fehlertext() {
    QFETCH(QString, meldung);
    QTEST(::Fehlertext(meldung), "text");
}

// What an error that ends a command shows: the whole conversion error even with a NUL in the
// operand, German when memory runs out.
void TFensterTest::Fehlermeldung() {
    // The length 3 is given because a string built from the literal alone would end at the NUL and
    // hold just "5".
    const std::string mitNul("5\0x", 3);
    QCOMPARE(::Fehlermeldung(std::make_exception_ptr(EKonvertierungsfehler(mitNul))),
             QString::fromStdString("'" + mitNul + "' ist kein gültiger Integerwert"));
    QCOMPARE(::Fehlermeldung(std::make_exception_ptr(std::bad_alloc())),
             QStringLiteral("Zu wenig Arbeitsspeicher"));
    // The text of any other standard exception is expected unchanged, without a final stop; adding
    // that is Fehlertext's part.
    QCOMPARE(::Fehlermeldung(std::make_exception_ptr(std::runtime_error("Datei x kann"))),
             QStringLiteral("Datei x kann"));
}

void TFensterTest::QtSprichtDeutsch() {
    // The box is never shown; its standard buttons take their texts from the translator loaded in
    // initTestCase. The & marking the shortcut letter is removed before comparing.
    QMessageBox box(QMessageBox::Question, "t", "x",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Nein"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Abbrechen"));
    QCOMPARE(box.button(QMessageBox::Ok)->text().remove('&'), QStringLiteral("OK"));
}

// The command goes ahead if nothing was changed, if the answer is No, or if it is Yes and the save
// succeeds. Cancel, a save called off and a save that fails all keep the program and the window.
void TFensterTest::FrageVorDemVerwerfen_data() {
    QTest::addColumn<int>("befehl"); // 0 New (button), 1 New (menu), 2 Beenden, 3 close box
    QTest::addColumn<bool>("geaendert");
    QTest::addColumn<int>("antwort");   // -1: no question expected
    QTest::addColumn<int>("speichern"); // what the save does: 0 cancelled, 1 saved, 2 fails
    QTest::addColumn<bool>("ausgefuehrt");
    using A = IDialoge::TAntwort;
    QTest::newRow("Neu unveraendert") << 0 << false << -1 << 0 << true;
    QTest::newRow("Neu Nein") << 0 << true << int(A::Nein) << 0 << true;
    QTest::newRow("Neu Abbrechen") << 1 << true << int(A::Abbrechen) << 0 << false;
    QTest::newRow("Neu Ja gespeichert") << 1 << true << int(A::Ja) << 1 << true;
    QTest::newRow("Neu Ja nicht gespeichert") << 0 << true << int(A::Ja) << 0 << false;
    QTest::newRow("Neu Ja Fehler") << 0 << true << int(A::Ja) << 2 << false;
    QTest::newRow("Beenden unveraendert") << 2 << false << -1 << 0 << true;
    QTest::newRow("Beenden Nein") << 2 << true << int(A::Nein) << 0 << true;
    QTest::newRow("Beenden Abbrechen") << 2 << true << int(A::Abbrechen) << 0 << false;
    QTest::newRow("Schliessen Ja nicht gespeichert") << 3 << true << int(A::Ja) << 0 << false;
    QTest::newRow("Schliessen Ja gespeichert") << 3 << true << int(A::Ja) << 1 << true;
    QTest::newRow("Schliessen Ja Fehler") << 3 << true << int(A::Ja) << 2 << false;
}

void TFensterTest::FrageVorDemVerwerfen() {
    QFETCH(int, befehl);
    QFETCH(bool, geaendert);
    QFETCH(int, antwort);
    QFETCH(int, speichern);
    QFETCH(bool, ausgefuehrt);
    TFenster f;
    const QString text = QStringLiteral("cload 1\nend\n");
    f.Programm(text);
    // Set after the text, so that the row alone decides whether the document counts as changed,
    // whatever loading the text did to the flag.
    f.Haupt.RE_Editor->document()->setModified(geaendert);
    int speicherungen = 0;
    // Replaces the window's save with one that counts its calls and acts out the row: it returns
    // false for 0, returns true for 1 and throws for 2.
    f.Haupt.Speichern = [&] {
        ++speicherungen;
        if (speichern == 2)
            throw std::runtime_error("Datei x kann nicht erstellt werden");
        return speichern == 1;
    };
    if (antwort >= 0)
        f.Dialoge.Antworten = {IDialoge::TAntwort(antwort)};

    switch (befehl) {
    case 0:
        f.Klick(f.Haupt.BB_neu);
        break;
    case 1:
        f.Haupt.Code_Neu->trigger();
        break;
    case 2:
        f.Haupt.Beenden->trigger();
        break;
    case 3:
        f.Haupt.close();
        break;
    }

    if (antwort < 0) {
        QVERIFY(f.Dialoge.Boxen.isEmpty());
    } else {
        // A failing save adds an error box after the question. The thrown text ends in a letter,
        // so the box shows it with a full stop added.
        QCOMPARE(f.Dialoge.Boxen.size(), speichern == 2 ? 2 : 1);
        QCOMPARE(f.Dialoge.Boxen[0].Art, TBox::Frage);
        QCOMPARE(f.Dialoge.Boxen[0].Text,
                 QStringLiteral("Das Programm wurde geändert. Änderungen speichern?"));
        if (speichern == 2) {
            QCOMPARE(f.Dialoge.Boxen[1].Art, TBox::Fehler);
            QCOMPARE(f.Dialoge.Boxen[1].Text,
                     QStringLiteral("Datei x kann nicht erstellt werden."));
        }
    }
    // Yes must save exactly once; No, Cancel and an unchanged program must not save at all.
    QCOMPARE(speicherungen, antwort == int(IDialoge::TAntwort::Ja) ? 1 : 0);
    if (befehl <= 1) {
        // New puts the template in place of the text, so a text that differs from the one set
        // above shows that the command was carried out.
        QCOMPARE(f.Haupt.RE_Editor->toPlainText() != text, ausgefuehrt);
        QVERIFY(f.Haupt.isVisible());
    } else {
        QCOMPARE(!f.Haupt.isVisible(), ausgefuehrt);
        // Closing also gives up the machine, so the pointer is null exactly when the window has
        // closed. The window object itself lives until f goes out of scope and can still be asked.
        QCOMPARE(f.Haupt.Maschinenobjekt() == nullptr, ausgefuehrt);
    }
}

void TFensterTest::HilfeZeigtFenster() {
    TFenster f;
    TSkriptDialoge dialoge; // the explanation file is not in the test's folder
    TF_Hilfe hilfe(dialoge);
    // The help button reaches the help window through this global pointer, so it is set before the
    // click and cleared at the end, before the local window it points to is destroyed.
    F_Hilfe = &hilfe;
    QVERIFY(!hilfe.isVisible());
    f.Klick(f.Haupt.SB_help);
    QVERIFY(hilfe.isVisible());
    // The main window stays usable meanwhile.
    f.Klick(f.Haupt.SB_Uebergabe);
    // The caption changes only if the transfer really ran while the help window was open.
    QCOMPARE(f.Titel(), Status("bereit"));
    F_Hilfe = nullptr;
}

// Supplies main() with a QApplication and runs the slots. As the class with Q_OBJECT is declared
// in a .cpp, its moc output has to be included after it, or the program would not link.
QTEST_MAIN(TFensterTest)
#include "ui_fenster.moc"
