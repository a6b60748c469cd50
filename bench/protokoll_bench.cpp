// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid under a run of stores: rows per second when each store adds its row by
// ZeileAnfuegen against the four writes of a whole row (SetZeilenzahl, SetFesteZeilen,
// KopfzeileSchreiben, LetzteZeileSchreiben), and the heap each way takes per row. Both grids
// get the same stores and are compared on a sample of rows at the end.
//   protokoll_bench [rows]   (default 10,000,000)

#include "UProtokoll.h"

#include <malloc.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The stores of a program that writes a few cells with ever new values, as a loop does.
struct TSpeicherbefehle {
    std::uint32_t Zustand = 12345;
    std::int32_t Wert = 0;
    int Spalte = 0;
    void Naechster() {
        Zustand = Zustand * 1664525u + 1013904223u;
        Spalte = static_cast<int>((Zustand >> 16) % 8);
        ++Wert;
    }
};

std::size_t Heap() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct TMessung {
    double Sekunden;
    double BytesJeZeile;
};

template <class F> TMessung Messen(std::int32_t zeilen, F zeileHinzu) {
    const std::size_t vorher = Heap();
    const auto start = std::chrono::steady_clock::now();
    for (std::int32_t i = 0; i < zeilen; ++i)
        zeileHinzu();
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {sekunden, static_cast<double>(Heap() - vorher) / zeilen};
}

// The reset display, as the machine leaves the grid before a run.
void Zuruecksetzen(TProtokoll& p, const std::int32_t* leer) {
    p.SetZeilenzahl(1);
    p.KopfzeileSchreiben();
    p.LetzteZeileSchreiben(leer);
}

} // namespace

int main(int argc, char** argv) {
    const std::int32_t zeilen = argc > 1 ? std::atoi(argv[1]) : 10'000'000;
    if (zeilen < 1) {
        std::fprintf(stderr, "usage: protokoll_bench [rows]\n");
        return 2;
    }
    std::array<std::int32_t, IDatengitter::Spalten> speicher;
    speicher.fill(-1);

    auto neu = std::make_unique<TProtokoll>();
    Zuruecksetzen(*neu, speicher.data());
    TSpeicherbefehle a;
    const TMessung anfuegen = Messen(zeilen, [&] {
        a.Naechster();
        neu->ZeileAnfuegen(a.Spalte, a.Wert);
    });

    auto alt = std::make_unique<TProtokoll>();
    Zuruecksetzen(*alt, speicher.data());
    TSpeicherbefehle b;
    const TMessung vierSchritte = Messen(zeilen, [&] {
        b.Naechster();
        speicher[static_cast<std::size_t>(b.Spalte)] = b.Wert;
        alt->SetZeilenzahl(alt->Zeilenzahl() + 1);
        alt->SetFesteZeilen(1);
        alt->KopfzeileSchreiben();
        alt->LetzteZeileSchreiben(speicher.data());
    });

    // Both ways must have built the same grid.
    std::array<std::int32_t, IDatengitter::Spalten> zeileNeu;
    std::array<std::int32_t, IDatengitter::Spalten> zeileAlt;
    bool gleich = neu->Zeilenzahl() == alt->Zeilenzahl();
    for (std::int32_t r = 0; gleich && r < neu->Zeilenzahl(); r += 9973) {
        neu->ZeileLesen(r, zeileNeu.data());
        alt->ZeileLesen(r, zeileAlt.data());
        gleich = zeileNeu == zeileAlt;
    }
    if (gleich) {
        neu->ZeileLesen(neu->Zeilenzahl() - 1, zeileNeu.data());
        gleich = zeileNeu == speicher;
    }
    if (!gleich) {
        std::fprintf(stderr, "the two grids differ\n");
        return 1;
    }

    const auto bericht = [&](const char* name, const TMessung& m) {
        std::printf("%-26s %11d rows in %6.3f s = %7.2f million rows/s, %5.2f bytes/row\n", name,
                    zeilen, m.Sekunden, zeilen / m.Sekunden / 1e6, m.BytesJeZeile);
    };
    bericht("ZeileAnfuegen:", anfuegen);
    bericht("four writes of a whole row:", vierSchritte);
    std::printf("speed-up: %.1fx\n", vierSchritte.Sekunden / anfuegen.Sekunden);
    return 0;
}
