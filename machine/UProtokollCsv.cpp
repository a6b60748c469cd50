// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProtokollCsv.h"

#include <algorithm>
#include <sstream>

// The separator counts as special only when it is the one in use: with ';' the text a,b stays
// bare, while a;b comes back in quotes.
std::string CsvFeld(std::string_view text, char trenner) {
    // The array has no closing null, so the search below takes its length from sizeof.
    const char besondere[] = {trenner, '"', '\r', '\n'};
    if (text.find_first_of(std::string_view(besondere, sizeof besondere)) == std::string_view::npos)
        return std::string(text);
    std::string feld = "\"";
    for (const char c : text) {
        if (c == '"')
            feld += '"';
        feld += c;
    }
    return feld + '"';
}

// Without a fixed header the result is the row count, one past the last row, so a walk from here
// to the end visits nothing.
std::int32_t ErsteProtokollzeile(const TProtokoll& protokoll) {
    return protokoll.FesteZeilen() > 0 && protokoll.HatKopfzeile() ? 1 : protokoll.Zeilenzahl();
}

std::int32_t HoechsteProtokollzelle(const TProtokoll& protokoll) {
    const std::int32_t erste = ErsteProtokollzeile(protokoll);
    int hoechste = -1; // as a column
    protokoll.ZeilenDurchlaufen(erste, protokoll.Zeilenzahl(),
                                [&](std::int32_t zeile, const std::int32_t* werte) {
                                    // A store of -1 leaves its cell empty but has still written it.
                                    const int spalte = protokoll.GeaenderteSpalte(zeile);
                                    // The column is -1 when the grid keeps no origin records or
                                    // the row was written whole; such a row leaves the maximum
                                    // alone and is scanned below. The first row is scanned in any
                                    // case, since the row above it is not part of this walk.
                                    hoechste = std::max(hoechste, spalte);
                                    // A row added by its store differs from the one above in that
                                    // cell alone; any other row is searched.
                                    if (spalte >= 0 && zeile > erste)
                                        return;
                                    // Only cells right of the highest one so far can raise the
                                    // result: once it is 4, the scan runs from 998 down to 5.
                                    for (int s = TProtokoll::Spalten - 1; s > hoechste; --s) {
                                        if (werte[s] != -1) {
                                            hoechste = s;
                                            break;
                                        }
                                    }
                                });
    // From column to cell number: column 4 gives 5, and -1, nothing found, gives 0.
    return hoechste + 1;
}

void ProtokollCsvKopf(std::ostream& aus, std::int32_t bisZelle, std::string_view vorspalte,
                      const TCsvFormat& format) {
    const char t = format.Trenner;
    std::string zeile = format.Bom ? "\xEF\xBB\xBF" : "";
    if (!vorspalte.empty())
        zeile += CsvFeld(vorspalte, t) + t;
    zeile += "Schritt";
    zeile += t;
    zeile += "Zeile";
    // The brackets make the right side a std::string first; a char added straight to the literal
    // would only shift its pointer.
    for (std::int32_t n = 1; n <= bisZelle; ++n)
        zeile += t + ("C[" + std::to_string(n) + ']');
    aus << zeile << '\n';
}

namespace {

// Calls aus(line) for the store rows among von..bis-1, each line as ProtokollCsvZeilen writes
// it.
template <class F>
void ZeilenFormen(const TProtokoll& protokoll, std::int32_t bisZelle, std::int32_t von,
                  std::int32_t bis, std::string_view vorfeld, const TCsvFormat& format, F aus) {
    const char t = format.Trenner;
    const std::string vorne = vorfeld.empty() ? std::string() : CsvFeld(vorfeld, t) + t;
    std::string zeile;
    // The lower bound keeps the header row out even when the caller passes 0.
    protokoll.ZeilenDurchlaufen(
        std::max(von, ErsteProtokollzeile(protokoll)), bis,
        [&](std::int32_t r, const std::int32_t* werte) {
            zeile = vorne;
            if (const std::int64_t schritt = protokoll.Schritt(r); schritt > 0)
                zeile += std::to_string(schritt);
            zeile += t;
            if (const std::int32_t programmzeile = protokoll.Programmzeile(r); programmzeile > 0)
                zeile += std::to_string(programmzeile);
            for (std::int32_t s = 0; s < bisZelle; ++s) {
                // The separator comes before the test for -1, so every line has the same number of
                // fields as the header.
                zeile += t;
                if (werte[s] != -1)
                    zeile += std::to_string(werte[s]);
            }
            zeile += '\n';
            aus(zeile);
        });
}

} // namespace

void ProtokollCsvZeilen(std::ostream& aus, const TProtokoll& protokoll, std::int32_t bisZelle,
                        std::string_view vorfeld, const TCsvFormat& format) {
    ZeilenFormen(protokoll, bisZelle, 0, protokoll.Zeilenzahl(), vorfeld, format,
                 [&](const std::string& zeile) { aus << zeile; });
}

void ProtokollCsvSchreiben(std::ostream& aus, const TProtokoll& protokoll,
                           const TCsvFormat& format) {
    // The header needs the width before any row is written, so the trace is walked once to find it
    // and again to write.
    const std::int32_t bis = HoechsteProtokollzelle(protokoll);
    ProtokollCsvKopf(aus, bis, {}, format);
    ProtokollCsvZeilen(aus, protokoll, bis, {}, format);
}

// Width and first row are fixed here, and the grid is held by reference, so it must outlive this
// object. A size of 0 becomes 1: otherwise the loop in Naechstes would never run and rows would be
// lost behind an empty piece.
TProtokollCsvStuecke::TProtokollCsvStuecke(const TProtokoll& protokoll, const TCsvFormat& format,
                                           std::size_t groesse)
    : Protokoll(protokoll), Format(format), Groesse(std::max<std::size_t>(groesse, 1)),
      BisZelle(HoechsteProtokollzelle(protokoll)), Zeile(ErsteProtokollzeile(protokoll)) {}

std::string TProtokollCsvStuecke::Naechstes() {
    std::string stueck;
    // The header goes out even for a grid without store rows, so the first piece is never empty.
    if (!KopfGeschrieben) {
        std::ostringstream kopf;
        ProtokollCsvKopf(kopf, BisZelle, {}, Format);
        stueck = kopf.str();
        KopfGeschrieben = true;
    }
    const std::int32_t ende = Protokoll.Zeilenzahl();
    while (stueck.size() < Groesse && Zeile < ende) {
        // As many rows as fit if they are as long as the last one; a pass over the trace
        // starts at its nearest full copy, so the rows are read in few passes.
        const std::size_t frei = Groesse - stueck.size();
        // With 800 bytes free and a last line of 30, 26 rows are tried. Before any line has been
        // measured, one row is read to get a length. Longer rows than expected can push the piece
        // past its size.
        const std::size_t passen =
            Zeilenlaenge > 0 ? std::max<std::size_t>(frei / Zeilenlaenge, 1) : 1;
        const std::int32_t bis = static_cast<std::int32_t>(
            std::min<std::size_t>(static_cast<std::size_t>(ende), Zeile + passen));
        ZeilenFormen(Protokoll, BisZelle, Zeile, bis, {}, Format, [&](const std::string& zeile) {
            stueck += zeile;
            Zeilenlaenge = zeile.size();
        });
        Zeile = bis;
    }
    return stueck;
}
