// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UDatSpeicher.h"
#include "UProzessor.h"
#include "UTypen.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// The registers of the processor that matter between two stores. The machine reads no input
// during a run and only a store changes the data memory (and raises Protokollzeilen), so
// between two stores (BZ, Akku) is the whole state: when it repeats, the program loops for ever.
struct TSchrittstand {
    std::int32_t BZ = -1;
    std::int32_t Akku = -1;
    std::int32_t Protokollzeilen = 1;

    static TSchrittstand Von(const TProzessor& p) {
        return {p.GetBZ(), p.GetAkku(), p.GetProtokollzeilen()};
    }
};

enum class TStillstandsart : std::uint8_t {
    LeereZeile,     // the slot holds no instruction
    Pruefung,       // a check of the instruction fails, so it is repeated
    SprungAufSich,  // a jump to its own line
    Wirkungslos,    // any other step that changes nothing
    Endlosschleife, // several lines repeat without a store
};

struct TStillstandsbefund {
    TStillstandsart Art = TStillstandsart::LeereZeile;
    // The lowest and the highest line of the loop; both the line for a single line.
    std::int32_t ErsteZeile = 0;
    std::int32_t LetzteZeile = 0;
    // A single line: the instruction that repeats there.
    TBefehl Befehl;
    // Pruefung: the value the check refused; the cell it came from (0: the operand itself);
    // for an indirect operand the cell that named that cell (else 0); and whether the value
    // was refused as a cell number rather than as the value to work with.
    std::int32_t Wert = 0;
    std::int32_t Zelle = 0;
    std::int32_t Verweis = 0;
    bool AlsAdresse = false;
    // The number of program lines, when known (-1 when not).
    std::int32_t Programmzeilen = -1;
};

// Recognises a machine that stands still: a step that changes nothing, or a loop through
// several lines without a store. Fed once per executed step; Brent's cycle finding on
// (BZ, Akku), restarted at every store, keeps the memory constant. It cannot fire on a loop
// whose state changes, since it only reports a state that has come back.
class TStillstand {
public:
    // At every reset and transfer of the machine, with the number of program lines when
    // they are known (-1 when not), so that running past the last one can be named.
    void Zuruecksetzen(std::int32_t programmzeilen = -1) {
        *this = TStillstand();
        Programmzeilen = programmzeilen;
    }

    // One executed step: the registers before it with the instruction it executed, the
    // registers after it, and the data memory after it (read only when a single line is
    // found). Steps may go unseen (a fast run): gaps can delay a verdict but never make a
    // false one. A loop is reported once one whole pass of it has been seen. Once a verdict
    // is found it stays until Zuruecksetzen: a machine in such a loop never leaves it.
    void Schritt(const TSchrittstand& vorher, const TBefehl& befehl, const TSchrittstand& nachher,
                 const TDatenspeicher& daten);

    std::optional<TStillstandsbefund> Befund() const { return Befund_; }
    // The reason in German, for a tooltip; empty while there is no verdict.
    std::string Text() const;

private:
    void Beginnen(const TSchrittstand& stand);
    void ZeilenVergessen();

    std::optional<TStillstandsbefund> Befund_;
    bool Begonnen = false;
    TSchrittstand Zuletzt; // after the last step fed
    // Brent: the tortoise, the steps since it last moved and the count at which it moves next,
    // and the lines executed since it last moved, which miss some if steps went unseen.
    std::int32_t SchildBZ = 0;
    std::int32_t SchildAkku = 0;
    std::uint64_t Schritte = 0;
    std::uint64_t Potenz = 1;
    std::int32_t KleinsteZeile = std::numeric_limits<std::int32_t>::max();
    std::int32_t GroessteZeile = std::numeric_limits<std::int32_t>::min();
    bool Unvollstaendig = false;
    std::int32_t Programmzeilen = -1;
};

// The text of a verdict, as TStillstand::Text gives it.
std::string StillstandsText(const TStillstandsbefund& befund);
