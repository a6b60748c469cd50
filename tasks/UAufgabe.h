// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A task for the runner's --aufgabe: a title and test cases, read from a small JSON file
// (the format is described in the README's section on zkrun).

#include "UProgrammlauf.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TAufgabenfall {
    std::string Name;
    std::vector<std::pair<std::int32_t, std::int32_t>> Zellen; // presets: cell, value
    std::int64_t MaxSchritte = 0;
    // What the run must give: how it ends, the accumulator, cells (-1: empty).
    TLaufstatus Status = TLaufstatus::Fertig;
    std::optional<std::int32_t> Akku;
    std::vector<std::pair<std::int32_t, std::int32_t>> ErwarteteZellen;
};

struct TAufgabe {
    std::string Titel;
    bool Stillstand = true; // a run that stands still ends there
    std::vector<TAufgabenfall> Faelle;
};

// The step limit of a case that names none and whose task names none.
constexpr std::int64_t StandardAufgabenschritte = 100'000;

// The check is meant for tasks of up to 100,000 cases: a case with a name, ten preset and ten
// expected cells, indented as the examples in data/Aufgaben are, takes some 600 bytes, so such a
// task stays under 64 MB. A larger file is refused by its size before it is read (the page checks
// a chosen file against the same number, zk_groesste_aufgabendatei).
constexpr std::size_t GroessteAufgabendatei = std::size_t(64) << 20;

// A task file that cannot be read or is not a task; what() is the German message.
class EAufgabe : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The task in the JSON text; `name` names it in the messages. A text larger than
// GroessteAufgabendatei is refused, as the file would be.
TAufgabe AufgabeAusJson(std::string_view text, const std::string& name);
// The task in the file at `pfad`, refused by its size before it is read.
TAufgabe AufgabeLesen(const std::string& pfad);
