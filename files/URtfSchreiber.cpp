// SPDX-License-Identifier: GPL-3.0-or-later
#include "URtfSchreiber.h"

#include "UCodepage.h"
#include "UUtf8.h"

#include <cstdint>

namespace {

const char Kopf[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0"
                    "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\n"
                    "\\uc1\\pard\\plain\\f0\\fs20\n";

void Hex(std::string& rtf, unsigned char byte) {
    static const char ziffern[] = "0123456789abcdef";
    rtf += "\\'";
    rtf += ziffern[byte >> 4];
    rtf += ziffern[byte & 0x0F];
}

// \uN takes a signed 16-bit N; \'3f is the "?" that readers without Unicode show instead.
void Utf16(std::string& rtf, std::uint16_t einheit) {
    rtf += "\\u";
    rtf += std::to_string(einheit >= 0x8000 ? static_cast<int>(einheit) - 65536 : einheit);
    rtf += "\\'3f";
}

void Zeichen(std::string& rtf, TCodepages& codepages, char32_t z) {
    if (z == '\t') {
        rtf += "\\tab ";
    } else if (z == '\\' || z == '{' || z == '}') {
        rtf += '\\';
        rtf += static_cast<char>(z);
    } else if (z >= 0x20 && z < 0x7F) {
        rtf += static_cast<char>(z);
    } else if (z == '\r' || z == '\n') {
        // A line holds no line break; writing one would split it on reading.
    } else if (const auto byte = z >= 0xA0 ? codepages.EinzelByte(1252, z) : std::nullopt) {
        Hex(rtf, *byte);
    } else if (z >= 0x10000) {
        Utf16(rtf, static_cast<std::uint16_t>(0xD800 + ((z - 0x10000) >> 10)));
        Utf16(rtf, static_cast<std::uint16_t>(0xDC00 + ((z - 0x10000) & 0x3FF)));
    } else {
        Utf16(rtf, static_cast<std::uint16_t>(z));
    }
}

} // namespace

std::string RtfSchreiben(const std::vector<std::string>& zeilen) {
    TCodepages codepages;
    std::string rtf = Kopf;
    for (const std::string& zeile : zeilen) {
        std::size_t pos = 0;
        while (pos < zeile.size()) {
            Zeichen(rtf, codepages, Utf8Naechstes(zeile, pos));
        }
        // The newline ends the control word without a blank, so a leading blank of the next
        // line stays text; readers drop the newline itself.
        rtf += "\\par\n";
    }
    rtf += "}\n";
    return rtf;
}
