// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UDatSpeicher.h"
#include "UHaltepunkte.h"
#include "UProgSpeicher.h"
#include "UProzessor.h"
#include "USicherungen.h"
#include "USichten.h"
#include "UStillstand.h"
#include "UZeilenUebersetzer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// Where the machine stands with its program.
enum class TMaschinenzustand : std::uint8_t {
    NichtUebergeben, // nothing to run: after a reset or a failed transfer
    Uebergeben,      // a transferred program is ready to run
    Fertig,          // the program has halted ("end" or a jump to -2)
    Abgebrochen,     // a step stopped the program (run-time error, jump to -1)
};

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
    // stopped or the machine is reset. What the views show afterwards is what they would show
    // after as many Schritt calls, but the display is made only where it is seen. With
    // haltepunkte it also stops before any of their lines, except at its
    // first step. bisStillstand: every step is shown to the standing-still detector, and the
    // run also ends once it has a verdict (at once if it has one already). Returns the steps
    // performed.
    std::int64_t Laufen(std::int64_t maxSchritte, const THaltepunkte* haltepunkte = nullptr,
                        bool bisStillstand = false);
    // Goes back to the state before the last step since the transfer, with the views as they
    // were then (the trace loses the rows added since). False when there is no step to undo.
    bool SchrittZurueck();
    // Steps since the transfer: 0 right after it.
    std::int64_t Schrittzahl() const { return Schritte; }
    // Whether the machine keeps checkpoints as it runs, so that a step back costs a few
    // thousand steps; without them it goes back from the transfer. On unless set.
    void SetRueckschritte(bool an) {
        Rueckschritte = an;
        Sicherungen.SetFortlaufend(an);
    }
    // Memory held by the checkpoints for stepping back.
    std::size_t SicherungsBytes() const { return Sicherungen.Bytes(); }

    TMaschinenzustand Zustand() const { return Zustand_; }
    bool IstUebergeben() const { return Zustand_ == TMaschinenzustand::Uebergeben; }
    bool IstFertig() const { return Zustand_ == TMaschinenzustand::Fertig; }
    bool IstAbgebrochen() const { return Zustand_ == TMaschinenzustand::Abgebrochen; }
    // A full run has stopped before a breakpoint or the line it was to run to: the mark of
    // the machine's line says so, until the next step or reset.
    void Angehalten(std::string_view grund);

    // Memory ran out for the trace since the transfer: the program stopped at a store whose
    // row did not fit, and the trace is held at the rows it has.
    bool Speicherknapp() const { return Speichergrenze; }

    // The verdict of the last transfer: it met an invalid line, the conversion error or too
    // many lines. A reset leaves it alone.
    bool HatFehler() const { return Fehler; }
    // Counts the resets, so that a run can tell that the machine was reset under it.
    std::uint64_t Ruecksetzungen() const { return Ruecksetzungen_; }

    void Anzeigen();

    // The detector's verdict since the last transfer: the machine stands still.
    std::optional<TStillstandsbefund> Stillstandsbefund() const { return Stillstand.Befund(); }

    // Presets a data cell from outside the program (the runner's --zelle).
    void ZelleVorgeben(std::int32_t zelle, std::int32_t wert);

    static void ZeileUebersetzen(std::string_view zeile, TBefehl& befehl, TZeilenart& art) {
        ::ZeileUebersetzen(zeile, befehl, art);
    }

    // For the runner and the tests.
    const TDatenspeicher& Daten() const { return *Datenspeicher; }
    const TProgrammspeicher& Programm() const { return *Programmspeicher; }
    const TProzessor& Prozessor() const { return *Prozessor_; }

