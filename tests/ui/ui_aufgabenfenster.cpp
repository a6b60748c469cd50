// SPDX-License-Identifier: GPL-3.0-or-later
// "Aufgabe prüfen …" on the real window: the editor's program against every case of a task,
// by the task library as zkrun --aufgabe does, in a window of its own that leaves the main
// window's machine alone; a case taken over becomes the inputs.

#include "UAufgabe.h"
#include "UAufgabenfenster.h"
#include "USkriptDialoge.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Sum 1..n with n in cell 1: the sum in cell 2 and the accumulator.
const QString Summe = QStringLiteral("cload 0\nstore 2\n"
                                     "load 1\njzero 11\nadd 2\nstore 2\nload 1\ncsub 1\nstore 1\n"
                                     "goto 3\nload 2\nend\n");

const char* SummenAufgabe = R"({
  "titel": "Summe 1 bis n",
  "faelle": [
    { "name": "n = 4", "zellen": { "1": 4 }, "erwartet": { "akku": 10, "zellen": { "2": 10 } } },
    { "name": "n = 0", "zellen": { "1": 0 }, "erwartet": { "akku": 0 } },
    { "name": "n = 100", "zellen": { "1": 100 }, "max_schritte": 2000,
      "erwartet": { "status": "fertig", "akku": 5050 } },
    { "name": "n = 1", "zellen": { "1": 1 }, "erwartet": { "akku": 1 } }
  ]
})";

QStringList Spalte(const QTableWidget& t, int spalte) {
    QStringList s;
    for (int i = 0; i < t.rowCount(); ++i)
        s << t.item(i, spalte)->text();
    return s;
}

} // namespace

class TAufgabenfensterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ImEditormenue();
    void Pruefen_data();
    void Pruefen();
    void Beispielaufgaben_data();
    void Beispielaufgaben();
    void KaputteAufgabe();
    void Schrittgrenze();
    void LangerFall_data();
    void LangerFall();
    void FallUebernehmen_data();
    void FallUebernehmen();

private:
    QString Datei(const QString& name, const QByteArray& inhalt) {
        const QString pfad = Ordner->filePath(name);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            qFatal("cannot write %s", qPrintable(pfad));
        return pfad;
    }
    // The window as it opens, while its cases are still being checked.
    TF_Aufgabe* Oeffnen(TFenster& f, const QString& aufgabe) {
        f.Dialoge.Dateien = {aufgabe};
        f.Haupt.Aufgabe_pruefen->trigger();
        return f.Haupt.findChild<TF_Aufgabe*>(QStringLiteral("F_Aufgabe"));
    }
    // The window once every case has its verdict.
    TF_Aufgabe* Geprueft(TFenster& f, const QString& aufgabe) {
        TF_Aufgabe* fenster = Oeffnen(f, aufgabe);
        if (fenster && !QTest::qWaitFor([fenster] { return !fenster->Prueft(); }, 60000))
            qFatal("the check did not end");
        return fenster;
    }
    std::unique_ptr<QTemporaryDir> Ordner;
};

void TAufgabenfensterTest::init() {
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
}

// The entry sits in the editor's context menu, after the existing ones, without a shortcut.
void TAufgabenfensterTest::ImEditormenue() {
    TFenster f;
    QMenu menue;
    f.Haupt.RE_Editor->Menueergaenzung(menue, 0);
    QCOMPARE(menue.actions().constLast(), f.Haupt.Aufgabe_pruefen);
    QCOMPARE(f.Haupt.Aufgabe_pruefen->text(), QStringLiteral("Aufgabe prüfen …"));
    QVERIFY(f.Haupt.Aufgabe_pruefen->shortcuts().isEmpty());
    // Cancelling the file dialog opens nothing.
    f.Haupt.Aufgabe_pruefen->trigger();
    QCOMPARE(f.Dialoge.Boxen.size(), 1);
    QCOMPARE(f.Dialoge.Dateidialoge.constFirst().Filter, QStringLiteral("Aufgabe (*.json)"));
    QVERIFY(!f.Haupt.findChild<TF_Aufgabe*>());
}

void TAufgabenfensterTest::Pruefen_data() {
    QTest::addColumn<QString>("programm");
    QTest::addColumn<QStringList>("ergebnisse");
    QTest::addColumn<QString>("zusammenfassung");
    const QString b = QStringLiteral("bestanden");
    QTest::newRow("alle bestanden")
        << Summe << QStringList{b, b, b, b} << "4 von 4 Fällen bestanden";
    // Gives back n instead of the sum.
    QTest::newRow("falsches Ergebnis")
        << QStringLiteral("load 1\nend\n")
        << QStringList{QStringLiteral("Akku 10 erwartet, 4 erhalten; "
                                      "Zelle 2: 10 erwartet, leer erhalten"),
                       b, QStringLiteral("Akku 5050 erwartet, 100 erhalten"), b}
        << "2 von 4 Fällen bestanden";
    QTest::newRow("nicht übergeben")
        << QStringLiteral("unsinn\nend\n")
        << QStringList(4, QStringLiteral("nicht übergeben (Syntaxfehler in Zeile 1)"))
        << "0 von 4 Fällen bestanden";
}

