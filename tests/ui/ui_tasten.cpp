// SPDX-License-Identifier: GPL-3.0-or-later
// The window-wide keys, the pause bar by keyboard, the keyboard's context menus and what a
// screen reader is told after steps and runs.

#include "UHaupt.h"
#include "USkriptDialoge.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Everything a command shows, to compare a key with its button.
struct TZustand {
    // The first three texts are read off the window as it shows them, so a difference in wording
    // counts as much as a difference in state.
    QString Titel, Akku, Befehl;
    std::int32_t Zeilen;
    int Laufzeile;
    QStringList Boxen;
    bool HilfeOffen;
    // Every field takes part. A new field has to be added here, in Zustand and in Beschreiben, or
    // a difference in it goes unnoticed or stays out of the failure text.
    bool operator==(const TZustand& b) const {
        return Titel == b.Titel && Akku == b.Akku && Befehl == b.Befehl && Zeilen == b.Zeilen &&
               Laufzeile == b.Laufzeile && Boxen == b.Boxen && HilfeOffen == b.HilfeOffen;
    }
};

// The help is a top-level window of its own, so it is looked for in the whole application and not
// in f. A help window left open by another TFenster therefore counts here too.
TZustand Zustand(TFenster& f) {
    bool hilfe = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        hilfe = hilfe || (w != &f.Haupt && w->isVisible() && w->objectName() == "F_Hilfe");
    // The values follow the order of the fields in TZustand. The first three are all QString, so
    // the compiler would not notice if two of them were swapped.
    return {f.Titel(),
            f.Haupt.E_Akku->text(),
            f.Haupt.L_Befehl->text(),
            f.Haupt.Protokoll().Zeilenzahl(),
            f.Haupt.RE_Editor->Laufzeile(),
            f.Dialoge.Texte(),
            hilfe};
}

// The text is allocated by QTest::toString, and whoever receives it frees it with delete[];
// QCOMPARE does so after printing.
char* Beschreiben(const TZustand& z) {
    return QTest::toString(QStringLiteral("%1 | Akku %2 | %3 | %4 Zeilen | Laufzeile %5 | %6%7")
                               .arg(z.Titel, z.Akku, z.Befehl)
                               .arg(z.Zeilen)
                               .arg(z.Laufzeile)
                               .arg(z.Boxen.join(QLatin1Char('/')))
                               .arg(z.HilfeOffen ? " | Hilfe" : ""));
}

// Window-wide shortcuts need an active window, and activation may arrive only with later events,
// so the check polls instead of asking once.
void Aktivieren(TFenster& f) {
    f.Haupt.activateWindow();
    f.Haupt.RE_Editor->setFocus();
    QTRY_VERIFY(f.Haupt.isActiveWindow());
}

} // namespace

namespace QTest {
// QCOMPARE looks here for the text of both sides when they differ. The specialization has to stand
// in namespace QTest and before the first comparison of two TZustand values.
template <> char* toString(const TZustand& z) {
    return Beschreiben(z);
}
} // namespace QTest

// Qt Test runs the private slots as tests in the order of their declaration. A slot ending in
// _data supplies the rows for the test of the same name, and cleanup runs after each row, or after
// the test if it has none.
class TTastenTest : public QObject {
    Q_OBJECT
private slots:
    void WieIhrKnopf_data();
    void WieIhrKnopf();
    void AbbrechenImLauf();
    void BisHierher();
    void Haltepunkt();
    void Ansagen_data();
    void Ansagen();
    void Befehlsanzeige();
    void Kontextmenue_data();
    void Kontextmenue();
    void Pausenregler();
    void ZurLaufzeile();
    void cleanup();
};

// Also called by hand between the two windows of WieIhrKnopf. topLevelWidgets returns a list of
// its own, so closing windows inside the loop does not disturb it.
void TTastenTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_Hilfe")
            w->close();
}

