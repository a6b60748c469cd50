// SPDX-License-Identifier: GPL-3.0-or-later
// A run that also ends once the machine stands still: it stops on the step that gives the
// detector its verdict, with the views as after as many single steps; without the option the
// same run goes on to its limit.

#include "UMaschineImSpeicher.h"
#include "UTestumgebung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TStillFall {
    const char* Name;
    std::vector<std::string> Programm;
    TLaufende Ende;        // with the option
    std::int64_t Schritte; // with the option
    std::string Grund;     // the detector's text, empty without a verdict
};

void PrintTo(const TStillFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class BisStillstand : public testing::TestWithParam<TStillFall> {};

constexpr std::int64_t Grenze = 50'000;

TEST_P(BisStillstand, EndetBeimBefund) {
    const TStillFall& f = GetParam();
    TMaschineImSpeicher m;
    m.Uebergeben(f.Programm);
    TLaufsteuerung steuerung(m.Maschine);
    steuerung.SetBisStillstand(true);
    EXPECT_EQ(steuerung.Vollauf(nullptr, Grenze), f.Ende);
    EXPECT_EQ(steuerung.SchritteDesLaufs(), f.Schritte);
    EXPECT_EQ(m.Maschine.Stillstandsbefund() ? StillstandsText(*m.Maschine.Stillstandsbefund())
                                             : std::string(),
              f.Grund);

    // The views show what as many single steps show.
    TMaschineImSpeicher einzeln;
    einzeln.Uebergeben(f.Programm);
    for (std::int64_t i = 0; i < f.Schritte; ++i)
        einzeln.Maschine.Schritt();
    EXPECT_EQ(m.Bild(), einzeln.Bild());

    // A machine that stands still ends the next run at once.
    if (f.Ende == TLaufende::Stillstand) {
        EXPECT_EQ(steuerung.Vollauf(nullptr, Grenze), TLaufende::Stillstand);
        EXPECT_EQ(steuerung.SchritteDesLaufs(), 0);
    }
}

// Without the option nothing changes: the run that stands still goes on to the limit.
TEST_P(BisStillstand, OhneOptionBisZurGrenze) {
    const TStillFall& f = GetParam();
    TMaschineImSpeicher m;
    m.Uebergeben(f.Programm);
    TLaufsteuerung steuerung(m.Maschine);
    const TLaufende ende = steuerung.Vollauf(nullptr, Grenze);
    if (f.Ende == TLaufende::Stillstand) {
        EXPECT_EQ(ende, TLaufende::Schrittgrenze);
        EXPECT_EQ(steuerung.SchritteDesLaufs(), Grenze);
    } else {
        EXPECT_EQ(ende, f.Ende);
        EXPECT_EQ(steuerung.SchritteDesLaufs(), f.Schritte);
    }
}

// clang-format off
const TStillFall StillFaelle[] = {
    {"SprungAufSich", {"cload 1", "store 1", "goto 3"}, TLaufende::Stillstand, 3,
     "Zeile 3: goto 3 springt auf sich selbst – die Maschine tritt auf der Stelle"},
    {"LeereZeile", {"cload 0", "jzero 9", "end"}, TLaufende::Stillstand, 3,
     "Zeile 9 ist leer – die Maschine tritt auf der Stelle"},
    {"PruefungScheitert", {"cload 7", "div 2", "end"}, TLaufende::Stillstand, 2,
     "div 2: Zelle 2 ist leer – der Befehl wird wiederholt"},
    {"SchleifeOhneStore", {"cload 1", "store 1", "cload 3", "csub 1", "goto 3"},
     TLaufende::Stillstand, 8, "Endlosschleife über die Zeilen 3–5 ohne Speicherbefehl"},
    // A loop that stores changes the memory each time: never a verdict.
    {"SchleifeMitStore", {"cload 0", "store 1", "cadd 1", "goto 2"}, TLaufende::Schrittgrenze,
     Grenze, ""},
    {"Fertig", {"cload 2", "store 1", "end"}, TLaufende::Fertig, 3, ""},
    {"Laufzeitfehler", {"cload 2", "istore 1", "end"}, TLaufende::Laufzeitfehler, 2, ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Programme, BisStillstand, testing::ValuesIn(StillFaelle),
                         [](const testing::TestParamInfo<TStillFall>& fall) {
                             return std::string(fall.param.Name);
                         });

// With a host (the window's way) the option ends the run as well.
TEST(BisStillstand, MitUmgebung) {
    TMaschineImSpeicher m;
    m.Uebergeben({"cload 1", "store 1", "cload 3", "csub 1", "goto 3"});
    TLaufsteuerung steuerung(m.Maschine);
    steuerung.SetBisStillstand(true);
    TTestumgebung umgebung;
    EXPECT_EQ(steuerung.Vollauf(&umgebung), TLaufende::Stillstand);
    EXPECT_EQ(steuerung.SchritteDesLaufs(), 8);
}

} // namespace
