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

} // namespace
