// SPDX-License-Identifier: GPL-3.0-or-later
// Breakpoints: a full run pauses before a marked line, the mark says why, and the next full
// run takes that step first.

#include "UMaschineImSpeicher.h"
#include "UTestumgebung.h"
#include "UZufallsprogramm.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct TPlatz : TMaschineImSpeicher {
    TZifferkiste& M = Maschine;
    TLaufsteuerung Steuerung{Maschine};
    TTestumgebung Umgebung;

    explicit TPlatz(const std::vector<std::string>& zeilen) { Uebergeben(zeilen); }
    TLaufende Lauf() { return Steuerung.Vollauf(&Umgebung); }
};

// A loop of 3000 rounds, so that the run reaches line 6 through the fast path.
const std::vector<std::string> Zaehler = {"cload 3000", "store 1", "// runde", "load 1", "csub 1",
                                          "store 1",    "jzero 9", "goto 3",   "end"};

struct TFall {
    const char* Name;
    std::vector<std::int32_t> Haltepunkte;
    // Per full run: the line it stops before (0: it ends) and the steps since the transfer.
    std::vector<std::pair<std::int32_t, std::int64_t>> Halte;
};

// The case's name in test listings instead of the bytes of the struct.
void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class Haltepunkt : public ::testing::TestWithParam<TFall> {};

