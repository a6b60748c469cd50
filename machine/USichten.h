// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of the main window as the machine sees them. The window implements them with
// its widgets; the runner and the tests implement them in memory.

#include <cstdint>
#include <string>
#include <string_view>

// How the editor marks the line where the machine stands.
enum class TLaufmarke : std::uint8_t {
    Keine,      // no program runs: nothing marked
    Naechste,   // the line that executes next (or, at the end, the line that ended it)
    Fehler,     // the line whose run-time error stopped the program
    Stillstand, // the machine repeats itself without a store: it will loop for ever
};

// Where the editor shows the machine: the line it marks, and the line that the instruction
// display names (the line just executed), which can differ from it after every step.
struct TLaufzeile {
    int Zeile = -1; // index from 0; may lie past the last line
    TLaufmarke Marke = TLaufmarke::Keine;
    int Ausgefuehrt = -1; // index from 0; -1 before the first step
    std::string Hinweis;  // the reason for the mark, for a tooltip

    bool operator==(const TLaufzeile& b) const {
        return Zeile == b.Zeile && Marke == b.Marke && Ausgefuehrt == b.Ausgefuehrt &&
               Hinweis == b.Hinweis;
    }
    bool operator!=(const TLaufzeile& b) const { return !(*this == b); }
};

// The line the editor marks (from 0, -1: none) for a program of `zeilen` lines: past the last
// line only a machine standing still is worth a mark, on the last line.
inline int MarkierteZeile(const TLaufzeile& lauf, int zeilen) {
    if (lauf.Marke == TLaufmarke::Keine || lauf.Zeile < 0)
        return -1;
    if (lauf.Zeile < zeilen)
        return lauf.Zeile;
    return lauf.Marke == TLaufmarke::Stillstand && zeilen > 0 ? zeilen - 1 : -1;
}

// The program editor. Lines are counted from 0; the empty line after a final line break
// is not counted.
class IProgrammEditor {
public:
    virtual int Zeilenzahl() const = 0;
    virtual std::string Zeile(int index) const = 0; // without its line break
    virtual void ZeileMarkieren(int index) = 0;     // selects the text of that line
    virtual void FokusSetzen() = 0;
    // Marks the line where the machine stands and the line just executed; leaves the text
    // cursor and selection alone.
    virtual void LaufzeileZeigen(const TLaufzeile& lauf) = 0;

protected:
    ~IProgrammEditor() = default;
};

// The trace grid: 999 columns, rows counted from 0. Setting the row count to a value not
// greater than the fixed rows reduces the fixed rows to one less than the new count.
class IDatengitter {
public:
    static constexpr int Spalten = 999;

    virtual void SetZeilenzahl(std::int32_t zeilen) = 0;
    virtual void SetFesteZeilen(std::int32_t feste) = 0;
    // Row 0 := "C[1]" .. "C[999]".
    virtual void KopfzeileSchreiben() = 0;
    // The last row := the 999 values (cells 1..999); -1 shows as an empty cell.
    virtual void LetzteZeileSchreiben(const std::int32_t* zellen) = 0;
    // Adds a row below the last one that equals the last row with column spalte (0..998) set to
    // wert; row 0 becomes the fixed header row. The same as SetZeilenzahl(n + 1),
    // SetFesteZeilen(1), KopfzeileSchreiben() and LetzteZeileSchreiben(the old last row's values
    // with that one change). A store changes one cell, so its row need not be written whole.
    virtual void ZeileAnfuegen(int spalte, std::int32_t wert) = 0;
    // Keeps only the first zeilen rows (zeilen at least 1), each as it shows now; a single row
    // left shows its values, as it did before the header was written. For stepping back: the
    // trace as it was is the trace cut short.
    virtual void ZeilenKuerzen(std::int32_t zeilen) = 0;
    // Which store made the row just added: its program line (from 1) and its step since the
    // transfer (from 1). A grid that does not show it ignores it.
    virtual void ZeileStammtVon(std::int32_t programmzeile, std::int64_t schritt) {
        (void)programmzeile;
        (void)schritt;
    }

protected:
    ~IDatengitter() = default;
};

// A single-line text: the accumulator field and the instruction label.
class ITextFeld {
public:
    virtual void SetText(std::string_view text) = 0;

protected:
    ~ITextFeld() = default;
};

// Receives the messages that the machine shows in a modal box. Meldung returns only after
// the user has closed the box.
class IMeldungen {
public:
    virtual void Meldung(std::string_view text) = 0;

protected:
    ~IMeldungen() = default;
};