void TAufgabenfensterTest::Pruefen() {
    QFETCH(QString, programm);
    QFETCH(QStringList, ergebnisse);
    QFETCH(QString, zusammenfassung);
    TFenster f;
    f.Programm(programm);
    f.Klick(f.Haupt.SB_Uebergabe);
    const QString titel = f.Titel();
    const std::int32_t zeilen = f.Haupt.Protokoll().Zeilenzahl();
    f.Dialoge.Boxen.clear();
    TF_Aufgabe* fenster = Geprueft(f, Datei(QStringLiteral("summe.json"), SummenAufgabe));
    QVERIFY(fenster);
    QVERIFY(fenster->isVisible());
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Aufgabe prüfen – Summe 1 bis n"));
    QCOMPARE(Spalte(*fenster->SG_Faelle, 0), (QStringList{"n = 4", "n = 0", "n = 100", "n = 1"}));
    QCOMPARE(Spalte(*fenster->SG_Faelle, 1), ergebnisse);
    QCOMPARE(fenster->SG_Faelle->horizontalHeaderItem(0)->text(), QStringLiteral("Fall"));
    QCOMPARE(fenster->SG_Faelle->horizontalHeaderItem(1)->text(), QStringLiteral("Ergebnis"));
    QCOMPARE(fenster->L_Ergebnis->text(), zusammenfassung);
    // The main window's machine was not used.
    QCOMPARE(f.Titel(), titel);
    QCOMPARE(f.Haupt.Protokoll().Zeilenzahl(), zeilen);
    QCOMPARE(f.Dialoge.Boxen.size(), 1); // the file dialog only
    // A second check replaces the first window.
    QPointer<TF_Aufgabe> erstes = fenster;
    QVERIFY(Oeffnen(f, Datei(QStringLiteral("summe.json"), SummenAufgabe)));
    QTRY_VERIFY(!erstes);
    QCOMPARE(f.Haupt.findChildren<TF_Aufgabe*>().size(), 1);
}

// A task file with errors: the library's message in the error box, and no window.
void TAufgabenfensterTest::Beispielaufgaben_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"summe", "maximum", "summe_eingabe", "groessere_zahl"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Each example task passes with the example program it is made for, loaded as a learner would.
void TAufgabenfensterTest::Beispielaufgaben() {
    QFETCH(QString, name);
    TFenster f;
    f.Haupt.ProgrammOeffnen(QStringLiteral(ZK_DATEN "/Programme/") + name + QStringLiteral(".zkp"));
    QVERIFY(f.Dialoge.Boxen.isEmpty());
    TF_Aufgabe* fenster =
        Geprueft(f, QStringLiteral(ZK_DATEN "/Aufgaben/") + name + QStringLiteral(".json"));
    QVERIFY(fenster);
    const int faelle = fenster->SG_Faelle->rowCount();
    QVERIFY(faelle > 0);
    QCOMPARE(Spalte(*fenster->SG_Faelle, 1), QStringList(faelle, QStringLiteral("bestanden")));
    QCOMPARE(fenster->L_Ergebnis->text(), TF_Aufgabe::Zusammenfassung(faelle, faelle));
}

void TAufgabenfensterTest::KaputteAufgabe() {
    TFenster f;
    const QString pfad = Datei(QStringLiteral("kaputt.json"), R"({"titel": "x", "faelle": [)");
    QString erwartet;
    try {
        AufgabeLesen(QFile::encodeName(pfad).toStdString());
    } catch (const EAufgabe& e) {
        erwartet = QString::fromStdString(e.what());
    }
    QVERIFY(!erwartet.isEmpty());
    QVERIFY(!Oeffnen(f, pfad));
    QCOMPARE(f.Dialoge.Boxen.size(), 2);
    QCOMPARE(f.Dialoge.Boxen.at(1).Art, TBox::Fehler);
    QCOMPARE(f.Dialoge.Boxen.at(1).Text, Fehlertext(erwartet));
}

// An endless loop ends at the case's limit; the default limit is 100000 steps.
void TAufgabenfensterTest::Schrittgrenze() {
    TFenster f;
    f.Programm(QStringLiteral("cload 1\ngoto 2\nend\n"));
    QElapsedTimer uhr;
    uhr.start();
    TF_Aufgabe* fenster = Geprueft(
        f,
        Datei(
            QStringLiteral("endlos.json"),
            R"({"titel": "Ende", "stillstand": false, "faelle": [{"name": "endlos", "erwartet": {}}]})"));
    qInfo("100000 Schritte in %lld ms", static_cast<long long>(uhr.elapsed()));
    QVERIFY2(fenster, qPrintable(f.Dialoge.Texte().join(QLatin1Char('|'))));
    QCOMPARE(Spalte(*fenster->SG_Faelle, 0), QStringList{QStringLiteral("endlos")});
    QCOMPARE(
        Spalte(*fenster->SG_Faelle, 1),
        QStringList{QStringLiteral("fertig erwartet, Schrittgrenze (100000 Schritte) erhalten")});
    QCOMPARE(fenster->L_Ergebnis->text(), QStringLiteral("0 von 1 Fall bestanden"));
}

