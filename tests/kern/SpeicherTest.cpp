// SPDX-License-Identifier: GPL-3.0-or-later
#include "UDatSpeicher.h"
#include "UProgSpeicher.h"

#include <gtest/gtest.h>

// Checks the two stores and the command type they hold, each test on fresh objects. Both stores
// take indices 1 to 999 and ignore writes outside them, but they mark emptiness differently: a
// data cell reads -1, a program cell reads as a command with empty text and number 0.
TEST(Datenspeicher, NeuUndGeloeschtSindAlleZellenLeer) {
    TDatenspeicher d;
    EXPECT_EQ(d.Lesen(1), -1);
    EXPECT_EQ(d.Lesen(999), -1);
    // Fills both ends of the range, so a clear that stops one cell short at either end fails
    // below.
    d.Schreiben(1, 4);
    d.Schreiben(999, 0);
    d.Schreiben(5, 0);
    EXPECT_EQ(d.Lesen(5), 0) << "0 is a value, not an empty cell";
    d.Schreiben(5, -1);
    EXPECT_EQ(d.Lesen(5), -1);
    d.Loeschen();
    EXPECT_EQ(d.Lesen(1), -1);
    EXPECT_EQ(d.Lesen(999), -1);
}

TEST(Datenspeicher, IndexAusserhalbBleibtFolgenlos) {
    TDatenspeicher d;
    // 0 and 1000 lie just outside the range; the sweep afterwards shows that no such write landed
    // in a valid cell.
    for (const int i : {0, -1, 1000, 2147483647})
        d.Schreiben(i, 7);
    for (int i = 1; i <= 999; ++i)
        ASSERT_EQ(d.Lesen(i), -1) << i;
    EXPECT_EQ(d.Lesen(0), -1);
    EXPECT_EQ(d.Lesen(1000), -1);
}

TEST(Programmspeicher, SchreibenLesenUndLoeschen) {
    TProgrammspeicher p;
    EXPECT_EQ(p.Lesen(1), TBefehl("", 0));
    EXPECT_EQ(p.Lesen(999), TBefehl("", 0));
    p.Schreiben(3, TBefehl("cload", 5));
    EXPECT_EQ(p.Lesen(3), TBefehl("cload", 5));
    EXPECT_EQ(p.Lesen(3).Code, TBefehlsCode::Cload);
    // The neighbours of cell 3 must stay empty, which catches a write shifted by one.
    EXPECT_EQ(p.Lesen(2), TBefehl("", 0));
    EXPECT_EQ(p.Lesen(4), TBefehl("", 0));
    p.Schreiben(1, TBefehl("end", -1));
    p.Schreiben(999, TBefehl("goto", 1));
    p.Loeschen();
    EXPECT_EQ(p.Lesen(1), TBefehl("", 0));
    EXPECT_EQ(p.Lesen(999), TBefehl("", 0));
    EXPECT_EQ(p.Lesen(3), TBefehl("", 0));
}

TEST(Programmspeicher, AusserhalbLiefertDenLeerenBefehl) {
    TProgrammspeicher p;
    p.Schreiben(1000, TBefehl("end", -1));
    // Outside the range the expected number is -1, not the 0 of an empty cell inside it.
    for (const int i : {-2, -1, 0, 1000})
        EXPECT_EQ(p.Lesen(i), TBefehl("", -1)) << i;
}

TEST(Befehl, KuerzelWirdEinmalInDenCodeUebersetzt) {
    EXPECT_EQ(TBefehl("istore", 1).Code, TBefehlsCode::Istore);
    EXPECT_EQ(TBefehl("kom", -1).Code, TBefehlsCode::Kom);
    EXPECT_EQ(TBefehl("Load", 1).Code, TBefehlsCode::Keiner) << "only the exact text counts";
    EXPECT_EQ(TBefehl("istorex", 1).KuerzelText(), "istore") << "cut to six characters";
    // Looking up all seven letters would give Keiner; Istore results only if the cut comes first.
    EXPECT_EQ(TBefehl("istorex", 1).Code, TBefehlsCode::Istore)
        << "the code follows the stored text";
    EXPECT_EQ(TBefehl("", 0).Code, TBefehlsCode::Keiner);
}
