// SPDX-License-Identifier: GPL-3.0-or-later
#include "UBefehlstabelle.h"

#include <algorithm>
#include <vector>

namespace {

// Mnemonics are ASCII; other bytes stay as they are.
std::string Klein(std::string_view wort) {
    // Lesen stores its keys through this and Hinweis looks them up through it, so both sides must
    // fold case alike.
    std::string klein(wort);
    for (char& c : klein)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return klein;
}

// There is at least one field, and empty ones count: "a", tab, tab, "b" gives three. The fields
// are views into the text behind zeile and must not outlive it.
std::vector<std::string_view> Felder(std::string_view zeile) {
    std::vector<std::string_view> felder;
    for (;;) {
        const std::size_t tab = zeile.find('\t');
        felder.push_back(zeile.substr(0, tab));
        if (tab == std::string_view::npos)
            return felder;
        zeile.remove_prefix(tab + 1);
    }
}

} // namespace

TBefehlstabelle TBefehlstabelle::Lesen(std::string_view text) {
    TBefehlstabelle ergebnis;
    // Editors on Windows like to save UTF-8 with a byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    // The columns are found by the header's names, so that new columns may be added.
    std::size_t kuerzel = 0, syntax = 0, erklaerung = 0, noetig = 0;
    bool kopf = true;
    while (!text.empty()) {
        const std::size_t ende = text.find('\n');
        std::string_view zeile = text.substr(0, ende);
        // Without a last line break ende is npos, and npos + 1 would wrap to 0 and remove nothing,
        // so the loop would never end.
        text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        if (zeile.empty() || zeile.front() == '#')
            continue;
        const std::vector<std::string_view> felder = Felder(zeile);
        if (kopf) {
            kopf = false;
            // A missing name gives felder.size(), which lifts noetig above the number of fields:
            // with three fields and no "syntax", 3 + 1 > 3 ends the reading with an empty table.
            const auto spalte = [&](std::string_view name) {
                return static_cast<std::size_t>(std::find(felder.begin(), felder.end(), name) -
                                                felder.begin());
            };
            kuerzel = spalte("kuerzel");
            syntax = spalte("syntax");
            erklaerung = spalte("erklaerung");
            noetig = std::max({kuerzel, syntax, erklaerung}) + 1;
            if (noetig > felder.size())
                return ergebnis;
            continue;
        }
        // The length is tested first, since the indices are valid only then. An empty syntax field
        // is let through.
        if (felder.size() < noetig || felder[kuerzel].empty() || felder[erklaerung].empty())
            continue;
        std::string hinweis(felder[syntax]);
        hinweis += ": ";
        hinweis += felder[erklaerung];
        // A later row for the same mnemonic replaces the earlier one.
        ergebnis.Hinweise.insert_or_assign(Klein(felder[kuerzel]), std::move(hinweis));
    }
    return ergebnis;
}

std::string TBefehlstabelle::Hinweis(std::string_view kuerzel) const {
    const auto it = Hinweise.find(Klein(kuerzel));
    return it == Hinweise.end() ? std::string() : it->second;
}
