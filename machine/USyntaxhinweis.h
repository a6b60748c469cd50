// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Why editor line zeilennummer (counted from 1) with the text zeile keeps the program from
// being handed over, as a short German sentence naming the fix, for a tooltip while the user
// types. Nothing for a line the translator accepts. Whether a line is wrong is decided by the
// translator alone, so the hint can never disagree with the transfer; this only explains it.
// A line number above the program memory's last slot gives a hint whatever the text.
std::optional<std::string> Syntaxhinweis(std::string_view zeile, int zeilennummer);
