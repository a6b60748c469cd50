// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMaschineImSpeicher.h"
#include "UStillstand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TZeilen = std::vector<std::string>;

// A program of the given lines, each line repeated as often as asked.
TZeilen Programm(std::initializer_list<std::pair<const char*, int>> bloecke) {
    TZeilen zeilen;
    for (const auto& [zeile, anzahl] : bloecke)
        zeilen.insert(zeilen.end(), static_cast<std::size_t>(anzahl), zeile);
    return zeilen;
}

// A machine stepped as the window steps it, the detector fed from the processor around each
// step.
struct TLauf : TMaschineImSpeicher {
    TStillstand Stillstand;
    std::int64_t Schritte = 0;
    std::int64_t GefundenBei = 0; // the step after which the verdict first stood

    explicit TLauf(const TZeilen& zeilen) {
        Uebergeben(zeilen);
        Stillstand.Zuruecksetzen(static_cast<std::int32_t>(zeilen.size()));
    }

    void Schritt(bool sehen = true) {
        const TProzessor& p = Maschine.Prozessor();
        const TSchrittstand vorher = TSchrittstand::Von(p);
        const TBefehl befehl = p.GetBefehlsregister();
        Maschine.Schritt();
        ++Schritte;
        if (!sehen)
            return;
        Stillstand.Schritt(vorher, befehl, TSchrittstand::Von(p), Maschine.Daten());
        if (GefundenBei == 0 && Stillstand.Befund())
            GefundenBei = Schritte;
    }
};

struct TFall {
    const char* Name;
    TZeilen Zeilen;
    std::int64_t Schritte; // the budget
    // Empty: no verdict within the budget. Otherwise the verdict's text, and the steps between
    // which it must come: not before the loop has gone round once, not long after.
    std::string Text;
    std::int64_t Fruehestens = 0;
    std::int64_t Spaetestens = 0;
    // Where the program stands at the end, so that a row runs the program it means to.
    TMaschinenzustand Ende = TMaschinenzustand::Uebergeben;
};

void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class Stillstand : public testing::TestWithParam<TFall> {};

TEST_P(Stillstand, Befund) {
    const TFall& f = GetParam();
    TLauf lauf(f.Zeilen);
    ASSERT_TRUE(lauf.Maschine.IstUebergeben());
    while (lauf.Schritte < f.Schritte && lauf.Maschine.IstUebergeben())
        lauf.Schritt();

    EXPECT_EQ(lauf.Maschine.Zustand(), f.Ende);
    EXPECT_EQ(lauf.Stillstand.Text(), f.Text);
    if (f.Text.empty()) {
        EXPECT_FALSE(lauf.Stillstand.Befund());
    } else {
        EXPECT_GE(lauf.GefundenBei, f.Fruehestens);
        EXPECT_LE(lauf.GefundenBei, f.Spaetestens);
    }
}

const auto Ende = TMaschinenzustand::Fertig;
const auto Abbruch = TMaschinenzustand::Abgebrochen;

