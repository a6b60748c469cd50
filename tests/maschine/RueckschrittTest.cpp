// SPDX-License-Identifier: GPL-3.0-or-later
// Stepping back: going back N steps gives the machine and views that N steps fewer from the
// transfer give, and going forward N steps again gives what was there before.

#include "UMaschineImSpeicher.h"
#include "UTestumgebung.h"
#include "UZufallsprogramm.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct TPlatz : TMaschineImSpeicher {
    TZifferkiste& M = Maschine;
    TLaufsteuerung Steuerung{Maschine};

    explicit TPlatz(const std::vector<std::string>& zeilen) { Uebergeben(zeilen); }

    void Schritte(std::int64_t n) {
        for (std::int64_t i = 0; i < n && M.IstUebergeben(); ++i)
            M.Schritt();
    }

    // What the views show and the machine holds. Messages are left out: going forward over a
    // run-time error again shows its box again. The standing-still verdict of a loop needs the
    // loop's history, which a step back does not keep, so only where the mark is counts.
    std::string Ansicht() {
        Meldungen.Texte.clear();
        const TLaufmarke marke =
            Editor.Lauf.Marke == TLaufmarke::Stillstand ? TLaufmarke::Naechste : Editor.Lauf.Marke;
        return Bild() + "marke " + std::to_string(Editor.Lauf.Zeile) + "/" +
               std::to_string(static_cast<int>(marke)) + " ausgefuehrt " +
               std::to_string(Editor.Lauf.Ausgefuehrt) + " schritte " +
               std::to_string(M.Schrittzahl()) + "\n";
    }
};

std::string Text(const std::vector<std::string>& zeilen) {
    std::string p;
    for (const auto& l : zeilen)
        p += l + "\n";
    return p;
}

TEST(Rueckschritt, ZurueckUndVorGleichtDenEinzelschritten) {
    std::mt19937 zufall(1512);
    int verglichen = 0;
    for (int programm = 0; programm < 300; ++programm) {
        const auto zeilen = ZufallsProgramm(zufall);
        // Short runs go back all the way; long ones (past several checkpoints) a little.
        const std::int64_t lang = programm % 10 == 0 ? 60'000 : 1 + zufall() % 2500;
        TPlatz a(zeilen);
        if (!a.M.IstUebergeben())
            continue;
        if (programm % 2)
            a.M.Laufen(lang);
        else
            a.Steuerung.Vollauf(nullptr, lang);
        const std::int64_t s = a.M.Schrittzahl();
        const std::string vorher = a.Ansicht();
        const std::int64_t n = lang > 2500    ? std::min<std::int64_t>(s, 40)
                               : programm % 3 ? static_cast<std::int64_t>(zufall() % (s + 1))
                                              : s;

        for (std::int64_t i = 0; i < n; ++i)
            ASSERT_TRUE(a.Steuerung.SchrittZurueck()) << i << "\n" << Text(zeilen);
        TPlatz b(zeilen);
        b.Schritte(s - n);
        ASSERT_EQ(a.Ansicht(), b.Ansicht()) << "back " << n << " of " << s << "\n" << Text(zeilen);

        a.Schritte(n);
        ASSERT_EQ(a.Ansicht(), vorher) << "forward " << n << " of " << s << "\n" << Text(zeilen);
        ++verglichen;
    }
    EXPECT_GT(verglichen, 200);
}

TEST(Rueckschritt, BisZurUebergabeUndNichtWeiter) {
    const std::vector<std::string> zeilen = {"cload 3", "store 1", "// zaehlen", "csub 1",
                                             "store 2", "jzero 8", "goto 3",     "end"};
    TPlatz a(zeilen);
    const std::string uebergeben = a.Ansicht();
    a.Steuerung.Vollauf(nullptr);
    ASSERT_TRUE(a.M.IstFertig());
    const std::int64_t s = a.M.Schrittzahl();
    // From the end back to its last instruction: running again, on the line that ended it.
    ASSERT_TRUE(a.Steuerung.SchrittZurueck());
    EXPECT_TRUE(a.M.IstUebergeben());
    EXPECT_EQ(a.Editor.Lauf.Zeile, 7);
    while (a.M.Schrittzahl() > 0)
        ASSERT_TRUE(a.Steuerung.SchrittZurueck());
    EXPECT_EQ(a.Ansicht(), uebergeben);
    EXPECT_EQ(a.Gitter.Zeilenzahl(), 1);
    EXPECT_FALSE(a.Steuerung.SchrittZurueck());
    // And the whole way forward again.
    a.Schritte(s);
    EXPECT_TRUE(a.M.IstFertig());
    EXPECT_EQ(a.Akku.Text, "0");
}

