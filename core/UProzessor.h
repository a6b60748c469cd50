// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UDatSpeicher.h"
#include "ULaufzeitfehler.h"
#include "UProgSpeicher.h"
#include "UTypen.h"

#include <cstdint>
#include <vector>

enum class TProzessorZustand : std::uint8_t {
    Steht,     // BZ -1: not started, stopped by an error or by a jump to -1
    Laeuft,    // BZ is the line that runs next
    Angehalten // BZ -2: the program has ended
};

// The processor of the machine: accumulator, program counter BZ, instruction register and
// the number of trace rows. BZ 1..999 is the line that runs next, -1 not started or
// stopped, -2 halted.
class TProzessor {
public:
    // Rows below the trace header that stores may fill; a store beyond stops the program.
    static constexpr std::int32_t StandardProtokollGrenze = 10'000'000;

    TProzessor() { Zuruecksetzen(); }

    void SetDatenspeicher(TDatenspeicher* speicher) { Datenspeicher = speicher; }
    void SetProgrammspeicher(TProgrammspeicher* speicher) { Programmspeicher = speicher; }
    void SetProtokollGrenze(std::int32_t zeilenUnterKopf) { ProtokollGrenze = zeilenUnterKopf; }
    std::int32_t GetProtokollGrenze() const { return ProtokollGrenze; }

    void Zuruecksetzen();
    void Starten();
    void Holen() { Befehlsregister = Programmspeicher->Lesen(BZ); }
    // Executes the instruction register. A run-time error stops the program (BZ -1) and is
    // returned; showing it is the caller's business.
    TLaufzeitfehler Ausfuehren();
    TLaufzeitfehler Takt() {
        TLaufzeitfehler fehler = Ausfuehren();
        Holen();
        return fehler;
    }

    void GetZustand(std::int32_t& akku, std::int32_t& bz, TBefehl& befehl,
                    std::int32_t& protokollzeilen) const {
        akku = Akku;
        bz = BZ;
        befehl = Befehlsregister;
        protokollzeilen = Protokollzeilen;
    }
    std::int32_t GetBZ() const { return BZ; }
    std::int32_t GetAkku() const { return Akku; }
    std::int32_t GetProtokollzeilen() const { return Protokollzeilen; }
    const TBefehl& GetBefehlsregister() const { return Befehlsregister; }
    TProzessorZustand Zustand() const;
    // The cell the last store or istore since Zuruecksetzen wrote to; 0 if there was none.
    std::int32_t GetLetzteSpeicherzelle() const { return LetzteSpeicherzelle; }

    // Up to n steps (Takt) in a row without anyone looking in between. Stops early before a
    // step that would report an error, halt the program or leave BZ at -1, so that the caller
    // can make that step itself, and right after a step that added a trace row.
    // Returns the number of steps done.
    std::int64_t Laufen(std::int64_t n);
    // The same, and it also stops before any of these lines (from 1, each once), except at
    // its first step.
    std::int64_t Laufen(std::int64_t n, const std::vector<std::int32_t>& haltezeilen);

    // The registers as they are, to be set again later (stepping back).
    struct TRegisterstand {
        TBefehl Befehlsregister;
        std::int32_t Akku;
        std::int32_t BZ;
        std::int32_t Protokollzeilen;
        std::int32_t LetzteSpeicherzelle;
    };
    TRegisterstand Registerstand() const {
        return {Befehlsregister, Akku, BZ, Protokollzeilen, LetzteSpeicherzelle};
    }
    void SetRegisterstand(const TRegisterstand& r) {
        Befehlsregister = r.Befehlsregister;
        Akku = r.Akku;
        BZ = r.BZ;
        Protokollzeilen = r.Protokollzeilen;
        LetzteSpeicherzelle = r.LetzteSpeicherzelle;
    }

private:
    TDatenspeicher* Datenspeicher = nullptr;
    TProgrammspeicher* Programmspeicher = nullptr;
    std::int32_t ProtokollGrenze = StandardProtokollGrenze;

    TBefehl Befehlsregister;
    std::int32_t Akku = -1;
    std::int32_t BZ = -1;
    std::int32_t Protokollzeilen = 1;
    std::int32_t LetzteSpeicherzelle = 0;
    std::vector<TBefehl> Gerettet; // the instructions of the lines to stop before, during a run
};