// Commands: U transfer, S step, V full run, Z step back, H help; each by its key in one
// window and by its button (or its menu entry) in another. Both must look alike afterwards.
void TTastenTest::WieIhrKnopf_data() {
    QTest::addColumn<QString>("programm");
    QTest::addColumn<QString>("befehle");
    const QString zaehler =
        QStringLiteral("cload 3\nstore 1\nload 1\ncsub 1\nstore 1\njpos 3\nend\n");
    const QString istore = QStringLiteral("cload 0\nstore 1\ncload 5\nistore 1\nend\n");
    QTest::newRow("übergeben") << zaehler << "U";
    QTest::newRow("übergeben mit Syntaxfehler") << "cload 1\nfoo 2\nend\n"
                                                << "U";
    QTest::newRow("Schritte") << zaehler << "USSS";
    // Without U nothing was transferred before the command. What should happen then is not written
    // down here: the window driven by buttons sets the expectation.
    QTest::newRow("Schritt ohne Übergabe") << zaehler << "S";
    QTest::newRow("vollständig") << zaehler << "UV";
    QTest::newRow("vollständig ohne Übergabe") << zaehler << "V";
    QTest::newRow("Laufzeitfehler") << istore << "UV";
    QTest::newRow("Schritte zurück") << zaehler << "USSSZZ";
    // One step forward and two back: the second Z finds no step left to take back. The next row
    // has none from the start.
    QTest::newRow("zurück bis vor den ersten Schritt") << zaehler << "USZZ";
    QTest::newRow("zurück ohne Schritt") << zaehler << "UZ";
    QTest::newRow("Hilfe") << zaehler << "H";
}

// The expected state is produced live by the buttons. The test thus shows that keys and buttons
// agree, not that the common result is right; the other tests check fixed texts and values.
void TTastenTest::WieIhrKnopf() {
    QFETCH(QString, programm);
    QFETCH(QString, befehle);
    TFenster knoepfe;
    knoepfe.Programm(programm);
    for (const QChar b : befehle) {
        switch (b.toLatin1()) {
        case 'U':
            knoepfe.Klick(knoepfe.Haupt.SB_Uebergabe);
            break;
        case 'S':
            knoepfe.Klick(knoepfe.Haupt.SB_Schritt);
            break;
        case 'V':
            knoepfe.Klick(knoepfe.Haupt.SB_Run);
            break;
        case 'Z':
            knoepfe.Haupt.Schritt_zurueck->trigger();
            break;
        case 'H':
            knoepfe.Klick(knoepfe.Haupt.SB_help);
            break;
        }
    }
    const TZustand erwartet = Zustand(knoepfe);
    // The state has been read, so the help window can go. Were it left open, Zustand would find it
    // for the second window too, and the row "Hilfe" would pass even if F1 did nothing.
    cleanup();

    TFenster tasten;
    tasten.Programm(programm);
    Aktivieren(tasten);
    for (const QChar b : befehle) {
        // Whatever is not U, S, V or Z becomes F1, while the switch above ignores an unknown
        // letter. A new command letter needs an entry in both places.
        const Qt::Key taste = b == 'U'   ? Qt::Key_F3
                              : b == 'S' ? Qt::Key_F8
                              : b == 'V' ? Qt::Key_F5
                              : b == 'Z' ? Qt::Key_F7
                                         : Qt::Key_F1;
        // The focus is asked for anew before each key, since a command may have moved it; the key
        // arrives where a user's typing would.
        QTest::keyClick(QApplication::focusWidget(), taste);
    }
    QCOMPARE(Zustand(tasten), erwartet);
}

// Shift+F5 during a slow run ends it as the abort button does.
void TTastenTest::AbbrechenImLauf() {
    TFenster f;
    // The program has no end line and jumps back to its start, so the run lasts until it is
    // aborted.
    f.Programm(QStringLiteral("cload 1\nstore 1\ngoto 1\n"));
    Aktivieren(f);
    f.Haupt.Scroll_wait->setValue(20);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F3);
    // Has to be set up before F5 is sent: that key click returns only when the run is over, so the
    // abort must come from an event handled during the run.
    QTimer::singleShot(150, [&] {
        QVERIFY(f.Haupt.VollaufAktiv());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::ShiftModifier);
    });
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F5);
    QVERIFY(!f.Haupt.VollaufAktiv());
    QCOMPARE(f.Titel(), Status("abgebrochen"));
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("Abbruch"));
    // Only the beginning is compared, because the line on which the abort catches the machine
    // depends on timing.
    QVERIFY(f.Haupt.RE_Editor->accessibleDescription().startsWith(
        QStringLiteral("Abgebrochen, Maschine steht auf Zeile ")));
}