TEST(Rueckschritt, NachLaufzeitfehlerStehtDieMaschineVorDemFehler) {
    TPlatz a({"cload 5", "store 1", "istore 9", "end"});
    a.Steuerung.Vollauf(nullptr);
    ASSERT_TRUE(a.M.IstAbgebrochen());
    ASSERT_TRUE(a.Steuerung.SchrittZurueck());
    EXPECT_TRUE(a.M.IstUebergeben());
    EXPECT_EQ(a.M.Prozessor().GetBZ(), 3);
    EXPECT_EQ(a.Editor.Lauf.Marke, TLaufmarke::Naechste);
}

TEST(Rueckschritt, NichtsZuruecknehmen) {
    TPlatz nie({"cload 1", "end"});
    nie.M.Zuruecksetzen();
    EXPECT_FALSE(nie.Steuerung.SchrittZurueck()) << "not transferred";

    TPlatz frisch({"cload 1", "end"});
    EXPECT_FALSE(frisch.Steuerung.SchrittZurueck()) << "no step yet";

    // Not under an active full run: it would pull the state from under the run.
    TPlatz laufend({"cload 0", "store 1", "cadd 1", "goto 2"});
    TTestumgebung umgebung;
    bool zurueck = true;
    umgebung.BeiEreignissen = [&](int pass) {
        if (pass == 2) {
            zurueck = laufend.Steuerung.SchrittZurueck();
            laufend.Steuerung.Abbrechen();
        }
    };
    laufend.Steuerung.Vollauf(&umgebung);
    EXPECT_FALSE(zurueck);
    EXPECT_TRUE(laufend.Steuerung.SchrittZurueck()) << "after the run";
}

// A preset cell belongs to the state at the transfer, as the runner sets it.
TEST(Rueckschritt, VorgegebeneZelleBleibt) {
    TPlatz a({"load 5", "cadd 1", "store 5", "end"});
    a.M.ZelleVorgeben(5, 41);
    a.Schritte(3);
    EXPECT_EQ(a.M.Daten().Lesen(5), 42);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(a.Steuerung.SchrittZurueck());
    EXPECT_EQ(a.M.Daten().Lesen(5), 41);
}

struct TEintrag {
    std::int64_t Schritt = 0;
};

TEST(Sicherungsreihe, DuenntAusUndFindetDieLetzteDavor) {
    TSicherungsreihe<TEintrag> reihe;
    reihe.Leeren();
    const std::int64_t a = reihe.Abstand();
    std::int64_t schritt = 0;
    std::size_t angelegt = 0;
    // Until it has thinned out twice, then a few more.
    for (int danach = 0; danach < 10; danach += reihe.Abstand() == 4 * a) {
        schritt = reihe.Naechste();
        reihe.Anlegen(schritt);
        ++angelegt;
        ASSERT_LE(reihe.Anzahl(), TSicherungsreihe<TEintrag>::Hoechstzahl);
    }
    EXPECT_EQ(angelegt, TSicherungsreihe<TEintrag>::Hoechstzahl * 3 / 2 + 10);
    EXPECT_EQ(reihe.Anzahl(), TSicherungsreihe<TEintrag>::Hoechstzahl / 2 + 10);
    // Every fourth of the original distance is left, step 0 among them.
    ASSERT_NE(reihe.Vor(0), nullptr);
    EXPECT_EQ(reihe.Vor(0)->Schritt, 0);
    EXPECT_EQ(reihe.Vor(4 * a - 1)->Schritt, 0);
    EXPECT_EQ(reihe.Vor(4 * a)->Schritt, 4 * a);
    EXPECT_EQ(reihe.Vor(schritt + 5)->Schritt, schritt);
    EXPECT_EQ(reihe.Vor(-1), nullptr);

    reihe.Verwerfen(8 * a + 1);
    EXPECT_EQ(reihe.Vor(schritt)->Schritt, 8 * a);
    EXPECT_EQ(reihe.Naechste(), 12 * a);
}

} // namespace
