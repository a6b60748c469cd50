// SPDX-License-Identifier: GPL-3.0-or-later
// The tables themselves are compared with Python's codecs by codeseiten_pruefen.py; these are
// the pages without a table.
#include "UCodepage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Sends byte strings through TCodepages as code page 65001, which is UTF-8, and compares the text
// that comes out. Valid sequences pass unchanged, while broken ones become U+FFFD, and the table
// fixes how many of them each kind of damage gives. A separate test covers the way back from a
// character to a single byte.
struct TFall {
    const char* Name;
    std::string Bytes;
    std::string Utf8;
};

void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class Utf8Codepage : public testing::TestWithParam<TFall> {};

TEST_P(Utf8Codepage, NachUtf8) {
    TCodepages codepages;
    // The target is not empty at the start, so the check also shows that NachUtf8 appends and
    // keeps what was there.
    std::string ziel = "x";
    codepages.NachUtf8(65001, GetParam().Bytes, ziel);
    EXPECT_EQ(ziel, "x" + GetParam().Utf8);
}

// clang-format off
const TFall Utf8Faelle[] = {
    {"Gueltig", "a\xC3\xA4\xE4\xB8\xAD\xF0\x9F\x98\x80", "aä中\U0001F600"},
    {"AbgeschnittenAmEndeEinZeichen", "a\xF0\x9F\x98", "a\uFFFD"},
    {"AbgeschnittenVorAnderemZeichen", "\xE4\xB8x", "\uFFFD\uFFFDx"},
    {"UeberlangFuerJedesByte", "\xC0\x80", "\uFFFD\uFFFD"},
    {"SurrogatFuerJedesByte", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
    {"JenseitsVon10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"FolgebyteAllein", "\x80", "\uFFFD"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Faelle, Utf8Codepage, testing::ValuesIn(Utf8Faelle),
                         [](const testing::TestParamInfo<TFall>& fall) { return fall.param.Name; });

TEST(EinzelByte, Utf8NurAscii) {
    TCodepages codepages;
    EXPECT_EQ(codepages.EinzelByte(65001, U'A'), std::optional<unsigned char>('A'));
    EXPECT_EQ(codepages.EinzelByte(65001, U'\x7F'), std::optional<unsigned char>(0x7F));
    // This character takes two bytes in UTF-8, so no single byte can stand for it; U+007F above is
    // the last that fits.
    EXPECT_EQ(codepages.EinzelByte(65001, U'ä'), std::nullopt);
}

} // namespace
