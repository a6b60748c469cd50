// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// An operand text that is no integer. Meldung() is the message the error box shows (without
// the full stop the box adds); what() is the same text, cut at a NUL character if the
// operand holds one.
class EKonvertierungsfehler : public std::runtime_error {
public:
    explicit EKonvertierungsfehler(const std::string& operandText)
        : std::runtime_error(Text(operandText)), Meldungstext(Text(operandText)) {}

    const std::string& Meldung() const { return Meldungstext; }

private:
    static std::string Text(const std::string& operandText) {
        return "'" + operandText + "' ist kein gültiger Integerwert";
    }
    std::string Meldungstext;
};
