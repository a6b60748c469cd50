// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTypen.h"

#include <cstdint>
#include <string>
#include <string_view>

// The kind of a source line, as the translator judges it.
enum TZeilenart : unsigned {
    Ungueltig = 0,
    MitOperand = 1,
    Ende = 2,
    Kommentar = 3,
};

// Lower case for A-Z and for the upper-case letters of Latin-1 written in UTF-8 (Ä, Ö, Ü, ...).
std::string Kleinschreiben(std::string_view text);

// Converts an operand text (decimal, or hexadecimal after "$", "x" or "0x") to a 32-bit
// integer; throws EKonvertierungsfehler with the text as given when it is no integer.
std::int32_t OperandUmwandeln(const std::string& text);

// Translates one source line. Writes befehl only for a valid line; throws
// EKonvertierungsfehler for an operand that is no integer.
void ZeileUebersetzen(std::string_view zeile, TBefehl& befehl, TZeilenart& zeilenart);
