// SPDX-License-Identifier: GPL-3.0-or-later
// Where the editor marks the machine: the line that runs next, the line just executed (the
// one the instruction display names), the line of a run-time error with its message, and a
// machine that stands still with the reason, after transfers, steps, runs and resets.

#include "ULaufsteuerung.h"
#include "UMaschineImSpeicher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TMarkenFall {
    const char* Name;
    std::vector<std::string> Programm;
    std::int64_t Schritte; // -1: transfer only; else a run of at most so many steps
    int Zeile;             // the marked line, from 0; -1 none
    TLaufmarke Marke;
    std::string Hinweis;
    int Ausgefuehrt; // the line just executed, from 0; -1 none
};

// The case's name in test listings instead of the bytes of the struct.
void PrintTo(const TMarkenFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class Laufmarke : public ::testing::TestWithParam<TMarkenFall> {};

TEST_P(Laufmarke, ZeigtWoDieMaschineSteht) {
    const TMarkenFall& f = GetParam();
    TMaschineImSpeicher m;
    m.Uebergeben(f.Programm);
    if (f.Schritte >= 0) {
        TLaufsteuerung steuerung(m.Maschine);
        steuerung.Vollauf(nullptr, f.Schritte);
    }
    EXPECT_EQ(m.Editor.Lauf.Zeile, f.Zeile);
    EXPECT_EQ(m.Editor.Lauf.Marke, f.Marke);
    EXPECT_EQ(m.Editor.Lauf.Hinweis, f.Hinweis);
    EXPECT_EQ(m.Editor.Lauf.Ausgefuehrt, f.Ausgefuehrt);
}

const std::vector<std::string> Zaehler = {"cload 0", "store 1", "cadd 1", "store 1", "goto 3"};

INSTANTIATE_TEST_SUITE_P(
    Maschine, Laufmarke,
    ::testing::Values(
        TMarkenFall{"NachDerUebergabe", {"cload 1", "end"}, -1, 0, TLaufmarke::Naechste, "", -1},
        TMarkenFall{
            "NachEinemSchritt", {"cload 1", "cadd 1", "end"}, 1, 1, TLaufmarke::Naechste, "", 0},
        TMarkenFall{"NachEinemSprung",
                    {"cload 1", "goto 4", "end", "cadd 1", "goto 3"},
                    2,
                    3,
                    TLaufmarke::Naechste,
                    "",
                    1},
        TMarkenFall{"NachEinemKommentar", {"// x", "end"}, 1, 1, TLaufmarke::Naechste, "", 0},
        TMarkenFall{"AmEnde", {"cload 1", "// x", "end"}, 100, 2, TLaufmarke::Naechste, "", 2},
        TMarkenFall{"Laufzeitfehler",
                    {"cload 0", "store 1", "istore 1", "end"},
                    100,
                    2,
                    TLaufmarke::Fehler,
                    "Fehler beim Ausführen des Befehls -istore 1- !\r"
                    "In Speicherzelle 1 ist kein Wert gespeichert.\rProgramm wird abgebrochen.",
                    2},
        TMarkenFall{"GotoMinus1",
                    {"cload 1", "goto -1"},
                    100,
                    1,
                    TLaufmarke::Fehler,
                    "goto -1 hat das Programm angehalten.",
                    1},
        TMarkenFall{"LeereZelle",
                    {"cload 1", "add 3", "end"},
                    100,
                    1,
                    TLaufmarke::Stillstand,
                    "add 3: Zelle 3 ist leer – der Befehl wird wiederholt",
                    1},
        TMarkenFall{"SprungHinterDasProgramm",
                    {"cload 1", "goto 50", "end"},
                    100,
                    49,
                    TLaufmarke::Stillstand,
                    "Zeile 50 ist leer – die Maschine tritt auf der Stelle",
                    49},
        TMarkenFall{"KeinEnd",
                    {"cload 1", "cadd 1", "// ende?"},
                    100,
                    3,
                    TLaufmarke::Stillstand,
                    "Das Programm hat nach Zeile 3 kein end – die Maschine tritt auf der Stelle",
                    3},
        TMarkenFall{"SchleifeOhneSpeichern",
                    {"cload 1", "store 1", "load 1", "cadd 0", "goto 3", "end"},
                    5000,
                    2,
                    TLaufmarke::Stillstand,
                    "Endlosschleife über die Zeilen 3–5 ohne Speicherbefehl",
                    4},
        // A loop whose state changes never counts as standing still.
        TMarkenFall{"SchleifeMitSpeichern", Zaehler, 100'001, 2, TLaufmarke::Naechste, "", 4}),
    [](const auto& fall) { return fall.param.Name; });

TEST(Laufmarke, ZuruecksetzenNimmtSieWeg) {
    TMaschineImSpeicher m;
    m.Uebergeben({"cload 1", "add 3", "end"});
    m.Maschine.Schritt();
    m.Maschine.Schritt();
    ASSERT_EQ(m.Editor.Lauf.Marke, TLaufmarke::Stillstand);
    m.Maschine.Zuruecksetzen();
    EXPECT_EQ(m.Editor.Lauf.Zeile, -1);
    EXPECT_EQ(m.Editor.Lauf.Marke, TLaufmarke::Keine);
    // After a new transfer the old verdict is gone too.
    m.Uebergeben({"cload 1", "add 3", "end"});
    EXPECT_EQ(m.Editor.Lauf.Marke, TLaufmarke::Naechste);
    EXPECT_EQ(m.Editor.Lauf.Zeile, 0);
}

// The conversion error selects its own line, not the one of an earlier syntax error.
TEST(Laufmarke, UmwandlungsfehlerMarkiertSeineZeile) {
    TMaschineImSpeicher m;
    m.Uebergeben({"cload 1", "foo", "load 5 ", "end"});
    EXPECT_EQ(m.Editor.Markiert, 2);
    EXPECT_EQ(m.Meldungen.Texte, (std::vector<std::string>{"Syntaxfehler in Zeile 2",
                                                           "'5 ' ist kein gültiger Integerwert"}));
}

} // namespace
