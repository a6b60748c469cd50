// SPDX-License-Identifier: GPL-3.0-or-later
// Run control on the real window: transfer, full run, single step and abort, driven by
// clicks on the tool buttons and by the menu items, with the dialogs answered by script.

#include "USkriptDialoge.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

const QString NichtUebergeben = QStringLiteral("Programm wurde noch nicht übergeben !");
const QString Endlos = QStringLiteral("cload 1\ncadd 1\ngoto 2\n");

// The letters of a command script: upper case clicks the tool button, lower case triggers
// the menu item.
void Ausfuehren(TF_Haupt& h, const QString& skript) {
    // The letters are worked off in order, and a V or v comes back only when its run is over. In
    // "UVV" the second V therefore meets a machine that has already finished.
    for (const QChar c : skript) {
        switch (c.unicode()) {
        case 'U':
            QTest::mouseClick(h.SB_Uebergabe, Qt::LeftButton);
            break;
        case 'u':
            h.Prog_Uebergabe->trigger();
            break;
        case 'V':
            QTest::mouseClick(h.SB_Run, Qt::LeftButton);
            break;
        case 'v':
            h.Prog_ausf_voll->trigger();
            break;
        case 'S':
            QTest::mouseClick(h.SB_Schritt, Qt::LeftButton);
            break;
        case 's':
            h.Prog_ausf_schritt->trigger();
            break;
        case 'A':
            QTest::mouseClick(h.SB_Stop, Qt::LeftButton);
            break;
        case 'a':
            h.Prog_abbrechen->trigger();
            break;
        default:
            // QFAIL marks the test as failed but returns from this helper only, so the calling
            // test still goes on to its comparisons.
            QFAIL("unknown script letter");
        }
    }
}

// Fires once the event loop runs, i.e. inside a full run.
void Spaeter(int ms, std::function<void()> tun) {
    // Call this before the click that starts the run, because that click does not return until the
    // run is over. The callbacks capture the test's locals by reference, so they have to fire
    // while the test function is still waiting in that click.
    QTimer::singleShot(ms, Qt::PreciseTimer, std::move(tun));
}

// A run still going after three seconds has not ended as it should: note it, and keep
// requesting aborts until the test goes on, so that it fails instead of hanging.
struct TNotbremse {
    QTimer Uhr;
    bool Gezogen = false;
    // The window must outlive this object, which keeps a reference to it in the timer's callback.
    // The tests declare it after the TFenster, so it is destroyed first.
    explicit TNotbremse(TF_Haupt& haupt) {
        Uhr.setInterval(50);
        QObject::connect(&Uhr, &QTimer::timeout, [this, &haupt] {
            Gezogen = true;
            // The run control is fetched again at each tick. If there is none, nothing is aborted,
            // but Gezogen is already set and the test still fails.
            if (TLaufsteuerung* s = haupt.Laufsteuerung())
                s->Abbrechen();
        });
        // Uhr is the context object of this single shot: when a test ends early, destroying Uhr
        // cancels the pending start. Otherwise the first abort comes 50 ms after the three
        // seconds, at about 3050 ms.
        QTimer::singleShot(3000, &Uhr, [this] { Uhr.start(); });
    }
};

} // namespace

// Each test opens its own TFenster, so no machine state passes from one to the next. A click on
// the run button blocks until the run ends, so a test that acts during a run first arranges the
// action, with Spaeter or a box callback, then clicks, and checks the window afterwards. Slots
// ending in _data supply the rows for the slot of the same name.
class TLaufTest : public QObject {
    Q_OBJECT
private slots:
    void Ablauf_data();
    void Ablauf();
    void AbbruchHaeltUndLaufGehtWeiter();
    void AbbruchBeendetPauseSofort();
    void LangsamerLaufZeigtJedenSchritt_data();
    void LangsamerLaufZeigtJedenSchritt();
    void EinzelschrittImLauf();
    void BefehleImLaufBeendenIhn_data();
    void BefehleImLaufBeendenIhn();
    void ZweiterLaufImLaufTutNichts();
    void SchliessenImLauf_data();
    void SchliessenImLauf();
};