private:
    // What one display shows: the processor's state before a step.
    struct TAnzeige {
        std::int32_t Akku = -1;
        std::int32_t BZ = -1;
        TBefehl Befehl;
        std::int32_t Protokollzeilen = 1;
    };

    // A display in two halves: Festhalten takes the state (cheap enough for every step of a
    // fast run), Ausgeben writes the texts of the latest displays into the views.
    void Festhalten();
    void Ausgeben();
    void GitterAnzeigen(std::int32_t protokollzeilen);
    // One step with its display taken but not yet written; a run-time error is shown at once.
    void Einzelschritt();
    void NachSchritt();
    // Tells the editor where the machine stands, when that has changed.
    void LaufzeileAusgeben();
    bool VorHaltepunkt(const THaltepunkte* haltepunkte) const;
    // The trace cannot grow: the program stops at its latest store, as at a full trace.
    void ProtokollErschoepft();
    // A new program, or none, may fill the trace again as far as the processor allows.
    void SpeichergrenzeAufheben();

    // A checkpoint: what the machine needs to go on from a step exactly as it went on then.
    // The displays in it are exact only at the transfer; elsewhere a replay of at least
    // Schlussschritte displayed steps sets them anew.
    struct TSicherung {
        std::int64_t Schritt = 0;
        TProzessor::TRegisterstand Register{};
        std::array<std::int32_t, TDatenspeicher::Anzahl> Zellen{};
        TAnzeige Zuletzt;
        TAnzeige ZuletztRechnend;
        std::int32_t GezeigteZeilen = 0;
        bool GitterVeraltet = false;
        std::int32_t SpeicherZeile = 0;
        std::int64_t SpeicherSchritt = 0;
    };
    void Sichern();
    void Wiederherstellen(const TSicherung& s);
    // The state after that many steps since the transfer (not more than were made), with
    // the views as then.
    void GeheZu(std::int64_t ziel);

    std::unique_ptr<TDatenspeicher> Datenspeicher;
    std::unique_ptr<TProgrammspeicher> Programmspeicher;
    std::unique_ptr<TProzessor> Prozessor_;
    TMaschinenzustand Zustand_ = TMaschinenzustand::NichtUebergeben;
    bool Fehler = false;
    std::uint64_t Ruecksetzungen_ = 0;
    IProgrammEditor* Editor = nullptr;
    IDatengitter* Datengitter = nullptr;
    ITextFeld* AkkuFeld = nullptr;
    ITextFeld* BefehlFeld = nullptr;
    IMeldungen* Meldungen = nullptr;

    TAnzeige Zuletzt;         // the latest display
    TAnzeige ZuletztRechnend; // the latest display that was no comment line
    bool BefehlNeu = false;   // displays not yet written into the views
    bool AkkuNeu = false;
    std::int32_t GezeigteZeilen = 0; // the row count the grid was last given
    bool GitterVeraltet = true;      // the cells changed other than by a store

    TStillstand Stillstand;
    // Steps since the transfer, and the line and step of the latest store, for the trace.
    std::int64_t Schritte = 0;
    std::int32_t SpeicherZeile = 0;
    std::int64_t SpeicherSchritt = 0;
    TLaufzeile GezeigteLaufzeile;
    std::string Haltgrund;            // why a full run stopped here; empty after a step
    std::string Fehlertext;           // the message of the run-time error that stopped the program
    std::int32_t Programmzeilen = -1; // the lines of the program transferred last
    TSicherungsreihe<TSicherung> Sicherungen;
    bool Rueckschritte = true; // checkpoints along the way, unless memory ran out for them
    // Memory held back once a trace grows long, and let go when it cannot grow: going back to
    // the store, showing where the program stopped and with which message, and whatever the
    // host then shows of the trace, must not meet the same want.
    static constexpr std::size_t Reservegroesse = 4u << 20;
    static constexpr std::int32_t ReserveAb = 1 << 16; // rows
    std::unique_ptr<char[]> Reserve;
    void ReserveNehmen();
    // Since memory ran out the trace is held at the rows it has (the processor's limit before
    // is kept to be put back); Erschoepft while the machine goes back for it.
    bool Speichergrenze = false;
    std::int32_t GrenzeVorher = 0;
    bool Erschoepft = false;
};
