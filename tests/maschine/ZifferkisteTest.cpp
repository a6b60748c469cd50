// SPDX-License-Identifier: GPL-3.0-or-later
#include "EKonvertierungsfehler.h"
#include "UMaschineImSpeicher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TTexte = std::vector<std::string>;

// Runs small programs on a TZifferkiste whose editor, log grid, text fields and messages are plain
// objects in memory. A test hands over program lines, advances the machine step by step and
// compares what the fields, the grid and the messages then hold. The accumulator field shows the
// value from before the command named in the label, so the result of a command appears one step
// later. The last test connects its own objects, to look at the machine from inside a message.
class Zifferkiste : public ::testing::Test, protected TMaschineImSpeicher {
protected:
    // Short name for the inherited machine; a reference, so the tests act on the very object that
    // is connected to the fields.
    TZifferkiste& M = TMaschineImSpeicher::Maschine;

    // The display after one more step: accumulator field and label.
    std::pair<std::string, std::string> Schritt() {
        // The step must come first, as the texts are copied into the pair afterwards. Later steps
        // do not change a pair already returned.
        M.Schritt();
        return {Akku.Text, Befehl.Text};
    }

    // Cells are numbered from 1 as in the programs, grid columns from 0: cell 3 is column 2.
    std::string Zelle(std::int32_t zeile, int zellnummer) const {
        return Gitter.Text(zeile, zellnummer - 1);
    }

    // Cells of a row that show something.
    std::vector<std::pair<int, std::string>> Gefuellt(std::int32_t zeile) const {
        std::vector<std::pair<int, std::string>> gefuellt;
        // Goes through all 999 cells and returns the numbers counted from 1. A cell that holds -1
        // is missing from the result, because it is shown as empty.
        for (int s = 0; s < 999; ++s)
            if (!Gitter.Text(zeile, s).empty())
                gefuellt.emplace_back(s + 1, Gitter.Text(zeile, s));
        return gefuellt;
    }
};

// The old texts are put in by hand to show that they survive until the first reset.
TEST_F(Zifferkiste, VerbindenZeigtNichtsZuruecksetzenZeigtDenLeerenZustand) {
    Akku.Text = "alt";
    Befehl.Text = "alt";
    EXPECT_FALSE(M.IstUebergeben());
    EXPECT_FALSE(M.IstFertig());
    EXPECT_FALSE(M.HatFehler());
    EXPECT_EQ(Akku.Text, "alt");
    EXPECT_EQ(Gitter.Zeilenzahl(), 2);

    // The reset clears both fields and leaves a single grid row without a heading, where there
    // were two rows before.
    M.Zuruecksetzen();
    EXPECT_EQ(Akku.Text, "");
    EXPECT_EQ(Befehl.Text, "");
    EXPECT_EQ(Gitter.Zeilenzahl(), 1);
    EXPECT_EQ(Gitter.FesteZeilen(), 0);
    EXPECT_FALSE(Gitter.HatKopfzeile());
    EXPECT_TRUE(Gefuellt(0).empty());
}

TEST_F(Zifferkiste, VorlageUebergebenUndSchrittweiseAusfuehren) {
    Uebergeben({"// erstellt am 15.12.26", "// von :", "", "end"});
    EXPECT_TRUE(Meldungen.Texte.empty());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(M.Programm().Lesen(i), TBefehl("kom", -1)) << i;
    // Lines without an operand are stored with -1, comments and empty lines as "kom".
    EXPECT_EQ(M.Programm().Lesen(4), TBefehl("end", -1));
    EXPECT_TRUE(M.IstUebergeben());
    EXPECT_FALSE(M.IstFertig());
    EXPECT_FALSE(M.HatFehler());
    EXPECT_EQ(Befehl.Text, "") << "nothing is displayed after the start";

    EXPECT_EQ(Schritt().second, "Zeile: 1  Kommentar");
    EXPECT_EQ(Schritt().second, "Zeile: 2  Kommentar");
    EXPECT_EQ(Schritt().second, "Zeile: 3  Kommentar");
    EXPECT_FALSE(M.IstFertig());
    // The accumulator starts at -1. The field shows that value as empty text, while the result
    // label prints the number.
    EXPECT_EQ(Schritt(), std::make_pair(std::string(""), std::string("Ergebnis : -1")));
    EXPECT_TRUE(M.IstFertig());
    EXPECT_FALSE(M.IstUebergeben());
}

