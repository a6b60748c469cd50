#pragma once

#include <stdexcept>
#include <string>

// An operand text that is no integer. what() is the message the error box shows
// (without the full stop the box adds).
class EKonvertierungsfehler : public std::runtime_error {
public:
    explicit EKonvertierungsfehler(const std::string& operandText)
        : std::runtime_error("'" + operandText + "' ist kein gültiger Integerwert") {}
};
