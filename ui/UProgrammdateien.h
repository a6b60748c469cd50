// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Program files on disk for the window: reading with the loader the runner uses too, writing
// with QSaveFile. Errors arrive as exceptions whose text is the error box's message.

#include <QString>

#include <functional>
#include <string>
#include <vector>

// The lines (UTF-8) of the file at `pfad`, read as RTF or else as plain text: ProgrammdateiLaden
// with the name in the file system's encoding. Raises ELadefehler with its messages.
std::vector<std::string> ProgrammdateiLesen(const QString& pfad);

// Writes a file the window saves, replacing an existing one only once the new one is
// complete: a failed write leaves the old file as it was. Raises "Datei <pfad> kann nicht
// erstellt werden" when it cannot be created, "Das Speichern des Streams ist mißlungen" when
// writing fails.
void DateiSchreiben(const QString& pfad, const std::string& inhalt);
// The same for a file written a piece at a time, never held whole: naechstes() gives the next
// piece, "" after the last. An exception from it (memory ran out) ends the write with the old
// file untouched.
void DateiSchreiben(const QString& pfad, const std::function<std::string()>& naechstes);

// Writes the lines as an RTF program file, replacing an existing one only once the new one is
// complete: a failed write leaves the old file as it was. Raises "Datei <pfad> kann nicht
// erstellt werden" when it cannot be created, "Das Speichern des Streams ist mißlungen" when
// writing fails.
void ProgrammdateiSchreiben(const QString& pfad, const std::vector<std::string>& zeilen);

// The editor's text for loaded lines: each line followed by its own line break, so that the
// line count survives even with empty last lines. A character the editor would take as a
// line break inside a line becomes U+FFFD, so that one file line stays one editor line.
QString Editortext(const std::vector<std::string>& zeilen);