// F4 runs to the text cursor's line; on a line past the program it does nothing, as its
// menu entry cannot be chosen there.
void TTastenTest::BisHierher() {
    TFenster f;
    // The two line breaks at the end give seven text blocks, 0 to 6: five instructions, an empty
    // line and the empty block behind it.
    f.Programm(QStringLiteral("cload 3\nstore 1\ncload 4\nstore 2\nend\n\n"));
    Aktivieren(f);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F3);
    QTextCursor c(f.Haupt.RE_Editor->document()->findBlockByNumber(3));
    f.Haupt.RE_Editor->setTextCursor(c);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F4);
    QCOMPARE(f.Titel(), Status("arbeitet"));
    QCOMPARE(f.Haupt.RE_Editor->Laufzeile(), 3);
    QCOMPARE(f.Haupt.Protokoll().Zeilenzahl(), 2); // header and the store of line 2
    QVERIFY(f.Haupt.RE_Editor->accessibleDescription().startsWith(
        QStringLiteral("Angehalten: bis hierher ausgeführt, vor Zeile 4, Akku 4")));
    // The empty block after the last line break is no line of the program.
    f.Haupt.RE_Editor->setTextCursor(
        QTextCursor(f.Haupt.RE_Editor->document()->findBlockByNumber(6)));
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F4);
    // Same line and same title as before the second F4: the key neither moved the machine on nor
    // started it afresh.
    QCOMPARE(f.Haupt.RE_Editor->Laufzeile(), 3);
    QCOMPARE(f.Titel(), Status("arbeitet"));
}

// F9 toggles the breakpoint of the cursor's line and says so; the editor's description then
// names the breakpoints.
void TTastenTest::Haltepunkt() {
    TFenster f;
    f.Programm(QStringLiteral("cload 3\nstore 1\nend\n"));
    Aktivieren(f);
    f.Haupt.RE_Editor->setTextCursor(
        QTextCursor(f.Haupt.RE_Editor->document()->findBlockByNumber(1)));
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F9);
    QCOMPARE(f.Haupt.RE_Editor->Haltepunkte(), std::vector<std::int32_t>{2});
    QCOMPARE(f.Haupt.RE_Editor->accessibleDescription(),
             QStringLiteral("Haltepunkt gesetzt, Zeile 2. Haltepunkt in Zeile 2"));
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F9);
    QVERIFY(f.Haupt.RE_Editor->Haltepunkte().empty());
    // With no breakpoint left there is no mark to list, so the announcement stands alone, without
    // the full stop that separated the two.
    QCOMPARE(f.Haupt.RE_Editor->accessibleDescription(),
             QStringLiteral("Haltepunkt entfernt, Zeile 2"));
}

