// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a program file: the reader gives lines or the load error, and the lines it
// gives survive being saved and read again.

#include "ELadefehler.h"
#include "UProgrammDatei.h"
#include "URtfLeser.h"
#include "URtfSchreiber.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
    std::vector<std::string> zeilen;
    try {
        zeilen = ProgrammLesen(inhalt);
    } catch (const ELadefehler&) {
        return 0;
    }
    const std::string rtf = RtfSchreiben(zeilen);
    if (RtfLesen(rtf) != zeilen) {
        std::fprintf(stderr, "lines changed on save and load\n");
        std::abort();
    }
    return 0;
}
