#include "UProtokoll.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using TWerte = std::vector<std::int32_t>;

// A plain grid with every row held whole: what TProtokoll must behave like.
struct TEinfachesGitter {
    std::vector<TWerte> Zeilen{TWerte(999, -1), TWerte(999, -1)};
    std::int32_t Feste = 1;
    bool Kopf = false;

    void SetZeilenzahl(std::int32_t n) {
        Zeilen.resize(static_cast<std::size_t>(n), TWerte(999, -1));
        if (Feste >= n)
            Feste = n - 1;
    }
    void LetzteZeileSchreiben(const TWerte& w) {
        Zeilen.back() = w;
        if (Zeilen.size() == 1)
            Kopf = false;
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
            g.Feste = 1;
            p.KopfzeileSchreiben();
            g.Kopf = true;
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
    g.Kopf = true;
    p.LetzteZeileSchreiben(zellen.data());
    g.LetzteZeileSchreiben(zellen);
    Vergleichen(p, g, 6);
    speichern(100);
    Vergleichen(p, g, 7);
}

} // namespace
