// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProgrammDatei.h"

#include "URtfLeser.h"
#include "UTextLeser.h"

// Chooses the reader by the content's first bytes.
bool IstRtf(std::string_view inhalt) {
    // substr clamps, so shorter or empty content just compares unequal.
    return inhalt.substr(0, 5) == "{\\rtf";
}

std::vector<std::string> ProgrammLesen(std::string_view inhalt) {
    return IstRtf(inhalt) ? RtfLesen(inhalt) : TextLesen(inhalt);
}
