// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UCodepage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Gathers the body text of an RTF document into UTF-8 lines. Bytes (\'hh and raw text) are held
// back until something else comes, so that the lead and trail bytes of a double-byte code page
// meet in one conversion. UTF-16 units from \uN are held back until a high surrogate has found
// its low one. The lines never hold CR or LF.
class TZeilenSammler {
public:
    explicit TZeilenSammler(TCodepages& codepages) : Codepages(codepages) {}

    void Bytes(int codepage, std::string_view bytes);
    void Zeichen(char32_t zeichen);
    void Utf16Einheit(std::uint16_t einheit);

    void ZeilenEnde();
    // \page, \sect, \column and \row end a line only when it holds text.
    void ZeilenEndeWennText();

    // The lines so far, with the last one if it holds text.
    std::vector<std::string> Ende();

private:
    void Ausstehendes();
    void BytesUmwandeln();
    void SurrogatAbschliessen();
    void Anhaengen(std::string_view utf8);

    TCodepages& Codepages;
    std::vector<std::string> Zeilen;
    std::string Zeile;
    std::string OffeneBytes;
    int OffeneCodepage = 0;
    std::uint16_t OffenerSurrogat = 0;
    std::string Umwandlung; // reused buffer
};
