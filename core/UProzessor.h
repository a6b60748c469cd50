#pragma once

#include "UDatSpeicher.h"
#include "UProgSpeicher.h"
#include "UTypen.h"

#include <cstdint>
#include <string>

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
    // Where run-time errors are shown; without one they still stop the program.
    void SetMeldungen(IMeldungen* meldungen) { Meldungen = meldungen; }
    void SetProtokollGrenze(std::int32_t zeilenUnterKopf) { ProtokollGrenze = zeilenUnterKopf; }

    void Zuruecksetzen();
    void Starten();
    void Holen() { Befehlsregister = Programmspeicher->Lesen(BZ); }
    void Ausfuehren();
    void Takt() {
        Ausfuehren();
        Holen();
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

    // Up to n steps (Takt) in a row without anyone looking in between. Stops early before a
    // step that would show a message, halt the program or leave BZ at -1, so that the caller
    // can make that step itself, and right after a step that added a trace row.
    // Returns the number of steps done.
    std::int64_t Laufen(std::int64_t n);

private:
    // The registers an instruction changes; a run keeps them in locals.
    struct TRegister {
        std::int32_t Akku;
        std::int32_t BZ;
        std::int32_t Protokollzeilen;
    };

    // Executes one instruction on r. With Schnell, a step that would end the program, stop
    // it or show a message is not executed and false is returned.
    template <bool Schnell> bool Ausfuehren_(TRegister& r, const TBefehl& befehl);
    template <bool Schnell>
    bool Zellfehler(TRegister& r, const TBefehl& befehl, std::int32_t zelle);
    template <bool Schnell> bool Springen(TRegister& r, const TBefehl& befehl, std::int32_t ziel);
    void Abbrechen(TRegister& r, const std::string& meldung);

    TDatenspeicher* Datenspeicher = nullptr;
    TProgrammspeicher* Programmspeicher = nullptr;
    IMeldungen* Meldungen = nullptr;
    std::int32_t ProtokollGrenze = StandardProtokollGrenze;

    TBefehl Befehlsregister;
    std::int32_t Akku = -1;
    std::int32_t BZ = -1;
    std::int32_t Protokollzeilen = 1;
};
