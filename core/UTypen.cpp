// SPDX-License-Identifier: GPL-3.0-or-later
#include "UTypen.h"

#include "UBefehlssatz.h"

// Formats instructions as text and looks mnemonics up in Befehlssatz.
std::string TBefehl::Text() const {
    return std::string(KuerzelText()) + " " + std::to_string(Operand);
}

TBefehlsCode BefehlsCode(std::string_view kuerzel) {
    // Exact, case-sensitive comparison; the first matching row wins.
    for (const TBefehlsart& b : Befehlssatz)
        if (b.Kuerzel == kuerzel)
            return b.Code;
    return TBefehlsCode::Keiner;
}
