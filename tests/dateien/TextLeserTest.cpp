// SPDX-License-Identifier: GPL-3.0-or-later
#include "ELadefehler.h"
#include "UProgrammDatei.h"
#include "UTextLeser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Fixes how the bytes of a program file become UTF-8 lines. Two tables, one for line ends and one
// for encodings, run through the same test of TextLesen. The remaining tests work one level up:
// IstRtf decides from the first bytes whether ProgrammLesen reads RTF or plain text, and
// unreadable content must end in ELadefehler.
struct TFall {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Zeilen;
};

void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class TextLeser : public testing::TestWithParam<TFall> {};

TEST_P(TextLeser, LiestZeilen) {
    EXPECT_EQ(TextLesen(GetParam().Bytes), GetParam().Zeilen);
}

// clang-format off
const TFall Zeilenenden[] = {
    {"Leer", "", {}},
    {"OhneZeilenumbruch", "load 1", {"load 1"}},
    {"CrLf", "a\r\nb\r\n", {"a", "b"}},
    {"NurLf", "a\nb\n", {"a", "b"}},
    {"NurCr", "a\rb\r", {"a", "b"}},
    {"Gemischt", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"LfCrSindZweiUmbrueche", "a\n\rb", {"a", "", "b"}},
    {"NurUmbrueche", "\n\n", {"", ""}},
    {"LeereZeilenAmEnde", "a\r\n\r\n\r\n", {"a", "", ""}},
    {"AndereTrennerTeilenNicht", "a\fb\xE2\x80\xA8" "c\xC2\x85" "d\v",
     {"a\fb\u2028c\xC2\x85" "d\v"}},
    {"LeerzeichenUndTabsBleiben", "  x \t\n\t\n", {"  x \t", "\t"}},
};

// Without a byte order mark, bytes that are not valid UTF-8 are read as Windows-1252, so F6 gives
// ö; after a UTF-8 mark a stray E4 gives U+FFFD instead. In the surrogate row 3D D8 00 DE is D83D
// DE00, hence U+1F600, while the second D83D has no partner. Rows with NUL bytes need the s
// suffix, or the string would end at the first NUL.
const TFall Kodierungen[] = {
    {"Utf8", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80\n", {"Größe € 😀"}},
    {"Utf8Bom", "\xEF\xBB\xBFload 1\r\nend", {"load 1", "end"}},
    {"Utf8BomMitDefektemByte", "\xEF\xBB\xBF" "a\xE4", {"a\uFFFD"}},
    {"Windows1252", "l\xF6schen\r\n\x80 \x93x\x94", {"löschen", "€ “x”"}},
    {"Windows1252LueckeImZeichensatz", "a\x81", {"a\uFFFD"}},
    {"Utf16Le", "\xFF\xFEl\0o\0\r\0\n\0\xE4\0\n\0"s, {"lo", "ä"}},
    {"Utf16Be", "\xFE\xFF\0l\0o\0\r\0\xE4"s, {"lo", "ä"}},
    {"Utf16Surrogate", "\xFF\xFE\x3D\xD8\x00\xDE\x3D\xD8" "a\0"s, {"\U0001F600\uFFFDa"}},
    {"Utf16UngeradeLaenge", "\xFF\xFE" "a\0b"s, {"a\uFFFD"}},
    {"Utf16NurBom", "\xFF\xFE", {}},
};
// clang-format on

std::string Name(const testing::TestParamInfo<TFall>& fall) {
    // GoogleTest builds the test name from this, so a row's name must be unique in its table and
    // contain no blanks or punctuation.
    return fall.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Zeilenenden, TextLeser, testing::ValuesIn(Zeilenenden), Name);
INSTANTIATE_TEST_SUITE_P(Kodierungen, TextLeser, testing::ValuesIn(Kodierungen), Name);

TEST(ProgrammDatei, ErkenntRtfNurAmErstenByte) {
    for (const char* rtf : {"{\\rtf1 x}", "{\\rtf"}) {
        EXPECT_TRUE(IstRtf(rtf)) << rtf;
    }
    // Anything before the brace, even a blank or a byte order mark, makes the content plain text,
    // and so do capitals or an incomplete \rtf.
    for (const char* text :
         {"", "{\\rt", " {\\rtf1}", "\xEF\xBB\xBF{\\rtf1}", "{\\RTF1}", "\\rtf1", "{{\\rtf1}"}) {
        EXPECT_FALSE(IstRtf(text)) << text;
    }
}

TEST(ProgrammDatei, LiestRtfAlsRtfUndSonstAlsText) {
    EXPECT_EQ(ProgrammLesen("{\\rtf1 load 1\\par end}"),
              (std::vector<std::string>{"load 1", "end"}));
    // The leading blank turns the RTF into text: its markup stays in the line and only the CR LF
    // splits.
    EXPECT_EQ(ProgrammLesen(" {\\rtf1 a\\par b}\r\nend"),
              (std::vector<std::string>{" {\\rtf1 a\\par b}", "end"}));
    // The mark is removed only in text reading, after the format was chosen, so what remains looks
    // like RTF but is not parsed as such.
    EXPECT_EQ(ProgrammLesen("\xEF\xBB\xBF{\\rtf1 x}"), std::vector<std::string>{"{\\rtf1 x}"});
    EXPECT_EQ(ProgrammLesen(""), std::vector<std::string>{});
}

TEST(ProgrammDatei, UnlesbaresRtfGibtLadefehler) {
    // 5000 groups are opened and none is closed; the reader must answer with its own error however
    // deep the nesting goes.
    const std::string tief = "{\\rtf1" + std::string(5000, '{');
    EXPECT_THROW(ProgrammLesen(tief), ELadefehler);
}

// Binary content is no plain text: a NUL byte, in 8-bit or in UTF-16 text.
TEST(ProgrammDatei, BinaeresGibtLadefehler) {
    for (const std::string& inhalt :
         {"load 1\n\0end\n"s, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "\xFF\xFEl\0\0\0"s}) {
        EXPECT_THROW(ProgrammLesen(inhalt), ELadefehler) << testing::PrintToString(inhalt);
    }
    // The zero bytes here are the high halves of UTF-16 units. Only a whole unit of zero, as in
    // the last input above, is a NUL character.
    EXPECT_EQ(ProgrammLesen("\xFF\xFEl\0o\0"s), std::vector<std::string>{"lo"});
}

} // namespace
