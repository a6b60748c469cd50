// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTypen.h"

#include <array>
#include <cstddef>
#include <cstdint>

// An instruction as a run reads it: its code and operand in 8 bytes, without the mnemonic's
// text. A run reads these from one compact array; in WebAssembly that made it about a fifth
// faster than reading the full slots.
struct TLaufbefehl {
    TBefehlsCode Code = TBefehlsCode::Keiner;
    std::int32_t Operand = 0;
};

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
        // What a fetch outside the slots finds; 1000 is where a run steps to after line 999.
        Befehle[0] = LeererBefehl();
        Befehle[Anzahl + 1] = LeererBefehl();
        for (std::size_t i = 0; i < Befehle.size(); ++i)
            Laufform[i] = {Befehle[i].Code, Befehle[i].Operand};
    }

    void Schreiben(std::int32_t index, const TBefehl& befehl) {
        if (GueltigerIndex(index)) {
            Befehle[static_cast<std::size_t>(index)] = befehl;
            Laufform[static_cast<std::size_t>(index)] = {befehl.Code, befehl.Operand};
        }
    }
    // Outside the slots there is nothing to fetch: the reset instruction, which does nothing.
    TBefehl Lesen(std::int32_t index) const { return Platz(index); }
    const TBefehl& Platz(std::int32_t index) const {
        return Befehle[GueltigerIndex(index) ? static_cast<std::size_t>(index) : 0];
    }
    // The slot as a run reads it, for the processor's run, which stays within slots 0..1000:
    // no range test.
    const TLaufbefehl& LaufformUngeprueft(std::int32_t index) const {
        return Laufform[static_cast<std::uint32_t>(index)];
    }

private:
    // [0] and [Anzahl + 1]: the reset instruction, never written.
    std::array<TBefehl, Anzahl + 2> Befehle{};
    std::array<TLaufbefehl, Anzahl + 2> Laufform{}; // the same slots as a run reads them
};
