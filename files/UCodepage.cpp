// SPDX-License-Identifier: GPL-3.0-or-later
#include "UCodepage.h"

#include "UCodeseitenTabellen.h"
#include "UUtf8.h"

#include <algorithm>

namespace {

struct TCharset {
    int Charset;
    int Codepage;
};

// \fcharset values and their Windows code pages.
constexpr TCharset Charsets[] = {
    {0, 1252},   // ANSI
    {77, 10000}, // Mac Roman
    {128, 932},  // Shift-JIS
    {129, 949},  // Hangul
    {130, 1361}, // Johab
    {134, 936},  // GB2312
    {136, 950},  // Big5
    {161, 1253}, // Greek
    {162, 1254}, // Turkish
    {163, 1258}, // Vietnamese
    {177, 1255}, // Hebrew
    {178, 1256}, // Arabic
    {186, 1257}, // Baltic
    {204, 1251}, // Cyrillic
    {222, 874},  // Thai
    {238, 1250}, // Eastern European
    {254, 437},  // PC 437
    {255, 850},  // OEM
};

const TCodeseitenTabelle* Tabelle(int codepage) {
    const TCodeseitenTabelle* ende = CodeseitenTabellen + AnzahlCodeseitenTabellen;
    const TCodeseitenTabelle* t =
        std::lower_bound(CodeseitenTabellen, ende, codepage,
                         [](const TCodeseitenTabelle& a, int n) { return a.Nummer < n; });
    return t != ende && t->Nummer == codepage ? t : nullptr;
}

// The character that the lead byte at bytes[pos] forms with the byte after it, U+FFFD if none.
char16_t Paar(const TCodeseitenTabelle& seite, std::string_view bytes, std::size_t pos) {
    if (seite.Folgebytes == nullptr || pos + 1 >= bytes.size()) {
        return Ersatzzeichen;
    }
    const TFolgebytes& folge = seite.Folgebytes[static_cast<unsigned char>(bytes[pos])];
    const unsigned stelle = static_cast<unsigned char>(bytes[pos + 1]) - unsigned{folge.Erstes};
    return stelle < folge.Anzahl ? seite.Paare[folge.Beginn + stelle] : char16_t{Ersatzzeichen};
}

// Whether the bytes are the start of a UTF-8 sequence that they end too early to complete.
bool Utf8Abgeschnitten(std::string_view bytes) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const std::size_t laenge = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
    if (b0 < 0xC2 || b0 > 0xF4 || bytes.size() >= laenge) {
        return false;
    }
    return std::all_of(bytes.begin() + 1, bytes.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
}

// UTF-8 as it is, with U+FFFD for each byte that is no part of a character.
void Utf8Uebernehmen(std::string_view bytes, std::string& ziel) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Cut off at the end, the bytes make one bad character, not one for each of them.
        if (Utf8Abgeschnitten(bytes.substr(pos))) {
            Utf8Anhaengen(ziel, Ersatzzeichen);
            return;
        }
        Utf8Anhaengen(ziel, Utf8Naechstes(bytes, pos));
    }
}

} // namespace

int CodepageFuerCharset(int charset) {
    for (const TCharset& c : Charsets) {
        if (c.Charset == charset) {
            return c.Codepage;
        }
    }
    return 0;
}

void TCodepages::NachUtf8(int codepage, std::string_view bytes, std::string& ziel) {
    if (codepage == Utf8Codepage) {
        Utf8Uebernehmen(bytes, ziel);
        return;
    }
    const TCodeseitenTabelle* tabelle = Tabelle(codepage);
    const TCodeseitenTabelle& seite = tabelle != nullptr ? *tabelle : *Tabelle(StandardCodepage);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char16_t z = seite.Einzeln[static_cast<unsigned char>(bytes[pos])];
        ++pos;
        if (z == Ersatzzeichen) {
            // A pair that is no character gives up its lead byte only: the byte after it may
            // start the next character.
            z = Paar(seite, bytes, pos - 1);
            if (z != Ersatzzeichen) {
                ++pos;
            }
        }
        Utf8Anhaengen(ziel, z);
    }
}

std::optional<unsigned char> TCodepages::EinzelByte(int codepage, char32_t zeichen) {
    if (codepage == Utf8Codepage) {
        return zeichen < 0x80 ? std::optional(static_cast<unsigned char>(zeichen)) : std::nullopt;
    }
    if (zeichen > 0xFFFF) {
        return std::nullopt; // every table holds the BMP only
    }
    auto it = Umkehrungen.find(codepage);
    if (it == Umkehrungen.end()) {
        const TCodeseitenTabelle* seite = Tabelle(codepage);
        if (seite == nullptr) {
            return std::nullopt;
        }
        std::vector<std::pair<char16_t, unsigned char>> umkehrung;
        for (unsigned b = 0; b < 256; ++b) {
            if (seite->Einzeln[b] != Ersatzzeichen) {
                umkehrung.emplace_back(seite->Einzeln[b], static_cast<unsigned char>(b));
            }
        }
        std::sort(umkehrung.begin(), umkehrung.end());
        it = Umkehrungen.emplace(codepage, std::move(umkehrung)).first;
    }
    const auto& umkehrung = it->second;
    const auto z = static_cast<char16_t>(zeichen);
    const auto treffer = std::lower_bound(
        umkehrung.begin(), umkehrung.end(), z,
        [](const std::pair<char16_t, unsigned char>& e, char16_t x) { return e.first < x; });
    if (treffer == umkehrung.end() || treffer->first != z) {
        return std::nullopt;
    }
    return treffer->second;
}
