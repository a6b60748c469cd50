// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProtokoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using TWerte = std::vector<std::int32_t>;

// A plain grid with every row held whole: what TProtokoll must behave like.
struct TEinfachesGitter {
    std::vector<TWerte> Zeilen{TWerte(999, -1), TWerte(999, -1)};
    std::int32_t Feste = 1;
    bool Kopf = false;

    std::int32_t Zeilenzahl() const { return static_cast<std::int32_t>(Zeilen.size()); }
    void SetZeilenzahl(std::int32_t n) {
        Zeilen.resize(static_cast<std::size_t>(n), TWerte(999, -1));
        if (Feste >= n)
            Feste = n - 1;
    }
    void SetFesteZeilen(std::int32_t feste) {
        Feste = std::clamp<std::int32_t>(feste, 0, Zeilenzahl() - 1);
    }
    void KopfzeileSchreiben() { Kopf = true; }
    void LetzteZeileSchreiben(const TWerte& w) {
        Zeilen.back() = w;
        if (Zeilen.size() == 1)
            Kopf = false;
    }
    // Literally the four writes it stands for.
    void ZeileAnfuegen(int spalte, std::int32_t wert) {
        TWerte w = Zeilen.back();
        if (spalte >= 0 && spalte < 999)
            w[static_cast<std::size_t>(spalte)] = wert;
        SetZeilenzahl(Zeilenzahl() + 1);
        SetFesteZeilen(1);
        KopfzeileSchreiben();
        LetzteZeileSchreiben(w);
    }
};

void Vergleichen(const TProtokoll& p, const TEinfachesGitter& g, int schritt) {
    ASSERT_EQ(p.Zeilenzahl(), static_cast<std::int32_t>(g.Zeilen.size())) << schritt;
    ASSERT_EQ(p.FesteZeilen(), g.Feste) << schritt;
    ASSERT_EQ(p.HatKopfzeile(), g.Kopf) << schritt;
    TWerte zeile(999);
    p.ZeilenDurchlaufen(0, p.Zeilenzahl(), [&](std::int32_t r, const std::int32_t* werte) {
        ASSERT_EQ(TWerte(werte, werte + 999), g.Zeilen[static_cast<std::size_t>(r)])
            << "row " << r << " after op " << schritt;
    });
    for (std::int32_t r = 0; r < p.Zeilenzahl(); r += 997) {
        p.ZeileLesen(r, zeile.data());
        ASSERT_EQ(zeile, g.Zeilen[static_cast<std::size_t>(r)]) << "row " << r;
        for (int s : {0, 3, 500, 998})
            ASSERT_EQ(p.Wert(r, s),
                      g.Zeilen[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)])
                << "row " << r << " col " << s;
    }
}

TEST(Protokoll, WieEntworfenUndNachDemZuruecksetzen) {
    TProtokoll p;
    EXPECT_EQ(p.Zeilenzahl(), 2);
    EXPECT_EQ(p.FesteZeilen(), 1);
    EXPECT_EQ(p.Text(0, 0), "");

    // a reset display: one row, no fixed row; the values replace the header texts
    p.SetZeilenzahl(1);
    EXPECT_EQ(p.FesteZeilen(), 0);
    p.KopfzeileSchreiben();
    EXPECT_EQ(p.Text(0, 998), "C[999]");
    TWerte w(999, -1);
    w[2] = 5;
    p.LetzteZeileSchreiben(w.data());
    EXPECT_FALSE(p.HatKopfzeile());
    EXPECT_EQ(p.Text(0, 2), "5");
    EXPECT_EQ(p.Text(0, 998), "");

    p.SetZeilenzahl(2);
    p.SetFesteZeilen(1);
    p.KopfzeileSchreiben();
    w[2] = -7;
    p.LetzteZeileSchreiben(w.data());
    EXPECT_EQ(p.Text(0, 2), "C[3]");
    EXPECT_EQ(p.Text(1, 2), "-7");
    EXPECT_EQ(p.Text(1, 3), "");
}

