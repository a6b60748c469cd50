// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "USichten.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>

// The content of the trace grid, with the grid's own rules: a row keeps the values it got
// when it was last written, only row 0 (the header) and the last row are ever written.
// A trace row differs from the one above it in few cells, so rows are kept as changes
// against the row above, with a full copy every few thousand rows to read any row fast.
class TProtokoll final : public IDatengitter {
public:
    TProtokoll(); // as designed: two empty rows, the top one fixed

    void SetZeilenzahl(std::int32_t zeilen) override;
    void SetFesteZeilen(std::int32_t feste) override;
    void KopfzeileSchreiben() override;
    void LetzteZeileSchreiben(const std::int32_t* zellen) override;
    // Stores the old last row by its one change, without a pass over the row; a pass is made
    // only when the last row was written whole or a full copy is due. A column outside 0..998
    // adds the row unchanged.
    void ZeileAnfuegen(int spalte, std::int32_t wert) override;
    void ZeilenKuerzen(std::int32_t zeilen) override;
    void ZeileStammtVon(std::int32_t programmzeile, std::int64_t schritt) override;

    // Where each row came from is kept only once this is called (12 bytes a row): the window
    // shows it, the runner needs it only for the trace as CSV.
    void HerkunftFuehren();
    bool FuehrtHerkunft() const { return MitHerkunft; }
    // Where a row came from: the column its store changed (-1: not known), the program line
    // of the store (0: not known) and its step since the transfer (0: not known).
    int GeaenderteSpalte(std::int32_t zeile) const;
    std::int32_t Programmzeile(std::int32_t zeile) const;
    std::int64_t Schritt(std::int32_t zeile) const;

    std::int32_t Zeilenzahl() const { return Zeilen; }
    std::int32_t FesteZeilen() const { return Feste; }
    // Row 0 holds the header texts "C[n]" (else it holds values like every other row).
    bool HatKopfzeile() const { return Kopf; }

    // The value of a cell, -1 for an empty one; spalte 0..998. Not for the header.
    std::int32_t Wert(std::int32_t zeile, int spalte) const;
    // All 999 values of a row.
    void ZeileLesen(std::int32_t zeile, std::int32_t* ziel) const;
    // The text the cell shows: "C[n]" in the header, the value, or "" for -1.
    std::string Text(std::int32_t zeile, int spalte) const;

    // Calls f(zeile, werte) for the rows von..bis-1 in order, werte pointing at 999 values;
    // cheaper than reading each row on its own.
    template <class F> void ZeilenDurchlaufen(std::int32_t von, std::int32_t bis, F f) const {
        if (von < 0)
            von = 0;
        if (bis > Zeilen)
            bis = Zeilen;
        if (von >= bis)
            return;
        TZeile z;
        Rekonstruieren(von, z);
        f(von, z.data());
        for (std::int32_t r = von + 1; r < bis; ++r) {
            Fortschreiben(r, z);
            f(r, z.data());
        }
    }

    // Counts every write; a view can tell from it whether it must read again.
    std::uint64_t Stand() const { return Schreibzaehler; }

private:
    using TZeile = std::array<std::int32_t, Spalten>;
    static constexpr std::int32_t Abstand = 4096; // rows between two full copies

    // The last row whole; an empty row until it is first written.
    const TZeile& LetzteZeile() const { return LetzteLeer ? LeereZeile() : Puffer[1 - V]; }
    static const TZeile& LeereZeile();

    void Einfrieren(const TZeile& zeile); // appends a row below the stored ones
    // Appends the last row below the stored ones, without a scan when its change is known.
    // Puffer[V] then holds it; Puffer[1 - V] still holds it too only if the result is true.
    bool LetzteEinfrieren();
    void Kuerzen(std::int32_t anzahl); // keeps the first anzahl stored rows
    void Rekonstruieren(std::int32_t zeile, TZeile& ziel) const;
    // Turns row zeile-1 in z into row zeile.
    void Fortschreiben(std::int32_t zeile, TZeile& z) const;

    std::int32_t Zeilen = 2;
    std::int32_t Feste = 1;
    bool Kopf = false;
    std::uint64_t Schreibzaehler = 0;

    // Rows 0 .. Zeilen-2 are stored; the last row is kept whole.
    std::deque<std::uint32_t> Anfang; // per stored row: its first change
    std::deque<std::uint16_t> Spalte; // changes against the row above
    std::deque<std::int32_t> NeuerWert;
    std::deque<TZeile> Stuetzen; // full copy of row i * Abstand
    // Two whole rows: Puffer[V] is the last stored row, Puffer[1 - V] the last row of the
    // grid. Adding a row swaps their roles instead of copying.
    std::array<TZeile, 2> Puffer{};
    int V = 0;
    bool LetzteLeer = true;
    // The one column in which the last row differs from Puffer[V] when ZeileAnfuegen made it
    // (KeineAenderung: none); Unbekannt after any other write, then freezing it scans the row.
    static constexpr int Unbekannt = -2;
    static constexpr int KeineAenderung = -1;
    int Abweichung = Unbekannt;

    // Keeps the records of where the rows came from as many as the grid has rows.
    void HerkunftAnpassen();
    // Stores rows below the stored ones by einfrieren, for a grid of `zeilen` rows: all of them
    // or, when memory runs out (std::bad_alloc), none, the trace unchanged.
    template <class F> void Wachsen(std::int32_t zeilen, F einfrieren);
    bool MitHerkunft = false;
    // Per row, 12 bytes; a deque grows without copying what it holds.
#pragma pack(push, 4)
    struct THerkunft {
        std::int64_t Schritt = 0;
        std::uint16_t Programmzeile = 0;
        std::int16_t Spalte = -1;
    };
#pragma pack(pop)
    std::deque<THerkunft> Herkunft;
};
