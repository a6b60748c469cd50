// SPDX-License-Identifier: GPL-3.0-or-later
#include "UTypen.h"

#include "UBefehlssatz.h"

TBefehlsCode BefehlsCode(std::string_view kuerzel) {
    for (const TBefehlsart& b : Befehlssatz)
        if (b.Kuerzel == kuerzel)
            return b.Code;
    return TBefehlsCode::Keiner;
}