// Long runs of stores with random values, so that rows lie on both sides of the full
// copies, with shrinking, jumps and resets between them, compared with the plain grid.
TEST(Protokoll, VerhaeltSichWieEinGitterMitGanzenZeilen) {
    std::mt19937 zufall(4711);
    TProtokoll p;
    TEinfachesGitter g;
    TWerte zellen(999, -1);

    auto speichern = [&](int anzahl) {
        for (int i = 0; i < anzahl; ++i) {
            zellen[zufall() % 999] = static_cast<std::int32_t>(zufall() % 50) - 1;
            if (zufall() % 7 == 0) // a row that differs in two cells
                zellen[zufall() % 999] = static_cast<std::int32_t>(zufall());
            const auto n = static_cast<std::int32_t>(g.Zeilen.size()) + 1;
            p.SetZeilenzahl(n);
            g.SetZeilenzahl(n);
            p.SetFesteZeilen(1);
            g.SetFesteZeilen(1);
            p.KopfzeileSchreiben();
            g.KopfzeileSchreiben();
            for (int mal = 0; mal < 2; ++mal) { // displays without a store write the row again
                p.LetzteZeileSchreiben(zellen.data());
                g.LetzteZeileSchreiben(zellen);
            }
        }
    };
    auto zeilenzahl = [&](std::int32_t n) {
        p.SetZeilenzahl(n);
        g.SetZeilenzahl(n);
    };

    speichern(9000);
    Vergleichen(p, g, 1);
    zeilenzahl(5000); // cut between two full copies
    Vergleichen(p, g, 2);
    speichern(3000);
    Vergleichen(p, g, 3);
    zeilenzahl(4097); // just behind a full copy
    speichern(10);
    zeilenzahl(4096);
    Vergleichen(p, g, 4);
    zeilenzahl(6000); // a jump: the rows in between are empty
    speichern(2500);
    Vergleichen(p, g, 5);
    std::fill(zellen.begin(), zellen.end(), -1); // a reset display
    zeilenzahl(1);
    p.KopfzeileSchreiben();
    g.KopfzeileSchreiben();
    p.LetzteZeileSchreiben(zellen.data());
    g.LetzteZeileSchreiben(zellen);
    Vergleichen(p, g, 6);
    speichern(100);
    Vergleichen(p, g, 7);
}

// Row count, fixed rows, header and every row, read row by row and cell by cell.
void Gleich(const TProtokoll& a, const TProtokoll& b) {
    ASSERT_EQ(a.Zeilenzahl(), b.Zeilenzahl());
    ASSERT_EQ(a.FesteZeilen(), b.FesteZeilen());
    ASSERT_EQ(a.HatKopfzeile(), b.HatKopfzeile());
    std::vector<TWerte> zeilenA, zeilenB;
    a.ZeilenDurchlaufen(0, a.Zeilenzahl(), [&](std::int32_t, const std::int32_t* w) {
        zeilenA.emplace_back(w, w + 999);
    });
    b.ZeilenDurchlaufen(0, b.Zeilenzahl(), [&](std::int32_t, const std::int32_t* w) {
        zeilenB.emplace_back(w, w + 999);
    });
    for (std::size_t r = 0; r < zeilenA.size(); ++r)
        ASSERT_EQ(zeilenA[r], zeilenB[r]) << "row " << r;
    for (std::int32_t r = 0; r < a.Zeilenzahl(); ++r)
        for (int s : {0, 2, 4, 998}) {
            ASSERT_EQ(a.Wert(r, s), b.Wert(r, s)) << "row " << r << " col " << s;
            ASSERT_EQ(a.Text(r, s), b.Text(r, s)) << "row " << r << " col " << s;
        }
}

