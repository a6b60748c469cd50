// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// No real program file comes near this size; a larger file is no program, and a file that
// claims to be huge or never ends must not take all memory.
constexpr std::size_t GroessteProgrammdatei = std::size_t(64) << 20;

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
