// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line of the window program: `Zifferkiste [--beamer] [DATEI]`, plus --help and
// --version, which answer without a display, and the starter's --meldung for a message it
// cannot show itself.

#include <QString>

#include <optional>
#include <string>

// What the program answers before the application object exists: the text for --help or
// --version (exit 0), or why it cannot start (exit 1: no display, so Qt would abort). Nothing
// for a start.
struct TVorabAntwort {
    std::string Text;
    int Rueckgabe = 0;
};
std::optional<TVorabAntwort> VorabAntwort(int argc, char** argv);

// The arguments Qt left over, without the program's name.
struct TAufruf {
    QString Datei;   // a program to load at start; absolute; empty for a new one
    QString Meldung; // --meldung TEXT: show this message and end
    QString Fehler;  // a usage error, in German
};
TAufruf AufrufLesen(const QStringList& argumente);

// The usage text of --help.
std::string Aufrufhilfe();
