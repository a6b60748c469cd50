// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProzessor.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The whole visible state of processor and data memory.
struct TZustand {
    // -1 stands for the empty accumulator, so a computed -1 cannot be told from an empty one.
    std::int32_t Akku = -1;
    // The current program line, or -1 when the processor stands and -2 when it was halted by "end"
    // or a jump to -2.
    std::int32_t BZ = -1;
    TBefehl Befehl;
    // Starts at 1 and grows by one with each successful store.
    std::int32_t Protokollzeilen = 1;
    // 0 until the first successful store; a refused store leaves it alone.
    std::int32_t LetzteSpeicherzelle = 0;
    std::map<int, std::int32_t> Zellen; // non-empty cells
    // Not processor state: the texts are collected by Rechner::Takt, so that comparing two states
    // also compares what was reported.
    std::vector<std::string> Meldungen;

    // Has to cover every field. One added to the struct but not here would drop out of all the
    // state comparisons below without any test failing.
    friend bool operator==(const TZustand& a, const TZustand& b) {
        return a.Akku == b.Akku && a.BZ == b.BZ && a.Befehl == b.Befehl &&
               a.Protokollzeilen == b.Protokollzeilen &&
               a.LetzteSpeicherzelle == b.LetzteSpeicherzelle && a.Zellen == b.Zellen &&
               a.Meldungen == b.Meldungen;
    }
    // GoogleTest uses this to show both sides of a failed comparison, so a difference can be found
    // without a debugger.
    friend std::ostream& operator<<(std::ostream& os, const TZustand& z) {
        os << "{akku " << z.Akku << ", bz " << z.BZ << ", befehl '" << z.Befehl.KuerzelText()
           << "' " << z.Befehl.Operand << ", zeilen " << z.Protokollzeilen << ", letzte "
           << z.LetzteSpeicherzelle << ", zellen {";
        for (const auto& [n, w] : z.Zellen)
            os << n << ':' << w << ' ';
        os << "}, meldungen [";
        for (const auto& m : z.Meldungen)
            os << '"' << m << "\" ";
        return os << "]}";
    }
};

// A processor with its memories. Takt keeps the texts of the errors it returns, as the
// machine shows them.
class Rechner {
public:
    // Both memories are declared before the processor that works on them, so they are constructed
    // first and destroyed last.
    TDatenspeicher Daten;
    TProgrammspeicher Programm;
    TProzessor Prozessor;
    std::vector<std::string> Meldungen;

    // Connects the processor to the memories of this very object. The tests therefore build a
    // Rechner in place and pass it on by pointer.
    Rechner() {
        Prozessor.SetDatenspeicher(&Daten);
        Prozessor.SetProgrammspeicher(&Programm);
    }

    // The error converts to true only if there is one, so a normal step adds no text, and each
    // failing step adds one.
    TLaufzeitfehler Takt() {
        const TLaufzeitfehler fehler = Prozessor.Takt();
        if (fehler)
            Meldungen.push_back(fehler.Text());
        return fehler;
    }

    // Takes a snapshot by value, which stays unchanged while the machine steps on; tests use it to
    // compare before and after.
    TZustand Zustand() const {
        TZustand z;
        Prozessor.GetZustand(z.Akku, z.BZ, z.Befehl, z.Protokollzeilen);
        z.LetzteSpeicherzelle = Prozessor.GetLetzteSpeicherzelle();
        // Walks all valid cells, 1 to 999, and leaves out those holding -1, the value of an empty
        // cell. Storing an empty accumulator thus makes a cell vanish from the map.
        for (int n = 1; n <= 999; ++n)
            if (Daten.Lesen(n) != -1)
                z.Zellen[n] = Daten.Lesen(n);
        z.Meldungen = Meldungen;
        return z;
    }
};

// Derives the expected run state from the counter alone, which ties the processor's own Zustand()
// to its BZ: the two must never disagree.
TProzessorZustand ZustandBei(std::int32_t bz) {
    return bz == -1   ? TProzessorZustand::Steht
           : bz == -2 ? TProzessorZustand::Angehalten
                      : TProzessorZustand::Laeuft;
}

