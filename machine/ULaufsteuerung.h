// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The full run: the one loop that steps a transferred program until it finishes, is aborted or
// stopped by an error, or the machine is reset under it. The window and the runner both run
// through it; the window supplies the clock, the pause and its event handling. A host without
// a loop of its own to nest (a web page) drives the same run batch by batch instead.

#include "UHaltepunkte.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

class TZifferkiste;

// What the host of a full run supplies. The window implements it with its event loop; a run
// without a host (the runner) neither pauses nor handles events.
class ILaufumgebung {
public:
    // A monotonic clock in nanoseconds.
    virtual std::int64_t Uhr() = 0;
    // The pause after a step in milliseconds, read afresh before every pause.
    virtual int Pause() = 0;
    // Waits that long while handling events; PauseBeenden ends the wait at once.
    virtual void Pausieren(int millisekunden) = 0;
    virtual void PauseBeenden() = 0;
    // Handles every pending event; commands given meanwhile run nested in the run.
    virtual void EreignisseBehandeln() = 0;
    // Brings what the machine's views hold to the screen.
    virtual void AnzeigeAusgeben() = 0;

protected:
    ~ILaufumgebung() = default;
};

// How a full run ended.
enum class TLaufende : std::uint8_t {
    NichtUebergeben, // refused: no transferred program
    SchonAktiv,      // refused: a full run is active already
    Fertig,          // the program has finished
    Abgebrochen,     // the user aborted it
    Haltepunkt,      // it stopped before a breakpoint or the line it was to run to: a pause
    Laufzeitfehler,  // a step stopped the program (run-time error, goto -1)
    Still,           // the machine was reset or the window closes: no text of its own
    Schrittgrenze,   // the given number of steps is done
    Stillstand,      // the machine repeats itself without a store (only when asked to stop so)
};

class TLaufsteuerung {
public:
    // At pause 0 the run steps in batches that take about this long, so that events are
    // handled at least every millisecond or two ...
    static constexpr std::int64_t StapelNs = 250'000;
    // ... and shows its views this often (40 frames a second).
    static constexpr std::int64_t BildAbstandNs = 25'000'000;
    static constexpr std::int64_t OhneGrenze = std::numeric_limits<std::int64_t>::max();

    explicit TLaufsteuerung(TZifferkiste& maschine) : Maschine(maschine) {}
    TLaufsteuerung(const TLaufsteuerung&) = delete;
    TLaufsteuerung& operator=(const TLaufsteuerung&) = delete;

    // Runs the transferred program. Each pass: abort test, steps, pause, events. Without a
    // host the run goes straight to its end or to the step limit. beginnt is called once the
    // run has been accepted, before its first step.
    TLaufende Vollauf(ILaufumgebung* umgebung, std::int64_t grenze = OhneGrenze,
                      const std::function<void()>& beginnt = {});

    // A full run that also stops before the line zeile (from 1), as at a breakpoint; the mark
    // goes with the run's end.
    TLaufende BisZeile(ILaufumgebung* umgebung, std::int32_t zeile,
                       const std::function<void()>& beginnt = {});

    // The same run for a host that cannot wait inside a call: Starten accepts the run as
    // Vollauf (or, with zeile, BisZeile) would and gives the refusal if there is one; each
    // Weiter then runs it on for at most `schritte` steps and, past its first batch, for
    // about `ns` nanoseconds (0: one batch, as the window makes one per event pass), in
    // batches of about StapelNs, and returns how it ended, or nothing while it goes on (Still
    // when no run is active, SchonAktiv while Vollauf runs). Commands given between two calls
    // (abort, reset, single step) take effect at the next one, as between two passes of
    // Vollauf.
    std::optional<TLaufende> Starten(std::int64_t grenze = OhneGrenze, std::int32_t zeile = 0);
    std::optional<TLaufende> Weiter(std::int64_t schritte, std::int64_t ns);

    // The lines a full run stops before, as a pause right before that step; a run starting on
    // such a line takes that step first.
    THaltepunkte& Haltepunkte() { return Haltepunkte_; }
    const THaltepunkte& Haltepunkte() const { return Haltepunkte_; }

    // Steps back to the state before the last step; not while a full run is active.
    bool SchrittZurueck();

    // Whether a run also ends once the machine stands still (TZifferkiste::Laufen with
    // bisStillstand); off unless set.
    void SetBisStillstand(bool ja) { BisStillstand = ja; }
    bool BisStillstandGesetzt() const { return BisStillstand; }

    // The abort command: only an active run takes it; it also ends the run's pause.
    void Abbrechen();
    // Every reset of the machine goes through here: an active run ends at its next test,
    // silently, and its pause ends at once.
    void Zuruecksetzen();
    // The window closes: an active run ends at its next test, silently.
    void Beenden();

    bool Aktiv() const { return Laeuft; }
    bool AbbruchAngefordert() const { return Abbruch; }
    // Steps made by full runs so far, and by the latest one.
    std::int64_t Schritte() const { return SchritteGesamt; }
    std::int64_t SchritteDesLaufs() const { return SchritteLauf; }

private:
    std::optional<TLaufende> Ablehnung() const;
    TLaufende Voll(ILaufumgebung* umgebung, std::int64_t grenze, std::int32_t zeile,
                   const std::function<void()>& beginnt);
    // A run's start and end, for either kind: the line of a "run to here" (0: none) holds
    // until the run ends.
    void Zielen(std::int32_t zeile);
    void Anfangen(ILaufumgebung* umgebung, std::int64_t grenze);
    void Aufhoeren();
    // The test at the head of every pass, in either kind of run: how the run ends here, if
    // it does.
    std::optional<TLaufende> Endet();
    TLaufende Schleife(ILaufumgebung* umgebung);
    // At most `rest` steps in one call of the machine's fast path, sized to take StapelNs.
    std::int64_t Stapel(std::int64_t rest);
    // The host's clock, or a monotonic one of its own for a run without a host.
    std::int64_t Uhr() const;
    void Gemacht(std::int64_t schritte);
    void PauseBeenden();
    // The lines for the machine's run to stop before; none, so that a run without pays nothing.
    const THaltepunkte* Haltezeilen() const {
        return Haltepunkte_.Leer() ? nullptr : &Haltepunkte_;
    }

    TZifferkiste& Maschine;
    THaltepunkte Haltepunkte_;
    ILaufumgebung* Umgebung = nullptr; // of the active run
    bool Laeuft = false;
    // The pending abort request: set by the abort command, taken by the run.
    bool Abbruch = false;
    bool Schliessen = false;
    bool BisStillstand = false;
    bool MitZiel = false; // the active run set the line of a "run to here"
    std::int64_t Grenze = OhneGrenze;
    std::uint64_t Ruecksetzungen = 0; // the machine's count when the run began
    std::int64_t SchritteGesamt = 0;
    std::int64_t SchritteLauf = 0;
    std::int64_t StapelSchritte = 10'000; // grows or shrinks to take about StapelNs
};
