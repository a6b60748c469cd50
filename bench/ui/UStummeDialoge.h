// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialogs for the benchmarks and picture makers: no box waits for a click. A box's text goes to
// standard error and is counted, so that an unexpected message is seen; questions answer no,
// file and print dialogs are cancelled.

#include "UDialoge.h"

#include <cstdio>

class TStummeDialoge final : public IDialoge {
public:
    int Boxen = 0;
    void Meldung(const QString& t) override { Melden(t); }
    void Fehler(const QString& t) override { Melden(t); }
    TAntwort Frage(const QString& t) override {
        Melden(t);
        return TAntwort::Nein;
    }
    bool JaNein(const QString& t) override {
        Melden(t);
        return false;
    }
    std::optional<QString> DateiOeffnen(const TDateiDialog&) override { return std::nullopt; }
    std::optional<QString> DateiSpeichern(const TDateiDialog&) override { return std::nullopt; }
    bool Drucken(QPrinter&) override { return false; }

private:
    void Melden(const QString& t) {
        ++Boxen;
        std::fprintf(stderr, "Box: %s\n", qPrintable(t));
    }
};
