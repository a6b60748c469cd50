// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAufgabenpruefung.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Ends when cell 1 is 0, and loops for ever otherwise (with a store, so it never stands
// still in a way the detector would end).
const std::vector<std::string> Schleife = {"load 1", "jzero 5", "store 2", "goto 1", "end"};

TAufgabe ZweiFaelle(std::int64_t grenze) {
    return AufgabeAusJson(R"({"titel": "t", "stillstand": false, "faelle": [
        {"name": "endet", "zellen": {"1": 0}, "erwartet": {"akku": 0}},
        {"name": "endlos", "zellen": {"1": 1}, "max_schritte": )" +
                              std::to_string(grenze) + R"(, "erwartet": {}}]})",
                          "t.json");
}

TEST(Pruefung, MeldetJedenFallSobaldErFertigIst) {
    std::vector<std::pair<std::size_t, bool>> gemeldet;
    const TPruefung p = ZeilenPruefen(
        ZweiFaelle(1000), Schleife, nullptr,
        [&](std::size_t i, const TFallergebnis& e) { gemeldet.emplace_back(i, e.Bestanden); });
    EXPECT_FALSE(p.Unterbrochen);
    ASSERT_EQ(p.Ergebnisse.size(), 2U);
    EXPECT_EQ(gemeldet, (std::vector<std::pair<std::size_t, bool>>{{0, true}, {1, false}}));
    EXPECT_EQ(p.Ergebnisse[1].Grund, "fertig erwartet, Schrittgrenze (1000 Schritte) erhalten");
}

TEST(Pruefung, EinGesetzterHaltPrueftKeinenFall) {
    const std::atomic<bool> halt{true};
    int gemeldet = 0;
    const TPruefung p = ZeilenPruefen(ZweiFaelle(1000), Schleife, &halt,
                                      [&](std::size_t, const TFallergebnis&) { ++gemeldet; });
    EXPECT_TRUE(p.Unterbrochen);
    EXPECT_TRUE(p.Ergebnisse.empty());
    EXPECT_TRUE(p.Fehler.empty());
    EXPECT_EQ(gemeldet, 0);
}

// A case with a limit that would take hours stops soon after the halt from another thread;
// the case before it keeps its verdict.
TEST(Pruefung, HaltAusEinemAnderenFadenBeendetEinenLangenFall) {
    std::atomic<bool> halt{false};
    std::atomic<int> gemeldet{0};
    std::thread pruefer;
    TPruefung p;
    pruefer = std::thread([&] {
        p = ZeilenPruefen(ZweiFaelle(std::int64_t{1} << 50), Schleife, &halt,
                          [&](std::size_t, const TFallergebnis&) { ++gemeldet; });
    });
    while (gemeldet.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    halt = true;
    pruefer.join();
    EXPECT_TRUE(p.Unterbrochen);
    ASSERT_EQ(p.Ergebnisse.size(), 1U);
    EXPECT_TRUE(p.Ergebnisse[0].Bestanden);
}

// A program the transfer refuses is refused before any halt is looked at.
TEST(Pruefung, NichtUebergebenBleibtEinFehler) {
    const std::atomic<bool> halt{false};
    const TPruefung p = ZeilenPruefen(ZweiFaelle(10), {"unsinn", "end"}, &halt);
    EXPECT_FALSE(p.Unterbrochen);
    EXPECT_EQ(p.Fehler, "nicht übergeben (Syntaxfehler in Zeile 1)");
}

// A case in batches, one batch a call, gives what the whole check gives for it: passed, a
// step limit reached over many batches, standing still, a refused program.
TEST(Pruefung, EinFallInStapelnUrteiltWieDieGanzePruefung) {
    TAufgabe aufgabe = ZweiFaelle(200'000);
    aufgabe.Faelle.push_back(aufgabe.Faelle[1]);
    aufgabe.Faelle.back().Name = "steht still";
    const TAufgabe mitStillstand = [&] {
        TAufgabe a = aufgabe;
        a.Stillstand = true;
        return a;
    }();
    const struct {
        const TAufgabe& Aufgabe;
        std::vector<std::string> Zeilen;
    } faelle[] = {{aufgabe, Schleife},
                  {mitStillstand, {"load 1", "jzero 3", "goto 1", "end"}},
                  {aufgabe, {"unsinn", "end"}}};
    int geteilt = 0;
    for (const auto& f : faelle) {
        const TPruefung ganz = ZeilenPruefen(f.Aufgabe, f.Zeilen);
        for (std::size_t i = 0; i < f.Aufgabe.Faelle.size(); ++i) {
            SCOPED_TRACE(f.Zeilen[0] + ", Fall " + std::to_string(i));
            TFallpruefung fall(f.Aufgabe, i, f.Zeilen);
            std::optional<TPruefung> p;
            for (int n = 0; !(p = fall.Weiter(0)); ++n)
                geteilt += n == 0 ? 1 : 0;
            EXPECT_EQ(p->Fehler, ganz.Fehler);
            if (!ganz.Fehler.empty())
                continue;
            ASSERT_EQ(p->Ergebnisse.size(), 1U);
            const TFallergebnis& e = p->Ergebnisse[0];
            EXPECT_EQ(e.Bestanden, ganz.Ergebnisse[i].Bestanden);
            EXPECT_EQ(e.Status, ganz.Ergebnisse[i].Status);
            EXPECT_EQ(e.Schritte, ganz.Ergebnisse[i].Schritte);
            EXPECT_EQ(e.Grund, ganz.Ergebnisse[i].Grund);
        }
    }
    // The cases that run into the limit of 200000 steps take more than one batch.
    EXPECT_GE(geteilt, 2);
    EXPECT_THROW(TFallpruefung(aufgabe, 3, Schleife), std::out_of_range);
}

} // namespace
