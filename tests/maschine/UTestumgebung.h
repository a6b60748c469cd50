// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A scripted host for full runs: a clock that advances by a fixed amount per reading, pauses
// that return at once, and event passes that run what the test wants at a given pass.

#include "ULaufsteuerung.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TTestumgebung final : ILaufumgebung {
    std::int64_t Zeit = 0;
    std::int64_t Takt = 100'000; // ns per reading of the clock
    int PauseMs = 0;
    std::vector<int> Pausen; // every pause waited, in ms
    int Ausgaben = 0;
    int Paesse = 0;
    int PauseBeendet = 0;
    // Runs in event pass n (counted from 1), as a command given during the run would.
    std::function<void(int)> BeiEreignissen;
    // Runs during a pause, as a command given while the run waits would.
    std::function<void()> InPause;

    std::int64_t Uhr() override { return Zeit += Takt; }
    int Pause() override { return PauseMs; }
    void Pausieren(int millisekunden) override {
        Pausen.push_back(millisekunden);
        if (InPause)
            InPause();
    }
    void PauseBeenden() override { ++PauseBeendet; }
    void EreignisseBehandeln() override {
        ++Paesse;
        if (BeiEreignissen)
            BeiEreignissen(Paesse);
    }
    void AnzeigeAusgeben() override { ++Ausgaben; }
};
