#include "UProzessor.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

class TMeldungsrekorder final : public IMeldungen {
public:
    std::vector<std::string> Texte;
    void Meldung(std::string_view text) override { Texte.emplace_back(text); }
};

// The whole visible state of processor and data memory.
struct TZustand {
    std::int32_t Akku = -1;
    std::int32_t BZ = -1;
    TBefehl Befehl;
    std::int32_t Protokollzeilen = 1;
    std::map<int, std::int32_t> Zellen; // non-empty cells
    std::vector<std::string> Meldungen;

    friend bool operator==(const TZustand& a, const TZustand& b) {
        return a.Akku == b.Akku && a.BZ == b.BZ && a.Befehl == b.Befehl &&
               a.Protokollzeilen == b.Protokollzeilen && a.Zellen == b.Zellen &&
               a.Meldungen == b.Meldungen;
    }
    friend std::ostream& operator<<(std::ostream& os, const TZustand& z) {
        os << "{akku " << z.Akku << ", bz " << z.BZ << ", befehl '" << z.Befehl.KuerzelText()
           << "' " << z.Befehl.Operand << ", zeilen " << z.Protokollzeilen << ", zellen {";
        for (const auto& [n, w] : z.Zellen)
            os << n << ':' << w << ' ';
        os << "}, meldungen [";
        for (const auto& m : z.Meldungen)
            os << '"' << m << "\" ";
        return os << "]}";
    }
};

// A processor with its memories; the program stands at line 2, line 1 has set the accumulator.
class Rechner {
public:
    TDatenspeicher Daten;
    TProgrammspeicher Programm;
    TProzessor Prozessor;
    TMeldungsrekorder Meldungen;

    Rechner() {
        Prozessor.SetDatenspeicher(&Daten);
        Prozessor.SetProgrammspeicher(&Programm);
        Prozessor.SetMeldungen(&Meldungen);
    }

    TZustand Zustand() const {
        TZustand z;
        Prozessor.GetZustand(z.Akku, z.BZ, z.Befehl, z.Protokollzeilen);
        for (int n = 1; n <= 999; ++n)
            if (Daten.Lesen(n) != -1)
                z.Zellen[n] = Daten.Lesen(n);
        z.Meldungen = Meldungen.Texte;
        return z;
    }
};

struct TFall {
    const char* Name;
    std::map<int, std::int32_t> Zellen;
    std::optional<std::int32_t> Akku; // none: empty accumulator
    TBefehl Befehl;
    // expected after the step
    std::int32_t AkkuDanach;
    std::int32_t BZDanach;
    std::map<int, std::int32_t> ZellenDanach; // cells that change
    std::int32_t ZeilenDanach;
    std::string Meldung;
};

std::ostream& operator<<(std::ostream& os, const TFall& f) {
    return os << f.Name;
}

const char* const CR = "\r";

std::string Zellfehler(const std::string& befehl, std::int32_t zelle) {
    return "Fehler beim Ausführen des Befehls -" + befehl + "- !" + CR + "Speicherzelle " +
           std::to_string(zelle) + " existiert nicht." + CR + "Programm wird abgebrochen.";
}
std::string Zeilenfehler(const std::string& befehl, std::int32_t zeile) {
    return "Fehler beim Ausführen des Befehls -" + befehl + "- !" + CR + "Programmzeile " +
           std::to_string(zeile) + " existiert nicht." + CR + "Programm wird abgebrochen.";
}
std::string IstoreFehler(std::int32_t k) {
    return "Fehler beim Ausführen des Befehls -istore " + std::to_string(k) + "- !" + CR +
           "In Speicherzelle " + std::to_string(k) + " ist kein Wert gespeichert." + CR +
           "Programm wird abgebrochen.";
}

constexpr std::int32_t Stehen = 2; // the guard failed: the machine stays on line 2
constexpr std::int32_t Weiter = 3;

class Befehlstabelle : public ::testing::TestWithParam<TFall> {};

