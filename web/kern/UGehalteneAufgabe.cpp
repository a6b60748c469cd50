// SPDX-License-Identifier: GPL-3.0-or-later
#include "UGehalteneAufgabe.h"

#include <utility>

// Checks cases in resumable batches: Halten stores task and lines, and Pruefen, which needs a
// stored task, builds a run from them and drives it until a result comes.
void TGehalteneAufgabe::Halten(TAufgabe aufgabe, std::vector<std::string> zeilen) {
    Lauf.reset();
    Aufgabe = std::move(aufgabe);
    Zeilen = std::move(zeilen);
}

void TGehalteneAufgabe::Vergessen() {
    Lauf.reset();
    Aufgabe.reset();
    Zeilen.clear();
}

bool TGehalteneAufgabe::Hat(std::size_t fall) const {
    return Aufgabe && fall < Aufgabe->Faelle.size();
}

std::optional<TPruefung> TGehalteneAufgabe::Pruefen(std::size_t fall, std::int64_t ns) {
    // Only one run is kept: asking for case 3 while 2 is unfinished discards the progress of 2.
    if (!Lauf || Begonnen != fall) {
        Lauf.reset();
        Lauf = std::make_unique<TFallpruefung>(*Aufgabe, fall, Zeilen);
        Begonnen = fall;
    }
    std::optional<TPruefung> p = Lauf->Weiter(ns);
    // A case that is done starts afresh when asked again.
    if (p)
        Lauf.reset();
    return p;
}
