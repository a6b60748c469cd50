// SPDX-License-Identifier: GPL-3.0-or-later
#include "UTextLeser.h"

#include "ELadefehler.h"
#include "UCodepage.h"
#include "UUtf8.h"

namespace {

bool BeginntMit(std::string_view text, std::string_view anfang) {
    return text.substr(0, anfang.size()) == anfang;
}

std::string NachUtf8(std::string_view bytes) {
    if (BeginntMit(bytes, "\xFF\xFE")) {
        return Utf16NachUtf8(bytes.substr(2), false);
    }
    if (BeginntMit(bytes, "\xFE\xFF")) {
        return Utf16NachUtf8(bytes.substr(2), true);
    }
    if (BeginntMit(bytes, "\xEF\xBB\xBF")) {
        // The mark says UTF-8, so bad bytes are taken for damage, not for another encoding.
        bytes.remove_prefix(3);
        std::string text;
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            Utf8Anhaengen(text, Utf8Naechstes(bytes, pos));
        }
        return text;
    }
    if (IstGueltigesUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    TCodepages codepages;
    codepages.NachUtf8(1252, bytes, text);
    return text;
}

} // namespace

std::vector<std::string> TextLesen(std::string_view bytes) {
    const std::string text = NachUtf8(bytes);
    // No text file holds a NUL character: such content is binary (a picture, a program
    // file of another tool), and showing it as text would only fill the editor with rubbish.
    if (text.find('\0') != std::string::npos)
        throw ELadefehler();
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        zeilen.emplace_back(text, start, pos - start);
        pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        start = pos;
    }
    if (start < text.size()) {
        zeilen.emplace_back(text, start, text.size() - start);
    }
    return zeilen;
}
