// SPDX-License-Identifier: GPL-3.0-or-later
#include "UZeilenSammler.h"

#include "UUtf8.h"

#include <utility>

// Collects text in Zeile and finished lines in Zeilen. Input may first wait in OffeneBytes or
// OffenerSurrogat; each kind of input settles the other's remainder before it is stored, so at
// most one of the two is waiting and the text keeps its order. Ende moves the lines out and is
// meant as the last call.
void TZeilenSammler::Bytes(int codepage, std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    SurrogatAbschliessen();
    if (!OffeneBytes.empty() && codepage != OffeneCodepage) {
        BytesUmwandeln();
    }
    OffeneCodepage = codepage;
    OffeneBytes.append(bytes);
}

void TZeilenSammler::Zeichen(char32_t zeichen) {
    Ausstehendes();
    if (zeichen == '\r' || zeichen == '\n') {
        return;
    }
    Utf8Anhaengen(Zeile, zeichen);
}

void TZeilenSammler::Utf16Einheit(std::uint16_t einheit) {
    // Only the bytes are settled here. Ausstehendes would also replace a waiting high surrogate
    // before its low half could join it.
    BytesUmwandeln();
    if (einheit >= 0xDC00 && einheit <= 0xDFFF && OffenerSurrogat != 0) {
        const char32_t z = 0x10000 + ((OffenerSurrogat - 0xD800) << 10) + (einheit - 0xDC00);
        OffenerSurrogat = 0;
        Utf8Anhaengen(Zeile, z);
        return;
    }
    SurrogatAbschliessen();
    if (einheit >= 0xD800 && einheit <= 0xDBFF) {
        OffenerSurrogat = einheit;
        return;
    }
    Zeichen(einheit); // a lone low surrogate becomes U+FFFD there
}

void TZeilenSammler::ZeilenEnde() {
    Ausstehendes();
    Zeilen.push_back(std::move(Zeile));
    // A moved-from string has no specified content, so the next line needs this to start empty.
    Zeile.clear();
}

void TZeilenSammler::ZeilenEndeWennText() {
    // Held-back text has to reach Zeile first, or the test below would miss it.
    Ausstehendes();
    if (!Zeile.empty()) {
        ZeilenEnde();
    }
}

std::vector<std::string> TZeilenSammler::Ende() {
    ZeilenEndeWennText();
    return std::move(Zeilen);
}

void TZeilenSammler::Ausstehendes() {
    BytesUmwandeln();
    SurrogatAbschliessen();
}

void TZeilenSammler::BytesUmwandeln() {
    if (OffeneBytes.empty()) {
        return;
    }
    bool nurAscii = true;
    for (const char c : OffeneBytes) {
        nurAscii = nurAscii && static_cast<unsigned char>(c) < 0x80;
    }
    if (nurAscii) {
        Anhaengen(OffeneBytes);
    } else {
        Umwandlung.clear();
        Codepages.NachUtf8(OffeneCodepage, OffeneBytes, Umwandlung);
        Anhaengen(Umwandlung);
    }
    OffeneBytes.clear();
}

void TZeilenSammler::SurrogatAbschliessen() {
    if (OffenerSurrogat != 0) {
        OffenerSurrogat = 0;
        Utf8Anhaengen(Zeile, Ersatzzeichen);
    }
}

// Filtering byte by byte cannot damage a character, because the bytes of a multi-byte UTF-8
// sequence are all 0x80 or higher.
void TZeilenSammler::Anhaengen(std::string_view utf8) {
    for (const char c : utf8) {
        if (c != '\r' && c != '\n') {
            Zeile += c;
        }
    }
}
