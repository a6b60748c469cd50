// SPDX-License-Identifier: GPL-3.0-or-later
// The trace when memory runs out in the middle of adding rows: it stays exactly as it was, so
// that it can still be shown, cut short and written, and grows on alike once memory is back.
// This program replaces operator new to make a chosen allocation fail.

#include "UProtokoll.h"
#include "USicherungen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

// This program's operator new and delete are a pair; GCC, seeing free() in delete where it
// inlines it after the library's new[], takes that for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Allocations still allowed before one fails; negative: no failure.
long Erlaubt = -1;
} // namespace

void* operator new(std::size_t groesse) {
    if (Erlaubt == 0)
        throw std::bad_alloc();
    if (Erlaubt > 0)
        --Erlaubt;
    if (void* p = std::malloc(groesse ? groesse : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Every row with its origin, as text: two traces that read alike hold the same.
std::string Bild(const TProtokoll& p) {
    std::string s = std::to_string(p.Zeilenzahl()) + '/' + std::to_string(p.FesteZeilen()) + '/' +
                    std::to_string(p.HatKopfzeile()) + '\n';
    p.ZeilenDurchlaufen(0, p.Zeilenzahl(), [&](std::int32_t r, const std::int32_t* w) {
        s += std::to_string(r) + ' ' + std::to_string(p.GeaenderteSpalte(r)) + ' ' +
             std::to_string(p.Programmzeile(r)) + ' ' + std::to_string(p.Schritt(r)) + ':';
        for (int i = 0; i < TProtokoll::Spalten; ++i)
            if (w[i] != -1)
                s += ' ' + std::to_string(i) + '=' + std::to_string(w[i]);
        s += '\n';
    });
    return s;
}

// Whether two traces agree in their row count and their last rows with their origins: what a
// failed write could have spoilt.
bool SchlussGleich(const TProtokoll& a, const TProtokoll& b) {
    if (a.Zeilenzahl() != b.Zeilenzahl() || a.FesteZeilen() != b.FesteZeilen() ||
        a.HatKopfzeile() != b.HatKopfzeile())
        return false;
    std::vector<std::int32_t> za(TProtokoll::Spalten), zb(TProtokoll::Spalten);
    for (std::int32_t r = std::max(0, a.Zeilenzahl() - 3); r < a.Zeilenzahl(); ++r) {
        a.ZeileLesen(r, za.data());
        b.ZeileLesen(r, zb.data());
        if (za != zb || a.GeaenderteSpalte(r) != b.GeaenderteSpalte(r) ||
            a.Schritt(r) != b.Schritt(r))
            return false;
    }
    return true;
}

} // namespace

// Each write that can grow the trace is tried with the first, second, ... allocation failing
// until it goes through; after every failure the trace reads as before, and in the end it
// reads as one that never met a failure. Thousands of rows cross the blocks of every part of
// the trace and its full copies.
TEST(ProtokollSpeichermangel, EinFehlgeschlagenesSchreibenLaesstDasProtokollWieEsWar) {
    TProtokoll geprueft;
    TProtokoll vorbild;
    for (TProtokoll* p : {&geprueft, &vorbild})
        p->HerkunftFuehren();
    long fehlschlaege = 0;
    // The model gets each write once it went through in the trace under test, so that after a
    // failure both must still agree.
    const auto schreiben = [&](const std::function<void(TProtokoll&)>& f) {
        for (long erlaubt = 0;; ++erlaubt) {
            Erlaubt = erlaubt;
            try {
                f(geprueft);
                Erlaubt = -1;
                f(vorbild);
                return;
            } catch (const std::bad_alloc&) {
                Erlaubt = -1;
                ++fehlschlaege;
                ASSERT_TRUE(SchlussGleich(geprueft, vorbild)) << "after allocation " << erlaubt;
            }
        }
    };
    std::vector<std::int32_t> zellen(TProtokoll::Spalten, -1);
    for (std::int32_t i = 1; i <= 9000; ++i) {
        if (i % 1500 == 0) {
            // A row written whole, then several rows at once, as after inputs were set.
            zellen[static_cast<std::size_t>(i % 999)] = i;
            schreiben([&](TProtokoll& p) {
                p.SetZeilenzahl(p.Zeilenzahl() + 3);
                p.LetzteZeileSchreiben(zellen.data());
            });
        } else {
            const int spalte = (i * 7) % 999;
            zellen[static_cast<std::size_t>(spalte)] = i;
            schreiben([&](TProtokoll& p) {
                p.ZeileAnfuegen(spalte, i);
                p.ZeileStammtVon(i % 999 + 1, i);
            });
        }
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(fehlschlaege, 100) << "the writes met failures";
    EXPECT_EQ(Bild(geprueft), Bild(vorbild));
}

namespace {
struct TKleineSicherung {
    std::int64_t Schritt = 0;
};
} // namespace

// The checkpoints for stepping back likewise: one that cannot be had leaves the series as it
// was (its count, its next step due, the checkpoint found before a step), through thinning out
// and through checkpoints dropped and taken again.
TEST(SicherungenSpeichermangel, EinFehlgeschlagenerSicherungspunktLaesstDieReiheWieSieWar) {
    using TReihe = TSicherungsreihe<TKleineSicherung>;
    TReihe geprueft;
    TReihe vorbild;
    const auto gleich = [&] {
        const std::int64_t letzter = vorbild.Naechste() - 1;
        const TKleineSicherung* a = geprueft.Vor(letzter);
        const TKleineSicherung* b = vorbild.Vor(letzter);
        return geprueft.Anzahl() == vorbild.Anzahl() && geprueft.Naechste() == vorbild.Naechste() &&
               (a ? a->Schritt : -1) == (b ? b->Schritt : -1);
    };
    long fehlschlaege = 0;
    for (int i = 0; i < 20'000; ++i) {
        if (i % 3000 == 2999) {
            const std::int64_t zurueck = vorbild.Naechste() / 2;
            geprueft.Verwerfen(zurueck);
            vorbild.Verwerfen(zurueck);
        }
        const std::int64_t schritt = vorbild.Naechste();
        for (long erlaubt = 0;; ++erlaubt) {
            Erlaubt = erlaubt;
            try {
                geprueft.Anlegen(schritt);
                Erlaubt = -1;
                vorbild.Anlegen(schritt);
                break;
            } catch (const std::bad_alloc&) {
                Erlaubt = -1;
                ++fehlschlaege;
                ASSERT_TRUE(gleich()) << "checkpoint " << i << ", after allocation " << erlaubt;
            }
        }
        ASSERT_TRUE(gleich()) << "checkpoint " << i;
    }
    EXPECT_GT(fehlschlaege, 1000) << "the checkpoints met failures";
}
