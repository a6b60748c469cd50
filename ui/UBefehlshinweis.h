// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one-line explanation of each instruction for the editor's hover help. It is read from
// the table of instructions, befehle.tsv, that also makes the overview at the top of the help
// text, so that the hover help and the help text say the same.

#include <QHash>
#include <QString>

class TBefehlshinweise {
public:
    // Reads the table. The hover help is an addition: a file that is missing, is no plain
    // file, is too large or lacks a needed column gives no hints, and no box. Rows with too
    // few columns are left out.
    static TBefehlshinweise Laden(const QString& datei);

    // "syntax: explanation" of the mnemonic, whatever its case; empty for any other word.
    QString Hinweis(const QString& kuerzel) const;
    int Anzahl() const { return static_cast<int>(Hinweise.size()); }

private:
    QHash<QString, QString> Hinweise; // by the mnemonic in lower case
};
