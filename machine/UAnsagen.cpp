// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAnsagen.h"

#include "UZifferkiste.h"

namespace Ansage {

namespace {

// The length of the white-space character at the start of s (0: none), as the window's text
// class counts white space: ASCII's and Unicode's, in UTF-8.
std::size_t Leerzeichen(std::string_view s) {
    // s must hold at least one byte; Zusammengezogen calls this only while text remains. The cast
    // matters where char is signed: a lead byte such as 0xE2 would be negative there and fail the
    // comparison below.
    const auto c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    static constexpr std::string_view Breite[] = {"\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80",
                                                  "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
                                                  "\xE2\x81\x9F", "\xE3\x80\x80"};
    for (const std::string_view b : Breite)
        if (s.substr(0, b.size()) == b)
            return b.size();
    // U+2000 to U+200A
    if (s.size() >= 3 && c == 0xE2 && static_cast<unsigned char>(s[1]) == 0x80 &&
        static_cast<unsigned char>(s[2]) >= 0x80 && static_cast<unsigned char>(s[2]) <= 0x8A)
        return 3;
    return 0;
}

// The text without white space at its ends, each run of it inside as one space.
std::string Zusammengezogen(std::string_view text) {
    std::string ergebnis;
    // luecke holds a gap back until a further character follows, so white space at the end is
    // dropped; at the start ergebnis is still empty and no gap is noted. "  add \t 2 " becomes
    // "add 2".
    bool luecke = false;
    while (!text.empty()) {
        if (const std::size_t n = Leerzeichen(text)) {
            luecke = !ergebnis.empty();
            text.remove_prefix(n);
            continue;
        }
        if (luecke)
            ergebnis += ' ';
        luecke = false;
        // Copying byte by byte is enough: what Leerzeichen looks for starts with an ASCII byte or
        // a UTF-8 lead byte, so the continuation bytes of valid text are not taken for white
        // space.
        ergebnis += text[0];
        text.remove_prefix(1);
    }
    return ergebnis;
}

std::string Nummer(std::int64_t n) {
    return std::to_string(n);
}

} // namespace

std::string Akku(std::int32_t akku) {
    // -1 stands for the empty accumulator, so 0 is spoken as a number: "Akku 0".
    return "Akku " + (akku == -1 ? std::string("leer") : Nummer(akku));
}

std::string Zeile(int index, const std::vector<std::string>& zeilen) {
    // index counts from 0 and the spoken number from 1: index 2 is "Zeile 3". Outside the vector
    // only the number is given, since there is no text to read.
    if (index < 0 || static_cast<std::size_t>(index) >= zeilen.size())
        return "Zeile " + Nummer(index + 1);
    return "Zeile " + Nummer(index + 1) + ": " +
           Zusammengezogen(zeilen[static_cast<std::size_t>(index)]);
}

std::string Schritt(const TZifferkiste& m, const TLaufzeile& lauf,
                    const std::vector<std::string>& zeilen) {
    // Ausgefuehrt is the line just run, not the one the machine now stands on, so the sentence
    // fits the step that was made.
    const std::string zeile = Zeile(lauf.Ausgefuehrt, zeilen);
    // Tested before IstFertig, so an abort takes precedence; its sentence leaves out the
    // accumulator.
    if (m.IstAbgebrochen())
        return "Abbruch in " + zeile;
    const std::int32_t akku = m.Prozessor().GetAkku();
    if (m.IstFertig())
        return zeile + ", fertig, " + Akku(akku);
    return zeile + ", " + Akku(akku);
}

std::string Laufende(TLaufende ende, const TZifferkiste& m, const TLaufzeile& lauf,
                     std::int64_t schritte, const std::vector<std::string>& zeilen) {
    const std::int32_t akku = m.Prozessor().GetAkku();
    switch (ende) {
    case TLaufende::Fertig:
        return "Fertig nach " + Nummer(schritte) + (schritte == 1 ? " Schritt, " : " Schritten, ") +
               Akku(akku);
    case TLaufende::Abgebrochen:
        return "Abgebrochen, Maschine steht auf Zeile " + Nummer(lauf.Zeile + 1) + ", " +
               Akku(akku);
    case TLaufende::Laufzeitfehler:
        // The error belongs to the line that was run, so that line is named with its text; an
        // abort by the user gives only the number of the line the machine stands on.
        return "Abbruch in " + Zeile(lauf.Ausgefuehrt, zeilen);
    case TLaufende::Haltepunkt:
        return lauf.Hinweis + ", vor Zeile " + Nummer(lauf.Zeile + 1) + ", " + Akku(akku);
    case TLaufende::NichtUebergeben: // its box says it
    case TLaufende::SchonAktiv:
    case TLaufende::Still:
    case TLaufende::Schrittgrenze:
    case TLaufende::Stillstand:
        break;
    }
    return {};
}

std::string Uebergeben() {
    return "Übergeben, bereit";
}

std::string SchrittZurueck(const TZifferkiste& m, const TLaufzeile& lauf) {
    return "Schritt zurück, Maschine steht auf Zeile " + Nummer(lauf.Zeile + 1) + ", " +
           Akku(m.Prozessor().GetAkku());
}

std::string Haltepunkt(bool gesetzt, int index) {
    return (gesetzt ? "Haltepunkt gesetzt, Zeile " : "Haltepunkt entfernt, Zeile ") +
           Nummer(index + 1);
}

std::string Marken(int markierteZeile, std::string_view hinweis,
                   const std::vector<std::int32_t>& haltepunkte, std::size_t syntaxfehler,
                   std::string_view ersterSyntaxhinweis) {
    std::vector<std::string> teile;
    if (markierteZeile >= 0) {
        std::string text = "Maschine steht auf Zeile " + Nummer(markierteZeile + 1);
        if (!hinweis.empty()) {
            // A run-time error's reason has its sentences on lines of their own.
            std::string einzeilig(hinweis);
            for (char& c : einzeilig)
                if (c == '\r' || c == '\n')
                    c = ' ';
            text += ": " + einzeilig;
        }
        teile.push_back(std::move(text));
    }
    if (!haltepunkte.empty()) {
        std::string text =
            haltepunkte.size() == 1 ? "Haltepunkt in Zeile " : "Haltepunkte in Zeile ";
        // These numbers count from 1 already, unlike markierteZeile, so nothing is added: 3 and 7
        // give "Haltepunkte in Zeile 3, 7".
        for (std::size_t i = 0; i < haltepunkte.size(); ++i)
            text += (i ? ", " : "") + Nummer(haltepunkte[i]);
        teile.push_back(std::move(text));
    }
    // The count changes only the opening words, such as "2 Zeilen wären nicht übergeben, zuerst:
    // "; the first line's reason follows in either case.
    if (syntaxfehler > 0)
        teile.push_back((syntaxfehler == 1 ? std::string("Eine Zeile wäre nicht übergeben: ")
                                           : Nummer(static_cast<std::int64_t>(syntaxfehler)) +
                                                 " Zeilen wären nicht übergeben, zuerst: ") +
                        std::string(ersterSyntaxhinweis));
    // Only parts with something to say were collected, so the separator never stands at an end;
    // without parts the result is empty.
    std::string ergebnis;
    for (std::size_t i = 0; i < teile.size(); ++i)
        ergebnis += (i ? ". " : "") + teile[i];
    return ergebnis;
}

} // namespace Ansage
