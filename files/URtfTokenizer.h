// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One piece of RTF source.
struct TRtfToken {
    enum class TArt {
        Ende,      // end of the input
        GruppeAuf, // {
        GruppeZu,  // }
        Wort,      // control word: Name, and Parameter if HatParameter
        Symbol,    // control symbol: backslash and one character other than a letter or '
        HexByte,   // \'hh: Byte
        Text,      // a run of raw source bytes: Daten
        Binaer,    // the raw bytes after \binN: Daten
    };

    TArt Art = TArt::Ende;
    std::string_view Name;
    bool HatParameter = false;
    std::int32_t Parameter = 0;
    char Zeichen = 0;
    unsigned char Byte = 0;
    std::string_view Daten;
};

// Cuts RTF source into tokens. CR and LF in the source are dropped, but a backslash before CR
// or LF reads as the control word \par. \binN is resolved here, so that its raw bytes never
// look like braces or backslashes to the reader, whatever group they are in.
class TRtfTokenizer {
public:
    static constexpr std::size_t MaxWortlaenge = 32;

    explicit TRtfTokenizer(std::string_view quelle) : Quelle(quelle) {}

    TRtfToken Naechstes();

private:
    TRtfToken Steuerfolge();
    TRtfToken Steuerwort();

    std::string_view Quelle;
    std::size_t Pos = 0;
};
