// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// The data memory: cells 1 to 999; -1 marks an empty cell.
class TDatenspeicher {
public:
    static constexpr int Anzahl = 999;

    TDatenspeicher() { Loeschen(); }

    static constexpr bool GueltigerIndex(std::int32_t index) {
        return index >= 1 && index <= Anzahl;
    }

    void Loeschen() { Zelle.fill(-1); }

    // Indexes outside 1..999 are ignored (write) or read as empty (read); the processor
    // checks them before it gets here, so these tests never decide anything in a run.
    void Schreiben(std::int32_t index, std::int32_t wert) {
        if (GueltigerIndex(index))
            Zelle[index] = wert;
    }
    std::int32_t Lesen(std::int32_t index) const {
        return GueltigerIndex(index) ? Zelle[index] : -1;
    }

    // For the processor, which has checked the index itself: 1..999, no second test.
    std::int32_t LesenUngeprueft(std::int32_t index) const {
        return Zelle[static_cast<std::size_t>(index)];
    }
    void SchreibenUngeprueft(std::int32_t index, std::int32_t wert) {
        Zelle[static_cast<std::size_t>(index)] = wert;
    }

    // Sets cells 1..999 from 999 values in order.
    void Setzen(const std::int32_t* zellen) {
        std::copy(zellen, zellen + Anzahl, Zelle.begin() + 1);
    }

    // Cells 1..999 in order, for displays that read all of them at once.
    const std::int32_t* Zellen() const { return Zelle.data() + 1; }

private:
    std::array<std::int32_t, Anzahl + 1> Zelle{}; // [0] is unused
};
