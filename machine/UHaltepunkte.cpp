// SPDX-License-Identifier: GPL-3.0-or-later
#include "UHaltepunkte.h"

void THaltepunkte::Markieren(std::int32_t zeile, std::uint8_t art, bool an) {
    if (zeile < 1 || zeile > Zeilen)
        return;
    std::uint8_t& f = Feld[static_cast<std::size_t>(zeile)];
    const bool vorher = f != 0;
    f = an ? static_cast<std::uint8_t>(f | art) : static_cast<std::uint8_t>(f & ~art);
    // Anzahl changes only when the line goes between no mark and some mark: from both bits (3) to
    // one (1) adds 1 - 1 = 0.
    Anzahl += (f != 0) - vorher;
}

void THaltepunkte::Setzen(const std::vector<std::int32_t>& zeilen) {
    for (std::int32_t z = 1; z <= Zeilen; ++z)
        Markieren(z, GesetztBit, false);
    for (const std::int32_t z : zeilen)
        Markieren(z, GesetztBit, true);
    // Markieren leaves Liste alone, so it is rebuilt once after the marks are set.
    ListeBilden();
}

void THaltepunkte::SetZiel(std::int32_t zeile) {
    for (std::int32_t z = 1; z <= Zeilen; ++z)
        Markieren(z, ZielBit, false);
    Markieren(zeile, ZielBit, true);
    ListeBilden();
}

void THaltepunkte::ListeBilden() {
    Liste.clear();
    for (std::int32_t z = 1; z <= Zeilen; ++z)
        if (Feld[static_cast<std::size_t>(z)] != 0)
            Liste.push_back(z);
}