// clang-format off
const TFall LaeuftWeiter[] = {
    {"SpeichertJedenDurchlauf", {"cload 5", "store 1", "goto 2"}, 3000, ""},
    {"ZaehltInDerZelle", {"cload 0", "store 1", "load 1", "cadd 1", "store 1", "goto 3"}, 3000,
     ""},
    {"ZaehltImAkku", {"cload 0", "cadd 1", "goto 2"}, 100'000, ""},
    {"ZaehltImAkkuUeberDenUeberlauf", {"cload 2147483600", "cadd 1", "goto 2"}, 10'000, ""},
    {"ZaehltHerunterUndEndet", {"cload 500", "csub 1", "jzero 5", "goto 2", "end"}, 10'000, "",
     0, 0, Ende},
    {"SprungAufMinusZweiEndet", {"cload 0", "jzero -2"}, 100, "", 0, 0, Ende},
    {"IstoreFehlerIstKeinStillstand", {"istore 3"}, 100, "", 0, 0, Abbruch},
    {"SprungInsLeereIstKeinStillstand", {"goto 0"}, 100, "", 0, 0, Abbruch},
};

const TFall EineZeile[] = {
    {"LeerNachDerLetztenZeile", {"cload 1", "cadd 2"}, 100,
     "Das Programm hat nach Zeile 2 kein end – die Maschine tritt auf der Stelle", 3, 3},
    {"SprungAufLeereZeile", {"cload 1", "goto 50"}, 100,
     "Zeile 50 ist leer – die Maschine tritt auf der Stelle", 3, 3},
    {"LeeresProgramm", {}, 100, "Das Programm ist leer – die Maschine tritt auf der Stelle", 1, 1},
    {"UeberZeile999Hinaus", Programm({{"cmult 1", 999}}), 2000,
     "Das Programm läuft über Zeile 999 hinaus – die Maschine tritt auf der Stelle", 1000, 1000},
    {"AddAufLeereZelle", {"cload 1", "add 3"}, 100,
     "add 3: Zelle 3 ist leer – der Befehl wird wiederholt", 2, 2},
    {"SubAufNegativeZelle", {"cload -5", "store 2", "sub 2"}, 100,
     "sub 2: Zelle 2 enthält -5, eine negative Zahl – der Befehl wird wiederholt", 3, 3},
    {"DivDurchNull", {"cload 0", "store 3", "cload 7", "div 3"}, 100,
     "div 3: Zelle 3 enthält 0, Teilen durch 0 geht nicht – der Befehl wird wiederholt", 4, 4},
    {"DivAufLeereZelle", {"cload 7", "div 3"}, 100,
     "div 3: Zelle 3 ist leer – der Befehl wird wiederholt", 2, 2},
    {"CdivNull", {"cload 7", "cdiv 0"}, 100,
     "cdiv 0: Teilen durch 0 geht nicht – der Befehl wird wiederholt", 2, 2},
    {"CdivNegativ", {"cdiv -2"}, 100,
     "cdiv -2: Teilen durch eine negative Zahl geht nicht – der Befehl wird wiederholt", 1, 1},
    {"IgotoAufLeereZelle", {"igoto 4"}, 100,
     "igoto 4: Zelle 4 ist leer – der Befehl wird wiederholt", 1, 1},
    {"IgotoAufNull", {"cload 0", "store 4", "igoto 4"}, 100,
     "igoto 4: Zelle 4 enthält 0, Zeile 0 gibt es nicht – der Befehl wird wiederholt", 3, 3},
    {"IloadMitNegativerAdresse", {"cload -5", "store 3", "iload 3"}, 100,
     "iload 3: Zelle 3 enthält -5, keine Zellnummer – der Befehl wird wiederholt", 3, 3},
    {"IaddAufLeereZielzelle", {"cload 7", "store 3", "iadd 3"}, 100,
     "iadd 3: Zelle 7 (Adresse aus Zelle 3) ist leer – der Befehl wird wiederholt", 3, 3},
    {"IdivDurchNull", {"cload 7", "store 3", "cload 0", "store 7", "idiv 3"}, 100,
     "idiv 3: Zelle 7 (Adresse aus Zelle 3) enthält 0, Teilen durch 0 geht nicht – der Befehl "
     "wird wiederholt", 5, 5},
    {"GotoAufSichSelbst", Programm({{"cload 1", 1}, {"cadd 1", 5}, {"goto 7", 1}}), 100,
     "Zeile 7: goto 7 springt auf sich selbst – die Maschine tritt auf der Stelle", 7, 7},
    {"JzeroAufSichSelbst", {"cload 0", "jzero 2"}, 100,
     "Zeile 2: jzero 2 springt auf sich selbst – die Maschine tritt auf der Stelle", 2, 2},
    {"IgotoAufSichSelbst", {"cload 3", "store 4", "igoto 4"}, 100,
     "Zeile 3: igoto 4 springt auf sich selbst – die Maschine tritt auf der Stelle", 3, 3},
};

// Fruehestens: the steps before the loop plus one pass. Spaetestens: Brent's tortoise waits at
// most twice the tail and the loop before it stands in the loop, then the hare needs one pass.
const TFall Schleife[] = {
    {"ZweiZeilen", {"cload 1", "goto 3", "goto 2"}, 1000,
     "Endlosschleife über die Zeilen 2–3 ohne Speicherbefehl", 3, 7},
    {"ZweiZeilenAkkuWechseltDasVorzeichen", {"cload 1", "cmult -1", "goto 2"}, 1000,
     "Endlosschleife über die Zeilen 2–3 ohne Speicherbefehl", 5, 13},
    {"FuenfzigZeilen",
     Programm({{"cload 0", 1}, {"cadd 2", 24}, {"csub 2", 24}, {"cmult 1", 1}, {"goto 2", 1}}),
     1000, "Endlosschleife über die Zeilen 2–51 ohne Speicherbefehl", 51, 151},
    {"Kommentarzeilen", {"// anfang", "", "// noch einer", "goto 1"}, 1000,
     "Endlosschleife über die Zeilen 1–4 ohne Speicherbefehl", 4, 12},
    {"AkkuZaehltImKreis",
     {"cload 3", "csub 1", "jzero 5", "goto 2", "cload 3", "goto 2"}, 1000,
     "Endlosschleife über die Zeilen 2–6 ohne Speicherbefehl", 11, 31},
    {"NachDemLetztenSpeichern", {"cload 1", "store 1", "load 1", "cadd 0", "goto 3"}, 1000,
     "Endlosschleife über die Zeilen 3–5 ohne Speicherbefehl", 5, 11},
};
// clang-format on

std::string Name(const testing::TestParamInfo<TFall>& fall) {
    return fall.param.Name;
}

INSTANTIATE_TEST_SUITE_P(LaeuftWeiter, Stillstand, testing::ValuesIn(LaeuftWeiter), Name);
INSTANTIATE_TEST_SUITE_P(EineZeile, Stillstand, testing::ValuesIn(EineZeile), Name);
INSTANTIATE_TEST_SUITE_P(Schleife, Stillstand, testing::ValuesIn(Schleife), Name);

TEST(StillstandZuruecksetzen, VergisstDenBefundUndFindetDenNaechsten) {
    TLauf lauf({"cload 1", "add 3"});
    for (int i = 0; i < 5; ++i)
        lauf.Schritt();
    ASSERT_TRUE(lauf.Stillstand.Befund());

    lauf.Stillstand.Zuruecksetzen();
    EXPECT_FALSE(lauf.Stillstand.Befund());
    EXPECT_EQ(lauf.Stillstand.Text(), "");

    lauf.Uebergeben({"cload 1", "goto 3", "goto 2"});
    lauf.GefundenBei = 0;
    lauf.Schritte = 0;
    for (int i = 0; i < 20; ++i)
        lauf.Schritt();
    const auto befund = lauf.Stillstand.Befund();
    ASSERT_TRUE(befund);
    EXPECT_EQ(befund->Art, TStillstandsart::Endlosschleife);
    EXPECT_EQ(befund->ErsteZeile, 2);
    EXPECT_EQ(befund->LetzteZeile, 3);
}

// Steps made without the detector, as a fast run makes them, in windows too short for a
// search that starts afresh after each gap (Brent needs more than twice the loop). A verdict
// names the whole loop, so it needs one pass seen whole; windows shorter than a pass give none.
TEST(StillstandLuecken, NenntNurGanzGeseheneSchleifen) {
    struct TFenster {
        int Ungesehen;
        int Gesehen;
        std::string Text;
    };
    const TFenster faelle[] = {
        {37, 60, "Endlosschleife über die Zeilen 2–51 ohne Speicherbefehl"},
        {37, 30, ""},
    };
    for (const TFenster& f : faelle) {
        SCOPED_TRACE(f.Gesehen);
        TLauf lauf(Programm(
            {{"cload 0", 1}, {"cadd 2", 24}, {"csub 2", 24}, {"cmult 1", 1}, {"goto 2", 1}}));
        for (int runde = 0; runde < 100 && !lauf.Stillstand.Befund(); ++runde) {
            for (int i = 0; i < f.Ungesehen; ++i)
                lauf.Schritt(false);
            for (int i = 0; i < f.Gesehen; ++i)
                lauf.Schritt();
        }
        EXPECT_EQ(lauf.Stillstand.Text(), f.Text);
    }
}

// A store among the unseen steps: the state after it equals the tortoise's from before it, but
// the memory differs, so that is no loop.
TEST(StillstandLuecken, UngesehenesSpeichernIstKeineSchleife) {
    const TDatenspeicher daten;
    const TBefehl befehl("goto", 3);
    TStillstand s;
    s.Schritt({2, 0, 1}, befehl, {3, 0, 1}, daten);
    s.Schritt({2, 0, 2}, befehl, {3, 0, 2}, daten);
    EXPECT_FALSE(s.Befund());
}

TEST(StillstandEinzeln, UnbekannterBefehlBewirktNichts) {
    const TDatenspeicher daten;
    TStillstand s;
    s.Schritt({5, 0, 1}, TBefehl("xyz", 3), {5, 0, 1}, daten);
    EXPECT_EQ(s.Text(), "Zeile 5: xyz 3 bewirkt nichts – die Maschine tritt auf der Stelle");
}

} // namespace
