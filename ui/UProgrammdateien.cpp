// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProgrammdateien.h"

#include "UProgrammLader.h"
#include "URtfSchreiber.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <functional>
#include <stdexcept>

namespace {

// Reads program files into lines, writes lines or finished text back to disk, and turns lines into
// text for an editor widget. Writing runs through one piecewise routine: the program writer hands
// its RTF to the whole-string overload, which feeds that routine a single piece. Failures to open,
// write or commit leave as exceptions carrying a German message.
[[noreturn]] void Fehler(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

QString Name(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

} // namespace

std::vector<std::string> ProgrammdateiLesen(const QString& pfad) {
    const QByteArray name = QFile::encodeName(pfad);
    return ProgrammdateiLaden(std::string(name.constData(), std::size_t(name.size())));
}

// The first empty piece ends the file, so a producer must not return one midway.
void DateiSchreiben(const QString& pfad, const std::function<std::string()>& naechstes) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        Fehler(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(Name(pfad)));
    // A failed write or commit, or an exception from a piece, discards the new file; the old
    // one stays untouched.
    for (std::string stueck = naechstes(); !stueck.empty(); stueck = naechstes()) {
        const qint64 laenge = qint64(stueck.size());
        if (datei.write(stueck.data(), laenge) != laenge)
            Fehler(QStringLiteral("Das Speichern des Streams ist mißlungen"));
    }
    // Only the commit puts the new content in the old file's place.
    if (!datei.commit())
        Fehler(QStringLiteral("Das Speichern des Streams ist mißlungen"));
}

// With "AB" the producer yields "AB", then an empty piece that ends the loop; empty content ends
// it at once and commits an empty file.
void DateiSchreiben(const QString& pfad, const std::string& inhalt) {
    bool geschrieben = false;
    DateiSchreiben(pfad, [&] {
        if (geschrieben)
            return std::string();
        geschrieben = true;
        return inhalt;
    });
}

void ProgrammdateiSchreiben(const QString& pfad, const std::vector<std::string>& zeilen) {
    DateiSchreiben(pfad, RtfSchreiben(zeilen));
}

QString Editortext(const std::vector<std::string>& zeilen) {
    QString text;
    for (const std::string& zeile : zeilen) {
        QString z = QString::fromStdString(zeile);
        for (QChar& c : z) {
            const char16_t u = c.unicode();
            // These characters would split a line or act as frame marks inside a Qt text document.
            // Replacing them one for one keeps line numbers and columns in step with the input.
            if (u == u'\r' || u == u'\n' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
                c = QChar::ReplacementCharacter;
        }
        text += z;
        // The last line gets its break too: "A" and "B" become "A\nB\n", while no lines give an
        // empty text.
        text += QLatin1Char('\n');
    }
    return text;
}
