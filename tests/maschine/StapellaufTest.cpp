// SPDX-License-Identifier: GPL-3.0-or-later
// A run driven batch by batch (Starten, Weiter) ends exactly where the full run ends: the same
// end, the same steps, the same views, trace and marks, whatever the size of the batches.

#include "ULaufsteuerung.h"
#include "UMaschineImSpeicher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct TPlatz : TMaschineImSpeicher {
    TLaufsteuerung Steuerung{Maschine};

    TPlatz(const std::vector<std::string>& zeilen, const std::vector<std::int32_t>& haltepunkte,
           bool stillstand) {
        Uebergeben(zeilen);
        Steuerung.Haltepunkte().Setzen(haltepunkte);
        Steuerung.SetBisStillstand(stillstand);
    }

    // What two runs must share at their end.
    std::string Stand() const {
        const TLaufzeile& l = Editor.Lauf;
        return Bild() + "schritte " + std::to_string(Maschine.Schrittzahl()) + " lauf " +
               std::to_string(l.Zeile) + '/' + std::to_string(static_cast<int>(l.Marke)) + '/' +
               std::to_string(l.Ausgefuehrt) + " '" + l.Hinweis + "'\n";
    }
};

// 40 rounds that store; ends with end.
const std::vector<std::string> Zaehler = {"cload 40", "store 1", "// runde", "load 1", "csub 1",
                                          "store 1",  "jzero 9", "goto 3",   "end"};
// Counts down from 3 through the stored cells, then istore on an empty cell.
const std::vector<std::string> Fehler = {"cload 3", "store 1", "load 1",   "csub 1", "store 1",
                                         "jzero 8", "goto 3",  "istore 9", "end"};
const std::vector<std::string> Endlos = {"cload 0", "store 1", "cadd 1", "goto 2"};
// Two stores, then a loop without a store.
const std::vector<std::string> Stillstand = {"cload 1", "store 1", "cload 3", "csub 1", "goto 3"};

struct TFall {
    const char* Name;
    std::vector<std::string> Programm;
    std::vector<std::int32_t> Haltepunkte;
    std::int32_t BisZeile = 0; // a "run to here", 0: none
    bool Stillstand = false;   // the run also ends when the machine stands still
    std::int64_t Grenze = TLaufsteuerung::OhneGrenze;
    std::int64_t AbbruchNach = 0; // the batched run is aborted after this many steps (0: never)
    TLaufende Ende;
};

void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Name;
}

// Steps per call of Weiter; 0: no limit of steps, one batch of about StapelNs per call.
using TStapelfall = std::tuple<TFall, std::int64_t>;

class Stapellauf : public ::testing::TestWithParam<TStapelfall> {};

TEST_P(Stapellauf, EndetWieDerVolleLauf) {
    const auto& [f, jeAufruf] = GetParam();
    // The reference: the runner's full run without a host. An abort cannot come into it, so
    // it runs to the step at which the other is aborted.
    TPlatz voll(f.Programm, f.Haltepunkte, f.Stillstand);
    const std::int64_t grenze = f.AbbruchNach > 0 ? f.AbbruchNach : f.Grenze;
    const TLaufende vollEnde = f.BisZeile > 0 ? voll.Steuerung.BisZeile(nullptr, f.BisZeile)
                                              : voll.Steuerung.Vollauf(nullptr, grenze);
    EXPECT_EQ(vollEnde, f.AbbruchNach > 0 ? TLaufende::Schrittgrenze : f.Ende);

    TPlatz stapel(f.Programm, f.Haltepunkte, f.Stillstand);
    ASSERT_EQ(stapel.Steuerung.Starten(f.Grenze, f.BisZeile), std::nullopt);
    EXPECT_TRUE(stapel.Steuerung.Aktiv());
    std::optional<TLaufende> ende;
    int aufrufe = 0;
    while (!ende && aufrufe < 1'000'000) {
        std::int64_t schritte = jeAufruf > 0 ? jeAufruf : TLaufsteuerung::OhneGrenze;
        if (f.AbbruchNach > 0)
            schritte = std::min(schritte, f.AbbruchNach - stapel.Steuerung.SchritteDesLaufs());
        if (f.AbbruchNach > 0 && schritte == 0)
            stapel.Steuerung.Abbrechen();
        ende = stapel.Steuerung.Weiter(schritte, 0);
        ++aufrufe;
    }
    EXPECT_EQ(ende, f.Ende);
    EXPECT_EQ(stapel.Steuerung.SchritteDesLaufs(), voll.Steuerung.SchritteDesLaufs());
    EXPECT_EQ(stapel.Stand(), voll.Stand());
    // Batches of a few steps take that many calls.
    if (jeAufruf > 0 && jeAufruf < 10) {
        EXPECT_GE(aufrufe, stapel.Steuerung.SchritteDesLaufs() / jeAufruf);
    }
    // Nothing of the run is left: no request, no target line, and a new run may start.
    EXPECT_FALSE(stapel.Steuerung.Aktiv());
    EXPECT_FALSE(stapel.Steuerung.AbbruchAngefordert());
    if (f.BisZeile > 0) {
        EXPECT_FALSE(stapel.Steuerung.Haltepunkte().Bei(f.BisZeile));
    }
    EXPECT_EQ(stapel.Steuerung.Weiter(1, 0), TLaufende::Still);
}

