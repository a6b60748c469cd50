// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks a program file against the cases of a task: each case is a run of its own, from a
// new transfer with the case's presets.

#include "UAufgabe.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TFallergebnis {
    bool Bestanden = false;
    TLaufstatus Status = TLaufstatus::Fertig;
    std::int64_t Schritte = 0;
    std::string Grund; // why it failed, in German, without the case number; empty if passed
};

struct TPruefung {
    std::string Datei;
    // The file could not be loaded or transferred: the reason, and no case was run.
    std::string Fehler;
    std::vector<TFallergebnis> Ergebnisse; // one per case, unless Fehler is set
    // Stopped by the halt request: Ergebnisse holds the cases done before.
    bool Unterbrochen = false;

    int Bestanden() const;
    std::int64_t Schritte() const;
    // Every reason, as the class table lists them: "Fall 2: Akku 7 erwartet, 5 erhalten".
    std::vector<std::string> Gruende() const;
};

TPruefung Pruefen(const TAufgabe& aufgabe, const std::string& datei);
// The same for the lines of a program that is not in a file (the window's editor). halt, set
// from another thread, stops the check between two batches of steps; fallFertig hears of
// every case as soon as it is done, on the checking thread.
using TFallMelder = std::function<void(std::size_t fall, const TFallergebnis& ergebnis)>;
TPruefung ZeilenPruefen(const TAufgabe& aufgabe, const std::vector<std::string>& zeilen,
                        const std::atomic<bool>* halt = nullptr,
                        const TFallMelder& fallFertig = {});

// One case of a task checked a batch at a time, for a host that cannot wait inside a call (a
// page, which shows each verdict as it comes and stops a check between two batches): the
// same run and verdict as ZeilenPruefen gives for the task of that case alone.
class TFallpruefung {
public:
    // Case `fall` (from 0) of the task on the lines; throws std::out_of_range for no such case.
    TFallpruefung(const TAufgabe& aufgabe, std::size_t fall,
                  const std::vector<std::string>& zeilen);

    // Runs the case on for about ns past a first batch (negative: to its end): the check of
    // the case alone once it is done, nothing while it goes on.
    std::optional<TPruefung> Weiter(std::int64_t ns);

private:
    TAufgabenfall Fall;
    TStapellauf Lauf;
};
