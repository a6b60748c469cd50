// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text of an RTF document as UTF-8 lines, one per paragraph (and one per table cell),
// without line-break characters. Input that does not start with "{\rtf", or nests groups too
// deeply, raises ELadefehler; any other input gives lines, however broken it is.
std::vector<std::string> RtfLesen(std::string_view rtf);