// clang-format off
const TFall Faelle[] = {
    {"Fertig",         Zaehler,    {},  0, false, TLaufsteuerung::OhneGrenze, 0,   TLaufende::Fertig},
    {"Laufzeitfehler", Fehler,     {},  0, false, TLaufsteuerung::OhneGrenze, 0,   TLaufende::Laufzeitfehler},
    {"Abbruch",        Endlos,     {},  0, false, TLaufsteuerung::OhneGrenze, 777, TLaufende::Abgebrochen},
    {"Haltepunkt",     Zaehler,    {6}, 0, false, TLaufsteuerung::OhneGrenze, 0,   TLaufende::Haltepunkt},
    {"BisZeile",       Zaehler,    {},  9, false, TLaufsteuerung::OhneGrenze, 0,   TLaufende::Haltepunkt},
    {"Schrittgrenze",  Endlos,     {},  0, false, 12'345,                     0,   TLaufende::Schrittgrenze},
    {"Stillstand",     Stillstand, {},  0, true,  TLaufsteuerung::OhneGrenze, 0,   TLaufende::Stillstand},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Enden, Stapellauf,
                         ::testing::Combine(::testing::ValuesIn(Faelle),
                                            ::testing::Values(1, 7, 4096, 0)),
                         [](const auto& fall) {
                             const std::int64_t n = std::get<1>(fall.param);
                             return std::string(std::get<0>(fall.param).Name) + "_" +
                                    (n > 0 ? std::to_string(n) : std::string("Zeit"));
                         });

TEST(Stapellauf, AblehnungenWieBeimVollenLauf) {
    TPlatz p({"cload 1", "foo"}, {}, false);
    EXPECT_EQ(p.Steuerung.Starten(), TLaufende::NichtUebergeben);
    EXPECT_FALSE(p.Steuerung.Aktiv());

    TPlatz q(Endlos, {}, false);
    ASSERT_EQ(q.Steuerung.Starten(), std::nullopt);
    EXPECT_EQ(q.Steuerung.Starten(), TLaufende::SchonAktiv);
    EXPECT_EQ(q.Steuerung.Vollauf(nullptr), TLaufende::SchonAktiv);
    // Stepping back waits for the end of the run.
    EXPECT_EQ(q.Steuerung.Weiter(10, 0), std::nullopt);
    EXPECT_FALSE(q.Steuerung.SchrittZurueck());
    EXPECT_EQ(q.Steuerung.SchritteDesLaufs(), 10);
}

// A reset or a new transfer between two batches ends the run at the next, without a word.
TEST(Stapellauf, ZuruecksetzenZwischenZweiStapeln) {
    TPlatz p(Endlos, {}, false);
    ASSERT_EQ(p.Steuerung.Starten(), std::nullopt);
    EXPECT_EQ(p.Steuerung.Weiter(100, 0), std::nullopt);
    p.Steuerung.Zuruecksetzen();
    p.Maschine.ProgrammUebergeben();
    EXPECT_EQ(p.Steuerung.Weiter(100, 0), TLaufende::Still);
    EXPECT_EQ(p.Steuerung.SchritteDesLaufs(), 100);
    EXPECT_TRUE(p.Maschine.IstUebergeben());
    EXPECT_EQ(p.Maschine.Schrittzahl(), 0);
}

// A single step between two batches counts as the machine's, not the run's; a step that ends
// the program ends the run as finished.
TEST(Stapellauf, EinzelschrittZwischenZweiStapeln) {
    TPlatz p({"cload 1", "cadd 1", "cadd 1", "end"}, {}, false);
    ASSERT_EQ(p.Steuerung.Starten(), std::nullopt);
    EXPECT_EQ(p.Steuerung.Weiter(2, 0), std::nullopt);
    p.Maschine.Schritt();
    p.Maschine.Schritt();
    EXPECT_EQ(p.Steuerung.Weiter(5, 0), TLaufende::Fertig);
    EXPECT_EQ(p.Steuerung.SchritteDesLaufs(), 2);
    EXPECT_EQ(p.Befehl.Text, "Ergebnis : 3");
}

// With a time and no limit of steps every call still gets on by one batch; the batches then
// take about StapelNs each, and the run's steps add up across the calls.
TEST(Stapellauf, ZeitgrenzeMachtJeAufrufEinenStapel) {
    TPlatz p(Endlos, {}, false);
    ASSERT_EQ(p.Steuerung.Starten(), std::nullopt);
    std::int64_t vorher = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.Steuerung.Weiter(TLaufsteuerung::OhneGrenze, 0), std::nullopt);
        EXPECT_GT(p.Steuerung.SchritteDesLaufs(), vorher);
        vorher = p.Steuerung.SchritteDesLaufs();
    }
    EXPECT_EQ(p.Steuerung.Weiter(TLaufsteuerung::OhneGrenze, 2'000'000), std::nullopt);
    EXPECT_GT(p.Steuerung.SchritteDesLaufs(), vorher);
    EXPECT_EQ(p.Steuerung.Schritte(), p.Steuerung.SchritteDesLaufs());
    EXPECT_EQ(p.Maschine.Schrittzahl(), p.Steuerung.SchritteDesLaufs());
}

} // namespace
