// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether a file's content is an RTF document: it starts with "{\rtf" at its first byte.
bool IstRtf(std::string_view inhalt);

// The lines of a program file: read as RTF if IstRtf, else as plain text. Raises ELadefehler
// for an RTF document that cannot be read.
std::vector<std::string> ProgrammLesen(std::string_view inhalt);