TEST_P(Haltepunkt, HaeltWieErwartet) {
    const TFall& f = GetParam();
    TPlatz p(Zaehler);
    p.Steuerung.Haltepunkte().Setzen(f.Haltepunkte);
    for (const auto& [zeile, schritte] : f.Halte) {
        const TLaufende ende = p.Lauf();
        if (zeile == 0) {
            EXPECT_EQ(ende, TLaufende::Fertig);
        } else {
            EXPECT_EQ(ende, TLaufende::Haltepunkt);
            EXPECT_TRUE(p.M.IstUebergeben());
            EXPECT_EQ(p.M.Prozessor().GetBZ(), zeile);
            EXPECT_EQ(p.Editor.Lauf.Zeile, zeile - 1);
            EXPECT_EQ(p.Editor.Lauf.Marke, TLaufmarke::Naechste);
            EXPECT_EQ(p.Editor.Lauf.Hinweis, "Angehalten am Haltepunkt");
        }
        EXPECT_EQ(p.M.Schrittzahl(), schritte);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lauf, Haltepunkt,
    ::testing::Values(TFall{"Keiner", {}, {{0, 2 + 3000 * 6 - 1 + 1}}},
                      // Line 9 comes after 3000 rounds: found on the fast path.
                      TFall{"NachDerSchleife", {9}, {{9, 2 + 3000 * 6 - 1}, {0, 2 + 3000 * 6}}},
                      // A comment line is a step like any other.
                      TFall{"Kommentarzeile", {3}, {{3, 2}, {3, 8}, {3, 14}}},
                      // Line 3 is where the jump of line 8 lands.
                      TFall{"Sprungziel", {8, 3}, {{3, 2}, {8, 7}, {3, 8}}},
                      TFall{"NieErreicht", {12, 0, 1000}, {{0, 2 + 3000 * 6}}},
                      // The run starts on line 1 and takes it; it never comes back.
                      TFall{"AufDerErstenZeile", {1}, {{0, 2 + 3000 * 6}}}),
    [](const auto& fall) { return std::string(fall.param.Name); });

// The view of the stop is what single steps to the same place show.
TEST(Haltepunkte, ZufallsprogrammeHaltenWieEinzelschritte) {
    std::mt19937 zufall(99);
    int gehalten = 0;
    for (int programm = 0; programm < 300; ++programm) {
        const auto zeilen = ZufallsProgramm(zufall);
        std::vector<std::int32_t> punkte;
        std::set<std::int32_t> menge;
        for (int i = 0; i < 1 + static_cast<int>(zufall() % 3); ++i) {
            const auto z = static_cast<std::int32_t>(1 + zufall() % zeilen.size());
            punkte.push_back(z);
            menge.insert(z);
        }
        for (const int art : {0, 1, 2}) { // no host, batches, slow run
            TPlatz a(zeilen);
            if (!a.M.IstUebergeben())
                break;
            a.Steuerung.Haltepunkte().Setzen(punkte);
            a.Umgebung.PauseMs = art == 2 ? 100 : 0;
            a.Umgebung.Takt = 300'000 + static_cast<std::int64_t>(zufall() % 2'000'000);
            const std::int64_t grenze = 6'000; // past the displayed steps at a run's end
            const TLaufende ende = art == 0 ? a.Steuerung.Vollauf(nullptr, grenze)
                                            : a.Steuerung.Vollauf(&a.Umgebung, grenze);
            TPlatz b(zeilen);
            std::int64_t n = 0;
            while (n < grenze && b.M.IstUebergeben() &&
                   (n == 0 || !menge.count(b.M.Prozessor().GetBZ()))) {
                b.M.Schritt();
                ++n;
            }
            if (ende == TLaufende::Haltepunkt)
                ++gehalten;
            ASSERT_EQ(a.Bild(), b.Bild()) << "art " << art;
            ASSERT_EQ(a.M.Schrittzahl(), n);
            ASSERT_EQ(a.Editor.Lauf.Zeile, b.Editor.Lauf.Zeile);
            ASSERT_EQ(a.Editor.Lauf.Ausgefuehrt, b.Editor.Lauf.Ausgefuehrt);
        }
    }
    EXPECT_GT(gehalten, 100);
}

TEST(Haltepunkte, BleibenUeberZuruecksetzenUndNeueUebergabe) {
    TPlatz p(Zaehler);
    p.Steuerung.Haltepunkte().Setzen({5});
    EXPECT_EQ(p.Lauf(), TLaufende::Haltepunkt);
    p.Steuerung.Zuruecksetzen();
    EXPECT_EQ(p.Editor.Lauf, TLaufzeile{}) << "a reset takes the mark and its reason away";
    p.Uebergeben(Zaehler);
    EXPECT_EQ(p.Editor.Lauf.Hinweis, "");
    EXPECT_EQ(p.Lauf(), TLaufende::Haltepunkt);
    EXPECT_EQ(p.M.Prozessor().GetBZ(), 5);
    p.Steuerung.Haltepunkte().Setzen({});
    EXPECT_EQ(p.Lauf(), TLaufende::Fertig);
}

TEST(Haltepunkte, BisZeileHaeltDortUndNurEinmal) {
    TPlatz p(Zaehler);
    p.Steuerung.Haltepunkte().Setzen({3});
    EXPECT_EQ(p.Steuerung.BisZeile(&p.Umgebung, 6), TLaufende::Haltepunkt);
    EXPECT_EQ(p.M.Prozessor().GetBZ(), 3) << "a breakpoint on the way still stops it";
    EXPECT_EQ(p.Editor.Lauf.Hinweis, "Angehalten am Haltepunkt");
    EXPECT_EQ(p.Steuerung.BisZeile(&p.Umgebung, 6), TLaufende::Haltepunkt);
    EXPECT_EQ(p.M.Prozessor().GetBZ(), 6);
    EXPECT_EQ(p.Editor.Lauf.Hinweis, "Angehalten: bis hierher ausgeführt");
    // A step moves on from the pause: the reason goes, also where the line stays the same.
    p.M.Schritt();
    EXPECT_EQ(p.Editor.Lauf.Hinweis, "");
    p.Steuerung.Haltepunkte().Setzen({});
    EXPECT_TRUE(p.Steuerung.Haltepunkte().Leer()) << "the run's target went with it";
    EXPECT_EQ(p.Lauf(), TLaufende::Fertig);

    TPlatz nie({"cload 1", "end"});
    nie.M.Zuruecksetzen();
    EXPECT_EQ(nie.Steuerung.BisZeile(&nie.Umgebung, 2), TLaufende::NichtUebergeben);
    EXPECT_TRUE(nie.Steuerung.Haltepunkte().Leer());
}

// The user's abort is no pause, even when it comes as the run reaches a breakpoint.
TEST(Haltepunkte, AbbruchBleibtAbbruch) {
    TPlatz p(Zaehler);
    p.Steuerung.Haltepunkte().Setzen({3});
    // A slow run takes a step per pass: after the second it stands before line 3.
    p.Umgebung.PauseMs = 1;
    p.Umgebung.BeiEreignissen = [&p](int pass) {
        if (pass == 2)
            p.Steuerung.Abbrechen();
    };
    EXPECT_EQ(p.Lauf(), TLaufende::Abgebrochen);
    EXPECT_EQ(p.M.Prozessor().GetBZ(), 3);
    EXPECT_EQ(p.Editor.Lauf.Hinweis, "");
}

TEST(Haltepunkte, ZeilenAusserhalbZaehlenNicht) {
    THaltepunkte h;
    h.Setzen({0, -4, 1000, 5, 5});
    EXPECT_FALSE(h.Leer());
    EXPECT_TRUE(h.Bei(5));
    EXPECT_FALSE(h.Bei(0));
    EXPECT_FALSE(h.Bei(1000));
    EXPECT_EQ(h.Zeilenliste(), std::vector<std::int32_t>{5});
    h.SetZiel(7);
    h.Setzen({});
    EXPECT_TRUE(h.Bei(7)) << "the target stays when the breakpoints change";
    h.SetZiel(0);
    EXPECT_TRUE(h.Leer());
    EXPECT_TRUE(h.Zeilenliste().empty());
}

} // namespace
