// SPDX-License-Identifier: GPL-3.0-or-later
// The page's machine on a computer whose memory runs out, as a tablet's tab that gets no more:
// a run that fills memory with its trace ends with a box that says why, everything the page
// asks for afterwards is what it promises, and the next program runs. This program replaces
// operator new to give the machine a budget.

#include "zifferkiste_kern.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

namespace {
// Bytes held by operator new, and how many it may hold (0: any).
std::size_t Belegt = 0;
std::size_t Budget = 0;
} // namespace

void* operator new(std::size_t groesse) {
    void* p = std::malloc(groesse ? groesse : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t n = malloc_usable_size(p);
    if (Budget && Belegt + n > Budget) {
        std::free(p);
        throw std::bad_alloc();
    }
    Belegt += n;
    return p;
}
void operator delete(void* p) noexcept {
    if (!p)
        return;
    Belegt -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
// The array and nothrow forms too: a sanitizer's runtime would otherwise take them past
// the budget.
void* operator new[](std::size_t groesse) {
    return operator new(groesse);
}
void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept {
    try {
        return operator new(groesse);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t groesse, const std::nothrow_t& n) noexcept {
    return operator new(groesse, n);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// Memory as a tab that gets no more has it: only the machine's calls run within the budget;
// the test reads their answers outside it.
std::size_t Grenze = 0;
template <class F> auto Knapp(F f) {
    Budget = Grenze;
    auto ergebnis = f();
    Budget = 0;
    return ergebnis;
}

// The answer of a call, read (outside the budget) before the next.
std::string Text(const zk_kiste* k, const char* zeiger) {
    return std::string(zeiger, zk_laenge(k));
}

nlohmann::json Json(const zk_kiste* k, const char* zeiger) {
    return nlohmann::json::parse(zeiger, zeiger + zk_laenge(k));
}

int BisZumEnde(zk_kiste* k) {
    for (;;)
        if (const int stand = Knapp([&] { return zk_weiter(k, 1'000'000, 5); }); stand != ZK_LAEUFT)
            return stand;
}

} // namespace

TEST(KernSpeichermangel, EinLaufDerDenSpeicherFuelltEndetMitSeinerMeldung) {
    zk_kiste* k = zk_neu();
    ASSERT_NE(k, nullptr);
    // Counts in cell 1 for good: each row of the trace is a change of its own.
    const std::string programm = "cload 0\ncadd 1\nstore 1\ngoto 2\n";
    zk_zeilen_setzen(k, programm.data(), programm.size());
    ASSERT_EQ(zk_uebergeben(k), 1);
    Grenze = Belegt + (24u << 20);
    ASSERT_EQ(Knapp([&] { return zk_starten(k, -1, 0); }), ZK_LAEUFT);
    EXPECT_EQ(BisZumEnde(k), ZK_LAUFZEITFEHLER);

    // The page asks for what it shows: each answer is what it promises.
    const nlohmann::json boxen = Json(k, Knapp([&] { return zk_boxen(k); }));
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0]["art"], "meldung");
    const std::string meldung = boxen[0]["text"];
    EXPECT_EQ(meldung.rfind("Zu wenig Arbeitsspeicher: Das Speicherprotokoll kann nicht weiter "
                            "wachsen (",
                            0),
              0u)
        << meldung;
    EXPECT_EQ(Text(k, Knapp([&] { return zk_status(k); })), "abgebrochen");
    EXPECT_EQ(Text(k, Knapp([&] { return zk_befehl_text(k); })), "Abbruch");
    const int32_t zeilen = zk_protokollzeilen(k);
    EXPECT_GT(zeilen, 10'000);
    EXPECT_NE(meldung.find("(" + std::to_string(zeilen - 1) + " Zeilen)"), std::string::npos);
    const nlohmann::json ende =
        Json(k, Knapp([&] { return zk_protokoll(k, zeilen - 30, zeilen); }));
    EXPECT_EQ(ende["reihen"].size(), 30u);
    const std::string ausschnitt =
        Text(k, Knapp([&] { return zk_protokoll_ausschnitt(k, zeilen - 30, zeilen, 0, 40); }));
    EXPECT_EQ(ausschnitt.size(), sizeof(int32_t) * (5 + 30 * (5 + 40)));
    const nlohmann::json lauf = Json(k, Knapp([&] { return zk_laufzeile(k); }));
    EXPECT_EQ(lauf["marke"], "fehler");
    EXPECT_EQ(Json(k, Knapp([&] { return zk_maschine(k); }))["zustand"], "abgebrochen");
    EXPECT_STREQ(zk_fehler(k), "");

    // A step back, then a step: the same store meets the same end.
    EXPECT_EQ(Knapp([&] { return zk_schritt_zurueck(k); }), 1);
    EXPECT_EQ(Knapp([&] { return zk_schritt(k); }), 1);
    EXPECT_EQ(zk_protokollzeilen(k), zeilen);
    EXPECT_EQ(Json(k, Knapp([&] { return zk_meldungen(k); })).size(), 1u);

    // The next program runs in the memory the old trace gave back.
    const std::string klein = "cload 6\nstore 1\nend\n";
    Knapp([&] {
        zk_zeilen_setzen(k, klein.data(), klein.size());
        return 0;
    });
    ASSERT_EQ(Knapp([&] { return zk_uebergeben(k); }), 1);
    ASSERT_EQ(Knapp([&] { return zk_starten(k, -1, 0); }), ZK_LAEUFT);
    EXPECT_EQ(BisZumEnde(k), ZK_FERTIG);
    EXPECT_EQ(Text(k, Knapp([&] { return zk_akku_text(k); })), "6");

    // Nothing left at all: a call fails with its message and its neutral answer.
    Grenze = Belegt;
    const char* j = Knapp([&] { return zk_protokoll(k, 0, 3); });
    EXPECT_STREQ(zk_fehler(k), "Zu wenig Arbeitsspeicher");
    EXPECT_EQ(Text(k, j), "null");
    EXPECT_FALSE(Json(k, zk_protokoll(k, 0, 3)).is_null());
    EXPECT_STREQ(zk_fehler(k), "");
    zk_freigeben(k);
}

// Whichever allocation of a run finds memory gone first (a row of the trace, a checkpoint for
// stepping back, a full copy of a row), the program ends at a store, with the trace's message.
TEST(KernSpeichermangel, GleichWelcheAnforderungZuerstScheitert) {
    for (std::size_t zugabe = 0; zugabe < 8192; zugabe += 1031) {
        SCOPED_TRACE(zugabe);
        zk_kiste* k = zk_neu();
        const std::string programm = "cload 0\ncadd 1\nstore 1\ngoto 2\n";
        zk_zeilen_setzen(k, programm.data(), programm.size());
        ASSERT_EQ(zk_uebergeben(k), 1);
        Grenze = Belegt + (12u << 20) + zugabe;
        ASSERT_EQ(Knapp([&] { return zk_starten(k, -1, 0); }), ZK_LAEUFT);
        EXPECT_EQ(BisZumEnde(k), ZK_LAUFZEITFEHLER);
        const nlohmann::json boxen = Json(k, Knapp([&] { return zk_boxen(k); }));
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0]["text"].get<std::string>().rfind("Zu wenig Arbeitsspeicher: Das "
                                                            "Speicherprotokoll",
                                                            0),
                  0u)
            << boxen[0]["text"];
        EXPECT_EQ(Json(k, Knapp([&] { return zk_laufzeile(k); }))["marke"], "fehler");
        zk_freigeben(k);
    }
}
