// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The task a page checks a case at a time, read once: its cases and the program's lines as
// they were when it was read, so that no case reads the task or the editor again. The case
// begun last goes on from where its last batch stopped.

#include "UAufgabenpruefung.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TGehalteneAufgabe {
public:
    // Replaces what was kept, and drops a case begun on it.
    void Halten(TAufgabe aufgabe, std::vector<std::string> zeilen);
    void Vergessen();

    // Whether the kept task has case `fall` (none without a task).
    bool Hat(std::size_t fall) const;
    // Checks case `fall` for about ns past a first batch (negative: to its end), going on
    // with it if it was the case begun last: the check of the case alone once it is done,
    // nothing while it goes on. The case must exist (Hat).
    std::optional<TPruefung> Pruefen(std::size_t fall, std::int64_t ns);

private:
    std::optional<TAufgabe> Aufgabe;
    std::vector<std::string> Zeilen;
    std::size_t Begonnen = 0; // the case Lauf checks
    std::unique_ptr<TFallpruefung> Lauf;
};