void TLaufTest::Ablauf_data() {
    QTest::addColumn<QString>("programm"); // empty: the template of the start
    QTest::addColumn<QString>("skript");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("akku");
    QTest::addColumn<QStringList>("boxen"); // "M:" message, "F:" error box; text prefixes

    const QString istore = QStringLiteral("cload 0\nstore 1\ncload 5\nistore 1\nend\n");
    const QString fertig = QStringLiteral("cload 5\nstore 3\nend\n");

    QTest::newRow("Vorlage drei Schritte")
        << QString() << "USSS" << Status("arbeitet") << "Zeile: 3  Kommentar"
        << "" << QStringList();
    // The same three steps as above, but through the menu item: button and menu must lead to the
    // same state.
    QTest::newRow("Vorlage bis end")
        << QString() << "Usss" << Status("arbeitet") << "Zeile: 3  Kommentar"
        << "" << QStringList();
    QTest::newRow("Vorlage vier Schritte")
        << QString() << "USSSS" << Status("fertig") << "Ergebnis : -1"
        << "" << QStringList();
    QTest::newRow("Schritt nach dem Ende")
        << QString() << "USSSSS" << Status("fertig") << "Ergebnis : -1"
        << "" << QStringList{"M:" + NichtUebergeben};
    QTest::newRow("Lauf vor Uebergabe") << QString() << "V" << Status("nicht bereit") << "---------"
                                        << "" << QStringList{"M:" + NichtUebergeben};
    QTest::newRow("Schritt vor Uebergabe")
        << QString() << "s" << Status("nicht bereit") << "---------"
        << "" << QStringList{"M:" + NichtUebergeben};
    QTest::newRow("Uebergabe") << fertig << "U" << Status("bereit") << "bereit"
                               << "" << QStringList();
    QTest::newRow("Lauf bis end") << fertig << "Uv" << Status("fertig") << "Ergebnis : 5"
                                  << "5" << QStringList();
    // The second run is refused with a box, and the result of the first stays on display.
    QTest::newRow("Lauf nach dem Ende") << fertig << "UVV" << Status("fertig") << "Ergebnis : 5"
                                        << "5" << QStringList{"M:" + NichtUebergeben};
    // A new transfer takes a finished machine back to ready and empties the accumulator, which
    // held 5 after the run.
    QTest::newRow("erneute Uebergabe") << fertig << "UVu" << Status("bereit") << "bereit"
                                       << "" << QStringList();
    QTest::newRow("Schritt zeigt vor dem Befehl")
        << fertig << "USS" << Status("arbeitet") << "Zeile: 2   store  3"
        << "5" << QStringList();
    // A failed transfer leaves nothing to run, so the V that follows adds a second box. The order
    // of the boxes is part of the expectation.
    QTest::newRow("Syntaxfehler") << "cload 1\nfoo 2\nend\n"
                                  << "UV" << Status("nicht bereit") << ""
                                  << ""
                                  << QStringList{"M:Syntaxfehler in Zeile 2",
                                                 "M:" + NichtUebergeben};
    QTest::newRow("Konvertierungsfehler")
        << "cload 1\nload abc\nend\n"
        << "UV" << Status("nicht bereit") << ""
        << "" << QStringList{"F:'abc' ist kein gültiger Integerwert.", "M:" + NichtUebergeben};
    // In a full run the error replaces the display with "Abbruch". In the single-step row below,
    // the same error leaves the failing line on display.
    QTest::newRow("Laufzeitfehler im Lauf")
        << istore << "UV" << Status("abgebrochen") << "Abbruch"
        << "5" << QStringList{"M:Fehler beim Ausführen des Befehls -istore 1- !"};
    QTest::newRow("Laufzeitfehler im Schritt")
        << istore << "USSSS" << Status("abgebrochen") << "Zeile: 4   istore  1"
        << "5" << QStringList{"M:Fehler beim Ausführen des Befehls -istore 1- !"};
    QTest::newRow("Schritt nach Laufzeitfehler")
        << istore << "USSSSS" << Status("abgebrochen") << "Zeile: 4   istore  1"
        << "5"
        << QStringList{"M:Fehler beim Ausführen des Befehls -istore 1- !", "M:" + NichtUebergeben};
    // The title reports an abort here, yet no box may appear.
    QTest::newRow("goto -1 endet still") << "cload 1\ngoto -1\n"
                                         << "UV" << Status("abgebrochen") << "Abbruch"
                                         << "1" << QStringList();
    QTest::newRow("goto -2 haelt an") << "cload 3\ngoto -2\nend\n"
                                      << "UV" << Status("fertig") << "Zeile: 2   goto  -2"
                                      << "3" << QStringList();
    // An abort outside a run is not kept for the next one.
    QTest::newRow("Abbruch ohne Lauf") << "cload 7\nend\n"
                                       << "AUaV" << Status("fertig") << "Ergebnis : 7"
                                       << "7" << QStringList();
}

