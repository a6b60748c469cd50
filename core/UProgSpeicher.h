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

    void Loeschen() {
        Befehle.fill(TBefehl{});
        Befehle[0] = LeererBefehl(); // what a fetch outside the slots finds
    }

    void Schreiben(std::int32_t index, const TBefehl& befehl) {
        if (GueltigerIndex(index))
            Befehle[index] = befehl;
    }
    // Outside the slots there is nothing to fetch: the reset instruction, which does nothing.
    TBefehl Lesen(std::int32_t index) const { return Platz(index); }
    const TBefehl& Platz(std::int32_t index) const {
        return Befehle[GueltigerIndex(index) ? static_cast<std::size_t>(index) : 0];
    }

private:
    std::array<TBefehl, Anzahl + 1> Befehle{}; // [0]: the reset instruction, never written
};
