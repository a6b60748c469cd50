// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Windows code pages as RTF names them (\ansicpgN, \cpgN, \fcharsetN), from tables built into
// the program (UCodeseitenTabellen.cpp), so that a file reads the same on every system.

constexpr int StandardCodepage = 1252;
constexpr int Utf8Codepage = 65001;

// The code page an RTF \fcharset value stands for, or 0 when the charset names none of its own
// (DEFAULT_CHARSET, SYMBOL_CHARSET and unknown values): the text then uses the document's.
int CodepageFuerCharset(int charset);

// Keeps the reverse tables that EinzelByte builds for one document. Not shared between threads.
class TCodepages {
public:
    // Appends bytes in the given code page to ziel as UTF-8. Bytes that form no character
    // (also a lead byte without its trail byte) become U+FFFD. 65001 is UTF-8; any other code
    // page without a table is read as 1252.
    void NachUtf8(int codepage, std::string_view bytes, std::string& ziel);

    // The one byte that stands for zeichen in the code page, if it has one: ASCII only for
    // 65001, none for any other code page without a table.
    std::optional<unsigned char> EinzelByte(int codepage, char32_t zeichen);

private:
    // Per code page its characters with their bytes, sorted by character.
    std::map<int, std::vector<std::pair<char16_t, unsigned char>>> Umkehrungen;
};
