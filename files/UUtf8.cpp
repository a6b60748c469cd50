// SPDX-License-Identifier: GPL-3.0-or-later
#include "UUtf8.h"

// Converts between code points, UTF-8 and UTF-16. Bad input raises no error but turns into
// Ersatzzeichen. Utf8Naechstes decodes strictly, and IstGueltigesUtf8 tests a text by running that
// decoder over it, so both agree on what is valid. Utf16NachUtf8 only joins surrogate pairs and
// relies on Utf8Anhaengen to replace the lone ones.
void Utf8Anhaengen(std::string& ziel, char32_t z) {
    if ((z >= 0xD800 && z <= 0xDFFF) || z > 0x10FFFF) {
        z = Ersatzzeichen;
    }
    if (z < 0x80) {
        ziel += static_cast<char>(z);
    } else if (z < 0x800) {
        // U+00E4 gives 0xC0 | 0x03 and 0x80 | 0x24, the bytes C3 A4.
        ziel += static_cast<char>(0xC0 | (z >> 6));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        ziel += static_cast<char>(0xE0 | (z >> 12));
        ziel += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        ziel += static_cast<char>(0xF0 | (z >> 18));
        ziel += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        ziel += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    }
}

// pos must be less than text.size(), since the first byte is read without a check.
char32_t Utf8Naechstes(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t laenge = 0;
    char32_t z = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards only values beyond U+10FFFF. They
    // end in the last branch, as do continuation bytes without a lead byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        laenge = 2;
        z = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        laenge = 3;
        z = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        laenge = 4;
        z = b0 & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return Ersatzzeichen;
    }
    if (text.size() - pos < laenge) {
        ++pos;
        return Ersatzzeichen;
    }
    for (std::size_t i = 1; i < laenge; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is given up, so the byte that broke the sequence is decoded
            // afresh: E2 41 gives U+FFFD and then "A".
            ++pos;
            return Ersatzzeichen;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC.
        z = (z << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not valid UTF-8.
    if (z < minimum || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
        ++pos;
        return Ersatzzeichen;
    }
    pos += laenge;
    return z;
}

bool IstGueltigesUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t z = Utf8Naechstes(text, pos);
        // A genuine U+FFFD in the text takes three bytes; a replacement for a bad byte takes one.
        if (z == Ersatzzeichen && pos - start == 1) {
            return false;
        }
    }
    return true;
}

std::string Utf16NachUtf8(std::string_view bytes, bool bigEndian) {
    std::string ziel;
    ziel.reserve(bytes.size());
    const auto einheit = [&](std::size_t i) -> char32_t {
        // Without the cast a byte above 0x7F could be negative, and its sign bits would spoil the
        // other half of the unit.
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const char32_t e = einheit(i);
        i += 2;
        if (e >= 0xD800 && e <= 0xDBFF && i + 1 < bytes.size()) {
            // The second unit is only looked at here. If it is no low surrogate, i stays put and
            // the next round reads it as a character of its own.
            const char32_t e2 = einheit(i);
            if (e2 >= 0xDC00 && e2 <= 0xDFFF) {
                i += 2;
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                Utf8Anhaengen(ziel, 0x10000 + ((e - 0xD800) << 10) + (e2 - 0xDC00));
                continue;
            }
        }
        Utf8Anhaengen(ziel, e); // a lone surrogate becomes U+FFFD here
    }
    if (i < bytes.size()) {
        Utf8Anhaengen(ziel, Ersatzzeichen);
    }
    return ziel;
}