TEST_F(Zifferkiste, SpeichernFuellDasProtokoll) {
    Uebergeben({"cload 5", "store 3", "end"});
    EXPECT_EQ(Schritt(), std::make_pair(std::string(""), std::string("Zeile: 1   cload  5")));
    // Loading a value adds nothing to the log; the heading row appears only once a store has taken
    // place.
    EXPECT_EQ(Gitter.Zeilenzahl(), 1);
    EXPECT_TRUE(Gefuellt(0).empty());
    EXPECT_EQ(Schritt(), std::make_pair(std::string("5"), std::string("Zeile: 2   store  3")));
    EXPECT_EQ(Schritt(), std::make_pair(std::string("5"), std::string("Ergebnis : 5")));
    EXPECT_TRUE(M.IstFertig());
    // One heading row and one row for the single store.
    ASSERT_EQ(Gitter.Zeilenzahl(), 2);
    EXPECT_EQ(Gitter.FesteZeilen(), 1);
    EXPECT_EQ(Zelle(0, 1), "C[1]");
    EXPECT_EQ(Zelle(0, 999), "C[999]");
    EXPECT_EQ(Gefuellt(1), (std::vector<std::pair<int, std::string>>{{3, "5"}}));
}

TEST_F(Zifferkiste, JedeZeileDesProtokollsBehaeltIhrenStand) {
    Uebergeben({"cload 1", "store 1", "cadd 1", "store 2", "cload -1", "store 1", "// x", "end"});
    for (int i = 0; i < 8; ++i)
        M.Schritt();
    ASSERT_TRUE(M.IstFertig());
    // A heading and one row for each of the three stores. The rows read 1 in cell 1, then 1 and 2,
    // then only 2 in cell 2, because the last store puts -1 into cell 1.
    ASSERT_EQ(Gitter.Zeilenzahl(), 4);
    EXPECT_EQ(Gefuellt(1), (std::vector<std::pair<int, std::string>>{{1, "1"}}));
    EXPECT_EQ(Gefuellt(2), (std::vector<std::pair<int, std::string>>{{1, "1"}, {2, "2"}}));
    EXPECT_EQ(Gefuellt(3), (std::vector<std::pair<int, std::string>>{{2, "2"}}))
        << "a stored -1 shows as an empty cell";
}

TEST_F(Zifferkiste, KommentarAnzeigeAendertNurDasBefehlsfeld) {
    Uebergeben({"cload 5", "store 1", "cload 7", "// danach", "end"});
    for (int i = 0; i < 3; ++i)
        M.Schritt();
    // The third step has loaded 7 but shows the value from before, which is 5.
    ASSERT_EQ(Akku.Text, "5");
    const std::int32_t zeilen = Gitter.Zeilenzahl();
    // Remembered before the comment step, so that any change to the grid during it would show.
    const std::uint64_t stand = Gitter.Stand();
    EXPECT_EQ(Schritt(), std::make_pair(std::string("5"), std::string("Zeile: 4  Kommentar")))
        << "the accumulator is 7 by now, but the field keeps its text";
    EXPECT_EQ(Gitter.Stand(), stand) << "the grid is not touched";
    EXPECT_EQ(Gitter.Zeilenzahl(), zeilen);
    EXPECT_EQ(Schritt(), std::make_pair(std::string("7"), std::string("Ergebnis : 7")));
}

TEST_F(Zifferkiste, AkkumulatorTexte) {
    // Shows the values before each command: -1 as empty, then 0, then 0 again because csub 1 does
    // not go below zero, then -5. Adding -1 to -5 does give -6, so that floor does not apply to
    // cadd.
    Uebergeben({"cload 0", "csub 1", "cload -5", "cadd -1", "end"});
    EXPECT_EQ(Schritt().first, "");
    EXPECT_EQ(Schritt().first, "0");
    EXPECT_EQ(Schritt().first, "0");
    EXPECT_EQ(Schritt().first, "-5");
    EXPECT_EQ(Schritt(), std::make_pair(std::string("-6"), std::string("Ergebnis : -6")));
}

