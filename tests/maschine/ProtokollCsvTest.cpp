// SPDX-License-Identifier: GPL-3.0-or-later
// The trace as CSV: what a run's grid gives, whether its rows came from a fast run or from
// single steps, and the quoting of fields.

#include "UMaschineImSpeicher.h"
#include "UProtokollCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TCsvFall {
    const char* Name;
    std::vector<std::string> Programm;
    std::vector<std::pair<std::int32_t, std::int32_t>> Zellen; // presets after the transfer
    bool Herkunft;
    std::string Csv;
};

void PrintTo(const TCsvFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class ProtokollCsv : public testing::TestWithParam<TCsvFall> {};

std::string Csv(const TCsvFall& f, bool schnell) {
    TMaschineImSpeicher m;
    if (f.Herkunft)
        m.Gitter.HerkunftFuehren();
    m.Uebergeben(f.Programm);
    for (const auto& [n, v] : f.Zellen)
        m.Maschine.ZelleVorgeben(n, v);
    if (schnell) {
        m.Maschine.Laufen(100'000);
    } else {
        for (int i = 0; i < 100'000 && m.Maschine.IstUebergeben(); ++i)
            m.Maschine.Schritt();
    }
    std::ostringstream os;
    ProtokollCsvSchreiben(os, m.Gitter);
    return os.str();
}

TEST_P(ProtokollCsv, EineZeileJeStore) {
    EXPECT_EQ(Csv(GetParam(), false), GetParam().Csv) << "Einzelschritte";
    EXPECT_EQ(Csv(GetParam(), true), GetParam().Csv) << "schneller Lauf";
}

// A loop of 2000 stores: the fast path runs most of it.
std::vector<std::string> Zaehler() {
    return {"cload 2000", "store 1", "load 1", "jzero 8", "csub 1", "store 1", "goto 3", "end"};
}

std::string ZaehlerCsv() {
    std::string csv = "Schritt,Zeile,C[1]\n2,2,2000\n";
    for (int i = 1; i <= 2000; ++i)
        csv += std::to_string(1 + 5 * i) + ",6," + std::to_string(2000 - i) + '\n';
    return csv;
}

// clang-format off
const TCsvFall CsvFaelle[] = {
    {"DreiStores", {"cload 5", "store 1", "cload 7", "store 3", "cload 9", "store 2", "end"},
     {}, true, "Schritt,Zeile,C[1],C[2],C[3]\n2,2,5,,\n4,4,5,,7\n6,6,5,9,7\n"},
    {"KommentareZaehlen", {"// a", "cload 5", "", "store 2", "// b", "end"},
     {}, true, "Schritt,Zeile,C[1],C[2]\n4,4,,5\n"},
    {"OhneStoreNurDerKopf", {"cload 1", "end"}, {{5, 1}}, true, "Schritt,Zeile\n"},
    // A store of the empty value writes its cell: the column is there, its field empty.
    {"StoreDesLeerenWerts", {"load 9", "store 4", "end"}, {}, true,
     "Schritt,Zeile,C[1],C[2],C[3],C[4]\n2,2,,,,\n"},
    // A preset cell above every stored one widens the table.
    {"VorbelegungHoeher", {"cload 1", "store 2", "end"}, {{9, 4}}, true,
     "Schritt,Zeile,C[1],C[2],C[3],C[4],C[5],C[6],C[7],C[8],C[9]\n2,2,,1,,,,,,,4\n"},
    {"OhneHerkunftLeereFelder", {"cload 5", "store 1", "end"}, {}, false,
     "Schritt,Zeile,C[1]\n,,5\n"},
    {"VieleStores", Zaehler(), {}, true, ZaehlerCsv()},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Programme, ProtokollCsv, testing::ValuesIn(CsvFaelle),
                         [](const testing::TestParamInfo<TCsvFall>& fall) {
                             return std::string(fall.param.Name);
                         });

TEST(ProtokollCsv, MitDateispalteVorn) {
    TMaschineImSpeicher m;
    m.Gitter.HerkunftFuehren();
    m.Uebergeben({"cload 3", "store 2", "end"});
    m.Maschine.Laufen(100);
    std::ostringstream os;
    ProtokollCsvKopf(os, 3, "Datei");
    ProtokollCsvZeilen(os, m.Gitter, 3, "a, \"b\".zkp");
    EXPECT_EQ(os.str(), "Datei,Schritt,Zeile,C[1],C[2],C[3]\n\"a, \"\"b\"\".zkp\",2,2,,3,\n");
}

// The same trace with each separator, with and without the byte-order mark: the separator
// between all fields, quotes around the file's field exactly when it holds that separator.
struct TFormatFall {
    const char* Name;
    TCsvFormat Format;
    const char* Datei;
    std::string Csv;
};

void PrintTo(const TFormatFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class CsvFormat : public testing::TestWithParam<TFormatFall> {};

TEST_P(CsvFormat, TrennerUndBom) {
    TMaschineImSpeicher m;
    m.Gitter.HerkunftFuehren();
    m.Uebergeben({"cload 3", "store 2", "end"});
    m.Maschine.Laufen(100);
    std::ostringstream os;
    ProtokollCsvKopf(os, 3, "Datei", GetParam().Format);
    ProtokollCsvZeilen(os, m.Gitter, 3, GetParam().Datei, GetParam().Format);
    EXPECT_EQ(os.str(), GetParam().Csv);
}

// clang-format off
const TFormatFall FormatFaelle[] = {
    {"KommaVorgabe", {}, "a;b.zkp", "Datei,Schritt,Zeile,C[1],C[2],C[3]\na;b.zkp,2,2,,3,\n"},
    {"Semikolon", {';', false}, "a;b.zkp",
     "Datei;Schritt;Zeile;C[1];C[2];C[3]\n\"a;b.zkp\";2;2;;3;\n"},
    {"SemikolonKommaUnverpackt", {';', false}, "a, b.zkp",
     "Datei;Schritt;Zeile;C[1];C[2];C[3]\na, b.zkp;2;2;;3;\n"},
    {"SemikolonMitBom", {';', true}, "ä.zkp",
     "\xEF\xBB\xBF" "Datei;Schritt;Zeile;C[1];C[2];C[3]\n\xC3\xA4.zkp;2;2;;3;\n"},
    {"KommaMitBom", {',', true}, "a.zkp",
     "\xEF\xBB\xBF" "Datei,Schritt,Zeile,C[1],C[2],C[3]\na.zkp,2,2,,3,\n"},
    {"Tabulator", {'\t', false}, "a\tb.zkp",
     "Datei\tSchritt\tZeile\tC[1]\tC[2]\tC[3]\n\"a\tb.zkp\"\t2\t2\t\t3\t\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Formate, CsvFormat, testing::ValuesIn(FormatFaelle),
                         [](const testing::TestParamInfo<TFormatFall>& fall) {
                             return std::string(fall.param.Name);
                         });

// Without a separator the whole grid's writer gives the same text as before.
TEST(ProtokollCsv, VorgabeWieRfc4180) {
    TMaschineImSpeicher m;
    m.Uebergeben({"cload 5", "store 1", "end"});
    m.Maschine.Laufen(100);
    std::ostringstream vorgabe, komma, semikolon;
    ProtokollCsvSchreiben(vorgabe, m.Gitter);
    ProtokollCsvSchreiben(komma, m.Gitter, {',', false});
    ProtokollCsvSchreiben(semikolon, m.Gitter, {';', true});
    EXPECT_EQ(vorgabe.str(), "Schritt,Zeile,C[1]\n,,5\n");
    EXPECT_EQ(komma.str(), vorgabe.str());
    EXPECT_EQ(semikolon.str(), "\xEF\xBB\xBFSchritt;Zeile;C[1]\n;;5\n");
}

TEST(ProtokollCsv, FelderInAnfuehrungszeichenNurWennNoetig) {
    EXPECT_EQ(CsvFeld(""), "");
    EXPECT_EQ(CsvFeld("Fall 1: n = 4"), "Fall 1: n = 4");
    EXPECT_EQ(CsvFeld("Akku 7 erwartet, 5 erhalten"), "\"Akku 7 erwartet, 5 erhalten\"");
    EXPECT_EQ(CsvFeld("\"x\""), "\"\"\"x\"\"\"");
    EXPECT_EQ(CsvFeld("a\rb\nc"), "\"a\rb\nc\"");
    // With another separator a comma is plain text and that separator is quoted.
    EXPECT_EQ(CsvFeld("Akku 7 erwartet, 5 erhalten", ';'), "Akku 7 erwartet, 5 erhalten");
    EXPECT_EQ(CsvFeld("a;b", ';'), "\"a;b\"");
    EXPECT_EQ(CsvFeld("a;b"), "a;b");
    EXPECT_EQ(CsvFeld("a\tb", '\t'), "\"a\tb\"");
    EXPECT_EQ(CsvFeld("\"x\"", ';'), "\"\"\"x\"\"\"");
}

// The CSV a piece at a time: the pieces one after the other are the whole writer's text, each
// ends at a line's end, and once all is handed out only "" follows. Piece sizes far below a
// line, at odd sizes between, and the size a page asks for.
struct TStueckFall {
    const char* Name;
    std::vector<std::string> Programm; // none: the grid as the machine starts
    std::int64_t Schritte;
    TCsvFormat Format;
};

void PrintTo(const TStueckFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class CsvStuecke : public testing::TestWithParam<TStueckFall> {};

// C[1] walks through 2..60 again and again, storing 7 * C[1] into C[C[1]]: rows of up to 60
// cells, past several of the trace's full copies.
std::vector<std::string> Wandernd() {
    return {"cload 2", "store 1", "load 1",  "cmult 7", "istore 1", "load 1",
            "cadd 1",  "store 1", "csub 60", "jzero 3", "goto 1"};
}

TEST_P(CsvStuecke, ZusammenWieDasGanze) {
    const TStueckFall& f = GetParam();
    TMaschineImSpeicher m;
    m.Gitter.HerkunftFuehren();
    if (!f.Programm.empty()) {
        m.Uebergeben(f.Programm);
        m.Maschine.Laufen(f.Schritte);
    }
    std::ostringstream ganz;
    ProtokollCsvSchreiben(ganz, m.Gitter, f.Format);
    for (const std::size_t groesse :
         {std::size_t(1), std::size_t(7), std::size_t(4093), std::size_t(1) << 20}) {
        TProtokollCsvStuecke stuecke(m.Gitter, f.Format, groesse);
        std::string zusammen;
        std::size_t anzahl = 0;
        for (std::string stueck = stuecke.Naechstes(); !stueck.empty();
             stueck = stuecke.Naechstes()) {
            ASSERT_EQ(stueck.back(), '\n') << "Stück " << anzahl << " bei " << groesse;
            zusammen += stueck;
            ++anzahl;
        }
        EXPECT_EQ(zusammen, ganz.str()) << "Stücke von " << groesse << " Bytes";
        EXPECT_EQ(stuecke.Naechstes(), "");
        // A piece below a line's size holds that one line.
        if (groesse == 1) {
            EXPECT_EQ(anzahl, std::size_t(std::count(zusammen.begin(), zusammen.end(), '\n')));
        }
    }
}

// clang-format off
const TStueckFall StueckFaelle[] = {
    {"LeeresGitter", {}, 0, {}},
    {"NurKopf", {"cload 1", "end"}, 100, {';', true}},
    {"DreiStoresKomma", {"cload 5", "store 1", "cload 7", "store 3", "end"}, 100, {}},
    {"DreiStoresSemikolonBom", {"cload 5", "store 1", "cload 7", "store 3", "end"}, 100, {';', true}},
    {"DreiStoresTabulator", {"cload 5", "store 1", "cload 7", "store 3", "end"}, 100, {'\t', false}},
    {"VieleZeilenKomma", Wandernd(), 60'000, {',', false}},
    {"VieleZeilenSemikolonBom", Wandernd(), 60'000, {';', true}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Spuren, CsvStuecke, testing::ValuesIn(StueckFaelle),
                         [](const testing::TestParamInfo<TStueckFall>& fall) {
                             return std::string(fall.param.Name);
                         });

} // namespace
