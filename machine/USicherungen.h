// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// Checkpoints of a run, one every Abstand() steps from step 0. A run reads no input, so any
// earlier state is the nearest checkpoint run forward: stepping back costs a few thousand
// steps, whatever the run's length. When there are too many, every other one goes and the
// distance doubles, so that memory stays bounded however long a program runs.
//
// Each checkpoint has a block of its own, and blocks that are let go are kept for the next
// ones; the steps are kept apart in a list of their own. Thinning out then moves pointers and
// reads that list, never the checkpoints (each a page apart), and a run does not wait for it.
template <class TSicherung> class TSicherungsreihe {
public:
    static constexpr std::int64_t Anfangsabstand = 65'536;
    static constexpr std::size_t Hoechstzahl = 8'192;

    // Also gives the memory back: a new program starts small.
    void Leeren() {
        Reihe.clear();
        Schritte.clear();
        Vorrat.clear();
        Abstand_ = Anfangsabstand;
        FaelligBerechnen();
    }
    // Without the checkpoints along the way only the first is taken (who never steps back).
    void SetFortlaufend(bool ja) {
        Fortlaufend = ja;
        FaelligBerechnen();
    }
    bool Leer() const { return Reihe.empty(); }
    std::int64_t Abstand() const { return Abstand_; }
    // The step at which the next checkpoint is due (asked for after every store of a run).
    std::int64_t Naechste() const { return Faellig; }
    // A new checkpoint at that step, after the others, for the caller to fill in. When memory
    // runs out (std::bad_alloc) the series stays as it was.
    TSicherung& Anlegen(std::int64_t schritt) {
        if (Reihe.size() >= Hoechstzahl)
            Ausduennen();
        std::unique_ptr<TSicherung> neu = Vorrat.empty() ? std::make_unique<TSicherung>() : nullptr;
        const bool ausVorrat = !neu;
        Schritte.push_back(schritt);
        try {
            // A kept block is moved only once the series has room for it.
            Reihe.push_back(ausVorrat ? std::move(Vorrat.back()) : std::move(neu));
        } catch (...) {
            Schritte.pop_back();
            throw;
        }
        if (ausVorrat)
            Vorrat.pop_back();
        Reihe.back()->Schritt = schritt;
        FaelligBerechnen();
        return *Reihe.back();
    }
    // The latest checkpoint at or before that step; null if there is none.
    const TSicherung* Vor(std::int64_t schritt) const {
        const auto nach = std::upper_bound(
            Reihe.begin(), Reihe.end(), schritt,
            [](std::int64_t s, const std::unique_ptr<TSicherung>& x) { return s < x->Schritt; });
        return nach == Reihe.begin() ? nullptr : std::prev(nach)->get();
    }
    // Drops the checkpoints after that step.
    void Verwerfen(std::int64_t schritt) {
        while (!Schritte.empty() && Schritte.back() > schritt) {
            Vorrat.push_back(std::move(Reihe.back()));
            Reihe.pop_back();
            Schritte.pop_back();
        }
        FaelligBerechnen();
    }
    std::size_t Anzahl() const { return Reihe.size(); }
    // The memory held, the kept blocks included.
    std::size_t Bytes() const { return (Reihe.size() + Vorrat.size()) * sizeof(TSicherung); }

private:
    void FaelligBerechnen() {
        if (Schritte.empty())
            Faellig = 0;
        else if (!Fortlaufend)
            Faellig = std::numeric_limits<std::int64_t>::max();
        else
            Faellig = (Schritte.back() / Abstand_ + 1) * Abstand_;
    }

    void Ausduennen() {
        Vorrat.reserve(Vorrat.size() + Reihe.size()); // before anything moves
        Abstand_ *= 2;
        std::size_t behalten = 0;
        for (std::size_t i = 0; i < Reihe.size(); ++i) {
            if (Schritte[i] % Abstand_ != 0) {
                Vorrat.push_back(std::move(Reihe[i]));
            } else {
                if (i != behalten) {
                    Reihe[behalten] = std::move(Reihe[i]);
                    Schritte[behalten] = Schritte[i];
                }
                ++behalten;
            }
        }
        Reihe.resize(behalten);
        Schritte.resize(behalten);
    }

    std::vector<std::unique_ptr<TSicherung>> Reihe;
    std::vector<std::int64_t> Schritte; // the step of each in Reihe
    std::vector<std::unique_ptr<TSicherung>> Vorrat;
    std::int64_t Abstand_ = Anfangsabstand;
    bool Fortlaufend = true;
    std::int64_t Faellig = 0;
};