// After each command, the announcement leads the editor's description (the editor has the
// focus); the marks follow it.
void TTastenTest::Ansagen_data() {
    QTest::addColumn<QString>("programm");
    // The keys travel as plain int and are turned back into Qt::Key when they are sent.
    QTest::addColumn<QList<int>>("tasten");
    QTest::addColumn<QString>("beschreibung");
    const QString p = QStringLiteral("cload 5\nstore 1\nend\n");
    QTest::newRow("übergeben") << p << QList<int>{Qt::Key_F3}
                               << "Übergeben, bereit. Maschine steht auf Zeile 1";
    QTest::newRow("ein Schritt") << p << QList<int>{Qt::Key_F3, Qt::Key_F8}
                                 << "Zeile 1: cload 5, Akku 5. Maschine steht auf Zeile 2";
    QTest::newRow("letzter Schritt")
        << p << QList<int>{Qt::Key_F3, Qt::Key_F8, Qt::Key_F8, Qt::Key_F8}
        << "Zeile 3: end, fertig, Akku 5. Maschine steht auf Zeile 3";
    // The end instruction counts as a step: three lines, three steps.
    QTest::newRow("vollständig") << p << QList<int>{Qt::Key_F3, Qt::Key_F5}
                                 << "Fertig nach 3 Schritten, Akku 5. Maschine steht auf Zeile 3";
    QTest::newRow("zurück")
        << p << QList<int>{Qt::Key_F3, Qt::Key_F8, Qt::Key_F8, Qt::Key_F7}
        << "Schritt zurück, Maschine steht auf Zeile 2, Akku 5. Maschine steht auf Zeile 2";
    // Here the mark carries the error text after a colon, so the description holds both the short
    // announcement and the full message.
    QTest::newRow("Laufzeitfehler")
        << QStringLiteral("cload 0\nstore 1\ncload 5\nistore 1\nend\n")
        << QList<int>{Qt::Key_F3, Qt::Key_F5}
        << "Abbruch in Zeile 4: istore 1. Maschine steht auf Zeile 4: Fehler beim Ausführen "
           "des Befehls -istore 1- ! In Speicherzelle 1 ist kein Wert gespeichert. Programm "
           "wird abgebrochen.";
}

void TTastenTest::Ansagen() {
    QFETCH(QString, programm);
    QFETCH(QList<int>, tasten);
    QFETCH(QString, beschreibung);
    TFenster f;
    f.Programm(programm);
    Aktivieren(f);
    for (const int t : tasten)
        QTest::keyClick(f.Haupt.RE_Editor, Qt::Key(t));
    QCOMPARE(f.Haupt.RE_Editor->accessibleDescription(), beschreibung);
}

// The instruction display keeps its name and tells its text as its description. (Events
// need a platform with an accessibility bridge: the AT-SPI test checks them.)
void TTastenTest::Befehlsanzeige() {
    TFenster f;
    f.Programm(QStringLiteral("cload 5\nstore 1\nend\n"));
    Aktivieren(f);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F3);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F8);
    // The interface belongs to Qt's cache and must not be deleted here.
    QAccessibleInterface* befehl = QAccessible::queryAccessibleInterface(f.Haupt.L_Befehl);
    QVERIFY(befehl);
    QCOMPARE(befehl->text(QAccessible::Name), QStringLiteral("Befehl"));
    QCOMPARE(befehl->text(QAccessible::Description), f.Haupt.L_Befehl->text());
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("Zeile: 1   cload  5"));
}

// Shift+F10 and the menu key open the focused editor's or grid's context menu; the editor's
// shows the keys beside its line commands.
void TTastenTest::Kontextmenue_data() {
    QTest::addColumn<bool>("menuetaste");
    QTest::addColumn<bool>("gitter");
    QTest::newRow("Umschalt+F10 im Editor") << false << false;
    QTest::newRow("Menütaste im Editor") << true << false;
    QTest::newRow("Umschalt+F10 im Datenspeicher") << false << true;
}

