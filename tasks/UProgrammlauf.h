// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One run of the runner: the program lines transferred as the transfer command does, the data
// cells preset, and the full run until it ends, with the machine kept for the report.

#include "ULaufsteuerung.h"
#include "UMaschineImSpeicher.h"
#include "UStillstand.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// How a run ended, for all reports of the runner. Fehler: the file could not be loaded.
enum class TLaufstatus : std::uint8_t {
    Fertig,
    Fehler,
    NichtUebergeben,
    Abgebrochen,
    Schrittgrenze,
    Stillstand,
};

// What the reports say of each end, in one place.
struct TStatusangaben {
    int Rueckgabewert;    // the exit code (5 belongs to a task with failed cases)
    const char* Name;     // in JSON
    const char* Ergebnis; // the text report's result line
    const char* Grund;    // in a task's reasons, expected or received
};
const TStatusangaben& Statusangaben(TLaufstatus status);

inline int Rueckgabewert(TLaufstatus status) {
    return Statusangaben(status).Rueckgabewert;
}
inline const char* Statusname(TLaufstatus status) {
    return Statusangaben(status).Name;
}

struct TLaufvorgaben {
    std::int64_t MaxSchritte = 10'000'000;
    std::vector<std::pair<std::int32_t, std::int32_t>> Zellen; // cell, value
    bool Stillstand = false; // the run also ends once the machine stands still
    bool Herkunft = false;   // the trace keeps the step and line of every store
    // Set from another thread, it ends the run between two batches of steps (a window that
    // checks in the background and is closed or told to stop).
    const std::atomic<bool>* Halt = nullptr;
};

struct TProgrammlauf {
    // On the heap: the machine holds on to its views.
    std::unique_ptr<TMaschineImSpeicher> M = std::make_unique<TMaschineImSpeicher>();
    TLaufstatus Status = TLaufstatus::Fertig;
    std::int64_t Schritte = 0;
    bool Unterbrochen = false; // ended by Halt: the status says nothing then
};

// Runs the lines. A machine that stands still adds the reason to the messages.
TProgrammlauf ProgrammLaufen(const std::vector<std::string>& zeilen, const TLaufvorgaben& vorgaben);

// The same run a batch at a time, through the run controller's Starten and Weiter, for a host
// that cannot wait inside a call (a page): it stops a run by no longer calling Weiter, so
// vorgaben.Halt is not looked at.
class TStapellauf {
public:
    TStapellauf(const std::vector<std::string>& zeilen, const TLaufvorgaben& vorgaben);
    TStapellauf(const TStapellauf&) = delete;
    TStapellauf& operator=(const TStapellauf&) = delete;

    // Runs on for about ns past a first batch (negative: to the end); true once the run has
    // ended, which Lauf() then tells as ProgrammLaufen would.
    bool Weiter(std::int64_t ns);
    const TProgrammlauf& Lauf() const { return Lauf_; }

private:
    TProgrammlauf Lauf_;
    TLaufsteuerung Steuerung{Lauf_.M->Maschine};
    bool Beendet = false;
};

// The detector's reason with the line where it stands in front when its text names none.
std::string Stillstandsmeldung(const TStillstandsbefund& befund);
