#pragma once

#include "UTypen.h"

#include <array>

// The program memory: slot n holds the translation of editor line n (1 to 999).
class TProgrammspeicher {
public:
    static constexpr int Anzahl = 999;

    TProgrammspeicher() { Loeschen(); }

    static constexpr bool GueltigerIndex(std::int32_t index) {
        return index >= 1 && index <= Anzahl;
    }

    void Loeschen() { Befehle.fill(TBefehl{}); }

    void Schreiben(std::int32_t index, const TBefehl& befehl) {
        if (GueltigerIndex(index))
            Befehle[index] = befehl;
    }
    // Outside the slots there is nothing to fetch: the reset instruction, which does nothing.
    TBefehl Lesen(std::int32_t index) const {
        return GueltigerIndex(index) ? Befehle[index] : LeererBefehl();
    }

private:
    std::array<TBefehl, Anzahl + 1> Befehle{}; // [0] is unused
};
