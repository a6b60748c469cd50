// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace grid as CSV, for a spreadsheet: the runner's --csv and the window's "Protokoll als
// CSV speichern" write the same text. By default as RFC 4180 says: fields separated by commas,
// lines end in "\n"; a field with the separator, a quote or a line break is quoted. German
// spreadsheets open a file in columns by double click only with semicolons and a byte-order
// mark, which TCsvFormat can ask for.

#include "UProtokoll.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

struct TCsvFormat {
    char Trenner = ','; // between the fields: ',', ';' or '\t'
    bool Bom = false;   // a UTF-8 byte-order mark before the header
};

// A field as CSV writes it: in quotes, with quotes doubled, when it needs them.
std::string CsvFeld(std::string_view text, char trenner = ',');

// The rows of the stores: the rows below the header, none while the grid has no header.
std::int32_t ErsteProtokollzeile(const TProtokoll& protokoll);
// The highest cell (1..999) that a store row holds or that a store changed; 0 for none.
std::int32_t HoechsteProtokollzelle(const TProtokoll& protokoll);

// The header "Schritt,Zeile,C[1],...,C[bisZelle]", after the field vorspalte if it is given;
// the byte-order mark first if the format asks for it.
void ProtokollCsvKopf(std::ostream& aus, std::int32_t bisZelle, std::string_view vorspalte = {},
                      const TCsvFormat& format = {});
// One line per store row: its step and program line (empty when not known), then the cells
// 1..bisZelle, empty for -1; each line after the field vorfeld if it is given.
void ProtokollCsvZeilen(std::ostream& aus, const TProtokoll& protokoll, std::int32_t bisZelle,
                        std::string_view vorfeld = {}, const TCsvFormat& format = {});
// Header and rows of one grid, up to its highest cell.
void ProtokollCsvSchreiben(std::ostream& aus, const TProtokoll& protokoll,
                           const TCsvFormat& format = {});

// The CSV of one grid a piece at a time, for a trace whose CSV is too large to hold whole: the
// pieces one after the other are ProtokollCsvSchreiben's text. Each piece ends at a line's end
// and holds about `groesse` bytes, at least one line; the header comes with the first. The
// grid must not change while its pieces are handed out.
class TProtokollCsvStuecke {
public:
    explicit TProtokollCsvStuecke(const TProtokoll& protokoll, const TCsvFormat& format = {},
                                  std::size_t groesse = std::size_t(1) << 20);
    // The next piece; "" once all is handed out.
    std::string Naechstes();

private:
    const TProtokoll& Protokoll;
    TCsvFormat Format;
    std::size_t Groesse;
    std::int32_t BisZelle;
    std::int32_t Zeile; // the next row to write
    bool KopfGeschrieben = false;
    std::size_t Zeilenlaenge = 0; // of the last line written
};