void TAufgabenfensterTest::LangerFall_data() {
    QTest::addColumn<bool>("schliessen");
    QTest::newRow("Prüfung abbrechen") << false;
    QTest::newRow("Fenster schließen") << true;
}

// A case whose limit would take hours: the first case's verdict shows while the second runs,
// the window answers meanwhile, and the abort button or closing the window ends the check.
void TAufgabenfensterTest::LangerFall() {
    QFETCH(bool, schliessen);
    TFenster f;
    f.Programm(QStringLiteral("load 1\njzero 5\nstore 2\ngoto 1\nend\n"));
    QPointer<TF_Aufgabe> fenster =
        Oeffnen(f, Datei(QStringLiteral("lang.json"),
                         R"({"titel": "Lang", "stillstand": false, "faelle": [
                     {"name": "endet", "zellen": {"1": 0}, "erwartet": {"akku": 0}},
                     {"name": "endlos", "zellen": {"1": 1}, "max_schritte": 1000000000000000,
                      "erwartet": {}}]})"));
    QVERIFY(fenster);
    QVERIFY(fenster->Prueft());
    QCOMPARE(Spalte(*fenster->SG_Faelle, 1), QStringList(2, QStringLiteral("wird geprüft …")));
    QCOMPARE(fenster->L_Ergebnis->text(), QStringLiteral("Die Fälle werden geprüft …"));
    QTRY_COMPARE(fenster->SG_Faelle->item(0, 1)->text(), QStringLiteral("bestanden"));
    // The main window still takes commands while the second case runs.
    f.Klick(f.Haupt.SB_Uebergabe);
    QCOMPARE(f.Titel(), Status("bereit"));
    QVERIFY(fenster->Prueft());
    QCOMPARE(fenster->SG_Faelle->item(1, 1)->text(), QStringLiteral("wird geprüft …"));
    if (schliessen) {
        fenster->close();
        QTRY_VERIFY(!fenster);
        return;
    }
    QVERIFY(fenster->BB_Abbrechen->isEnabled());
    QSignalSpy geprueft(fenster, &TF_Aufgabe::Geprueft);
    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(fenster->BB_Abbrechen, Qt::LeftButton);
    QVERIFY(geprueft.wait(10000));
    QVERIFY(!fenster->Prueft());
    qInfo("abgebrochen nach %lld ms", static_cast<long long>(uhr.elapsed()));
    QCOMPARE(Spalte(*fenster->SG_Faelle, 1),
             (QStringList{QStringLiteral("bestanden"), QStringLiteral("nicht geprüft")}));
    QCOMPARE(fenster->L_Ergebnis->text(),
             QStringLiteral("1 von 2 Fällen bestanden – Prüfung abgebrochen"));
    QVERIFY(!fenster->BB_Abbrechen->isEnabled());
}

void TAufgabenfensterTest::FallUebernehmen_data() {
    QTest::addColumn<bool>("doppelklick");
    QTest::newRow("Knopf") << false;
    QTest::newRow("Doppelklick") << true;
}

// The case's cells become the inputs; a transfer and a run then reach its expected result.
void TAufgabenfensterTest::FallUebernehmen() {
    QFETCH(bool, doppelklick);
    TFenster f;
    f.Programm(Summe);
    TF_Aufgabe* fenster = Geprueft(f, Datei(QStringLiteral("summe.json"), SummenAufgabe));
    QVERIFY(fenster);
    QVERIFY(!fenster->BB_Fall->isEnabled());
    QCOMPARE(fenster->BB_Fall->text(), QStringLiteral("Fall übernehmen"));
    if (doppelklick) {
        QTableWidget& t = *fenster->SG_Faelle;
        // What a double click on the row's cell sends.
        emit t.cellDoubleClicked(2, 0);
    } else {
        fenster->SG_Faelle->selectRow(2);
        QVERIFY(fenster->BB_Fall->isEnabled());
        QTest::mouseClick(fenster->BB_Fall, Qt::LeftButton);
    }
    QCOMPARE(f.Haupt.Eingaben(), (TZellvorgaben{{1, 100}}));
    QCOMPARE(fenster->L_Fall->text(),
             QStringLiteral("Übernommen: n = 100 – Eingaben C[1]=100, höchstens 2000 Schritte"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
    QCOMPARE(f.Haupt.E_Akku->text(), QStringLiteral("5050"));
}

QTEST_MAIN(TAufgabenfensterTest)
#include "ui_aufgabenfenster.moc"
