// SPDX-License-Identifier: GPL-3.0-or-later
#include "UEingaben.h"

#include <gtest/gtest.h>

namespace {

// Checks how preset texts such as "1=6 2=7" turn into cell and value pairs and back. Good texts go
// through EingabenLesen and must give the expected pairs in the same order, duplicates included;
// bad texts must raise EEingaben with the faulty entry in its message. The last test formats pairs
// in two ways and reads one of the results back.
struct TGut {
    const char* Text;
    TZellvorgaben Erwartet;
};

class GuteEingaben : public testing::TestWithParam<TGut> {};

TEST_P(GuteEingaben, WerdenInIhrerReihenfolgeGelesen) {
    EXPECT_EQ(EingabenLesen(GetParam().Text), GetParam().Erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, GuteEingaben,
    testing::Values(TGut{"", {}}, TGut{"   \t\n", {}}, TGut{"1=6", {{1, 6}}},
                    TGut{"1=6 2=7", {{1, 6}, {2, 7}}},
                    TGut{"  999=-5\t3=+4\n", {{999, -5}, {3, 4}}},
                    TGut{"5=2147483647 6=-2147483648", {{5, 2147483647}, {6, INT32_MIN}}},
                    // A later preset of the same cell wins when they are set in order.
                    TGut{"1=1 1=2", {{1, 1}, {1, 2}}}));

class SchlechteEingaben : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(SchlechteEingaben, NennenDenFalschenEintrag) {
    const auto [text, eintrag] = GetParam();
    try {
        EingabenLesen(text);
        // FAIL returns from the test at once, so the check after the try block runs only once the
        // exception has come.
        FAIL() << "angenommen: " << text;
    } catch (const EEingaben& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("„") + eintrag + "“"), std::string::npos)
            << e.what();
    }
    // The reader for a single entry refuses with an empty result and must not throw. For "1 = 6"
    // the entry is just "1", because blanks separate entries.
    EXPECT_FALSE(ZellvorgabeLesen(eintrag));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, SchlechteEingaben,
                         testing::Values(std::pair{"0=1", "0=1"}, std::pair{"1=6 1000=1", "1000=1"},
                                         std::pair{"1=6 x", "x"}, std::pair{"1=", "1="},
                                         std::pair{"=5", "=5"},
                                         std::pair{"1=2147483648", "1=2147483648"},
                                         std::pair{"1=6,2=7", "1=6,2=7"}, std::pair{"1 = 6", "1"},
                                         std::pair{"-1=3", "-1=3"}, std::pair{"1=0x10", "1=0x10"}));

TEST(Eingaben, TexteFuerDialogUndTooltip) {
    const TZellvorgaben v{{1, 6}, {2, -7}};
    EXPECT_EQ(EingabenText(v), "1=6 2=-7");
    EXPECT_EQ(EingabenListe(v), "C[1]=6, C[2]=-7");
    EXPECT_EQ(EingabenLesen(EingabenText(v)), v);
    EXPECT_EQ(EingabenText({}), "");
}

} // namespace
