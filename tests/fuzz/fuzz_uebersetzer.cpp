// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a source line: the translator gives a line kind or the conversion error, and
// what it accepts it accepts again written in the standard form.

#include "EKonvertierungsfehler.h"
#include "UZeilenUebersetzer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Hands the input to ZeileUebersetzen as one source line and aborts when the result breaks the
// rules for its line kind. The record is filled beforehand, so a kind that must not write it can
// be told from one that does. Lines with an operand are written out again from the record and
// translated a second time, which must give an equal record.
void Pruefen(bool bedingung, const char* was) {
    if (!bedingung) {
        std::fprintf(stderr, "%s\n", was);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string zeile(reinterpret_cast<const char*>(daten), groesse);
    // An unlikely but well-formed record: an invalid line has to leave exactly this behind.
    const TBefehl vorher("cadd", 4711);
    TBefehl befehl = vorher;
    TZeilenart art = Kommentar;
    try {
        ZeileUebersetzen(zeile, befehl, art);
    } catch (const EKonvertierungsfehler& e) {
        const std::string ende = "' ist kein gültiger Integerwert";
        const std::string& text = e.Meldung();
        // The size test comes first, because the subtraction after it would wrap around for a
        // shorter text.
        Pruefen(text.size() > ende.size() && text[0] == '\'' &&
                    text.compare(text.size() - ende.size(), ende.size(), ende) == 0,
                "conversion error text");
        return 0;
    }
    switch (art) {
    case Ungueltig:
        Pruefen(befehl == vorher, "invalid line wrote the record");
        break;
    case Kommentar:
        Pruefen(befehl == TBefehl("kom", -1), "comment record");
        break;
    case Ende:
        // Apart from capitals the line must be exactly "end", so blanks around the word rule this
        // kind out.
        Pruefen(befehl == TBefehl("end", -1) && Kleinschreiben(zeile) == "end", "end record");
        break;
    case MitOperand: {
        const TBefehlsCode code = befehl.Code;
        Pruefen(code != TBefehlsCode::Keiner && code != TBefehlsCode::Kom &&
                    code != TBefehlsCode::End,
                "mnemonic with operand");
        TBefehl wieder;
        // Starts with a kind other than the expected one, so a translator that sets nothing cannot
        // pass.
        TZeilenart art2 = Ungueltig;
        ZeileUebersetzen(std::string(befehl.KuerzelText()) + " " + std::to_string(befehl.Operand),
                         wieder, art2);
        Pruefen(art2 == MitOperand && wieder == befehl, "standard form differs");
        break;
    }
    default:
        Pruefen(false, "line kind out of range");
    }
    return 0;
}
