// SPDX-License-Identifier: GPL-3.0-or-later
#include "EKonvertierungsfehler.h"
#include "UZeilenUebersetzer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks how ZeileUebersetzen turns one program line into a command and a line kind. A table row
// describes one of three outcomes: a command is written, the line is refused and the command stays
// as it was, or a conversion error is thrown with the operand in its message. The table test picks
// its checks by which fields of the row are set. A second test goes through the mnemonics with
// operand and starts from the opposite line kind, so that a result left unset is noticed in either
// direction.
struct TZeilenfall {
    // Used as the test name, so it must be unique in the table and made of ASCII letters, digits
    // and underscores.
    const char* Name;
    std::string Zeile;
    // Compared only if no conversion error is expected; in rows with Fehlertext it merely fills
    // the column.
    TZeilenart Art;
    const char* Kuerzel;                   // nullptr: nothing written
    // Comments and end carry no number in the line, and their rows expect -1 here.
    std::int32_t Operand;                  // when written
    // Presence decides, not content: "load " expects an error with empty text, which is not the
    // same as {}. The text starts after the first blank and is in lower case, so "load" with three
    // blanks gives two blanks and "LOAD ABC" gives "abc".
    std::optional<std::string> Fehlertext; // the operand text of a conversion error
};

// Lets GoogleTest show the name of the row when a test fails.
std::ostream& operator<<(std::ostream& os, const TZeilenfall& f) {
    return os << f.Name;
}

// Holds no state; the row comes in through GetParam.
class Zeilentabelle : public ::testing::TestWithParam<TZeilenfall> {};

TEST_P(Zeilentabelle, Uebersetzen) {
    const TZeilenfall& f = GetParam();
    const TBefehl vorher("cadd", 4711); // an invalid line must leave this alone
    TBefehl befehl = vorher;
    // Preset to a kind that a refused line must overwrite. If it began as Ungueltig, a translator
    // that returned without setting it would pass those rows.
    TZeilenart art = MitOperand;
    if (f.Fehlertext) {
        try {
            ZeileUebersetzen(f.Zeile, befehl, art);
            // Reached only if the call returned normally. FAIL also leaves the test function, so
            // nothing further is checked.
            FAIL() << "no conversion error";
        } catch (const EKonvertierungsfehler& e) {
            // Compares the whole message, so the operand must appear in it exactly, including
            // blanks and NUL bytes.
            EXPECT_EQ(e.Meldung(), "'" + *f.Fehlertext + "' ist kein gültiger Integerwert");
        }
        // After an exception neither the command nor the line kind is checked; the remaining
        // fields of the row have no meaning then.
        return;
    }
    ZeileUebersetzen(f.Zeile, befehl, art);
    EXPECT_EQ(art, f.Art);
    if (f.Kuerzel) {
        // The mnemonic is expected in lower case however it was typed: "iStOrE 3" must equal
        // TBefehl("istore", 3).
        EXPECT_EQ(befehl, TBefehl(f.Kuerzel, f.Operand));
        // The code must match the one found for the mnemonic, since it is a separate member of the
        // command.
        EXPECT_EQ(befehl.Code, BefehlsCode(f.Kuerzel));
    } else {
        // The command still has to be cadd 4711, a value that no row of the table produces.
        EXPECT_EQ(befehl, vorher);
    }
}