void TLaufTest::Ablauf() {
    QFETCH(QString, programm);
    QFETCH(QString, skript);
    TFenster f;
    if (!programm.isEmpty())
        f.Programm(programm);
    Ausfuehren(f.Haupt, skript);

    QFETCH(QString, titel);
    QFETCH(QString, befehl);
    QFETCH(QString, akku);
    QFETCH(QStringList, boxen);
    QCOMPARE(f.Titel(), titel);
    QCOMPARE(f.Haupt.L_Befehl->text(), befehl);
    QCOMPARE(f.Haupt.E_Akku->text(), akku);
    // The sizes are compared first: a mismatch leaves the test here, so the loop below cannot
    // index past the end of Boxen.
    QCOMPARE(f.Dialoge.Boxen.size(), boxen.size());
    for (qsizetype i = 0; i < boxen.size(); ++i) {
        const TBox& b = f.Dialoge.Boxen[i];
        // A box of another kind, such as a file dialog, becomes "?:" and matches no row. Only the
        // start of the text is compared, so "M:Syntaxfehler in Zeile 2" accepts whatever follows
        // it.
        const QString ist = (b.Art == TBox::Fehler    ? "F:"
                             : b.Art == TBox::Meldung ? "M:"
                                                      : "?:") +
                            b.Text;
        QVERIFY2(ist.startsWith(boxen[i]), qPrintable(ist));
    }
    // Whatever the script did, no run may be active and no abort request may be left over, since a
    // leftover request could stop the next run.
    QVERIFY(!f.Haupt.VollaufAktiv());
    QVERIFY(!f.Haupt.Laufsteuerung()->AbbruchAngefordert());
}

void TLaufTest::AbbruchHaeltUndLaufGehtWeiter() {
    TFenster f;
    // The goto returns to the store, so each round adds a line to the trace. Endlos stores nothing
    // and could not show that the trace grows.
    f.Programm(QStringLiteral("cload 0\nstore 1\ncadd 1\ngoto 2\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    Spaeter(50, [&] { f.Klick(f.Haupt.SB_Stop); });
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("abgebrochen"));
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("Abbruch"));
    QVERIFY(f.Haupt.VollaufSchritte() > 0);

    // The aborted run is paused: the next one goes on with the trace as it stood.
    const std::int32_t zeilen = f.Haupt.Protokoll().Zeilenzahl();
    // Zeilenzahl is one more than the number of rows in the grid, as the comparison further down
    // shows. More than 2 lines therefore means at least two rows.
    QVERIFY(zeilen > 2);
    const std::int64_t schritte = f.Haupt.VollaufSchritte();
    // The second round uses the menu items where the first used the buttons, so both ways of
    // aborting and resuming are covered.
    Spaeter(50, [&] { f.Haupt.Prog_abbrechen->trigger(); });
    f.Haupt.Prog_ausf_voll->trigger();
    QCOMPARE(f.Titel(), Status("abgebrochen"));
    QVERIFY(f.Haupt.VollaufSchritte() > schritte);
    QVERIFY(f.Haupt.Protokoll().Zeilenzahl() > zeilen);
    QCOMPARE(f.Haupt.SG_Daten->model()->rowCount(), f.Haupt.Protokoll().Zeilenzahl() - 1);
    QVERIFY(f.Dialoge.Boxen.isEmpty());
}

void TLaufTest::AbbruchBeendetPauseSofort() {
    TFenster f;
    f.Programm(Endlos);
    f.Klick(f.Haupt.SB_Uebergabe);
    // The pause must be longer than the 2000 ms allowed below. A run that sat out its first pause
    // would take at least 2500 ms and fail, while an abort at 100 ms leaves ample room.
    f.Haupt.Scroll_wait->setValue(2500);
    Spaeter(100, [&] { f.Klick(f.Haupt.SB_Stop); });
    QElapsedTimer uhr;
    uhr.start();
    f.Klick(f.Haupt.SB_Run);
    // The abort came during the first pause and did not wait for its end.
    QVERIFY2(uhr.elapsed() < 2000, qPrintable(QString::number(uhr.elapsed())));
    // The first instruction is executed before the first pause, so exactly one step has been
    // counted when the abort arrives.
    QCOMPARE(f.Haupt.VollaufSchritte(), 1);
    QCOMPARE(f.Titel(), Status("abgebrochen"));
}