// What a store display wrote before ZeileAnfuegen existed.
void VierSchritte(TProtokoll& p, int spalte, std::int32_t wert) {
    TWerte w(999);
    p.ZeileLesen(p.Zeilenzahl() - 1, w.data());
    if (spalte >= 0 && spalte < 999)
        w[static_cast<std::size_t>(spalte)] = wert;
    p.SetZeilenzahl(p.Zeilenzahl() + 1);
    p.SetFesteZeilen(1);
    p.KopfzeileSchreiben();
    p.LetzteZeileSchreiben(w.data());
}

void Schreiben(TProtokoll& p, std::initializer_list<std::pair<int, std::int32_t>> zellen) {
    TWerte w(999, -1);
    for (const auto& [s, v] : zellen)
        w[static_cast<std::size_t>(s)] = v;
    p.LetzteZeileSchreiben(w.data());
}

struct TAnfuegeFall {
    const char* Name;
    void (*Vorbereiten)(TProtokoll&);
    int Spalte;
    std::int32_t Wert;
};

void PrintTo(const TAnfuegeFall& fall, std::ostream* os) {
    *os << fall.Name;
}

// From every state the grid can be in, ZeileAnfuegen leaves it as the four writes do, and the
// rows added after it build on the right row.
class ZeileAnfuegen : public testing::TestWithParam<TAnfuegeFall> {};

TEST_P(ZeileAnfuegen, WieDieVierSchritte) {
    const TAnfuegeFall& fall = GetParam();
    TProtokoll neu;
    TProtokoll alt;
    fall.Vorbereiten(neu);
    fall.Vorbereiten(alt);
    const std::uint64_t stand = neu.Stand();
    neu.ZeileAnfuegen(fall.Spalte, fall.Wert);
    EXPECT_NE(neu.Stand(), stand); // a view must read again
    VierSchritte(alt, fall.Spalte, fall.Wert);
    Gleich(neu, alt);
    for (int i = 0; i < 3; ++i) {
        neu.ZeileAnfuegen(2 * i, 100 + i);
        VierSchritte(alt, 2 * i, 100 + i);
    }
    Gleich(neu, alt);
}

void Angefuegt(TProtokoll& p, int zeilen) {
    for (int i = 0; i < zeilen; ++i)
        p.ZeileAnfuegen(i % 5, i);
}

// clang-format off
const TAnfuegeFall AnfuegeFaelle[] = {
    {"WieEntworfen", [](TProtokoll&) {}, 2, 5},
    {"EineZeileMitWerten", [](TProtokoll& p) {
        p.SetZeilenzahl(1); p.KopfzeileSchreiben(); Schreiben(p, {{2, 5}, {4, 9}}); }, 2, 8},
    {"EineZeileMitKopfUeberWerten", [](TProtokoll& p) {
        p.SetZeilenzahl(1); Schreiben(p, {{4, 9}}); Angefuegt(p, 6);
        p.SetZeilenzahl(1); p.KopfzeileSchreiben(); }, 4, 8},
    {"NachAngefuegten", [](TProtokoll& p) { Angefuegt(p, 30); }, 0, 77},
    {"GleicherWert", [](TProtokoll& p) { p.ZeileAnfuegen(4, 12); }, 4, 12},
    {"LetzteSpalte", [](TProtokoll& p) { Angefuegt(p, 3); }, 998, -5},
    {"SpalteDahinter", [](TProtokoll& p) { Angefuegt(p, 3); }, 999, 1},
    {"SpalteDavor", [](TProtokoll& p) { Angefuegt(p, 3); }, -1, 1},
    {"WertLeer", [](TProtokoll& p) { Angefuegt(p, 3); }, 2, -1},
    {"NachGanzerZeile", [](TProtokoll& p) {
        Angefuegt(p, 5); Schreiben(p, {{0, 1}, {500, 2}}); }, 500, 3},
    {"NachSprung", [](TProtokoll& p) { Angefuegt(p, 5); p.SetZeilenzahl(40); }, 1, 1},
    {"NachKuerzen", [](TProtokoll& p) { Angefuegt(p, 20); p.SetZeilenzahl(7); }, 3, 3},
    {"NachGleicherZeilenzahl", [](TProtokoll& p) {
        Angefuegt(p, 4); p.SetZeilenzahl(p.Zeilenzahl()); p.SetFesteZeilen(0); }, 3, 3},
    // Around row 4096, kept as a full copy.
    {"AngefuegtAnDerStuetze", [](TProtokoll& p) {
        p.SetZeilenzahl(4095); Angefuegt(p, 2); }, 1, 6},
    {"GanzeZeileAnDerStuetze", [](TProtokoll& p) {
        p.SetZeilenzahl(4097); Schreiben(p, {{1, 1}}); }, 1, 6},
    {"HinterDerStuetze", [](TProtokoll& p) { p.SetZeilenzahl(4096); Angefuegt(p, 2); }, 1, 6},
};
// clang-format on