TEST_P(Befehlstabelle, EinSchritt) {
    const TFall& f = GetParam();
    Rechner r;
    for (const auto& [n, w] : f.Zellen)
        r.Daten.Schreiben(n, w);
    r.Programm.Schreiben(1, f.Akku ? TBefehl("cload", *f.Akku) : TBefehl("kom", -1));
    r.Programm.Schreiben(2, f.Befehl);
    for (int zeile = 3; zeile <= 20; ++zeile)
        r.Programm.Schreiben(zeile, TBefehl("cadd", zeile)); // every slot distinct
    r.Prozessor.Starten();
    r.Prozessor.Takt();

    TZustand erwartet = r.Zustand();
    ASSERT_EQ(erwartet.BZ, 2);
    const TZustand vorher = erwartet;
    erwartet.Akku = f.AkkuDanach;
    erwartet.BZ = f.BZDanach;
    erwartet.Befehl = r.Programm.Lesen(f.BZDanach);
    erwartet.Protokollzeilen = f.ZeilenDanach;
    for (const auto& [n, w] : f.ZellenDanach) {
        if (w == -1)
            erwartet.Zellen.erase(n);
        else
            erwartet.Zellen[n] = w;
    }
    if (!f.Meldung.empty())
        erwartet.Meldungen.push_back(f.Meldung);

    r.Prozessor.Takt();
    EXPECT_EQ(r.Zustand(), erwartet) << "before: " << vorher;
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
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Prozessor, NeuUndZurueckgesetzt) {
    Rechner r;
    const TZustand neu = r.Zustand();
    EXPECT_EQ(neu.Akku, -1);
    EXPECT_EQ(neu.BZ, -1);
    EXPECT_EQ(neu.Befehl, TBefehl("", -1));
    EXPECT_EQ(neu.Protokollzeilen, 1);

    r.Programm.Schreiben(1, TBefehl("cload", 5));
    r.Programm.Schreiben(2, TBefehl("store", 3));
    r.Prozessor.Starten();
    r.Prozessor.Takt();
    r.Prozessor.Takt();
    ASSERT_NE(r.Zustand().Protokollzeilen, 1);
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
    EXPECT_EQ(r.Prozessor.GetBZ(), 1);
    EXPECT_EQ(r.Prozessor.GetBefehlsregister(), TBefehl("cload", 5));
    r.Prozessor.Takt();
    EXPECT_EQ(r.Prozessor.GetAkku(), 5);
    EXPECT_EQ(r.Prozessor.GetBZ(), 2);
    EXPECT_EQ(r.Prozessor.GetBefehlsregister(), TBefehl("end", -1));
}

// After "end" and after a stop nothing of the program runs any more.
TEST(Prozessor, NachDemEndeGeschiehtNichts) {
    for (const TBefehl schluss : {TBefehl("end", -1), TBefehl("istore", 9), TBefehl("goto", -1)}) {
        Rechner r;
        r.Programm.Schreiben(1, TBefehl("cload", 3));
        r.Programm.Schreiben(2, schluss);
        r.Programm.Schreiben(3, TBefehl("store", 1));
        r.Prozessor.Starten();
        r.Prozessor.Takt();
        r.Prozessor.Takt();
        const TZustand danach = r.Zustand();
        EXPECT_EQ(danach.Befehl, TBefehl("", -1)) << schluss.KuerzelText();
        for (int i = 0; i < 3; ++i)
            r.Prozessor.Takt();
        EXPECT_EQ(r.Zustand(), danach) << schluss.KuerzelText();
    }
}

TEST(Prozessor, VollesProtokollHaeltDasProgrammAn) {
    Rechner r;
    r.Prozessor.SetProtokollGrenze(2);
    r.Programm.Schreiben(1, TBefehl("cload", 7));
    r.Programm.Schreiben(2, TBefehl("store", 1));
    r.Programm.Schreiben(3, TBefehl("istore", 1)); // into cell 7
    r.Programm.Schreiben(4, TBefehl("store", 2));
    r.Prozessor.Starten();
    for (int i = 0; i < 3; ++i)
        r.Prozessor.Takt();
    ASSERT_EQ(r.Zustand().Protokollzeilen, 3);
    r.Prozessor.Takt();
    const TZustand z = r.Zustand();
    EXPECT_EQ(z.BZ, -1);
    EXPECT_EQ(z.Protokollzeilen, 3);
    EXPECT_EQ(z.Zellen, (std::map<int, std::int32_t>{{1, 7}, {7, 7}}));
    EXPECT_EQ(z.Meldungen, std::vector<std::string>{"Das Speicherprotokoll ist voll (2 Zeilen).\r"
                                                    "Programm wird abgebrochen."});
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
        const std::int64_t n = schnell.Prozessor.Laufen(1000);
        for (std::int64_t i = 0; i < n; ++i)
            einzeln.Prozessor.Takt();
        gesamt += n;
        ASSERT_EQ(schnell.Zustand(), einzeln.Zustand()) << "after " << gesamt << " steps";
        if (n == 0)
            break;
    }
    // it stopped before the istore error: nothing shown, the step is left to the caller
    EXPECT_EQ(schnell.Prozessor.GetBefehlsregister(), TBefehl("istore", 2));
    EXPECT_TRUE(schnell.Meldungen.Texte.empty());
    EXPECT_EQ(schnell.Zustand().Protokollzeilen, 2);
}

} // namespace