void TTastenTest::Kontextmenue() {
    QFETCH(bool, menuetaste);
    QFETCH(bool, gitter);
    TFenster f;
    f.Programm(QStringLiteral("cload 5\nstore 1\nend\n"));
    Aktivieren(f);
    f.Haupt.RE_Editor->setTextCursor(
        QTextCursor(f.Haupt.RE_Editor->document()->findBlockByNumber(1)));
    // The two branches have different pointer types; casting one to QWidget* gives the expression
    // a common type.
    QWidget* ziel = gitter ? static_cast<QWidget*>(f.Haupt.SG_Daten) : f.Haupt.RE_Editor;
    ziel->setFocus();
    QTRY_VERIFY(ziel->hasFocus());
    QStringList eintraege;
    // Set up before the key is sent, so that it fires while the menu is open and events are
    // handled. If no menu is up, the list stays empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue)
            return;
        // An entry is noted as its text, then a tab and the shortcut if it has one, such as
        // "Schritt zurück\tF7"; separators are left out.
        for (QAction* a : menue->actions())
            if (!a->isSeparator())
                eintraege << a->text() + (a->shortcut().isEmpty()
                                              ? QString()
                                              : QLatin1Char('\t') + a->shortcut().toString());
        menue->close();
    });
    if (menuetaste)
        QTest::keyClick(ziel, Qt::Key_Menu);
    else
        QTest::keyClick(ziel, Qt::Key_F10, Qt::ShiftModifier);
    if (gitter) {
        // The whole list is compared, so order matters and an additional entry fails the test; for
        // the editor only single entries are looked up.
        QCOMPARE(eintraege, (QStringList{QStringLiteral("Kopieren"),
                                         QStringLiteral("Protokoll als CSV speichern …"),
                                         QStringLiteral("Eingaben …")}));
        return;
    }
    QVERIFY2(eintraege.contains(QStringLiteral("Haltepunkt setzen\tF9")),
             qPrintable(eintraege.join('|')));
    QVERIFY(eintraege.contains(QStringLiteral("Bis hierher ausführen\tF4")));
    QVERIFY(eintraege.contains(QStringLiteral("Schritt zurück\tF7")));
    // The menu was for the cursor's line: its breakpoint entry acts there.
    f.Haupt.Haltepunkt_umschalten->trigger();
    QCOMPARE(f.Haupt.RE_Editor->Haltepunkte(), std::vector<std::int32_t>{2});
}

// Right and Up go towards "langsam", Left and Down back; a frame shows the focus.
void TTastenTest::Pausenregler() {
    TFenster f;
    Aktivieren(f);
    QScrollBar& regler = *f.Haupt.Scroll_wait;
    QWidget* rahmen = f.Haupt.findChild<QWidget*>(QStringLiteral("Pausenrahmen"));
    QVERIFY(rahmen);
    QVERIFY(!rahmen->isVisible());
    regler.setFocus();
    QTRY_VERIFY(rahmen->isVisible());
    // geometry() is relative to the parent, so this comparison needs the frame and the bar to have
    // the same parent.
    QVERIFY(rahmen->geometry().contains(regler.geometry()));
    // Each value is the one expected after its key, building on the key before: 0, 100, 200, 100,
    // 0, 500, 0, 0. An arrow moves by 100, a page key by 500. The order of the entries therefore
    // matters.
    const std::pair<Qt::Key, int> schritte[] = {
        {Qt::Key_Up, 100},     {Qt::Key_Right, 200},  {Qt::Key_Down, 100}, {Qt::Key_Left, 0},
        {Qt::Key_PageUp, 500}, {Qt::Key_PageDown, 0}, {Qt::Key_Down, 0}, // not below 0
    };
    for (const auto& [taste, wert] : schritte) {
        QTest::keyClick(&regler, taste);
        QCOMPARE(regler.value(), wert);
    }
    f.Haupt.RE_Editor->setFocus();
    QTRY_VERIFY(!rahmen->isVisible());
}

// Ctrl+G takes the text cursor to the line that runs next.
void TTastenTest::ZurLaufzeile() {
    TFenster f;
    f.Programm(QStringLiteral("cload 5\nstore 1\ncload 6\nend\n"));
    Aktivieren(f);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F3);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F8);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F8);
    // Stepping has left the text cursor in the first block, so the move to block 2 below is the
    // work of Ctrl+G alone.
    QCOMPARE(f.Haupt.RE_Editor->textCursor().blockNumber(), 0);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(f.Haupt.RE_Editor->textCursor().blockNumber(), 2);
    // The shortcut must not leave a trace in the text, although the editor has the focus.
    QCOMPARE(f.Haupt.RE_Editor->toPlainText(), QStringLiteral("cload 5\nstore 1\ncload 6\nend\n"));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output is included below, after the
// definition; without it the meta-object code would be missing when linking.
QTEST_MAIN(TTastenTest)
#include "ui_tasten.moc"
