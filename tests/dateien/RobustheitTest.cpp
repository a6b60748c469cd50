// SPDX-License-Identifier: GPL-3.0-or-later
#include "ELadefehler.h"
#include "UProgrammDatei.h"
#include "URtfLeser.h"
#include "URtfSchreiber.h"
#include "UUtf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whatever the input, the lines are valid UTF-8 without line breaks, and their size stays
// within a small multiple of the input (no byte of RTF yields more than three bytes of text).
void PruefeZeilen(const std::vector<std::string>& zeilen, const std::string& eingabe) {
    std::size_t summe = 0;
    for (const std::string& zeile : zeilen) {
        // An ASSERT leaves only this function, not the test that called it, so callers have to
        // look at HasFatalFailure themselves.
        ASSERT_TRUE(IstGueltigesUtf8(zeile)) << testing::PrintToString(eingabe);
        ASSERT_EQ(zeile.find_first_of("\r\n"), std::string::npos)
            << testing::PrintToString(eingabe);
        summe += zeile.size();
    }
    // A line costs at least one byte of input, so empty input must give no lines at all.
    ASSERT_LE(zeilen.size(), eingabe.size());
    ASSERT_LE(summe, 3 * eingabe.size()) << testing::PrintToString(eingabe);
}

TEST(Robustheit, ZufaelligeEingabenGebenZeilenDieSichSpeichernLassen) {
    // clang-format off
    const char* const stuecke[] = {
        "{", "}", "\\", "\\par", "\\u-", "\\u", "\\uc", "\\bin", "\\'", "\\*", "\\fonttbl",
        "\\f", "\\fcharset128 ", "\\cell", "\\row", "\\page", " ", "\r\n", "9", "99999999999",
        "-", "e4", "82", "\\\n", "\\ansicpg932", "\\pict", "\\fldrslt", "x", "\xE4", "\x82",
        "\\plain", "\\~",
    };
    // clang-format on
    std::mt19937 zufall(20240611u);
    std::uniform_int_distribution<int> art(0, 9);
    // Both bounds are inclusive, hence the minus one; without it the index could run past the
    // array.
    std::uniform_int_distribution<std::size_t> stueck(0, std::size(stuecke) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> laenge(0, 400);

    for (int i = 0; i < 3000; ++i) {
        // About eight in ten inputs start with an RTF header; the others mostly exercise the path
        // for plain text.
        std::string eingabe = art(zufall) < 8 ? "{\\rtf1" : "";
        for (int n = laenge(zufall); n > 0; --n) {
            if (art(zufall) < 7) {
                eingabe += stuecke[stueck(zufall)];
            } else {
                // Raw bytes bring in NUL and invalid UTF-8, which the pieces alone hardly cover.
                eingabe += static_cast<char>(byte(zufall));
            }
        }
        std::vector<std::string> zeilen;
        try {
            zeilen = ProgrammLesen(eingabe);
        } catch (const ELadefehler&) {
            // Only plain text with a NUL byte is refused as binary.
            ASSERT_FALSE(IstRtf(eingabe)) << testing::PrintToString(eingabe);
            ASSERT_NE(eingabe.find('\0'), std::string::npos) << testing::PrintToString(eingabe);
            continue;
        }
        PruefeZeilen(zeilen, eingabe);
        // Without this the loop would go on after a failed check and report further failures on
        // top of it.
        if (HasFatalFailure()) {
            return;
        }
        // Whatever was loaded can be saved and loaded again unchanged.
        ASSERT_EQ(RtfLesen(RtfSchreiben(zeilen)), zeilen) << testing::PrintToString(eingabe);
    }
}

// A missing file gives an empty string and no error; the size check in the caller catches that.
std::string DateiLesen(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

TEST(Robustheit, AbgeschnitteneDateienGebenZeilen) {
    const std::string eigene =
        R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset128 G;}}{\*\x{\pict\bin8 }}}{\\{}}a)"
        R"(\f1\'82\'a0\f0\u-10179\'3f\u-8704\'3f\'e4\uc2\u20013\'3f\'3f)"
        R"({\field{\*\fldinst X}{\fldrslt y}})"
        "\\cell\\row\\\n}";
    // The braces build a list of strings that lives until the loop ends, so the reference stays
    // valid.
    for (const std::string& dokument : {eigene, DateiLesen(ZK_DATEIEN_FIXTURES "/umlaute.rtf")}) {
        ASSERT_GT(dokument.size(), 100u);
        // Five characters are "{\rtf", the shortest start that counts as RTF. From there on every
        // cut has to give lines without throwing, even in the middle of an escape, a double-byte
        // character or binary data.
        for (std::size_t n = 5; n <= dokument.size(); ++n) {
            const std::string teil = dokument.substr(0, n);
            PruefeZeilen(RtfLesen(teil), teil);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(Robustheit, TiefeVerschachtelungIstBegrenzt) {
    const std::string ebenen(100000, '{');
    EXPECT_THROW(RtfLesen("{\\rtf1" + ebenen), ELadefehler);
    // The depth also counts inside a skipped destination, where no text is collected.
    EXPECT_THROW(RtfLesen("{\\rtf1{\\*\\x" + ebenen), ELadefehler);
    // With the document's own group this opens 1001 levels, one more than the deepest input that
    // is read below.
    EXPECT_THROW(RtfLesen("{\\rtf1" + std::string(1000, '{') + "a"), ELadefehler);

    // 999 groups inside the document's own are still read.
    const std::string tief = "{\\rtf1" + std::string(999, '{') + "a" + std::string(1000, '}');
    // The 1000 closing braces match the 999 inner groups and the document's own.
    EXPECT_EQ(RtfLesen(tief), std::vector<std::string>{"a"});
}

TEST(Robustheit, BinLaengeUeberDasEndeHinaus) {
    // The length reaches past the end, so the rest of the input, b included, is taken as binary
    // data.
    EXPECT_EQ(RtfLesen("{\\rtf1 a\\bin2147483647 b}"), std::vector<std::string>{"a"});
    // A length too large for an int has to act as a very large one, not wrap round to a small or
    // negative number.
    EXPECT_EQ(RtfLesen("{\\rtf1 a\\bin99999999999999999999 b}"), std::vector<std::string>{"a"});
    // Three of the four braces are data and the fourth closes the group, so b is text again.
    EXPECT_EQ(RtfLesen("{\\rtf1 a{\\*\\x\\bin3 }}}}b}"), std::vector<std::string>{"ab"});
}

TEST(Robustheit, UnausgeglicheneKlammern) {
    // The first closing brace ends the document, and whatever follows it is ignored.
    EXPECT_EQ(RtfLesen("{\\rtf1 a}}}{{b"), std::vector<std::string>{"a"});
    // Groups left open at the end of the input do not lose their text.
    EXPECT_EQ(RtfLesen("{\\rtf1 a{{{b\\par"), std::vector<std::string>{"ab"});
}

} // namespace
