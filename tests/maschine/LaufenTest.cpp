// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's fast run must leave exactly what as many single steps leave: the same
// fields, the same grid, the same machine. Random programs, compared with the step loop.

#include "UMaschineImSpeicher.h"
#include "UTestumgebung.h"
#include "UZufallsprogramm.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct TLauf : TMaschineImSpeicher {
    TZifferkiste& M = Maschine;
    std::int64_t Schritte = 0;

    explicit TLauf(const std::vector<std::string>& zeilen) { Uebergeben(zeilen); }

    std::string Bild() const {
        return TMaschineImSpeicher::Bild() + "schritte " + std::to_string(Schritte) +
               " letzte zelle " + std::to_string(M.Prozessor().GetLetzteSpeicherzelle()) + "\n";
    }
};

TEST(Laufen, GleichtDenEinzelschritten) {
    std::mt19937 zufall(20261215);
    const std::int64_t grenzen[] = {0, 1, 7, 999, 1000, 1001, 1003, 2500, 20000};
    int verglichen = 0;
    for (int programm = 0; programm < 400; ++programm) {
        const auto zeilen = ZufallsProgramm(zufall);
        for (const std::int64_t grenze : grenzen) {
            TLauf einzeln(zeilen);
            TLauf schnell(zeilen);
            if (!einzeln.M.IstUebergeben())
                continue;
            while (einzeln.Schritte < grenze && einzeln.M.IstUebergeben()) {
                einzeln.M.Schritt();
                ++einzeln.Schritte;
            }
            schnell.Schritte = schnell.M.Laufen(grenze);
            ++verglichen;
            ASSERT_EQ(schnell.Bild(), einzeln.Bild()) << "limit " << grenze << ", program:\n"
                                                      << [&] {
                                                             std::string p;
                                                             for (const auto& l : zeilen)
                                                                 p += l + "\n";
                                                             return p;
                                                         }();
        }
    }
    EXPECT_GT(verglichen, 1000);
}

std::string Text(const std::vector<std::string>& zeilen) {
    std::string p;
    for (const auto& l : zeilen)
        p += l + "\n";
    return p;
}

// The full run at pause 0 steps in batches of changing size and is aborted after a few event
// passes; the views then show what as many single steps show.
TEST(Laufen, VollaufInStapelnGleichtDenEinzelschritten) {
    std::mt19937 zufall(4711);
    int verglichen = 0;
    for (int programm = 0; programm < 200; ++programm) {
        const auto zeilen = ZufallsProgramm(zufall);
        for (const int abbruchPass : {1, 3}) {
            TLauf schnell(zeilen);
            if (!schnell.M.IstUebergeben())
                continue;
            TLaufsteuerung steuerung(schnell.M);
            TTestumgebung umgebung;
            // A clock that makes the batch sizes swing between their bounds.
            umgebung.Takt = static_cast<std::int64_t>(200'000 + zufall() % 3'000'000);
            umgebung.BeiEreignissen = [&](int pass) {
                if (pass == abbruchPass)
                    steuerung.Abbrechen();
            };
            steuerung.Vollauf(&umgebung);
            schnell.Schritte = steuerung.SchritteDesLaufs();

            TLauf einzeln(zeilen);
            while (einzeln.Schritte < schnell.Schritte && einzeln.M.IstUebergeben()) {
                einzeln.M.Schritt();
                ++einzeln.Schritte;
            }
            ++verglichen;
            ASSERT_EQ(schnell.Bild(), einzeln.Bild()) << "program:\n" << Text(zeilen);
        }
    }
    EXPECT_GT(verglichen, 200);
}

// A store directly before a long run of comment lines at the very end of the run: the new
// row appears only with the next display that is no comment.
TEST(Laufen, ZeileErscheintErstMitDerNaechstenAnzeigeOhneKommentar) {
    std::vector<std::string> zeilen = {"cload 1", "cadd 1", "store 1", "jzero 1"};
    for (int i = 0; i < 200; ++i)
        zeilen.push_back("// warten");
    zeilen.push_back("goto 2");
    for (const std::int64_t grenze : {3000, 3001, 3100, 3150, 5000}) {
        TLauf einzeln(zeilen);
        TLauf schnell(zeilen);
        while (einzeln.Schritte < grenze && einzeln.M.IstUebergeben()) {
            einzeln.M.Schritt();
            ++einzeln.Schritte;
        }
        schnell.Schritte = schnell.M.Laufen(grenze);
        ASSERT_EQ(schnell.Bild(), einzeln.Bild()) << grenze;
    }
}

} // namespace