// Short form that keeps the columns of the table narrow.
constexpr auto U = Ungueltig;
// clang-format off
const TZeilenfall Zeilen[] = {
    {"leer",                 "",              Kommentar,  "kom",   -1, {}},
    {"end",                  "end",           Ende,       "end",   -1, {}},
    {"END",                  "END",           Ende,       "end",   -1, {}},
    {"End",                  "End",           Ende,       "end",   -1, {}},
    {"end_blank",            "end ",          U,          nullptr, 0,  {}},
    {"blank_end",            " end",          U,          nullptr, 0,  {}},
    {"end_0",                "end 0",         U,          nullptr, 0,  {}},
    {"kommentar",            "// von :",      Kommentar,  "kom",   -1, {}},
    {"kommentar_mit_zahl",   "// load 5x",    Kommentar,  "kom",   -1, {}},
    {"zwei_striche_allein",  "//",            U,          nullptr, 0,  {}},
    {"kommentar_ohne_blank", "//Kommentar",   U,          nullptr, 0,  {}},
    {"blank_kommentar",      " // Kommentar", U,          nullptr, 0,  {}},
    {"load",                 "load 5",        MitOperand, "load",  5,  {}},
    {"LOAD",                 "LOAD 5",        MitOperand, "load",  5,  {}},
    {"mehrere_blanks",       "load   5",      MitOperand, "load",  5,  {}},
    {"negativ",              "cload -12",     MitOperand, "cload", -12, {}},
    {"plus",                 "cload +12",     MitOperand, "cload", 12, {}},
    {"fuehrende_nullen",     "cload 007",     MitOperand, "cload", 7,  {}},
    {"hex_dollar",           "cload $1F",     MitOperand, "cload", 31, {}},
    {"hex_0x",               "cload 0x10",    MitOperand, "cload", 16, {}},
    {"hex_x",                "cload x10",     MitOperand, "cload", 16, {}},
    {"hex_0X",               "CLOAD 0X10",    MitOperand, "cload", 16, {}},
    {"hex_acht_f",           "cload $ffffffff", MitOperand, "cload", -1, {}},
    {"hex_vorzeichenbit",    "cload $80000000", MitOperand, "cload", INT32_MIN, {}},
    {"hex_nullen_zaehlen_nicht", "cload $0000000012345678", MitOperand, "cload", 0x12345678, {}},
    {"goto_0",               "goto 0",        MitOperand, "goto",  0,  {}},
    {"int_min",              "cload -2147483648", MitOperand, "cload", INT32_MIN, {}},
    {"int_max",              "cload 2147483647", MitOperand, "cload", INT32_MAX, {}},
    {"istore",               "iStOrE 3",      MitOperand, "istore", 3, {}},
    {"jzero",                "jzero 9",       MitOperand, "jzero", 9,  {}},
    {"load_allein",          "load",          U,          nullptr, 0,  {}},
    {"load_tab",             "load\t5",       U,          nullptr, 0,  {}},
    {"blank_load",           " load 5",       U,          nullptr, 0,  {}},
    {"lade",                 "lade 5",        U,          nullptr, 0,  {}},
    {"kom",                  "kom 1",         U,          nullptr, 0,  {}},
    {"zu_lang",              "istorex 1",     U,          nullptr, 0,  {}},
    {"blank_am_ende",        "load 5 ",       U,          nullptr, 0,  std::string("5 ")},
    {"operand_leer",         "load ",         U,          nullptr, 0,  std::string("")},
    {"operand_abc",          "LOAD ABC",      U,          nullptr, 0,  std::string("abc")},
    {"operand_mit_kommentar", "load 5 // x",  U,          nullptr, 0,  std::string("5 // x")},
    {"ueber_int_max",        "cload 2147483648", U,       nullptr, 0,  std::string("2147483648")},
    {"unter_int_min",        "cload -2147483649", U,      nullptr, 0,  std::string("-2147483649")},
    {"sehr_lang",            "cload 99999999999999999999999", U, nullptr, 0, std::string("99999999999999999999999")},
    {"minus_vor_hex",        "cload -$10",    U,          nullptr, 0,  std::string("-$10")},
    {"neun_hexziffern",      "cload $123456789", U,       nullptr, 0,  std::string("$123456789")},
    {"hex_ohne_ziffern",     "cload 0x",      U,          nullptr, 0,  std::string("0x")},
    {"vorzeichen_allein",    "cload -",       U,          nullptr, 0,  std::string("-")},
    {"blank_nach_minus",     "cload - 5",     U,          nullptr, 0,  std::string("- 5")},
    {"tab_im_operand",       "cload \t5",     U,          nullptr, 0,  std::string("\t5")},
    {"nur_blanks",           "load   ",       U,          nullptr, 0,  std::string("  ")},
    {"nul_im_operand",       std::string("load 5\0", 7), U, nullptr, 0, std::string("5\0", 2)},
    {"umlaut_klein",         "LOAD ÄÖÜ",      U,          nullptr, 0,  std::string("äöü")},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Uebersetzer, Zeilentabelle, ::testing::ValuesIn(Zeilen),
                         [](const auto& fall) { return std::string(fall.param.Name); });

// The mnemonics that take an operand, written out here rather than read from the
// instruction table, so that a wrong row there shows.
TEST(Uebersetzer, JederBefehlMitOperand) {
    // The words end and kom are not in the list: "end 7" and "kom 7" are no valid lines.
    for (const char* kuerzel :
         {"add",  "cadd", "iadd", "sub",   "csub",  "isub",  "mult",   "cmult", "imult", "div",
          "cdiv", "idiv", "load", "cload", "iload", "store", "istore", "goto",  "igoto", "jzero"}) {
        TBefehl befehl;
        // Starts as Ungueltig, the reverse of the table test, so MitOperand can only come from the
        // translator.
        TZeilenart art = Ungueltig;
        ZeileUebersetzen(std::string(kuerzel) + " 7", befehl, art);
        EXPECT_EQ(art, MitOperand) << kuerzel;
        EXPECT_EQ(befehl, TBefehl(kuerzel, 7)) << kuerzel;
        // Equality with a command made from the same mnemonic does not show by itself that a real
        // code was found, so Keiner is ruled out separately.
        EXPECT_NE(befehl.Code, TBefehlsCode::Keiner) << kuerzel;
    }
}

} // namespace
