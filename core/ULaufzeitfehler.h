// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTypen.h"

#include <cstdint>
#include <string>

enum class TFehlerart : std::uint8_t {
    Keiner,
    IstoreLeer,
    ZelleFehlt,
    ZeileFehlt,
    ProtokollVoll,
    // The trace could not grow: the computer has no memory left for another row.
    ArbeitsspeicherVoll,
};

// A run-time error that has stopped the program, as a value: whoever runs the processor
// decides how to show it.
struct TLaufzeitfehler {
    TFehlerart Art = TFehlerart::Keiner;
    TBefehl Befehl; // the instruction that failed
    // The cell or line that does not exist; k for the istore error; the trace's rows below its
    // header for ProtokollVoll and ArbeitsspeicherVoll.
    std::int32_t Nummer = 0;

    explicit operator bool() const { return Art != TFehlerart::Keiner; }
    // The message for the user, its lines separated by '\r'; empty for Keiner.
    std::string Text() const;
};