std::string Name(const testing::TestParamInfo<TAnfuegeFall>& fall) {
    return fall.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Zustaende, ZeileAnfuegen, testing::ValuesIn(AnfuegeFaelle), Name);

// The reset display leaves one row; the first store makes it the header, with its values kept
// underneath, whether the header texts or the values showed.
TEST(Protokoll, AnfuegenAusEinerZeileMachtSieZurKopfzeile) {
    for (const bool kopfZuletzt : {false, true}) {
        SCOPED_TRACE(kopfZuletzt ? "header showing" : "values showing");
        TProtokoll p;
        p.SetZeilenzahl(1);
        if (!kopfZuletzt)
            p.KopfzeileSchreiben();
        Schreiben(p, {{2, 5}});
        if (kopfZuletzt)
            p.KopfzeileSchreiben();
        ASSERT_EQ(p.HatKopfzeile(), kopfZuletzt);

        p.ZeileAnfuegen(2, 8);
        EXPECT_EQ(p.Zeilenzahl(), 2);
        EXPECT_EQ(p.FesteZeilen(), 1);
        EXPECT_TRUE(p.HatKopfzeile());
        EXPECT_EQ(p.Text(0, 2), "C[3]");
        EXPECT_EQ(p.Wert(0, 2), 5);
        EXPECT_EQ(p.Text(1, 2), "8");

        p.ZeileAnfuegen(7, 1);
        EXPECT_EQ(p.Wert(0, 2), 5);
        EXPECT_EQ(p.Wert(1, 2), 8);
        EXPECT_EQ(p.Wert(1, 7), -1);
        EXPECT_EQ(p.Wert(2, 2), 8);
        EXPECT_EQ(p.Wert(2, 7), 1);
    }
}

// Random runs of stores, most added by ZeileAnfuegen, some by the four writes, broken by cuts,
// jumps, resets, whole writes of the last row and header changes; the grid reaches across
// several full copies and is compared with the plain grid after every run and every break.
class ProtokollZufall : public testing::TestWithParam<unsigned> {};

