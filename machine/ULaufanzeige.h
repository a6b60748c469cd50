// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The caption's words for where the machine stands, and what the end of a full run shows: one
// place for the window and for a page that hosts the machine, so that both say the same.

#include "ULaufsteuerung.h"

namespace Statuswort {
inline constexpr const char* NichtBereit = "nicht bereit";
inline constexpr const char* Bereit = "bereit";
inline constexpr const char* Arbeitet = "arbeitet";
inline constexpr const char* Fertig = "fertig";
inline constexpr const char* Abgebrochen = "abgebrochen";
} // namespace Statuswort

// The box for a step or a full run without a transferred program.
inline constexpr const char* NichtUebergebenMeldung = "Programm wurde noch nicht übergeben !";

// After a full run: the caption's word and the instruction display's text, each nullptr where
// the end leaves it as it is (a refused run tells the user otherwise; a reset has set both).
struct TEndeAnzeige {
    const char* Status = nullptr;
    const char* Befehl = nullptr;
};
TEndeAnzeige AnzeigeNachLauf(TLaufende ende);