// One row of the instruction table: the state before a single step, the instruction, and what the
// step may change. Whatever a row does not mention has to stay as it was.
struct TFall {
    const char* Name;
    std::map<int, std::int32_t> Zellen;
    // Arithmetic takes the empty accumulator as -1: "cadd 1" gives 0 and "csub -3" gives -1 + 3 =
    // 2. "jzero" does not jump on it, since -1 is not 0.
    std::optional<std::int32_t> Akku; // none: empty accumulator
    TBefehl Befehl;
    // expected after the step
    std::int32_t AkkuDanach;
    // Also decides the expected run state and the instruction expected in the register afterwards.
    std::int32_t BZDanach;
    // A value of -1 here means that the cell is empty after the step.
    std::map<int, std::int32_t> ZellenDanach; // cells that change
    // 2 after a store that succeeded, otherwise 1.
    std::int32_t ZeilenDanach;
    // Empty if the step must report nothing, as with "goto -1", which stops the program silently.
    std::string Meldung;
};

std::ostream& operator<<(std::ostream& os, const TFall& f) {
    return os << f.Name;
}

// Message lines are separated by a single carriage return, and the texts are compared character by
// character.
const char* const CR = "\r";

// The cell is the one that does not exist, which for indirect instructions need not be the
// operand: "iadd 4" with 1000 in cell 4 complains about cell 1000.
std::string Zellfehler(const std::string& befehl, std::int32_t zelle) {
    return "Fehler beim Ausführen des Befehls -" + befehl + "- !" + CR + "Speicherzelle " +
           std::to_string(zelle) + " existiert nicht." + CR + "Programm wird abgebrochen.";
}
std::string Zeilenfehler(const std::string& befehl, std::int32_t zeile) {
    return "Fehler beim Ausführen des Befehls -" + befehl + "- !" + CR + "Programmzeile " +
           std::to_string(zeile) + " existiert nicht." + CR + "Programm wird abgebrochen.";
}
// Names the pointer cell k itself and not its content. A pointer cell holding 0 gives this same
// message as an empty one, while 1000 gives the missing-cell message.
std::string IstoreFehler(std::int32_t k) {
    return "Fehler beim Ausführen des Befehls -istore " + std::to_string(k) + "- !" + CR +
           "In Speicherzelle " + std::to_string(k) + " ist kein Wert gespeichert." + CR +
           "Programm wird abgebrochen.";
}

// Typical cases are adding an empty or negative cell and dividing by 0. Such a step changes
// nothing and reports nothing, so a program would repeat it forever.
constexpr std::int32_t Stehen = 2; // the guard failed: the machine stays on line 2
// The line after the tested instruction. Overflow goes on here too: "cadd 1" on INT_MAX wraps to
// INT_MIN without an error.
constexpr std::int32_t Weiter = 3;

class Befehlstabelle : public ::testing::TestWithParam<TFall> {};

TEST_P(Befehlstabelle, EinSchritt) {
    const TFall& f = GetParam();
    Rechner r;
    for (const auto& [n, w] : f.Zellen)
        r.Daten.Schreiben(n, w);
    r.Programm.Schreiben(1, f.Akku ? TBefehl("cload", *f.Akku) : TBefehl("kom", -1));
    r.Programm.Schreiben(2, f.Befehl);
    // Different operands show whether the right line was fetched: after "goto 7" the register must
    // hold "cadd 7".
    for (int zeile = 3; zeile <= 20; ++zeile)
        r.Programm.Schreiben(zeile, TBefehl("cadd", zeile)); // every slot distinct
    r.Prozessor.Starten();
    r.Takt();

    TZustand erwartet = r.Zustand();
    ASSERT_EQ(erwartet.BZ, 2);
    const TZustand vorher = erwartet;
    erwartet.Akku = f.AkkuDanach;
    erwartet.BZ = f.BZDanach;
    // For a stop BZDanach is -1 or -2; reading the program there has to give the same reset
    // instruction that the register holds after a stop.
    erwartet.Befehl = r.Programm.Lesen(f.BZDanach);
    erwartet.Protokollzeilen = f.ZeilenDanach;
    for (const auto& [n, w] : f.ZellenDanach) {
        // Zustand() leaves out empty cells, so a cell that becomes empty must be erased rather
        // than set to -1. In "store_leerer_akku" cell 2 disappears, yet it is still the cell last
        // stored to.
        if (w == -1)
            erwartet.Zellen.erase(n);
        else
            erwartet.Zellen[n] = w;
        erwartet.LetzteSpeicherzelle = n; // only a store changes a cell
    }
    if (!f.Meldung.empty())
        erwartet.Meldungen.push_back(f.Meldung);

    const TLaufzeitfehler fehler = r.Takt();
    EXPECT_EQ(r.Zustand(), erwartet) << "before: " << vorher;
    // Checked separately, as the run state is not part of TZustand.
    EXPECT_EQ(r.Prozessor.Zustand(), ZustandBei(f.BZDanach));
    // Whether an error is due at all is already settled by the message inside the state
    // comparison; here only its instruction is left to check.
    if (fehler) {
        EXPECT_EQ(fehler.Befehl, f.Befehl) << "the error names the instruction that failed";
    }
}

