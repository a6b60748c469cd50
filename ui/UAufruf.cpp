// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAufruf.h"

#include <QFileInfo>
#include <QStringList>

#include <cstring>

// Sorts the command line in two passes that share no state. VorabAntwort works on the raw argv and
// the environment, and a value from it means that the program should print that text and end with
// that code. AufrufLesen takes the argument list that follows later and turns it into a file, a
// message or a usage error.
std::string Aufrufhilfe() {
    return "Aufruf: zifferkiste [--beamer] [DATEI]\n"
           "       zifferkiste --help | -h | --version\n"
           "\n"
           "Startet die Zifferkiste, ein Lehrprogramm: eine Registermaschine mit Akkumulator\n"
           "programmieren und beobachten.\n"
           "\n"
           "  DATEI       ein Programm (*.zkp oder Text), das gleich geladen wird wie mit\n"
           "              „Laden“; ohne DATEI beginnt ein neues Programm\n"
           "  --beamer    das Fenster so groß, wie es auf den Bildschirm passt (für den\n"
           "              Beamer); ein gesetztes QT_SCALE_FACTOR gilt stattdessen\n"
           "  --help, -h  diese Hilfe\n"
           "  --version   die Version\n"
           "\n"
           "Der Starter zifferkiste legt beim ersten Start den Ordner ~/Zifferkiste mit der\n"
           "Befehlserklärung und den Beispielprogrammen an und startet das Fenster dort.\n"
           "Mehr in man zifferkiste.\n";
}

// The scan runs from the left and the first match answers, so "--version --help" gives the
// version. Both are tested before the display check and therefore work on a bare console.
std::optional<TVorabAntwort> VorabAntwort(int argc, char** argv) {
    bool plattform = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // A file that is really named "--help" can still be opened after this mark.
        if (std::strcmp(a, "--") == 0)
            break; // file names follow
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)
            return TVorabAntwort{Aufrufhilfe(), 0};
        if (std::strcmp(a, "--version") == 0)
            return TVorabAntwort{"Zifferkiste " ZK_VERSION "\n", 0};
        // With a platform chosen by hand, the display variables no longer tell whether a window
        // can open. The length 10 takes in the equals sign.
        if (std::strcmp(a, "-platform") == 0 || std::strncmp(a, "-platform=", 10) == 0)
            plattform = true;
    }
    // Without any display Qt's platform plugin aborts with an English message and a core
    // dump; say it in German instead.
    if (!plattform && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return TVorabAntwort{"zifferkiste: Es ist keine grafische Oberfläche da (weder DISPLAY "
                             "noch WAYLAND_DISPLAY ist gesetzt). Die Zifferkiste "
                             "braucht einen Desktop; ohne Fenster prüft zkrun Programme.\n",
                             1};
    return std::nullopt;
}

TAufruf AufrufLesen(const QStringList& argumente) {
    TAufruf aufruf;
    QStringList dateien;
    bool nurDateien = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        // A lone "-" counts as a file name, not as standard input.
        if (nurDateien || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            dateien << a;
        } else if (a == QLatin1String("--")) {
            nurDateien = true;
        } else if (a == QLatin1String("--meldung") && i + 1 < argumente.size()) {
            // The increment consumes the text, so it may itself begin with a dash. A --meldung
            // without a text falls through to the unknown options.
            aufruf.Meldung = argumente[++i];
        } else {
            aufruf.Fehler = QStringLiteral("zifferkiste: unbekannte Option „") + a +
                            QStringLiteral("“ (zifferkiste --help zeigt den Aufruf)");
            return aufruf;
        }
    }
    if (dateien.size() > 1) {
        aufruf.Fehler =
            QStringLiteral("zifferkiste: Es lässt sich nur eine Datei auf einmal öffnen.");
        return aufruf;
    }
    // Resolved against the current directory now, so a later change of directory does not alter
    // which file is meant.
    if (!dateien.isEmpty())
        aufruf.Datei = QFileInfo(dateien.first()).absoluteFilePath();
    return aufruf;
}
