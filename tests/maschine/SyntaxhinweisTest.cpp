// SPDX-License-Identifier: GPL-3.0-or-later
#include "EKonvertierungsfehler.h"
#include "USyntaxhinweis.h"
#include "UZeilenUebersetzer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks that Syntaxhinweis gives the right German hint for a faulty program line and none for a
// good one. A table pairs single lines with the exact text expected, and a loop shortens each
// listed mnemonic and looks for it in the suggestion. The last test builds random lines and passes
// each one first to ZeileUebersetzen, through Urteil, and then to Syntaxhinweis. There the
// translator decides which lines are wrong, so the two must agree on where a hint is due, while
// the wording is checked by the other tests.
struct THinweisfall {
    // Becomes part of the test name at the instantiation, so it must be unique within the table
    // and hold only ASCII letters, digits and underscores.
    const char* Name;
    // A std::string rather than a pointer because some rows contain a NUL byte. Those rows pass
    // the length too, as in std::string("lo\0d 5", 6); without it the text would end at "lo".
    std::string Zeile;
    std::optional<std::string> Hinweis; // none: the line is fine
    int Nummer = 1;
};

// GoogleTest prints the parameter of a failed test with this operator. It must stay in the
// namespace of the struct to be found.
std::ostream& operator<<(std::ostream& os, const THinweisfall& f) {
    return os << f.Name;
}

// Only carries the parameter type; each row of Faelle becomes one test of its own.
class Hinweistabelle : public ::testing::TestWithParam<THinweisfall> {};

// Compares two optionals, so presence and text are checked in one go. A hint with empty text would
// not pass for a row that expects none.
TEST_P(Hinweistabelle, Hinweis) {
    const THinweisfall& f = GetParam();
    EXPECT_EQ(Syntaxhinweis(f.Zeile, f.Nummer), f.Hinweis);
}

// Shared ending of the hexadecimal hints, appended with + while Faelle is being built. Objects at
// namespace scope are initialised in the order of their definition within a file, so this must
// stay above the table, or the rows would read a string not yet constructed.
const std::string HexRegel =
    "Hexadezimal: $, x oder 0x, dann 1 bis 8 Ziffern 0–9, a–f, ohne Vorzeichen";
// Stands for "no hint" in the rows and is never given a value.
const std::optional<std::string> Keiner;

