// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one-line explanation of each instruction for the editor's hover help, read from the
// table of instructions (befehle.tsv) that also makes the overview at the top of the help
// text, so that the hover help and the help text say the same.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

class TBefehlstabelle {
public:
    // Reads the table's text (UTF-8, a byte order mark allowed). The hover help is an
    // addition: a table that lacks a needed column gives no hints, and no error. Rows with too
    // few columns are left out.
    static TBefehlstabelle Lesen(std::string_view text);

    // "syntax: explanation" of the mnemonic, whatever its case; empty for any other word.
    std::string Hinweis(std::string_view kuerzel) const;
    std::size_t Anzahl() const { return Hinweise.size(); }

private:
    std::map<std::string, std::string, std::less<>> Hinweise; // by the mnemonic in lower case
};