const TBefehl B(const char* k, std::int32_t op) {
    return TBefehl(k, op);
}

// clang-format off
const TFall Faelle[] = {
    // name                          cells              akku     instruction        akku  bz      changed cells  rows message
    {"add",                          {{4, 3}},          5,       B("add", 4),       8,    Weiter, {},            1, ""},
    {"add_zelle_0",                  {{4, 0}},          5,       B("add", 4),       5,    Weiter, {},            1, ""},
    {"add_leere_zelle",              {},                5,       B("add", 4),       5,    Stehen, {},            1, ""},
    {"add_negative_zelle",           {{4, -5}},         5,       B("add", 4),       5,    Stehen, {},            1, ""},
    {"add_zelle_0_fehlt",            {},                5,       B("add", 0),       5,    -1,     {},            1, Zellfehler("add 0", 0)},
    {"cadd_leerer_akku",             {},                {},      B("cadd", 1),      0,    Weiter, {},            1, ""},
    {"cadd_ueberlauf",               {},                INT_MAX, B("cadd", 1),      INT_MIN, Weiter, {},         1, ""},
    {"iadd",                         {{4, 10}, {10, 7}}, 1,      B("iadd", 4),      8,    Weiter, {},            1, ""},
    {"iadd_leerer_zeiger",           {{10, 7}},         1,       B("iadd", 4),      1,    Stehen, {},            1, ""},
    {"iadd_leeres_ziel",             {{4, 10}},         1,       B("iadd", 4),      1,    Stehen, {},            1, ""},
    {"iadd_zeiger_0",                {{4, 0}},          1,       B("iadd", 4),      1,    -1,     {},            1, Zellfehler("iadd 4", 0)},
    {"iadd_zeiger_1000",             {{4, 1000}},       1,       B("iadd", 4),      1,    -1,     {},            1, Zellfehler("iadd 4", 1000)},
    {"sub",                          {{2, 5}},          7,       B("sub", 2),       2,    Weiter, {},            1, ""},
    {"sub_abgerundet",               {{2, 7}},          5,       B("sub", 2),       0,    Weiter, {},            1, ""},
    {"sub_negative_zelle",           {{2, -5}},         5,       B("sub", 2),       5,    Stehen, {},            1, ""},
    {"csub",                         {},                7,       B("csub", 5),      2,    Weiter, {},            1, ""},
    {"csub_abgerundet",              {},                5,       B("csub", 7),      0,    Weiter, {},            1, ""},
    {"csub_0_vom_leeren_akku",       {},                {},      B("csub", 0),      0,    Weiter, {},            1, ""},
    {"csub_minus3_vom_leeren_akku",  {},                {},      B("csub", -3),     2,    Weiter, {},            1, ""},
    {"csub_ueberlauf",               {},                INT_MAX, B("csub", -1),     INT_MIN, Weiter, {},         1, ""},
    {"isub_ohne_bedingung",          {{4, 10}, {10, -5}}, 3,     B("isub", 4),      8,    Weiter, {},            1, ""},
    {"isub_leeres_ziel",             {{4, 10}},         3,       B("isub", 4),      4,    Weiter, {},            1, ""},
    {"isub_leerer_zeiger",           {},                3,       B("isub", 4),      3,    -1,     {},            1, Zellfehler("isub 4", -1)},
    {"mult",                         {{3, 7}},          6,       B("mult", 3),      42,   Weiter, {},            1, ""},
    {"mult_zelle_0",                 {{3, 0}},          6,       B("mult", 3),      0,    Weiter, {},            1, ""},
    {"mult_leere_zelle",             {},                6,       B("mult", 3),      6,    Stehen, {},            1, ""},
    {"cmult_negativ",                {},                6,       B("cmult", -7),    -42,  Weiter, {},            1, ""},
    {"cmult_ueberlauf",              {},                65536,   B("cmult", 65536), 0,    Weiter, {},            1, ""},
    {"cmult_ueberlauf_negativ",      {},                INT_MIN, B("cmult", -1),    INT_MIN, Weiter, {},         1, ""},
    {"imult_ohne_bedingung",         {{4, 10}},         6,       B("imult", 4),     -6,   Weiter, {},            1, ""},
    {"div",                          {{3, 2}},          7,       B("div", 3),       3,    Weiter, {},            1, ""},
    {"div_zelle_0",                  {{3, 0}},          7,       B("div", 3),       7,    Stehen, {},            1, ""},
    {"div_leere_zelle",              {},                7,       B("div", 3),       7,    Stehen, {},            1, ""},
    {"cdiv_negativ_gegen_null",      {},                -7,      B("cdiv", 2),      -3,   Weiter, {},            1, ""},
    {"cdiv_int_min",                 {},                INT_MIN, B("cdiv", 1),      INT_MIN, Weiter, {},         1, ""},
    {"cdiv_0",                       {{1, 0}},          7,       B("cdiv", 0),      7,    Stehen, {},            1, ""},
    {"cdiv_minus2",                  {{1, 5}},          7,       B("cdiv", -2),     7,    Stehen, {},            1, ""},
    {"idiv",                         {{4, 10}, {10, 2}}, -7,     B("idiv", 4),      -3,   Weiter, {},            1, ""},
    {"idiv_ziel_0",                  {{4, 10}, {10, 0}}, 7,      B("idiv", 4),      7,    Stehen, {},            1, ""},
    {"idiv_leerer_zeiger",           {},                7,       B("idiv", 4),      7,    Stehen, {},            1, ""},
    {"load",                         {{4, 9}},          1,       B("load", 4),      9,    Weiter, {},            1, ""},
    {"load_leere_zelle",             {},                1,       B("load", 4),      -1,   Weiter, {},            1, ""},
    {"load_1000",                    {},                1,       B("load", 1000),   1,    -1,     {},            1, Zellfehler("load 1000", 1000)},
    {"cload",                        {},                1,       B("cload", -12),   -12,  Weiter, {},            1, ""},
    {"iload",                        {{4, 10}, {10, 3}}, 1,      B("iload", 4),     3,    Weiter, {},            1, ""},
    {"iload_leeres_ziel",            {{4, 10}},         1,       B("iload", 4),     -1,   Weiter, {},            1, ""},
    {"iload_leerer_zeiger",          {},                1,       B("iload", 4),     1,    Stehen, {},            1, ""},
    {"store",                        {},                5,       B("store", 2),     5,    Weiter, {{2, 5}},      2, ""},
    {"store_leerer_akku",            {{2, 7}},          {},      B("store", 2),     -1,   Weiter, {{2, -1}},     2, ""},
    {"store_minus1",                 {},                5,       B("store", -1),    5,    -1,     {},            1, Zellfehler("store -1", -1)},
    {"istore",                       {{3, 10}},         5,       B("istore", 3),    5,    Weiter, {{10, 5}},     2, ""},
    {"istore_leerer_zeiger",         {},                5,       B("istore", 3),    5,    -1,     {},            1, IstoreFehler(3)},
    {"istore_zeiger_0",              {{3, 0}},          5,       B("istore", 3),    5,    -1,     {},            1, IstoreFehler(3)},
    {"istore_zeiger_1000",           {{3, 1000}},       5,       B("istore", 3),    5,    -1,     {},            1, Zellfehler("istore 3", 1000)},
    {"goto",                         {},                1,       B("goto", 7),      1,    7,      {},            1, ""},
    {"goto_minus2_haelt",            {},                1,       B("goto", -2),     1,    -2,     {},            1, ""},
    {"goto_minus1_ohne_meldung",     {},                1,       B("goto", -1),     1,    -1,     {},            1, ""},
    {"goto_0",                       {},                1,       B("goto", 0),      1,    -1,     {},            1, Zeilenfehler("goto 0", 0)},
    {"goto_5000",                    {},                1,       B("goto", 5000),   1,    -1,     {},            1, Zeilenfehler("goto 5000", 5000)},
    {"igoto",                        {{4, 12}},         1,       B("igoto", 4),     1,    12,     {},            1, ""},
    {"igoto_zelle_0",                {{4, 0}},          1,       B("igoto", 4),     1,    Stehen, {},            1, ""},
    {"igoto_leere_zelle",            {},                1,       B("igoto", 4),     1,    Stehen, {},            1, ""},
    {"igoto_ziel_5000",              {{4, 5000}},       1,       B("igoto", 4),     1,    -1,     {},            1, Zeilenfehler("igoto 4", 5000)},
    {"igoto_zelle_1000",             {},                1,       B("igoto", 1000),  1,    -1,     {},            1, Zellfehler("igoto 1000", 1000)},
    {"jzero_null",                   {},                0,       B("jzero", 9),     0,    9,      {},            1, ""},
    {"jzero_leerer_akku",            {},                {},      B("jzero", 9),     -1,   Weiter, {},            1, ""},
    {"jzero_minus2",                 {},                0,       B("jzero", -2),    0,    -2,     {},            1, ""},
    {"jzero_0",                      {},                0,       B("jzero", 0),     0,    -1,     {},            1, Zeilenfehler("jzero 0", 0)},
    {"jzero_nicht_null_ziel_egal",   {},                5,       B("jzero", 0),     5,    Weiter, {},            1, ""},
    {"end",                          {},                4,       B("end", -1),      4,    -2,     {},            1, ""},
    {"kom",                          {},                4,       B("kom", -1),      4,    Weiter, {},            1, ""},
    {"leerer_platz",                 {},                4,       B("", 0),          4,    Stehen, {},            1, ""},
    {"unbekanntes_kuerzel",          {},                4,       B("lade", 1),      4,    Stehen, {},            1, ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Prozessor, Befehlstabelle, ::testing::ValuesIn(Faelle),
                         [](const auto& fall) { return std::string(fall.param.Name); });

TEST(Prozessor, NeuUndZurueckgesetzt) {
    Rechner r;
    // Serves as the reference for the state after the reset, so its own fields are pinned to fixed
    // values first.
    const TZustand neu = r.Zustand();
    EXPECT_EQ(neu.Akku, -1);
    EXPECT_EQ(neu.BZ, -1);
    // The reset instruction has an empty mnemonic and operand -1; other tests recognise a stopped
    // processor by it.
    EXPECT_EQ(neu.Befehl, TBefehl("", -1));
    EXPECT_EQ(neu.Protokollzeilen, 1);
    EXPECT_EQ(neu.LetzteSpeicherzelle, 0);
    EXPECT_EQ(r.Prozessor.Zustand(), TProzessorZustand::Steht);

    r.Programm.Schreiben(1, TBefehl("cload", 5));
    r.Programm.Schreiben(2, TBefehl("store", 3));
    r.Prozessor.Starten();
    EXPECT_EQ(r.Prozessor.Zustand(), TProzessorZustand::Laeuft);
    r.Takt();
    r.Takt();
    // Makes sure there is something to reset; otherwise the comparison at the end could pass
    // without a working reset.
    ASSERT_NE(r.Zustand().Protokollzeilen, 1);
    ASSERT_EQ(r.Zustand().LetzteSpeicherzelle, 3);
    r.Prozessor.Zuruecksetzen();
    TZustand erwartet = neu;
    erwartet.Zellen = {{3, 5}}; // the memories are not the processor's to reset
    EXPECT_EQ(r.Zustand(), erwartet);
}

TEST(Prozessor, StartenHoltZeileEins) {
    Rechner r;
    r.Programm.Schreiben(1, TBefehl("cload", 5));
    r.Programm.Schreiben(2, TBefehl("end", -1));
    r.Prozessor.Starten();
    // Starting alone, before any step, sets the counter to 1 and loads the register.
    EXPECT_EQ(r.Prozessor.GetBZ(), 1);
    EXPECT_EQ(r.Prozessor.GetBefehlsregister(), TBefehl("cload", 5));
    // A step carries out the register's instruction and then fetches the next one, so the register
    // already shows "end" although it has not run.
    r.Takt();
    EXPECT_EQ(r.Prozessor.GetAkku(), 5);
    EXPECT_EQ(r.Prozessor.GetBZ(), 2);
    EXPECT_EQ(r.Prozessor.GetBefehlsregister(), TBefehl("end", -1));
}

// After "end" and after a stop nothing of the program runs any more.
TEST(Prozessor, NachDemEndeGeschiehtNichts) {
    // Three ways to finish: the regular end, a run-time error because cell 9 is empty, and a jump
    // to -1 that stops without a message.
    for (const TBefehl schluss : {TBefehl("end", -1), TBefehl("istore", 9), TBefehl("goto", -1)}) {
        Rechner r;
        r.Programm.Schreiben(1, TBefehl("cload", 3));
        r.Programm.Schreiben(2, schluss);
        // A trap: if a later step still ran this line, cell 1 and the number of trace rows would
        // change.
        r.Programm.Schreiben(3, TBefehl("store", 1));
        r.Prozessor.Starten();
        r.Takt();
        r.Takt();
        const TZustand danach = r.Zustand();
        EXPECT_EQ(danach.Befehl, TBefehl("", -1)) << schluss.KuerzelText();
        // Several extra steps, so that an effect which only shows after the first one is caught as
        // well.
        for (int i = 0; i < 3; ++i)
            r.Takt();
        EXPECT_EQ(r.Zustand(), danach) << schluss.KuerzelText();
    }
}

TEST(Prozessor, VollesProtokollHaeltDasProgrammAn) {
    Rechner r;
    // The limit counts stores, while Protokollzeilen starts at 1: with a limit of 2 the trace is
    // full at 3.
    r.Prozessor.SetProtokollGrenze(2);
    r.Programm.Schreiben(1, TBefehl("cload", 7));
    r.Programm.Schreiben(2, TBefehl("store", 1));
    r.Programm.Schreiben(3, TBefehl("istore", 1)); // into cell 7
    r.Programm.Schreiben(4, TBefehl("store", 2));
    r.Prozessor.Starten();
    for (int i = 0; i < 3; ++i)
        r.Takt();
    // cload, store and istore have run, so two of the three steps have written: 1 + 2 = 3.
    ASSERT_EQ(r.Zustand().Protokollzeilen, 3);
    const TLaufzeitfehler fehler = r.Takt();
    const TZustand z = r.Zustand();
    EXPECT_EQ(z.BZ, -1);
    EXPECT_EQ(z.Protokollzeilen, 3);
    // Cell 2 is missing: the store over the limit is refused before it writes, not undone
    // afterwards.
    EXPECT_EQ(z.Zellen, (std::map<int, std::int32_t>{{1, 7}, {7, 7}}));
    EXPECT_EQ(z.Meldungen, std::vector<std::string>{"Das Speicherprotokoll ist voll (2 Zeilen).\r"
                                                    "Programm wird abgebrochen."});
    EXPECT_EQ(fehler.Art, TFehlerart::ProtokollVoll);
    EXPECT_EQ(fehler.Nummer, 2) << "the limit";
    EXPECT_EQ(fehler.Befehl, TBefehl("store", 2));
    EXPECT_EQ(z.LetzteSpeicherzelle, 7) << "the refused store wrote nothing";
}

// The fast run does what single steps do, and stops before a step that ends the program or
// shows a message, and after a store.
TEST(Prozessor, LaufenStimmtMitEinzelschrittenUeberein) {
    const std::vector<TBefehl> programm = {
        TBefehl("cload", 2), TBefehl("store", 1),  TBefehl("cload", 9),
        TBefehl("sub", 1),   TBefehl("kom", -1),   TBefehl("jzero", 8),
        TBefehl("goto", 4),  TBefehl("istore", 2), TBefehl("end", -1)};
    Rechner schnell, einzeln;
    for (Rechner* r : {&schnell, &einzeln}) {
        for (std::size_t i = 0; i < programm.size(); ++i)
            r->Programm.Schreiben(static_cast<std::int32_t>(i + 1), programm[i]);
        r->Prozessor.Starten();
    }
    std::int64_t gesamt = 0;
    while (true) {
        // The run returns early by design, so it is called until it makes no step. By the rules
        // above the calls make 2 steps up to the store, then 20 to the line before the error, then
        // 0.
        const std::int64_t n = schnell.Prozessor.Laufen(1000);
        for (std::int64_t i = 0; i < n; ++i)
            einzeln.Takt();
        gesamt += n;
        // Compared after every partial run, which narrows a difference down to the steps of the
        // last call.
        ASSERT_EQ(schnell.Zustand(), einzeln.Zustand()) << "after " << gesamt << " steps";
        if (n == 0)
            break;
    }
    // it stopped before the istore error: nothing reported, the step is left to the caller
    EXPECT_EQ(schnell.Prozessor.GetBefehlsregister(), TBefehl("istore", 2));
    // The one store in the program gives 1 + 1 rows.
    EXPECT_EQ(schnell.Zustand().Protokollzeilen, 2);
    // The single step after the run produces the error that the run held back.
    EXPECT_EQ(schnell.Takt().Art, TFehlerart::IstoreLeer);
    EXPECT_EQ(schnell.Meldungen.size(), 1u) << "only the caller's step reports it";
}

// Where a run leaves the program: after line 999 it stands on the slot after it, which
// holds the reset instruction; a processor that does not run steps on the reset
// instruction too. The fast run must fetch there what single steps fetch.
TEST(Prozessor, LaufenAmRandDesProgramms) {
    struct TStart {
        const char* Name;
        bool Starten;
    };
    for (const TStart start : {TStart{"nach_zeile_999", true}, TStart{"nicht_gestartet", false}}) {
        Rechner schnell, einzeln;
        for (Rechner* r : {&schnell, &einzeln}) {
            r->Programm.Schreiben(1, TBefehl("goto", 998));
            r->Programm.Schreiben(998, TBefehl("cadd", 1));
            r->Programm.Schreiben(999, TBefehl("cadd", 2));
            if (start.Starten)
                r->Prozessor.Starten();
        }
        const std::int64_t n = schnell.Prozessor.Laufen(10);
        for (int i = 0; i < 10; ++i)
            einzeln.Takt();
        // Steps on the reset instruction count as well, so the run uses up its limit even if the
        // processor was never started.
        EXPECT_EQ(n, 10) << start.Name;
        EXPECT_EQ(schnell.Zustand(), einzeln.Zustand()) << start.Name;
        EXPECT_EQ(schnell.Zustand().Befehl, TBefehl("", -1)) << start.Name;
    }
}

// A run that starts on a line to stop before makes that line's step (its slot holds "end"
// meanwhile), stops at its next visit, and leaves the program as it was.
TEST(Prozessor, LaufenVonEinerHaltezeile) {
    struct THaltfall {
        const char* Name;
        // The instruction on the line that is both the start and the line to stop before.
        TBefehl Zeile2;
        // The step limit given to the run; 100 is far more than the first two rows need, so there
        // something else must stop it.
        std::int64_t Grenze;
        std::int64_t Schritte; // what the run makes
    };
    const THaltfall faelle[] = {
        {"rechnet_weiter_bis_zur_naechsten_runde", TBefehl("cadd", 1), 100, 3},
        {"speichert_und_haelt_danach", TBefehl("store", 1), 100, 1},
        {"grenze_nach_einem_schritt", TBefehl("cadd", 1), 1, 1},
    };
    for (const THaltfall& f : faelle) {
        Rechner schnell, einzeln;
        for (Rechner* r : {&schnell, &einzeln}) {
            r->Programm.Schreiben(1, TBefehl("cload", 0));
            r->Programm.Schreiben(2, f.Zeile2);
            r->Programm.Schreiben(3, TBefehl("kom", 0));
            r->Programm.Schreiben(4, TBefehl("goto", 2));
            r->Prozessor.Starten();
            r->Takt(); // now on line 2
        }
        const std::int64_t n = schnell.Prozessor.Laufen(f.Grenze, {2});
        // The single-step machine repeats as many steps as the run reports, so a wrong count shows
        // up as a different state.
        for (std::int64_t i = 0; i < n; ++i)
            einzeln.Takt();
        EXPECT_EQ(n, f.Schritte) << f.Name;
        EXPECT_EQ(schnell.Zustand(), einzeln.Zustand()) << f.Name;
        // The replaced slot must hold its own instruction again, whichever of the three reasons
        // ended the run.
        EXPECT_EQ(schnell.Programm.Lesen(2), f.Zeile2) << f.Name;
    }
}

// The error as a value: its kind, the instruction and the number its message names.
struct TFehlerfall {
    const char* Name;
    // Cells filled before the step; the indirect rows need them as pointers.
    std::map<int, std::int32_t> Zellen;
    TBefehl Befehl;
    // Keiner marks the rows where the program stops without an error, such as "end" and "goto -1".
    TFehlerart Art;
    // The cell, line or pointer cell the message speaks of, and 0 without an error. "iload 4" with
    // 1000 in cell 4 gives 1000, but "istore 3" with 0 in cell 3 gives 3.
    std::int32_t Nummer;
};

// Lets GoogleTest show the row's name when a case fails.
std::ostream& operator<<(std::ostream& os, const TFehlerfall& f) {
    return os << f.Name;
}

class Laufzeitfehler : public ::testing::TestWithParam<TFehlerfall> {};

// Checks the returned value and not the text, so callers can rely on kind and number without
// taking a message apart.
TEST_P(Laufzeitfehler, AlsWert) {
    const TFehlerfall& f = GetParam();
    Rechner r;
    for (const auto& [n, w] : f.Zellen)
        r.Daten.Schreiben(n, w);
    r.Programm.Schreiben(1, f.Befehl);
    r.Prozessor.Starten();
    const TLaufzeitfehler fehler = r.Takt();
    EXPECT_EQ(fehler.Art, f.Art);
    // The conversion to bool has to agree with the kind, because Takt relies on it to decide
    // whether there is a text to keep.
    EXPECT_EQ(static_cast<bool>(fehler), f.Art != TFehlerart::Keiner);
    // Stands outside the condition below, since the number must be 0 when there is no error.
    EXPECT_EQ(fehler.Nummer, f.Nummer);
    // The instruction is compared only for real errors; the table makes no promise about it
    // otherwise.
    if (fehler) {
        EXPECT_EQ(fehler.Befehl, f.Befehl);
    }
}

// clang-format off
const TFehlerfall Fehlerfaelle[] = {
    // name                    cells         instruction          kind                      number
    {"direkte_zelle",          {},           B("add", 0),         TFehlerart::ZelleFehlt,   0},
    {"indirekt_erst_k",        {},           B("iload", 1000),    TFehlerart::ZelleFehlt,   1000},
    {"indirekt_dann_ck",       {{4, 1000}},  B("iload", 4),       TFehlerart::ZelleFehlt,   1000},
    {"istore_nennt_k",         {{3, 0}},     B("istore", 3),      TFehlerart::IstoreLeer,   3},
    {"istore_ziel_1000",       {{3, 1000}},  B("istore", 3),      TFehlerart::ZelleFehlt,   1000},
    {"zeile",                  {},           B("goto", 1000),     TFehlerart::ZeileFehlt,   1000},
    {"igoto_zeile",            {{4, 5000}},  B("igoto", 4),       TFehlerart::ZeileFehlt,   5000},
    {"goto_minus1_kein_fehler", {},          B("goto", -1),       TFehlerart::Keiner,       0},
    {"end_kein_fehler",        {},           B("end", -1),        TFehlerart::Keiner,       0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Prozessor, Laufzeitfehler, ::testing::ValuesIn(Fehlerfaelle),
                         [](const auto& fall) { return std::string(fall.param.Name); });

} // namespace