// Records the text of a label each time it is painted with a new one.
class TGemalteTexte final : public QObject {
public:
    QStringList Texte;
    // The cast holds only while the filter is installed on a QLabel. Repaints with unchanged text
    // are recorded once, but a text that returns after another is recorded again. Returning false
    // lets the label go on and paint itself.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const QString t = static_cast<QLabel*>(o)->text();
            if (Texte.isEmpty() || Texte.constLast() != t)
                Texte << t;
        }
        return false;
    }
};

void TLaufTest::LangsamerLaufZeigtJedenSchritt_data() {
    QTest::addColumn<int>("pause");
    QTest::newRow("20 ms") << 20;
    QTest::newRow("150 ms") << 150;
}

void TLaufTest::LangsamerLaufZeigtJedenSchritt() {
    QFETCH(int, pause);
    TFenster f;
    f.Programm(QStringLiteral("cload 4\ncadd 1\ncadd 1\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Haupt.Scroll_wait->setValue(pause);
    TGemalteTexte gemalt;
    f.Haupt.L_Befehl->installEventFilter(&gemalt);
    f.Klick(f.Haupt.SB_Run);
    // Whether the label is still painted with "bereit" before the first step depends on timing, so
    // that text is dropped from the record.
    gemalt.Texte.removeAll(QStringLiteral("bereit"));
    // The end line does not appear by itself: the result takes its place, 4 + 1 + 1 = 6.
    QCOMPARE(gemalt.Texte, (QStringList{"Zeile: 1   cload  4", "Zeile: 2   cadd  1",
                                        "Zeile: 3   cadd  1", "Ergebnis : 6"}));
    QCOMPARE(f.Titel(), Status("fertig"));
}

void TLaufTest::EinzelschrittImLauf() {
    TFenster f;
    f.Programm(QStringLiteral("cload 1\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Haupt.Scroll_wait->setValue(200);
    // Filled in by the callback while the run is still in its pause, to show that the step itself
    // finished the program and not the run afterwards.
    QString titelNachSchritt;
    Spaeter(50, [&] {
        f.Klick(f.Haupt.SB_Schritt); // executes "end" during the run's first pause
        titelNachSchritt = f.Titel();
    });
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(titelNachSchritt, Status("fertig"));
    QCOMPARE(f.Titel(), Status("fertig"));
    // The run executed cload 1 and then paused for 200 ms. The click at 50 ms executed end, which
    // does not count as a step of the run.
    QCOMPARE(f.Haupt.VollaufSchritte(), 1);
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("Ergebnis : 1"));
}

void TLaufTest::BefehleImLaufBeendenIhn_data() {
    // The number selects the action in the switch of the test below. Rows 3 and 4 click the same
    // button and differ in whether a file is scripted for the dialog.
    QTest::addColumn<int>("befehl");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("uebergeben");
    QTest::newRow("Uebergabe") << 0 << Status("bereit") << "bereit" << true;
    QTest::newRow("Tippen") << 1 << Status("nicht bereit") << "---------" << false;
    QTest::newRow("Neu") << 2 << Status("nicht bereit") << "---------" << false;
    // Loading resets the machine after the new text arrives: the reset display.
    QTest::newRow("Laden") << 3 << Status("nicht bereit") << "" << false;
    QTest::newRow("Laden abgebrochen") << 4 << Status("nicht bereit") << "" << false;
}

// A reset of the machine ends the run; the run then sets nothing and makes no further step.
void TLaufTest::BefehleImLaufBeendenIhn() {
    QFETCH(int, befehl);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("p.zkp"));
    QFile programm(datei);
    QVERIFY(programm.open(QIODevice::WriteOnly) && programm.write("cload 1\nend\n") > 0);
    // Closing writes the buffered text to disk before the window loads the file.
    programm.close();
    TFenster f;
    f.Programm(Endlos);
    // The document counts as unmodified, so that no question about unsaved changes adds to the
    // boxes counted at the end.
    f.Haupt.RE_Editor->document()->setModified(false);
    f.Klick(f.Haupt.SB_Uebergabe);
    // Without a scripted file the dialog counts as cancelled, which is what row 4 needs.
    if (befehl == 3)
        f.Dialoge.Dateien = {datei};
    Spaeter(50, [&] {
        switch (befehl) {
        case 0:
            f.Klick(f.Haupt.SB_Uebergabe);
            break;
        case 1:
            QTest::keyClicks(f.Haupt.RE_Editor, QStringLiteral("x"));
            break;
        case 2:
            f.Klick(f.Haupt.BB_neu);
            break;
        case 3:
        case 4:
            f.Klick(f.Haupt.BB_Laden);
            break;
        }
    });
    TNotbremse bremse(f.Haupt);
    f.Klick(f.Haupt.SB_Run);
    // Checked first because the brake also ends the run: this tells a run ended by the command
    // from one that had to be aborted.
    QVERIFY(!bremse.Gezogen);
    QTEST(f.Titel(), "titel");
    QTEST(f.Haupt.L_Befehl->text(), "text");
    QTEST(f.Haupt.Maschinenobjekt()->IstUebergeben(), "uebergeben");
    // Endlos had put values into the accumulator. The field must be empty after the reset, and a
    // further step of the run would fill it again.
    QCOMPARE(f.Haupt.E_Akku->text(), QString());
    // The file dialog is recorded as a box too, hence one for rows 3 and 4, even when it is
    // cancelled.
    QCOMPARE(f.Dialoge.Boxen.size(), befehl >= 3 ? 1 : 0);
    if (befehl == 3)
        QCOMPARE(f.Haupt.RE_Editor->toPlainText(), QStringLiteral("cload 1\nend\n"));
}

void TLaufTest::ZweiterLaufImLaufTutNichts() {
    TFenster f;
    f.Programm(Endlos);
    f.Klick(f.Haupt.SB_Uebergabe);
    // Had this click started a second run inside the first, the single abort at 60 ms might end
    // just one of them, and the other would go on until the brake is pulled.
    Spaeter(30, [&] { f.Klick(f.Haupt.SB_Run); });
    Spaeter(60, [&] { f.Klick(f.Haupt.SB_Stop); });
    TNotbremse bremse(f.Haupt);
    f.Klick(f.Haupt.SB_Run);
    // One abort ended the one run.
    QVERIFY(!bremse.Gezogen);
    QCOMPARE(f.Titel(), Status("abgebrochen"));
    QVERIFY(f.Dialoge.Boxen.isEmpty());
}

void TLaufTest::SchliessenImLauf_data() {
    QTest::addColumn<int>("pause");
    QTest::addColumn<bool>("ausBox"); // closed while the step's message box is open
    QTest::newRow("im Lauf") << 0 << false;
    QTest::newRow("in der Pause") << 2500 << false;
    QTest::newRow("hinter einer Box") << 0 << true;
}

void TLaufTest::SchliessenImLauf() {
    QFETCH(int, pause);
    QFETCH(bool, ausBox);
    TFenster f;
    if (ausBox) {
        f.Programm(QStringLiteral("cload 0\nstore 1\nistore 1\nend\n"));
        // This runs while the box is open, with the failing step still on the stack. A failed
        // QVERIFY in here leaves only the callback, not the test.
        f.Dialoge.BeiBox = [&](const TBox&) {
            f.Haupt.close();
            // The machine still exists while the step that shows the box is on the stack.
            QVERIFY(f.Haupt.Maschinenobjekt() != nullptr);
        };
    } else {
        f.Programm(Endlos);
        Spaeter(100, [&] { f.Haupt.close(); });
    }
    // Closing a window with a modified document could bring up a question, and the box count at
    // the end leaves no room for one.
    f.Haupt.RE_Editor->document()->setModified(false);
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Haupt.Scroll_wait->setValue(pause);
    QElapsedTimer uhr;
    uhr.start();
    f.Klick(f.Haupt.SB_Run);
    // In the row with the 2500 ms pause, this shows that closing ended the pause early.
    QVERIFY(uhr.elapsed() < 2000);
    QVERIFY(!f.Haupt.isVisible());
    // The machine is gone once the click has returned and no step is on the stack any more. The
    // global pointer must be cleared as well, so that nothing reaches the destroyed object through
    // it.
    QVERIFY(f.Haupt.Maschinenobjekt() == nullptr);
    QVERIFY(Maschine == nullptr);
    QVERIFY(!f.Haupt.VollaufAktiv());
    // The run ended without a text of its own.
    QVERIFY(f.Haupt.L_Befehl->text() != QStringLiteral("Abbruch"));
    QCOMPARE(f.Dialoge.Boxen.size(), ausBox ? 1 : 0);
}

// Supplies main with a QApplication and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TLaufTest)
#include "ui_lauf.moc"
