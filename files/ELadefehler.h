// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// Raised when a program file cannot be loaded; what() is the message the user sees. Without a
// text: its content can be read neither as RTF nor as plain text.
class ELadefehler : public std::runtime_error {
public:
    ELadefehler() : std::runtime_error("Das Laden des Streams ist mißlungen") {}
    explicit ELadefehler(const std::string& text) : std::runtime_error(text) {}
};
