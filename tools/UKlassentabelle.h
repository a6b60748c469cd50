// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The class table of --aufgabe: per file the cases passed, the steps and why cases failed,
// as text for the terminal, CSV for a spreadsheet or JSON for a script.

#include "UAufgabe.h"
#include "UAufgabenpruefung.h"

#include <ostream>
#include <vector>

enum class TTabellenformat : std::uint8_t { Text, Csv, Json };

// trenner: between the fields of the CSV.
void KlassentabelleSchreiben(std::ostream& aus, const TAufgabe& aufgabe,
                             const std::vector<TPruefung>& pruefungen, TTabellenformat format,
                             char trenner = ',');
