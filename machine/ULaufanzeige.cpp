// SPDX-License-Identifier: GPL-3.0-or-later
#include "ULaufanzeige.h"

TEndeAnzeige AnzeigeNachLauf(TLaufende ende) {
    switch (ende) {
    case TLaufende::Fertig:
        return {Statuswort::Fertig, nullptr};
    case TLaufende::Abgebrochen:
    case TLaufende::Laufzeitfehler:
        // Stopped by the user or by the program: the machine keeps its state.
        return {Statuswort::Abgebrochen, "Abbruch"};
    case TLaufende::Haltepunkt:
        // A pause, not an abort: the views show what single steps to this line would.
        return {Statuswort::Arbeitet, nullptr};
    case TLaufende::NichtUebergeben:
    case TLaufende::SchonAktiv: // one full run at a time
    case TLaufende::Still:      // the command that reset the machine has set the texts
    case TLaufende::Schrittgrenze:
    case TLaufende::Stillstand: // the window's runs do not stop for it
        break;
    }
    return {};
}
