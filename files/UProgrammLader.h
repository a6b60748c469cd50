// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A program has at most 999 lines: even at 1000 characters each that is 1 MB of text, and the
// markup a word processor's RTF adds (font, style and colour tables, a theme, every umlaut as
// an escape of 4 to 8 bytes) stays well below the rest. A larger file is no program: it is
// refused by its size before it is read, so that a huge file neither takes all memory nor,
// read in a page, holds up the page for a minute. The page checks a chosen file against the
// same number (zk_groesste_programmdatei).
constexpr std::size_t GroessteProgrammdatei = std::size_t(4) << 20;

// The lines (UTF-8) of the program file at `pfad`, read as RTF or else as plain text
// (ProgrammLesen). Only a regular file is read, and opening never waits (a pipe without a
// writer). Every failure raises ELadefehler with the message the user sees:
//   "Datei <pfad> kann nicht geöffnet werden": missing, no permission, or no regular file
//     (folder, pipe, device, socket);
//   "Das Laden des Streams ist mißlungen": a read error, more than `grenze` bytes, or content
//     that is neither RTF nor text;
//   "Zu wenig Arbeitsspeicher": memory ran out while loading or decoding.
std::vector<std::string> ProgrammdateiLaden(const std::string& pfad,
                                            std::size_t grenze = GroessteProgrammdatei);

// The same for a file's content already in memory (a page hands over the bytes of the file the
// user chose): the same reading, the same limit and the same messages but the first.
std::vector<std::string> ProgrammInhaltLaden(std::string_view inhalt,
                                             std::size_t grenze = GroessteProgrammdatei);
