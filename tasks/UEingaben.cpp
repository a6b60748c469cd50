// SPDX-License-Identifier: GPL-3.0-or-later
#include "UEingaben.h"

#include "UDatSpeicher.h"

#include <charconv>

namespace {

// Succeeds only if the number fills the whole text: "6x" stops at the x, an empty text yields no
// number, and a value too large for T comes back as an error.
template <class T> bool ZahlLesen(std::string_view text, T& wert) {
    // from_chars accepts a leading minus but no plus, so one plus is taken off first: "+6" reads
    // as 6.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc() && ende == text.data() + text.size() && !text.empty();
}

bool Trenner(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> ZellvorgabeLesen(std::string_view text) {
    // The first "=" splits the entry, so "1=2=3" fails because "2=3" is no number.
    const auto gleich = text.find('=');
    std::int32_t n = 0, v = 0;
    if (gleich == std::string_view::npos || !ZahlLesen(text.substr(0, gleich), n) ||
        !ZahlLesen(text.substr(gleich + 1), v) || !TDatenspeicher::GueltigerIndex(n))
        return std::nullopt;
    return std::pair{n, v};
}

TZellvorgaben EingabenLesen(std::string_view text) {
    TZellvorgaben vorgaben;
    std::size_t i = 0;
    while (i < text.size()) {
        if (Trenner(text[i])) {
            ++i;
            continue;
        }
        // An entry runs to the next separator, so blanks around "=" break it: "1 = 6" fails at the
        // entry "1".
        std::size_t ende = i;
        while (ende < text.size() && !Trenner(text[ende]))
            ++ende;
        const std::string_view eintrag = text.substr(i, ende - i);
        const auto vorgabe = ZellvorgabeLesen(eintrag);
        if (!vorgabe)
            throw EEingaben("Ungültige Eingabe: „" + std::string(eintrag) +
                            "“ (erwartet Zelle=Wert, Zelle 1 bis 999, z. B. 1=6)");
        vorgaben.push_back(*vorgabe);
        i = ende;
    }
    return vorgaben;
}

// EingabenLesen reads this text back into the same list, with order and repeated cells kept.
std::string EingabenText(const TZellvorgaben& vorgaben) {
    std::string text;
    for (const auto& [n, v] : vorgaben)
        text += (text.empty() ? "" : " ") + std::to_string(n) + "=" + std::to_string(v);
    return text;
}

std::string EingabenListe(const TZellvorgaben& vorgaben) {
    std::string text;
    for (const auto& [n, v] : vorgaben)
        text += (text.empty() ? "" : ", ") + std::string("C[") + std::to_string(n) +
                "]=" + std::to_string(v);
    return text;
}
