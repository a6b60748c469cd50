// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The lines a full run stops before: the breakpoints the user set, and the one line of a
// "run to here"; kept as a mark per line to test a line at once, and as a list for the
// processor's run.
class THaltepunkte {
public:
    static constexpr std::int32_t Zeilen = 999;

    // Replaces the breakpoints by these lines (from 1); lines outside 1..999 are ignored.
    void Setzen(const std::vector<std::int32_t>& zeilen);
    // The line of a "run to here" (from 1), or 0 for none.
    void SetZiel(std::int32_t zeile);

    bool Leer() const { return Anzahl == 0; }
    bool Bei(std::int32_t zeile) const {
        return zeile >= 1 && zeile <= Zeilen && Feld[static_cast<std::size_t>(zeile)] != 0;
    }
    // Whether the user set a breakpoint on that line (not only the line of a "run to here").
    bool Gesetzt(std::int32_t zeile) const {
        return Bei(zeile) && (Feld[static_cast<std::size_t>(zeile)] & GesetztBit) != 0;
    }
    // The lines to stop before, in order, each once.
    const std::vector<std::int32_t>& Zeilenliste() const { return Liste; }

private:
    static constexpr std::uint8_t GesetztBit = 1;
    static constexpr std::uint8_t ZielBit = 2;
    void Markieren(std::int32_t zeile, std::uint8_t art, bool an);
    void ListeBilden();

    std::array<std::uint8_t, Zeilen + 2> Feld{};
    int Anzahl = 0; // lines with a mark of either kind
    std::vector<std::int32_t> Liste;
};
