// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A standard RTF document with one paragraph per line (lines in UTF-8, without line breaks),
// in one fixed-pitch font. Reading it back with RtfLesen gives exactly the same lines.
std::string RtfSchreiben(const std::vector<std::string>& zeilen);
