// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTypen.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

// The columns of UBefehle.def as types, and its rows as a table for those who look an
// instruction up at run time (the mnemonic lookup, the translator). The executor reads the
// rows itself, as template arguments.

enum class TOperandform : std::uint8_t { Ohne, Konstante, Direkt, Indirekt };

enum class TZugriff : std::uint8_t { Lesen, Schreiben };

// The check of c[k] before the indirect forms use it as a cell.
enum class TAdresspruefung : std::uint8_t {
    Keine,
    NichtNegativ, // c[k] < 0: the step does nothing
    IstoreRegel,  // c[k] <= 0: the istore error
};

// The check of the operand's value; when it fails, the step does nothing.
enum class TWertpruefung : std::uint8_t { Keine, NichtNegativ, Positiv };

enum class TOperation : std::uint8_t {
    Addieren,
    Subtrahieren, // never below 0
    Multiplizieren,
    Dividieren,
    Laden,
    Speichern,
    Springen,
    SpringenBeiNull,
    Beenden,
    NaechsteZeile,
    Nichts,
};

struct TBefehlsart {
    std::string_view Kuerzel;
    TBefehlsCode Code;
    TOperandform Operand;
    TZugriff Zugriff;
    TAdresspruefung Adresse;
    TWertpruefung Wert;
    TOperation Operation;
};

inline constexpr TBefehlsart Befehlssatz[] = {
#define ZK_BEFEHL(kuerzel, code, operand, zugriff, adresse, wert, operation)                       \
    {kuerzel,                                                                                      \
     TBefehlsCode::code,                                                                           \
     TOperandform::operand,                                                                        \
     TZugriff::zugriff,                                                                            \
     TAdresspruefung::adresse,                                                                     \
     TWertpruefung::wert,                                                                          \
     TOperation::operation},
#include "UBefehle.def"
#undef ZK_BEFEHL
};

constexpr const TBefehlsart& Befehlsart(TBefehlsCode code) {
    return Befehlssatz[static_cast<std::size_t>(code)];
}

// Rules between the columns that the executor relies on, and a zeroed instruction being the
// empty one.
constexpr bool BefehlssatzStimmig() {
    for (std::size_t i = 0; i < std::size(Befehlssatz); ++i) {
        const TBefehlsart& b = Befehlssatz[i];
        if (static_cast<std::size_t>(b.Code) != i)
            return false;
        // A write goes to a cell: the operand names it, and there is no value to check.
        if ((b.Zugriff == TZugriff::Schreiben) != (b.Operation == TOperation::Speichern))
            return false;
        if (b.Zugriff == TZugriff::Schreiben &&
            (b.Wert != TWertpruefung::Keine || b.Operand == TOperandform::Ohne ||
             b.Operand == TOperandform::Konstante))
            return false;
        // Only an indirect form has an address to check; elsewhere the check would be ignored.
        if (b.Adresse != TAdresspruefung::Keine && b.Operand != TOperandform::Indirekt)
            return false;
    }
    return Befehlssatz[0].Code == TBefehlsCode::Keiner;
}
static_assert(BefehlssatzStimmig(), "UBefehle.def breaks a rule the executor relies on");
