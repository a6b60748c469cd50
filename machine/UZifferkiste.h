#pragma once

#include "UDatSpeicher.h"
#include "UProgSpeicher.h"
#include "UProzessor.h"
#include "USichten.h"
#include "UZeilenUebersetzer.h"

#include <cstdint>
#include <memory>

// The machine object: owns the memories and the processor, transfers the editor's program,
// performs steps and shows the machine state in the bound views.
class TZifferkiste {
public:
    static constexpr int MaxZeilen = TProgrammspeicher::Anzahl;

    TZifferkiste();
    ~TZifferkiste();
    TZifferkiste(const TZifferkiste&) = delete;
    TZifferkiste& operator=(const TZifferkiste&) = delete;

    void Verbinden(IProgrammEditor& editor, IDatengitter& datengitter, ITextFeld& akkuFeld,
                   ITextFeld& befehlFeld, IMeldungen& meldungen);

    void Zuruecksetzen();
    // Translates every editor line into program memory. Invalid lines are reported one by
    // one and leave the machine not transferred; an operand that is no number ends the
    // transfer with EKonvertierungsfehler.
    void ProgrammUebergeben();
    // Shows the state, executes one instruction and fetches the next.
    void Schritt();
    // Performs up to maxSchritte steps as Schritt does, until the program has finished or was
    // stopped. What the views show afterwards is what they would show after as many Schritt
    // calls, but the display is made only where it is seen. Returns the steps performed.
    std::int64_t Laufen(std::int64_t maxSchritte);

    bool IstUebergeben() const { return Uebergeben; }
    bool IstFertig() const { return Fertig; }
    bool HatFehler() const { return Fehler; }
    // The last step left the program counter at -1: a run-time error stopped the program.
    bool IstAbgebrochen() const { return Abgebrochen; }

    void Anzeigen();

    static void ZeileUebersetzen(std::string_view zeile, TBefehl& befehl, TZeilenart& art) {
        ::ZeileUebersetzen(zeile, befehl, art);
    }

    // For the runner and the tests.
    TDatenspeicher& Daten() { return *Datenspeicher; }
    const TDatenspeicher& Daten() const { return *Datenspeicher; }
    const TProgrammspeicher& Programm() const { return *Programmspeicher; }
    const TProzessor& Prozessor() const { return *Prozessor_; }

private:
    void GitterAnzeigen(std::int32_t protokollzeilen);
    void NachSchritt();

    std::unique_ptr<TDatenspeicher> Datenspeicher;
    std::unique_ptr<TProgrammspeicher> Programmspeicher;
    std::unique_ptr<TProzessor> Prozessor_;
    bool Fertig = false;
    bool Uebergeben = false;
    bool Fehler = false;
    bool Abgebrochen = false;
    IProgrammEditor* Editor = nullptr;
    IDatengitter* Datengitter = nullptr;
    ITextFeld* AkkuFeld = nullptr;
    ITextFeld* BefehlFeld = nullptr;
    IMeldungen* Meldungen = nullptr;
    std::int32_t GezeigteZeilen = 0; // the row count the grid was last given
};
