#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>

// Checkpoints of a run, one every Abstand() steps from step 0. A run reads no input, so any
// earlier state is the nearest checkpoint run forward: stepping back costs a few thousand
// steps, whatever the run's length. When there are too many, every other one goes and the
// distance doubles, so that memory stays bounded however long a program runs.
template <class TSicherung> class TSicherungsreihe {
public:
    static constexpr std::int64_t Anfangsabstand = 16'384;
    static constexpr std::size_t Hoechstzahl = 8'192;

    void Leeren() {
        Reihe.clear();
        Abstand_ = Anfangsabstand;
    }
    // Without the checkpoints along the way only the first is taken (who never steps back).
    void SetFortlaufend(bool ja) { Fortlaufend = ja; }
    bool Leer() const { return Reihe.empty(); }
    std::int64_t Abstand() const { return Abstand_; }
    // The step at which the next checkpoint is due.
    std::int64_t Naechste() const {
        if (Reihe.empty())
            return 0;
        if (!Fortlaufend)
            return std::numeric_limits<std::int64_t>::max();
        return (Reihe.back().Schritt / Abstand_ + 1) * Abstand_;
    }
    // A new checkpoint at that step, after the others, for the caller to fill in.
    TSicherung& Anlegen(std::int64_t schritt) {
        if (Reihe.size() >= Hoechstzahl)
            Ausduennen();
        Reihe.emplace_back();
        Reihe.back().Schritt = schritt;
        return Reihe.back();
    }
    // The latest checkpoint at or before that step; null if there is none.
    const TSicherung* Vor(std::int64_t schritt) const {
        const auto nach = std::upper_bound(
            Reihe.begin(), Reihe.end(), schritt,
            [](std::int64_t s, const TSicherung& sicherung) { return s < sicherung.Schritt; });
        return nach == Reihe.begin() ? nullptr : &*std::prev(nach);
    }
    // Drops the checkpoints after that step.
    void Verwerfen(std::int64_t schritt) {
        while (!Reihe.empty() && Reihe.back().Schritt > schritt)
            Reihe.pop_back();
    }
    std::size_t Anzahl() const { return Reihe.size(); }
    std::size_t Bytes() const { return Reihe.size() * sizeof(TSicherung); }

private:
    void Ausduennen() {
        Abstand_ *= 2;
        // In place: no second copy of them all while thinning.
        Reihe.erase(
            std::remove_if(Reihe.begin(), Reihe.end(),
                           [this](const TSicherung& s) { return s.Schritt % Abstand_ != 0; }),
            Reihe.end());
    }

    std::deque<TSicherung> Reihe;
    std::int64_t Abstand_ = Anfangsabstand;
    bool Fortlaufend = true;
};
