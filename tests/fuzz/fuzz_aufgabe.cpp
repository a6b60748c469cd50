// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a task file: the reader gives a task or its own German message, never another
// exception; the message is one line of UTF-8 about that task, and a task it accepts has a
// title and cases with names.

#include "UAufgabe.h"
#include "UUtf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
void Pruefen(bool bedingung, const char* was) {
    if (!bedingung) {
        std::fprintf(stderr, "%s\n", was);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
    TAufgabe aufgabe;
    try {
        aufgabe = AufgabeAusJson(inhalt, "a.json");
    } catch (const EAufgabe& e) {
        const std::string_view meldung = e.what();
        Pruefen(meldung.rfind("Aufgabe a.json", 0) == 0, "message names no task");
        Pruefen(IstGueltigesUtf8(meldung), "message is not UTF-8");
        Pruefen(meldung.find('\n') == std::string_view::npos, "message has a line break");
        return 0;
    }
    Pruefen(!aufgabe.Titel.empty(), "task without a title");
    Pruefen(!aufgabe.Faelle.empty(), "task without cases");
    Pruefen(
        std::none_of(aufgabe.Faelle.begin(), aufgabe.Faelle.end(),
                     [](const TAufgabenfall& f) { return f.Name.empty() || f.MaxSchritte < 0; }),
        "case without a name or with a negative step limit");
    return 0;
}
