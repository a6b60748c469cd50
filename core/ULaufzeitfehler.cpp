// SPDX-License-Identifier: GPL-3.0-or-later
#include "ULaufzeitfehler.h"

namespace {

// Ends in '\r' so that the sentence the caller appends starts a line of its own.
std::string Kopf(const TBefehl& befehl) {
    return "Fehler beim Ausführen des Befehls -" + befehl.Text() + "- !\r";
}

constexpr const char* Schluss = "Programm wird abgebrochen.";

} // namespace

std::string TLaufzeitfehler::Text() const {
    const std::string nummer = std::to_string(Nummer);
    switch (Art) {
    case TFehlerart::Keiner:
        return {};
    case TFehlerart::IstoreLeer:
        return Kopf(Befehl) + "In Speicherzelle " + nummer + " ist kein Wert gespeichert.\r" +
               Schluss;
    // An indirect operand can fail on the address it read: k = 5 with c[5] = 1200 reports 1200,
    // not 5.
    case TFehlerart::ZelleFehlt:
        return Kopf(Befehl) + "Speicherzelle " + nummer + " existiert nicht.\r" + Schluss;
    case TFehlerart::ZeileFehlt:
        return Kopf(Befehl) + "Programmzeile " + nummer + " existiert nicht.\r" + Schluss;
    // Names no instruction, only the row limit. The soak bench compares this wording exactly, so
    // change both together.
    case TFehlerart::ProtokollVoll:
        return "Das Speicherprotokoll ist voll (" + nummer + " Zeilen).\r" + Schluss;
    case TFehlerart::ArbeitsspeicherVoll:
        return "Zu wenig Arbeitsspeicher: Das Speicherprotokoll kann nicht weiter wachsen (" +
               nummer + " Zeilen).\r" + Schluss;
    }
    // Reached only by a value outside the enumerators; without a default, compilers can warn of an
    // unhandled one.
    return {};
}
