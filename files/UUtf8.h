// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small UTF-8 and UTF-16 helpers shared by the readers and the writer.

constexpr char32_t Ersatzzeichen = 0xFFFD;

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF become U+FFFD.
void Utf8Anhaengen(std::string& ziel, char32_t zeichen);

// Decodes the code point at text[pos] and advances pos past it. A malformed or truncated
// sequence yields U+FFFD and advances by one byte, so every byte is consumed exactly once.
char32_t Utf8Naechstes(std::string_view text, std::size_t& pos);

bool IstGueltigesUtf8(std::string_view text);

// UTF-16 bytes (without BOM) to UTF-8. Unpaired surrogates and an odd last byte become U+FFFD.
std::string Utf16NachUtf8(std::string_view bytes, bool bigEndian);
