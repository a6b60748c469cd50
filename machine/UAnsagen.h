// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader hears: one short German sentence after a command (a step, a run's end,
// a transfer, a step back, a breakpoint set or removed), and the editor's marks as text. One
// place for the window and for a page, so that both say the same.

#include "ULaufsteuerung.h"
#include "USichten.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TZifferkiste;

namespace Ansage {

// "Akku 5"; "Akku leer" for the empty accumulator.
std::string Akku(std::int32_t akku);
// "Zeile 3: add 2" with the line's text, its white space run together; "Zeile 3" for a line
// outside the program.
std::string Zeile(int index, const std::vector<std::string>& zeilen);

// After a single step: the line it ran, and how the machine stands now.
std::string Schritt(const TZifferkiste& m, const TLaufzeile& lauf,
                    const std::vector<std::string>& zeilen);
// After a full run; empty for the ends that a box tells or that need no words.
std::string Laufende(TLaufende ende, const TZifferkiste& m, const TLaufzeile& lauf,
                     std::int64_t schritte, const std::vector<std::string>& zeilen);
std::string Uebergeben();
std::string SchrittZurueck(const TZifferkiste& m, const TLaufzeile& lauf);
// F9 or the menu's entry on a line (from 0).
std::string Haltepunkt(bool gesetzt, int index);

// The editor's marks: the line the machine stands on (from 0, -1: none) with the mark's
// reason, the breakpoints' lines (from 1), and how many lines keep the program from being
// transferred with the first one's reason; the parts joined by ". ".
std::string Marken(int markierteZeile, std::string_view hinweis,
                   const std::vector<std::int32_t>& haltepunkte, std::size_t syntaxfehler,
                   std::string_view ersterSyntaxhinweis);

} // namespace Ansage