// clang-format off
const THinweisfall Faelle[] = {
    // Every line the translator's own table accepts.
    {"leer",                 "",                 Keiner},
    {"end",                  "end",              Keiner},
    {"END",                  "END",              Keiner},
    {"End",                  "End",              Keiner},
    {"kommentar",            "// von :",         Keiner},
    {"kommentar_mit_zahl",   "// load 5x",       Keiner},
    {"load",                 "load 5",           Keiner},
    {"LOAD",                 "LOAD 5",           Keiner},
    {"mehrere_blanks",       "load   5",         Keiner},
    {"negativ",              "cload -12",        Keiner},
    {"plus",                 "cload +12",        Keiner},
    {"fuehrende_nullen",     "cload 007",        Keiner},
    {"hex_dollar",           "cload $1F",        Keiner},
    {"hex_0x",               "cload 0x10",       Keiner},
    {"hex_x",                "cload x10",        Keiner},
    {"hex_0X",               "CLOAD 0X10",       Keiner},
    {"hex_acht_f",           "cload $ffffffff",  Keiner},
    {"hex_vorzeichenbit",    "cload $80000000",  Keiner},
    {"hex_nullen_zaehlen_nicht", "cload $0000000012345678", Keiner},
    {"goto_0",               "goto 0",           Keiner},
    {"int_min",              "cload -2147483648", Keiner},
    {"int_max",              "cload 2147483647", Keiner},
    {"istore",               "iStOrE 3",         Keiner},
    {"jzero",                "jzero 9",          Keiner},
    {"letzte_zeile",         "end",              Keiner, 999},

    {"zeile_1000",           "end",              "Zeile 1000: Ein Programm hat höchstens 999 Zeilen", 1000},
    {"zeile_1000_fehler",    "lade 5",           "Zeile 1000: Ein Programm hat höchstens 999 Zeilen", 1000},

    {"unbekannt",            "stor 5",           "Unbekannter Befehl „stor“ – meinten Sie store?"},
    {"unbekannt_wie_getippt", "STOR 5",          "Unbekannter Befehl „STOR“ – meinten Sie store?"},
    {"buchstabe_fehlt",      "lod 5",            "Unbekannter Befehl „lod“ – meinten Sie load?"},
    {"buchstaben_getauscht", "sotre 5",          "Unbekannter Befehl „sotre“ – meinten Sie store?"},
    {"lade",                 "lade 5",           "Unbekannter Befehl „lade“ – meinten Sie load?"},
    {"zu_lang",              "istorex 1",        "Unbekannter Befehl „istorex“ – meinten Sie istore?"},
    {"fast_end",             "ende",             "Unbekannter Befehl „ende“ – meinten Sie end?"},
    {"unbekannt_mit_tab",    "stor\t5",          "Unbekannter Befehl „stor“ – meinten Sie store?"},
    {"nichts_nah",           "xyz 5",            "Unbekannter Befehl „xyz“"},
    {"langes_wort",          "abcdefghijklmnopqrstuvwxyz", "Unbekannter Befehl „abcdefghijklmnopqrst…“"},
    {"steuerzeichen",        std::string("lo\0d 5", 6), "Unbekannter Befehl „lo?d“ – meinten Sie load?"},
    {"zahl_angeklebt",       "load5",            "Zwischen „load“ und der Zahl fehlt ein Leerzeichen"},
    {"hex_angeklebt",        "CLOAD$1f",         "Zwischen „cload“ und der Zahl fehlt ein Leerzeichen"},

    {"load_allein",          "load",             "Zu „load“ fehlt die Zahl, z. B. load 5"},
    {"LOAD_allein",          "LOAD",             "Zu „load“ fehlt die Zahl, z. B. load 5"},
    {"operand_leer",         "load ",            "Zu „load“ fehlt die Zahl, z. B. load 5"},
    {"nur_blanks",           "jzero   ",         "Zu „jzero“ fehlt die Zahl, z. B. jzero 5"},

    {"operand_abc",          "LOAD ABC",         "„ABC“ ist keine Zahl"},
    {"komma",                "cload 1,5",        "„1,5“ ist keine Zahl"},
    {"x_als_name",           "load xyz",         "„xyz“ ist keine Zahl"},
    {"nul_im_operand",       std::string("load 5\0", 7), "„5?“ ist keine Zahl"},
    {"vorzeichen_allein",    "cload -",          "Nach „-“ fehlt die Zahl"},
    {"blank_nach_minus",     "cload - 5",        "Zwischen „-“ und der Zahl darf kein Leerzeichen stehen"},

    {"blank_am_ende",        "load 5 ",          "Leerzeichen am Zeilenende – bitte löschen"},
    {"blanks_am_ende",       "cload $10   ",     "Leerzeichen am Zeilenende – bitte löschen"},
    {"tab_am_ende",          "load 5\t",         "Tabulator am Zeilenende – bitte löschen"},
    {"operand_mit_kommentar", "load 5 // x",     "Nach der Zahl darf nichts stehen; ein Kommentar braucht eine eigene Zeile"},
    {"zwei_zahlen",          "load 5 6",         "Nach der Zahl darf nichts stehen"},

    {"load_tab",             "load\t5",          "Tabulator statt Leerzeichen zwischen Befehl und Zahl"},
    {"tab_im_operand",       "cload \t5",        "Tabulator statt Leerzeichen zwischen Befehl und Zahl"},

    {"end_0",                "end 0",            "Nach end darf nichts stehen"},
    {"end_blank",            "end ",             "Nach end darf nichts stehen"},
    {"END_tab",              "END\t",            "Nach end darf nichts stehen"},

    {"blank_load",           " load 5",          "Leerzeichen am Zeilenanfang – bitte löschen"},
    {"blank_end",            " end",             "Leerzeichen am Zeilenanfang – bitte löschen"},
    {"blank_kommentar",      " // Kommentar",    "Leerzeichen am Zeilenanfang – bitte löschen"},
    {"tab_load",             "\tload 5",         "Tabulator am Zeilenanfang – bitte löschen"},
    {"nur_leerraum",         "  \t ",            "Die Zeile enthält nur Leerzeichen – bitte löschen; eine leere Zeile ist erlaubt"},

    {"zwei_striche_allein",  "//",               "Kommentare beginnen mit „// “ (mit Leerzeichen)"},
    {"kommentar_ohne_blank", "//Kommentar",      "Kommentare beginnen mit „// “ (mit Leerzeichen)"},
    {"kommentar_mit_tab",    "//\tx",            "Kommentare beginnen mit „// “ (mit Leerzeichen)"},
    {"ein_strich",           "/ x",              "Kommentare beginnen mit „// “ (mit Leerzeichen)"},
    {"strichpunkt",          "; x",              "Kommentare beginnen mit „// “ (mit Leerzeichen)"},

    {"kom",                  "kom 1",            "kom ist kein Befehl; Kommentare beginnen mit „// “"},
    {"KOM_allein",           "KOM",              "kom ist kein Befehl; Kommentare beginnen mit „// “"},

    {"minus_vor_hex",        "cload -$10",       "Vorzeichen vor einer Hexadezimalzahl. " + HexRegel},
    {"plus_vor_0x",          "cload +0x10",      "Vorzeichen vor einer Hexadezimalzahl. " + HexRegel},
    {"dollar_allein",        "cload $",          "Hexadezimalzahl ohne Ziffern. " + HexRegel},
    {"hex_ohne_ziffern",     "cload 0X",         "Hexadezimalzahl ohne Ziffern. " + HexRegel},
    {"hex_g",                "cload $1G",        "„G“ ist keine Hexadezimalziffer. " + HexRegel},
    {"hex_umlaut",           "cload 0x1Ä",       "„Ä“ ist keine Hexadezimalziffer. " + HexRegel},
    {"x_dann_g",             "cload x1g",        "„g“ ist keine Hexadezimalziffer. " + HexRegel},
    {"neun_hexziffern",      "cload $123456789", "Mehr als 8 Hexadezimalziffern. " + HexRegel},
    {"neun_nach_nullen",     "cload 0x00123456789", "Mehr als 8 Hexadezimalziffern. " + HexRegel},

    {"ueber_int_max",        "cload 2147483648", "Die Zahl liegt außerhalb von -2147483648 bis 2147483647"},
    {"unter_int_min",        "cload -2147483649", "Die Zahl liegt außerhalb von -2147483648 bis 2147483647"},
    {"sehr_lang",            "cload 99999999999999999999999", "Die Zahl liegt außerhalb von -2147483648 bis 2147483647"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Syntaxhinweis, Hinweistabelle, ::testing::ValuesIn(Faelle),
                         [](const auto& fall) { return std::string(fall.param.Name); });

// Every mnemonic with its last letter lost leads back to itself, also where a shorter mnemonic
// is one edit further ("istor" and store, "igot" and goto).
TEST(Syntaxhinweis, VorschlagFuerJedenBefehl) {
    // The list is written out here, so a new mnemonic has to be added by hand to be covered.
    for (const std::string kuerzel :
         {"add",   "cadd",  "iadd",   "sub",  "csub",  "isub",  "mult",
          "cmult", "imult", "div",    "cdiv", "idiv",  "load",  "cload",
          "iload", "store", "istore", "goto", "igoto", "jzero", "end"}) {
        // Turns "store" into "stor" and "end" into "en". One inserted letter restores the
        // mnemonic, so it is a single edit away.
        const std::string getippt = kuerzel.substr(0, kuerzel.size() - 1);
        // The number after the word is valid, which leaves the unknown word as the only thing to
        // report. The hint must quote that word without the number and name exactly one
        // suggestion.
        EXPECT_EQ(Syntaxhinweis(getippt + " 7", 1),
                  "Unbekannter Befehl „" + getippt + "“ – meinten Sie " + kuerzel + "?")
            << getippt;
    }
}

// 0: accepted, 1: refused, 2: conversion error.
int Urteil(const std::string& zeile) {
    TBefehl befehl;
    // Starts as refused, so that a line counts as accepted only if the translator has set another
    // kind.
    TZeilenart art = Ungueltig;
    try {
        ZeileUebersetzen(zeile, befehl, art);
    } catch (const EKonvertierungsfehler&) {
        // An exception settles the outcome by itself; whatever art holds at that point is not
        // looked at.
        return 2;
    }
    // Comment, end and command with operand all count as accepted, since a hint depends only on
    // whether the line is valid.
    return art == Ungueltig ? 1 : 0;
}

// Random lines built from the parts the rules turn on (something before the mnemonic, the
// mnemonic, the separator, the number, something after it), now and then with one byte
// replaced: a hint comes exactly for the lines the translator refuses or cannot convert, and
// it shows no control character of the line.
TEST(Syntaxhinweis, GenauBeiAbgelehntenZeilen) {
    using TTeile = std::vector<const char*>;
    // One entry is drawn from each list and the five are joined, for example "" + "load" + " " +
    // "$1F" + "" to "load $1F". Repeated entries are weights: 6 of 8 beginnings and 5 of 9 endings
    // are empty, and 4 of 7 separators are a single blank. Without them, nearly every line would
    // have some fault and accepted lines would become rare.
    const std::vector<TTeile> Stellen = {
        {"", "", "", "", "", "", " ", "\t"},
        {"load", "cload", "LoAd", "jzero", "stor", "lade", "end", "kom", "//", "/", ""},
        {" ", " ", " ", " ", "  ", "", "\t"},
        {"5",         "-12",        "+7",          "007", "$1F", "x10",  "0X10",
         "$ffffffff", "2147483648", "-2147483648", "0x",  "$",   "-$10", "$123456789",
         "$1g",       "abc",        "-",           "5x",  "Ä",   ""},
        {"", "", "", "", "", " ", "\t", " // x", " 6"},
    };
    // The seed is fixed and the numbers are taken with % straight from the generator, whose
    // sequence the C++ standard prescribes. Distribution classes may differ between libraries;
    // this way a failing line comes back on the next run.
    std::mt19937 zufall(20240611);
    // Counts the outcomes, indexed by the result of Urteil.
    int urteile[3] = {};
    for (int i = 0; i < 5000; ++i) {
        std::string zeile;
        for (const TTeile& teile : Stellen)
            zeile += teile[zufall() % teile.size()];
        // The test for an empty line comes first because the next statement divides by the length.
        // About one line in eight gets a byte from 0 to 127, which may be a NUL or another control
        // character, or may split the two bytes of "Ä".
        if (!zeile.empty() && zufall() % 8 == 0)
            zeile[zufall() % zeile.size()] = static_cast<char>(zufall() % 128);
        const int urteil = Urteil(zeile);
        ++urteile[urteil];
        // The line number stays within 1 to 999. With 1000 the limit hint would appear for
        // accepted lines as well and break the comparison below.
        const auto hinweis = Syntaxhinweis(zeile, 1 + static_cast<int>(zufall() % 999));
        // Refused lines and conversion errors both need a hint, so the two outcomes are treated
        // alike here.
        EXPECT_EQ(hinweis.has_value(), urteil != 0) << "'" << zeile << "'";
        if (hinweis) {
            // The cast matters where char is signed: the bytes of umlauts and German quotation
            // marks are 0x80 or more in UTF-8 and would otherwise be negative and fail the
            // comparison.
            for (const char c : *hinweis)
                EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "'" << zeile << "'";
        }
    }
    // Each outcome must be well represented, or the check says little.
    EXPECT_GT(urteile[0], 250);
    // Refusals and conversion errors are counted apart, because the translator reports them in
    // different ways and one could otherwise hide the absence of the other. The bound is a
    // twentieth of the 5000 lines.
    EXPECT_GT(urteile[1], 250);
    EXPECT_GT(urteile[2], 250);
}

} // namespace
