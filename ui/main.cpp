// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAufruf.h"
#include "UBeamer.h"
#include "UStart.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    // --help and --version need no display, and without one Qt would abort.
    if (const std::optional<TVorabAntwort> antwort = VorabAntwort(argc, argv)) {
        std::fputs(antwort->Text.c_str(), antwort->Rueckgabe == 0 ? stdout : stderr);
        return antwort->Rueckgabe;
    }
    // The factor must be in the environment before the application object reads it.
    if (BeamerVerlangt(argc, argv))
        BeamerFaktorSetzen(argc, argv);
    QApplication anwendung(argc, argv);
    return Hauptprogramm(QCoreApplication::arguments().mid(1));
}