TEST_F(Zifferkiste, LeererPlatzOhneEndeBleibtStehen) {
    Uebergeben({"cload 1"});
    M.Schritt();
    EXPECT_EQ(Schritt().second, "Zeile: 2     0");
    EXPECT_EQ(Schritt().second, "Zeile: 2     0");
    EXPECT_TRUE(M.IstUebergeben());
    EXPECT_FALSE(M.IstFertig());
}

TEST_F(Zifferkiste, UngueltigeZeilenWerdenGemeldetUndNichtUebergeben) {
    Uebergeben({"cload 5", "lade 3", "store 3", "end"});
    EXPECT_EQ(Meldungen.Texte, TTexte{"Syntaxfehler in Zeile 2"});
    // Editor lines count from 0, the message counts from 1.
    EXPECT_EQ(Editor.Markiert, 1) << "the invalid line itself is selected";
    EXPECT_EQ(Editor.Fokussiert, 1);
    EXPECT_TRUE(M.HatFehler());
    EXPECT_FALSE(M.IstUebergeben());
    EXPECT_FALSE(M.IstFertig());
    // The program counter stands at -1 as long as no program is ready to run.
    EXPECT_EQ(M.Prozessor().GetBZ(), -1);
    EXPECT_EQ(Akku.Text, "");
    EXPECT_EQ(Befehl.Text, "");
    EXPECT_EQ(Gitter.Zeilenzahl(), 1);

    // a transfer without errors afterwards clears the error
    Uebergeben({"cload 5", "end"});
    EXPECT_FALSE(M.HatFehler());
    EXPECT_TRUE(M.IstUebergeben());
}

TEST_F(Zifferkiste, JedeUngueltigeZeileEineMeldungDieLetzteBleibtMarkiert) {
    Uebergeben({"// lade 3", "lade 3", "end", "lade 3", "end 1"});
    EXPECT_EQ(Meldungen.Texte, (TTexte{"Syntaxfehler in Zeile 2", "Syntaxfehler in Zeile 4",
                                       "Syntaxfehler in Zeile 5"}));
    EXPECT_EQ(Editor.Markiert, 4);
    EXPECT_EQ(Editor.Fokussiert, 3);
    EXPECT_FALSE(M.IstUebergeben());
}

TEST_F(Zifferkiste, KonvertierungsfehlerBeendetDieUebergabe) {
    // Reset and transfer are called one by one here, so that the try block holds nothing but the
    // transfer.
    Editor.Zeilen = {"cload 5", "store 3", "load abc", "lade 1", "end"};
    M.Zuruecksetzen();
    try {
        M.ProgrammUebergeben();
        FAIL() << "no conversion error";
    } catch (const EKonvertierungsfehler& e) {
        EXPECT_STREQ(e.what(), "'abc' ist kein gültiger Integerwert");
    }
    EXPECT_TRUE(Meldungen.Texte.empty()) << "no syntax message, not for later lines either";
    // Lines before the error stay in program memory, but the program is not released for running.
    EXPECT_EQ(M.Programm().Lesen(1), TBefehl("cload", 5));
    EXPECT_EQ(M.Programm().Lesen(2), TBefehl("store", 3));
    EXPECT_EQ(M.Programm().Lesen(3), TBefehl());
    EXPECT_FALSE(M.IstUebergeben());
    EXPECT_TRUE(M.HatFehler());
    EXPECT_EQ(M.Prozessor().GetBZ(), -1);
}