TEST_P(ProtokollZufall, AnfuegenGemischtMitAllemAnderen) {
    std::mt19937 zufall(GetParam());
    TProtokoll p;
    TEinfachesGitter g;
    int schritt = 0;
    std::uint64_t stand = p.Stand();
    const auto zahl = [&](std::uint32_t n) { return static_cast<std::int32_t>(zufall() % n); };
    // A program uses few cells, so that rows often repeat a value; now and then any cell, or
    // a column outside the grid.
    const auto spalte = [&]() -> int {
        const auto art = zahl(32);
        if (art == 0)
            return zahl(2) == 0 ? -1 : 999;
        if (art < 8)
            return zahl(999);
        if (art < 10)
            return 998;
        return zahl(6);
    };
    const auto wert = [&] {
        return zahl(5) == 0 ? static_cast<std::int32_t>(zufall()) : zahl(40) - 1;
    };
    const auto geschrieben = [&] {
        ASSERT_NE(p.Stand(), stand) << "op " << schritt;
        stand = p.Stand();
    };

    const auto anfuegen = [&](int zeilen) {
        for (int i = 0; i < zeilen; ++i) {
            const int s = spalte();
            const std::int32_t w = wert();
            if (zahl(8) != 0) {
                p.ZeileAnfuegen(s, w);
                g.ZeileAnfuegen(s, w);
                ASSERT_NO_FATAL_FAILURE(geschrieben());
            } else {
                TWerte z = g.Zeilen.back();
                if (s >= 0 && s < 999)
                    z[static_cast<std::size_t>(s)] = w;
                const std::int32_t n = g.Zeilenzahl() + 1;
                p.SetZeilenzahl(n);
                g.SetZeilenzahl(n);
                p.SetFesteZeilen(1);
                g.SetFesteZeilen(1);
                p.KopfzeileSchreiben();
                g.KopfzeileSchreiben();
                p.LetzteZeileSchreiben(z.data());
                g.LetzteZeileSchreiben(z);
            }
            ASSERT_EQ(p.Zeilenzahl(), g.Zeilenzahl());
            const std::int32_t letzte = g.Zeilenzahl() - 1;
            for (int t : {s, 0}) {
                if (t < 0 || t >= 999)
                    continue;
                ASSERT_EQ(p.Wert(letzte, t), g.Zeilen.back()[static_cast<std::size_t>(t)])
                    << "row " << letzte << " col " << t;
            }
        }
    };
    const auto zeilenzahl = [&](std::int32_t n) {
        p.SetZeilenzahl(n);
        g.SetZeilenzahl(n);
    };

    for (int runde = 0; runde < 30; ++runde) {
        ASSERT_NO_FATAL_FAILURE(anfuegen(1 + zahl(3000)));
        ASSERT_NO_FATAL_FAILURE(Vergleichen(p, g, ++schritt));
        const std::int32_t n = g.Zeilenzahl();
        switch (zahl(7)) {
        case 0: // cut anywhere
            zeilenzahl(1 + zahl(static_cast<std::uint32_t>(n)));
            break;
        case 1: // cut at or next to a full copy
            zeilenzahl(std::clamp<std::int32_t>(
                zahl(static_cast<std::uint32_t>(n / 4096 + 1)) * 4096 + zahl(4) - 1, 1, n));
            break;
        case 2: // a jump: the rows in between are empty
            zeilenzahl(n + 1 + zahl(3000));
            break;
        case 3: { // the reset display; the header may still show when the first store comes
            zeilenzahl(1);
            p.KopfzeileSchreiben();
            g.KopfzeileSchreiben();
            if (zahl(2) == 0) {
                const TWerte leer(999, -1);
                p.LetzteZeileSchreiben(leer.data());
                g.LetzteZeileSchreiben(leer);
            }
            break;
        }
        case 4: { // the last row written whole again, maybe changed
            TWerte z = g.Zeilen.back();
            z[static_cast<std::size_t>(zahl(6))] = wert();
            p.LetzteZeileSchreiben(z.data());
            g.LetzteZeileSchreiben(z);
            break;
        }
        case 5: {
            const std::int32_t feste = zahl(3);
            p.SetFesteZeilen(feste);
            g.SetFesteZeilen(feste);
            p.KopfzeileSchreiben();
            g.KopfzeileSchreiben();
            break;
        }
        default:
            zeilenzahl(n);
            break;
        }
        ASSERT_NO_FATAL_FAILURE(geschrieben());
        ASSERT_NO_FATAL_FAILURE(Vergleichen(p, g, ++schritt));
    }
}

INSTANTIATE_TEST_SUITE_P(Saaten, ProtokollZufall, testing::Values(4711u, 3u, 9u, 13u));

} // namespace
