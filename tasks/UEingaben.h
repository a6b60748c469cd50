// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Cell presets as "N=WERT": one for the runner's --zelle, several separated by blanks for the
// window's inputs. One parser for both, so that both accept the same entries.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TZellvorgaben = std::vector<std::pair<std::int32_t, std::int32_t>>; // cell, value

// One preset "N=WERT" (cell 1 to 999, a signed 32-bit value, "+" allowed); nothing if invalid.
std::optional<std::pair<std::int32_t, std::int32_t>> ZellvorgabeLesen(std::string_view text);

// An entry of the inputs dialog that is no preset; what() is the German message naming it.
class EEingaben : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Presets separated by blanks, tabs or line breaks, in their order; an empty text gives none.
// Throws EEingaben at the first invalid one.
TZellvorgaben EingabenLesen(std::string_view text);
// The presets as the dialog takes them: "1=6 2=7".
std::string EingabenText(const TZellvorgaben& vorgaben);
// The presets for a tooltip: "C[1]=6, C[2]=7".
std::string EingabenListe(const TZellvorgaben& vorgaben);