TEST_F(Zifferkiste, MehrAls999ZeilenWerdenAbgelehnt) {
    // Every line is valid by itself, so only their number can be the reason for the refusal.
    TTexte zeilen(1000, "cload 1");
    Uebergeben(zeilen);
    EXPECT_EQ(Meldungen.Texte, TTexte{"Das Programm hat mehr als 999 Zeilen."});
    EXPECT_FALSE(M.IstUebergeben());
    EXPECT_TRUE(M.HatFehler());
    EXPECT_EQ(M.Programm().Lesen(1), TBefehl()) << "nothing is translated";

    // Exactly 999 lines remain, the largest program accepted, and end takes the last place.
    zeilen.pop_back();
    zeilen.back() = "end";
    Uebergeben(zeilen);
    EXPECT_TRUE(M.IstUebergeben());
    EXPECT_EQ(M.Programm().Lesen(999), TBefehl("end", -1));
}

TEST_F(Zifferkiste, SprungNachMinus2BeendetDasProgramm) {
    Uebergeben({"cload 3", "goto -2", "end"});
    M.Schritt();
    EXPECT_EQ(Schritt().second, "Zeile: 2   goto  -2");
    // A jump to -2 counts as a regular end, not an abort, yet the label keeps the jump instead of
    // showing a result.
    EXPECT_TRUE(M.IstFertig());
    EXPECT_FALSE(M.IstUebergeben());
    EXPECT_FALSE(M.IstAbgebrochen());
}

TEST_F(Zifferkiste, LaufzeitfehlerBrichtDasProgrammAb) {
    Uebergeben({"cload 3", "istore 7", "end"});
    M.Schritt();
    // istore 7 takes its target from cell 7, which has never been written. The label still names
    // the failing command.
    EXPECT_EQ(Schritt().second, "Zeile: 2   istore  7");
    ASSERT_EQ(Meldungen.Texte.size(), 1u);
    EXPECT_EQ(Meldungen.Texte[0], "Fehler beim Ausführen des Befehls -istore 7- !\r"
                                  "In Speicherzelle 7 ist kein Wert gespeichert.\r"
                                  "Programm wird abgebrochen.");
    // An abort is a state of its own: the program is neither finished nor ready to run, and it
    // lasts until the next reset.
    EXPECT_FALSE(M.IstFertig());
    EXPECT_FALSE(M.IstUebergeben());
    EXPECT_TRUE(M.IstAbgebrochen());

    M.Zuruecksetzen();
    EXPECT_FALSE(M.IstAbgebrochen());
}

// The message of a run-time error comes after the step: whoever shows it sees the machine
// already stopped, and the fields as the step left them.
TEST(ZifferkisteMeldung, KommtNachDemSchritt) {
    // Writes down the state of the machine at the moment a message arrives; checking after the
    // step could not tell whether the message came too early.
    struct TBeobachter final : IMeldungen {
        const TZifferkiste* Maschine = nullptr;
        const TTextFeld* BefehlFeld = nullptr;
        std::vector<std::string> Gesehen;
        void Meldung(std::string_view) override {
            Gesehen.push_back("uebergeben " + std::to_string(Maschine->IstUebergeben()) +
                              " abgebrochen " + std::to_string(Maschine->IstAbgebrochen()) +
                              " bz " + std::to_string(Maschine->Prozessor().GetBZ()) + " befehl '" +
                              BefehlFeld->Text + "'");
        }
    };
    // Declared before the machine and therefore destroyed after it, so the connected objects
    // outlive it.
    TZeilenEditor editor;
    TProtokoll gitter;
    TTextFeld akku;
    TTextFeld befehl;
    TBeobachter meldungen;
    TZifferkiste m;
    m.Verbinden(editor, gitter, akku, befehl, meldungen);
    // Both pointers start as null and are used in Meldung, so they must be set before the first
    // step.
    meldungen.Maschine = &m;
    meldungen.BefehlFeld = &befehl;
    editor.Zeilen = {"cload 3", "istore 7", "end"};
    m.Zuruecksetzen();
    m.ProgrammUebergeben();
    m.Schritt();
    m.Schritt();
    // One entry means one message. At that point the program was already aborted, the counter
    // stood at -1 and the label showed the failing line.
    EXPECT_EQ(meldungen.Gesehen,
              TTexte{"uebergeben 0 abgebrochen 1 bz -1 befehl 'Zeile: 2   istore  7'"});
}

} // namespace
