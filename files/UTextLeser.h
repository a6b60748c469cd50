// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of a plain-text file as UTF-8, without line-break characters. The bytes are read as
// UTF-16 after a UTF-16 byte order mark, as UTF-8 (a UTF-8 byte order mark dropped) when they
// are valid UTF-8 or start with its mark, and as Windows-1252 otherwise. Lines end at CR LF,
// LF or CR; a final line break adds no empty line.
std::vector<std::string> TextLesen(std::string_view bytes);
