// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's hover help from the table of instructions on disk (see TBefehlstabelle).

#include "UBefehlstabelle.h"

#include <QString>

class TBefehlshinweise {
public:
    // Reads the table. The hover help is an addition: a file that is missing, is no plain
    // file, is too large or lacks a needed column gives no hints, and no box.
    static TBefehlshinweise Laden(const QString& datei);

    // "syntax: explanation" of the mnemonic, whatever its case; empty for any other word.
    QString Hinweis(const QString& kuerzel) const;
    int Anzahl() const { return static_cast<int>(Tabelle.Anzahl()); }

private:
    TBefehlstabelle Tabelle;
};
