// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a program: transfer it and run it step by step with the display, checking
// after every step what must always hold; then run it again in one fast run and compare
// what both leave in the views.

#include "UMaschineImSpeicher.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Splits the input into program lines, plays them on machines held in memory and aborts at the
// first broken rule, which a fuzzer reports as a finding. One machine is stepped singly and
// checked after each step, a second makes the same number of steps in one run and must show the
// same picture. The second then steps back and is compared with a third that made fewer steps. The
// limit ends programs that loop forever; the machines are local, so one input cannot influence the
// next.
constexpr std::int64_t MaxSchritte = 2500;

void Pruefen(bool bedingung, const char* was) {
    if (!bedingung) {
        std::fprintf(stderr, "%s\n", was);
        std::abort();
    }
}

// Accepts only the form std::to_string gives for a 32-bit value. "007" fails at the leading zero
// and "-" for want of digits; "-0" gets through the digit loop and fails only because it converts
// back to "0".
bool IstZahl(const std::string& t) {
    if (t.empty())
        return false;
    const std::size_t a = t[0] == '-' ? 1 : 0;
    if (a == t.size() || (t[a] == '0' && t.size() > a + 1))
        return false;
    for (std::size_t i = a; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    return std::to_string(std::stoll(t)) == t && std::stoll(t) >= INT32_MIN &&
           std::stoll(t) <= INT32_MAX;
}

// A text shorter than the prefix just compares unequal, so callers need no length check first.
bool BeginntMit(const std::string& t, const std::string& anfang) {
    return t.compare(0, anfang.size(), anfang) == 0;
}

// "Zeile: n  Kommentar", "Zeile: n   kuerzel  operand", "Ergebnis : a" or "".
bool LabelWohlgeformt(const std::string& t) {
    if (t.empty())
        return true;
    if (BeginntMit(t, "Ergebnis : "))
        return IstZahl(t.substr(11));
    if (!BeginntMit(t, "Zeile: "))
        return false;
    // The prefix is 7 characters long, so the line number runs from index 7 to the next blank.
    const std::size_t blank = t.find(' ', 7);
    if (blank == std::string::npos || !IstZahl(t.substr(7, blank - 7)))
        return false;
    const std::string rest = t.substr(blank);
    if (rest == "  Kommentar")
        return true;
    if (!BeginntMit(rest, "   "))
        return false;
    // The mnemonic starts at index 3 and ends at the next double blank. In "   load  5" that is
    // index 7: 7 - 3 = 4 characters, within the limit of 6, and the operand begins at index 9.
    const std::size_t zwei = rest.find("  ", 3);
    return zwei != std::string::npos && zwei - 3 <= 6 && IstZahl(rest.substr(zwei + 2));
}

struct TLauf : TMaschineImSpeicher {
    // Refers into this same object; a copied TLauf would keep referring to the machine of its
    // source.
    TZifferkiste& M = Maschine;

    explicit TLauf(const std::vector<std::string>& zeilen) { Uebergeben(zeilen); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // Begins with one line, so empty input is a program of one empty line.
    std::vector<std::string> zeilen(1);
    for (std::size_t i = 0; i < groesse && zeilen.size() <= 60; ++i) {
        if (daten[i] == '\n')
            zeilen.emplace_back();
        else
            zeilen.back() += static_cast<char>(daten[i]);
    }

    TLauf einzeln(zeilen);
    std::int64_t schritte = 0;
    std::int32_t speicherungen = 0;
    // A program that was not transferred makes no step at all, which matches n = 0 for the fast
    // run.
    while (schritte < MaxSchritte && einzeln.M.IstUebergeben()) {
        const TProzessor& p = einzeln.M.Prozessor();
        // Instruction and counter must be read before the step, since the step replaces both.
        const TBefehlsCode code = p.GetBefehlsregister().Code;
        const std::int32_t bz = p.GetBZ();
        einzeln.M.Schritt();
        ++schritte;
        // Only a store that succeeded moves on to the next line; a failed one leaves another
        // counter and must add no trace row.
        if ((code == TBefehlsCode::Store || code == TBefehlsCode::Istore) && p.GetBZ() == bz + 1) {
            ++speicherungen;
            const std::int32_t zelle = p.GetLetzteSpeicherzelle();
            Pruefen(zelle >= 1 && zelle <= 999 && einzeln.M.Daten().Lesen(zelle) == p.GetAkku(),
                    "last stored cell");
        }
        Pruefen(p.GetProtokollzeilen() == 1 + speicherungen, "trace rows != 1 + stores");
        Pruefen(einzeln.Akku.Text.empty() || IstZahl(einzeln.Akku.Text), "accumulator text");
        // -1 is the internal value of an empty accumulator and must not reach the display as a
        // number.
        Pruefen(einzeln.Akku.Text != "-1", "empty accumulator shown as -1");
        Pruefen(LabelWohlgeformt(einzeln.Befehl.Text), "instruction label");
        const std::int32_t z = einzeln.Gitter.Zeilenzahl();
        // The grid may lag behind the processor's row count by one row, but not by more and never
        // lead it.
        Pruefen(z == p.GetProtokollzeilen() || z == p.GetProtokollzeilen() - 1, "grid rows");
        Pruefen(!(einzeln.M.IstFertig() && einzeln.M.IstUebergeben()), "finished and transferred");
    }

    TLauf schnell(zeilen);
    const std::int64_t n = schnell.M.IstUebergeben() ? schnell.M.Laufen(MaxSchritte) : 0;
    Pruefen(n == schritte, "fast run made another number of steps");
    Pruefen(schnell.Bild() == einzeln.Bild(), "fast run shows something else");
    Pruefen(schnell.M.Prozessor().GetLetzteSpeicherzelle() ==
                einzeln.M.Prozessor().GetLetzteSpeicherzelle(),
            "fast run remembers another last store");

    // Stepping back k steps shows what k steps fewer from the transfer show. Messages are left
    // out: a run-time error of the last step was shown once and is not taken back.
    if (n > 0) {
        // Picks k between 1 and the smaller of n and 40 from the input size, so a finding can be
        // repeated: size 100 with n = 2500 gives 1 + 100 % 40 = 21.
        const std::int64_t k =
            1 + static_cast<std::int64_t>(groesse) % std::min<std::int64_t>(n, 40);
        for (std::int64_t i = 0; i < k; ++i)
            Pruefen(schnell.M.SchrittZurueck(), "step back refused");
        TLauf weniger(zeilen);
        for (std::int64_t i = 0; i < n - k; ++i)
            weniger.M.Schritt();
        schnell.Meldungen.Texte.clear();
        weniger.Meldungen.Texte.clear();
        Pruefen(schnell.Bild() == weniger.Bild(), "stepping back shows something else");
    }
    return 0;
}
