// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iconv.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Windows code pages as RTF names them (\ansicpgN, \cpgN, \fcharsetN), converted through the
// C library's iconv, which also knows the double-byte pages such as 932.

constexpr int StandardCodepage = 1252;

// The code page an RTF \fcharset value stands for, or 0 when the charset names none of its own
// (DEFAULT_CHARSET, SYMBOL_CHARSET and unknown values): the text then uses the document's.
int CodepageFuerCharset(int charset);

// Keeps the iconv handles of one document open, as a reader switches code pages at every font
// change. Not shared between threads.
class TCodepages {
public:
    TCodepages() = default;
    ~TCodepages();
    TCodepages(const TCodepages&) = delete;
    TCodepages& operator=(const TCodepages&) = delete;

    // Appends bytes in the given code page to ziel as UTF-8. Bytes that form no character
    // (also a lead byte without its trail byte) become U+FFFD. A code page that iconv does not
    // know is read as 1252.
    void NachUtf8(int codepage, std::string_view bytes, std::string& ziel);

    // The one byte that stands for zeichen in the code page, if it has one.
    std::optional<unsigned char> EinzelByte(int codepage, char32_t zeichen);

private:
    iconv_t Handle(int codepage, bool nachUtf8);

    std::map<std::pair<int, bool>, iconv_t> Handles;
};
