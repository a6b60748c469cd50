// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// The code pages' tables, written into UCodeseitenTabellen.cpp by
// codeseiten/erzeuge_codeseiten.py from Python's codecs. U+FFFD in a table means "no
// character": a byte that is none on its own (a lead byte or an unused one) or a pair that is
// none.

// The trail bytes that form a character with one lead byte: Anzahl of them from Erstes on,
// their characters from Beginn on in the page's Paare. Anzahl is 0 for any other byte.
struct TFolgebytes {
    std::uint8_t Erstes;
    std::uint16_t Anzahl;
    std::uint32_t Beginn;
};

struct TCodeseitenTabelle {
    int Nummer;
    const char16_t* Einzeln;       // 256 characters, one for each byte
    const TFolgebytes* Folgebytes; // 256 entries, one for each byte; null on single-byte pages
    const char16_t* Paare;
};

// Sorted by Nummer.
extern const TCodeseitenTabelle CodeseitenTabellen[];
extern const std::size_t AnzahlCodeseitenTabellen;
