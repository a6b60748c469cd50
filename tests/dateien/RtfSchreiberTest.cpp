// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProgrammDatei.h"
#include "URtfLeser.h"
#include "URtfSchreiber.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using TZeilen = std::vector<std::string>;

// Sends program lines through RtfSchreiben and checks that RtfLesen and ProgrammLesen give the
// same lines back, one table row per test. Two further tests look at the written RTF from outside:
// one searches its bytes for the expected control words and escapes, the other lets the command
// line tool unrtf turn a file into text and compares the lines. The tests share no changing state,
// so their order does not matter.
struct TFall {
    const char* Name;
    TZeilen Zeilen;
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in reports;
// without it a failing row would appear as a dump of raw bytes.
void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class RtfRundreise : public testing::TestWithParam<TFall> {};

TEST_P(RtfRundreise, LadenGibtGespeicherteZeilenZurueck) {
    const std::string rtf = RtfSchreiben(GetParam().Zeilen);
    EXPECT_EQ(RtfLesen(rtf), GetParam().Zeilen) << rtf;
    // ProgrammLesen gets no hint about the format. If it took the text for plain text, the RTF
    // markup itself would come back as lines.
    EXPECT_EQ(ProgrammLesen(rtf), GetParam().Zeilen);
}

// clang-format off
const TFall Faelle[] = {
    {"KeineZeilen", {}},
    {"EineLeereZeile", {""}},
    {"MehrereLeereZeilenAmEnde", {"load 1", "", "", ""}},
    {"NurLeereZeilen", {"", "", ""}},
    {"LeerzeichenAmAnfangUndEnde", {"  load 1", "end  ", " ", " x ", "   "}},
    {"Tabs", {"\t", "\tload\t1\t", "a\t\tb", "\t1"}},
    {"ZiffernNachSteuerwort", {"1", "\t2", "-3"}},
    {"RtfZeichen", {"{}\\", "\\par", "\\u228?", "{\\rtf1 x}", "\\'e4"}},
    {"Umlaute", {"// Größe über Maß", "ÄÖÜäöüß", "€ „x“ – ½ © \u00A0"}},
    {"AusserhalbVon1252", {"Σ ≠ ∞", "中文字", "\U0001F600\U0001F680", "Привет", "x\u0301"}},
    {"SteuerzeichenUndC1", {"a\x01" "b\x7F" "c", "\xC2\x81", "\f"}},
    {"Programm", {"// Summe", "cload 5", "store 1", "", "load 1", "jzero 9", "end"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Zeilen, RtfRundreise, testing::ValuesIn(Faelle),
                         [](const testing::TestParamInfo<TFall>& fall) { return fall.param.Name; });

TEST(RtfSchreiber, SchreibtStandardRtfInAscii) {
    const std::string rtf = RtfSchreiben({"ä€ {x}\\", "\U0001F600\t中", ""});
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fmodern\\fprq1"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\uc1"), std::string::npos) << rtf;
    // In Windows-1252 ä is E4 and € is 80, so both need only a hex escape; braces and backslash
    // would otherwise be read as markup.
    EXPECT_NE(rtf.find("\\'e4\\'80 \\{x\\}\\\\\\par"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\u-10179\\'3f\\u-8704\\'3f\\tab \\u20013\\'3f\\par"), std::string::npos)
        << rtf;
    EXPECT_EQ(rtf.find("\\line"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("{\\*"), std::string::npos) << rtf;
    // The cast matters where char is signed: a byte such as E4 would be negative there and pass
    // the comparison.
    for (const char c : rtf) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << rtf;
    }
    std::size_t absaetze = 0;
    for (std::size_t p = rtf.find("\\par\n"); p != std::string::npos;
         p = rtf.find("\\par\n", p + 1)) {
        ++absaetze;
    }
    // Three lines went in and the empty last one counts too, so each line ends its own paragraph.
    EXPECT_EQ(absaetze, 3u) << rtf;
    EXPECT_EQ(rtf.substr(rtf.size() - 2), "}\n");
}

// unrtf --text writes \'hh as Latin-1 and shows the \'3f fallback of each \uN.
std::string Latin1NachUtf8(const std::string& text) {
    std::string utf8;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            utf8 += c;
        } else {
            // A Latin-1 byte equals its code point, so two UTF-8 bytes are enough: E4 becomes C3
            // A4.
            utf8 += static_cast<char>(0xC0 | (b >> 6));
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return utf8;
}

TEST(RtfSchreiber, UnrtfLiestDieZeilen) {
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "unrtf ist nicht installiert";
    }
    // unrtf folds runs of blanks and breaks lines at tabs, so these lines avoid both.
    const TZeilen zeilen = {"// Summe bis 5",    "cload 5",         " store 1", "", "add {1}\\",
                            "// Größe über Maß", "// Σ \U0001F600", "end",      "", ""};
    // Σ comes back as one question mark, the emoji as two, because it is written as two surrogates
    // with a fallback each.
    const TZeilen erwartet = {"// Summe bis 5",    "cload 5", " store 1", "", "add {1}\\",
                              "// Größe über Maß", "// ? ??", "end",      "", ""};

    const std::string datei = testing::TempDir() + "dateien_unrtf.rtf";
    {
        // The stream lives in its own block, so the file is flushed and closed before unrtf opens
        // it.
        std::ofstream aus(datei, std::ios::binary);
        aus << RtfSchreiben(zeilen);
    }
    const std::string befehl = "unrtf --text '" + datei + "' 2>/dev/null";
    // The deleter closes the pipe on the early return of a failed ASSERT as well, and it is not
    // called for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
    ASSERT_TRUE(rohr);
    std::string ausgabe;
    char puffer[4096];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, rohr.get())) > 0;) {
        ausgabe.append(puffer, n);
    }
    std::remove(datei.c_str());

    // The text follows unrtf's own header, which ends in a line of dashes.
    const std::string trenner = "-----------------\n";
    const std::size_t start = ausgabe.find(trenner);
    // Must stop the test here: without the dashes start is npos, and the offset computed from it
    // below would be meaningless.
    ASSERT_NE(start, std::string::npos) << ausgabe;
    TZeilen gelesen;
    std::string rest = Latin1NachUtf8(ausgabe.substr(start + trenner.size()));
    // Each pass takes the text up to a line break and erases it with the break; text after the
    // last break is not counted as a line.
    for (std::size_t p; (p = rest.find('\n')) != std::string::npos; rest.erase(0, p + 1)) {
        gelesen.push_back(rest.substr(0, p));
    }
    EXPECT_EQ(gelesen, erwartet) << ausgabe;
}

} // namespace
