// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs on the real window: "Eingaben …" in the trace grid's context menu takes cell
// presets as zkrun --zelle does, keeps the old ones on a bad entry, and sets them after every
// successful transfer, so that the trace is the runner's; a mark on the grid shows them.

#include "UEingabenmarke.h"
#include "UProgrammlauf.h"
#include "UProtokollCsv.h"
#include "USkriptDialoge.h"

#include <sstream>

namespace {

// Adds the inputs of cells 1 and 2 into cell 3 and doubles cell 1.
const QString Addierer =
    QStringLiteral("load 1\nadd 2\nstore 3\nload 1\nadd 1\nstore 1\nload 3\nend\n");

TEingabenmarke* Marke(TFenster& f) {
    return f.Haupt.SG_Daten->findChild<TEingabenmarke*>();
}

std::string Csv(const TProtokoll& p) {
    std::ostringstream aus;
    const std::int32_t bis = HoechsteProtokollzelle(p);
    ProtokollCsvKopf(aus, bis);
    ProtokollCsvZeilen(aus, p, bis);
    return aus.str();
}

} // namespace

class TEingabenTest : public QObject {
    Q_OBJECT
private slots:
    void OhneEingabenWieBisher();
    void Dialog_data();
    void Dialog();
    void NeuLoescht();
    void NachJederUebergabe();
    void ProtokollWieRunner();
};

// Without inputs the grid has no mark and a transfer leaves the cells empty.
void TEingabenTest::OhneEingabenWieBisher() {
    TFenster f;
    QVERIFY(Marke(f));
    QVERIFY(!Marke(f)->isVisible());
    QVERIFY(f.Haupt.Eingaben().empty());
    f.Programm(Addierer);
    f.Klick(f.Haupt.SB_Uebergabe);
    QCOMPARE(f.Haupt.Maschinenobjekt()->Daten().Lesen(1), -1);
    QVERIFY(f.Dialoge.Boxen.isEmpty());
}

void TEingabenTest::Dialog_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<std::optional<QString>>("eingabe");
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<QString>("fehler"); // a part of the error box's text, or empty for none
    using O = std::optional<QString>;
    QTest::newRow("gut") << "" << O("1=6 2=7") << "1=6 2=7"
                         << "";
    QTest::newRow("ersetzt") << "1=6 2=7" << O(" 3=-1  ") << "3=-1"
                             << "";
    QTest::newRow("schlecht behaelt alte") << "1=6" << O("2=7 1000=1") << "1=6"
                                           << "„1000=1“";
    QTest::newRow("kein Paar") << "1=6" << O("2=x") << "1=6"
                               << "„2=x“";
    QTest::newRow("zu gross") << "" << O("1=2147483648") << ""
                              << "„1=2147483648“";
    QTest::newRow("leer loescht") << "1=6" << O("") << ""
                                  << "";
    QTest::newRow("abgebrochen behaelt") << "1=6" << O() << "1=6"
                                         << "";
}

void TEingabenTest::Dialog() {
    QFETCH(QString, vorher);
    QFETCH(std::optional<QString>, eingabe);
    QFETCH(QString, nachher);
    QFETCH(QString, fehler);
    TFenster f;
    f.Haupt.EingabenSetzen(EingabenLesen(vorher.toStdString()));
    f.Dialoge.Texteingaben = {eingabe};
    f.Haupt.Protokoll_eingaben->trigger();
    QCOMPARE(f.Dialoge.Boxen.size(), fehler.isEmpty() ? 1 : 2);
    const TBox& box = f.Dialoge.Boxen.constFirst();
    QCOMPARE(box.Art, TBox::Eingabe);
    QCOMPARE(box.Titel, QStringLiteral("Eingaben"));
    QCOMPARE(box.Text, QStringLiteral("Zellen vor dem Lauf, z. B. 1=6 2=7"));
    // The dialog opens with the inputs in force.
    QCOMPARE(f.Dialoge.Textvorgaben, QList<QString>{vorher});
    if (!fehler.isEmpty()) {
        QCOMPARE(f.Dialoge.Boxen.at(1).Art, TBox::Fehler);
        QVERIFY2(f.Dialoge.Boxen.at(1).Text.contains(fehler),
                 qPrintable(f.Dialoge.Boxen.at(1).Text));
    }
    QCOMPARE(QString::fromStdString(EingabenText(f.Haupt.Eingaben())), nachher);
    QCOMPARE(Marke(f)->isVisible(), !nachher.isEmpty());
    if (!nachher.isEmpty())
        QCOMPARE(Marke(f)->toolTip(),
                 QStringLiteral("Eingaben: ") +
                     QString::fromStdString(EingabenListe(f.Haupt.Eingaben())));
}

void TEingabenTest::NeuLoescht() {
    TFenster f;
    f.Haupt.EingabenSetzen({{1, 6}});
    QCOMPARE(Marke(f)->toolTip(), QStringLiteral("Eingaben: C[1]=6"));
    f.Haupt.Code_Neu->trigger();
    QVERIFY(f.Haupt.Eingaben().empty());
    QVERIFY(!Marke(f)->isVisible());
}

// Every transfer starts from the inputs again, also after a run changed those cells.
void TEingabenTest::NachJederUebergabe() {
    TFenster f;
    f.Programm(Addierer);
    f.Dialoge.Texteingaben = {QStringLiteral("1=6 2=7")};
    f.Haupt.Protokoll_eingaben->trigger();
    const TZifferkiste& m = *f.Haupt.Maschinenobjekt();
    for (int lauf = 0; lauf < 2; ++lauf) {
        f.Klick(f.Haupt.SB_Uebergabe);
        QCOMPARE(f.Titel(), Status("bereit"));
        QCOMPARE(m.Daten().Lesen(1), 6);
        QCOMPARE(m.Daten().Lesen(2), 7);
        QCOMPARE(m.Daten().Lesen(3), -1);
        f.Klick(f.Haupt.SB_Run);
        QCOMPARE(f.Titel(), Status("fertig"));
        QCOMPARE(f.Haupt.E_Akku->text(), QStringLiteral("13"));
        QCOMPARE(m.Daten().Lesen(1), 12);
    }
    // A refused transfer sets nothing.
    f.Programm(QStringLiteral("unsinn\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    QCOMPARE(m.Daten().Lesen(1), -1);
    QVERIFY(f.Dialoge.Boxen.size() > 1);
}

// The window's trace with inputs is the runner's with the same --zelle presets.
void TEingabenTest::ProtokollWieRunner() {
    TFenster f;
    f.Programm(Addierer);
    f.Haupt.EingabenSetzen({{1, 6}, {2, 7}, {5, 1}});
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
    std::vector<std::string> zeilen;
    for (const QString& z : Addierer.split(QLatin1Char('\n')))
        zeilen.push_back(z.toStdString());
    TLaufvorgaben vorgaben;
    vorgaben.Zellen = f.Haupt.Eingaben();
    vorgaben.Herkunft = true; // the window's trace knows the step and line of each store
    const TProgrammlauf lauf = ProgrammLaufen(zeilen, vorgaben);
    QCOMPARE(lauf.Status, TLaufstatus::Fertig);
    const std::string fenster = Csv(f.Haupt.Protokoll());
    QCOMPARE(fenster, Csv(lauf.M->Gitter));
    // The stores carry the preset cells.
    QVERIFY2(fenster.find("\n3,3,6,7,13,,1\n6,6,12,7,13,,1\n") != std::string::npos,
             fenster.c_str());
}

QTEST_MAIN(TEingabenTest)
#include "ui_eingaben.moc"
