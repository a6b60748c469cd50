// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A task for the runner's --aufgabe: a title and test cases, read from a small JSON file
// (the format is described in the README's section on zkrun).

#include "UProgrammlauf.h"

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

// A task file that cannot be read or is not a task; what() is the German message.
class EAufgabe : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The task in the JSON text; `name` names it in the messages.
TAufgabe AufgabeAusJson(std::string_view text, const std::string& name);
// The task in the file at `pfad`.
TAufgabe AufgabeLesen(const std::string& pfad);
