// SPDX-License-Identifier: GPL-3.0-or-later
// The full run: how it starts, how each of its ends comes about, what it does with the pause
// and with commands given while it runs.

#include "UMaschineImSpeicher.h"
#include "UTestumgebung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> Endlos = {"cload 0", "store 1", "cadd 1", "goto 2"};

// The base class is built before the members, so Maschine exists when Steuerung is set up with it.
struct TLaufplatz : TMaschineImSpeicher {
    TLaufsteuerung Steuerung{Maschine};
    TTestumgebung Umgebung;
    // Raised by the start callback alone, which tells a refused run (0) from one that began and
    // ended at once (1).
    int Begonnen = 0;

    explicit TLaufplatz(const std::vector<std::string>& zeilen) { Uebergeben(zeilen); }

    // The callback counts in this object, so a call nested in a running one would show in the same
    // counter.
    TLaufende Lauf(std::int64_t grenze = TLaufsteuerung::OhneGrenze) {
        return Steuerung.Vollauf(&Umgebung, grenze, [this] { ++Begonnen; });
    }
};

enum class TEingriff { Keiner, Abbruch, Zuruecksetzen, Schliessen, Uebergabe };

struct TEndeFall {
    const char* Name;
    std::vector<std::string> Programm;
    TEingriff Eingriff; // in the third event pass
    TLaufende Ende;
    // Needed beside Ende, because TLaufende::Still goes with two states: NichtUebergeben after a
    // reset, Uebergeben after closing or a new transfer.
    TMaschinenzustand Zustand;
    std::vector<std::string> Meldungen;
};

// The case's name in test listings instead of the bytes of the struct.
void PrintTo(const TEndeFall& fall, std::ostream* os) {
    *os << fall.Name;
}

class Laufende : public ::testing::TestWithParam<TEndeFall> {};

TEST_P(Laufende, EndetWieErwartet) {
    const TEndeFall& f = GetParam();
    TLaufplatz p(f.Programm);
    p.Umgebung.BeiEreignissen = [&](int pass) {
        // Compared for equality so that the command is given once, after two passes have gone by
        // undisturbed.
        if (pass != 3)
            return;
        switch (f.Eingriff) {
        case TEingriff::Keiner:
            break;
        case TEingriff::Abbruch:
            p.Steuerung.Abbrechen();
            break;
        case TEingriff::Zuruecksetzen:
            p.Steuerung.Zuruecksetzen();
            break;
        case TEingriff::Schliessen:
            p.Steuerung.Beenden();
            break;
        case TEingriff::Uebergabe:
            p.Steuerung.Zuruecksetzen();
            p.Maschine.ProgrammUebergeben();
            break;
        }
    };
    // The whole run, hook included, happens inside this call; the checks below read what it left
    // behind. In the endless cases a command that had no effect would leave the test hanging, not
    // failing.
    EXPECT_EQ(p.Lauf(), f.Ende);
    EXPECT_EQ(p.Begonnen, 1);
    EXPECT_EQ(p.Maschine.Zustand(), f.Zustand);
    EXPECT_EQ(p.Meldungen.Texte, f.Meldungen);
    // Nothing of the run is left for the next one.
    EXPECT_FALSE(p.Steuerung.Aktiv());
    EXPECT_FALSE(p.Steuerung.AbbruchAngefordert());
}

// Compared as a whole, so the \r line breaks and the command between the dashes count too. In its
// case store 1 has put 0 into cell 1, and istore 1 takes its target address from there: address 0
// gets this text.
const std::string IstoreFehler = "Fehler beim Ausführen des Befehls -istore 1- !\r"
                                 "In Speicherzelle 1 ist kein Wert gespeichert.\r"
                                 "Programm wird abgebrochen.";

// A runtime error need not bring a message: goto -1 ends with one but expects an empty list, while
// goto -2 finishes like end. The case names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lauf, Laufende,
                         ::testing::Values(TEndeFall{"Fertig",
                                                     {"cload 5", "end"},
                                                     TEingriff::Keiner,
                                                     TLaufende::Fertig,
                                                     TMaschinenzustand::Fertig,
                                                     {}},
                                           TEndeFall{"GotoMinus2",
                                                     {"cload 5", "goto -2"},
                                                     TEingriff::Keiner,
                                                     TLaufende::Fertig,
                                                     TMaschinenzustand::Fertig,
                                                     {}},
                                           TEndeFall{"Istorefehler",
                                                     {"cload 0", "store 1", "istore 1", "end"},
                                                     TEingriff::Keiner,
                                                     TLaufende::Laufzeitfehler,
                                                     TMaschinenzustand::Abgebrochen,
                                                     {IstoreFehler}},
                                           TEndeFall{"GotoMinus1",
                                                     {"cload 1", "goto -1"},
                                                     TEingriff::Keiner,
                                                     TLaufende::Laufzeitfehler,
                                                     TMaschinenzustand::Abgebrochen,
                                                     {}},
                                           TEndeFall{"Abbruch",
                                                     Endlos,
                                                     TEingriff::Abbruch,
                                                     TLaufende::Abgebrochen,
                                                     TMaschinenzustand::Uebergeben,
                                                     {}},
                                           TEndeFall{"Zuruecksetzen",
                                                     Endlos,
                                                     TEingriff::Zuruecksetzen,
                                                     TLaufende::Still,
                                                     TMaschinenzustand::NichtUebergeben,
                                                     {}},
                                           // A new transfer is a reset too: the run ends and leaves
                                           // the new program ready.
                                           TEndeFall{"Uebergabe",
                                                     Endlos,
                                                     TEingriff::Uebergabe,
                                                     TLaufende::Still,
                                                     TMaschinenzustand::Uebergeben,
                                                     {}},
                                           TEndeFall{"Schliessen",
                                                     Endlos,
                                                     TEingriff::Schliessen,
                                                     TLaufende::Still,
                                                     TMaschinenzustand::Uebergeben,
                                                     {}}),
                         [](const auto& fall) { return fall.param.Name; });

// The line "foo 2" keeps the transfer in the constructor from succeeding. The run must then be
// refused before the callback, the first event pass and the first step.
TEST(Laufsteuerung, OhneUebergebenesProgrammBeginntKeinLauf) {
    TLaufplatz p({"cload 1", "foo 2"});
    p.Meldungen.Texte.clear();
    EXPECT_EQ(p.Lauf(), TLaufende::NichtUebergeben);
    EXPECT_EQ(p.Begonnen, 0);
    EXPECT_EQ(p.Umgebung.Paesse, 0);
    EXPECT_EQ(p.Steuerung.Schritte(), 0);
}

TEST(Laufsteuerung, AbbruchOhneLaufWirdNichtAufbewahrt) {
    TLaufplatz p({"cload 7", "end"});
    // If this request were kept, the run below would end as Abgebrochen instead of reaching its
    // result.
    p.Steuerung.Abbrechen();
    EXPECT_FALSE(p.Steuerung.AbbruchAngefordert());
    EXPECT_EQ(p.Lauf(), TLaufende::Fertig);
    EXPECT_EQ(p.Befehl.Text, "Ergebnis : 7");
}

// A second full run given during a run does nothing; the first goes on and ends by its abort.
TEST(Laufsteuerung, ZweiterLaufImLaufWirdAbgelehnt) {
    TLaufplatz p(Endlos);
    // Starts with a value the refused call must not return, so a hook that was never reached shows
    // up as a failure.
    TLaufende zweiter = TLaufende::Fertig;
    p.Umgebung.BeiEreignissen = [&](int pass) {
        if (pass == 2)
            zweiter = p.Lauf();
        if (pass == 4)
            p.Steuerung.Abbrechen();
    };
    EXPECT_EQ(p.Lauf(), TLaufende::Abgebrochen);
    EXPECT_EQ(zweiter, TLaufende::SchonAktiv);
    EXPECT_EQ(p.Begonnen, 1);
    // The refused call adds no pass of its own, and after the abort in pass 4 no fifth follows.
    EXPECT_EQ(p.Umgebung.Paesse, 4);
}

// A single step given during the run that ends the program ends the run as finished.
TEST(Laufsteuerung, EinzelschrittImLaufBeendetDasProgramm) {
    TLaufplatz p({"cload 1", "end"});
    p.Umgebung.PauseMs = 200;
    p.Umgebung.InPause = [&] {
        // Once the end command has been carried out the machine is no longer Uebergeben, and no
        // further step may be given.
        if (p.Maschine.IstUebergeben())
            p.Maschine.Schritt();
    };
    EXPECT_EQ(p.Lauf(), TLaufende::Fertig);
    // The run itself carries out only cload 1; the end command comes from the hook and is not
    // counted here.
    EXPECT_EQ(p.Steuerung.SchritteDesLaufs(), 1);
    EXPECT_EQ(p.Befehl.Text, "Ergebnis : 1");
}

TEST(Laufsteuerung, LangsamerLaufZeigtJedenSchrittUndPausiert) {
    TLaufplatz p({"cload 4", "cadd 1", "cadd 1", "end"});
    p.Umgebung.PauseMs = 150;
    EXPECT_EQ(p.Lauf(), TLaufende::Fertig);
    EXPECT_EQ(p.Steuerung.SchritteDesLaufs(), 4);
    // The end command is a step like the others, so four commands give four pauses, the last one
    // after the program has finished.
    EXPECT_EQ(p.Umgebung.Pausen, (std::vector<int>{150, 150, 150, 150}));
    EXPECT_EQ(p.Umgebung.Ausgaben, 4);
    EXPECT_EQ(p.Umgebung.Paesse, 4);
}

// Abort, reset and close given during a pause end it at once; the run makes no further step.
TEST(Laufsteuerung, EingriffInDerPauseBeendetSie) {
    for (const TEingriff eingriff :
         {TEingriff::Abbruch, TEingriff::Zuruecksetzen, TEingriff::Schliessen}) {
        // Built anew for each command, so that the counters checked below start from zero.
        TLaufplatz p(Endlos);
        p.Umgebung.PauseMs = 2500;
        p.Umgebung.InPause = [&] {
            if (eingriff == TEingriff::Abbruch)
                p.Steuerung.Abbrechen();
            else if (eingriff == TEingriff::Zuruecksetzen)
                p.Steuerung.Zuruecksetzen();
            else
                p.Steuerung.Beenden();
        };
        const TLaufende ende = p.Lauf();
        EXPECT_EQ(ende, eingriff == TEingriff::Abbruch ? TLaufende::Abgebrochen : TLaufende::Still);
        EXPECT_EQ(p.Umgebung.PauseBeendet, 1);
        // The one step is the one before the first pause.
        EXPECT_EQ(p.Steuerung.SchritteDesLaufs(), 1);
    }
}

// The pause is read before every pause: moving the scroll bar to 0 switches to batches.
TEST(Laufsteuerung, PauseGiltAbDerNaechstenPause) {
    TLaufplatz p(Endlos);
    p.Umgebung.PauseMs = 100;
    p.Umgebung.BeiEreignissen = [&](int pass) {
        if (pass == 2)
            p.Umgebung.PauseMs = 0;
        if (pass == 5)
            p.Steuerung.Abbrechen();
    };
    EXPECT_EQ(p.Lauf(), TLaufende::Abgebrochen);
    EXPECT_EQ(p.Umgebung.Pausen, (std::vector<int>{100, 100}));
    // Single steps would give only a handful by pass 5; more than 100 shows that a pass now covers
    // a whole batch.
    EXPECT_GT(p.Steuerung.SchritteDesLaufs(), 100);
}

TEST(Laufsteuerung, OhneUmgebungBisZurSchrittgrenze) {
    TLaufplatz p(Endlos);
    // With no environment there is no hook to abort from, so the limit alone ends the endless
    // program. It is no multiple of 10,000, the first batch size, so the count must be met exactly
    // and not rounded up to a full batch.
    EXPECT_EQ(p.Steuerung.Vollauf(nullptr, 123'457), TLaufende::Schrittgrenze);
    EXPECT_EQ(p.Steuerung.SchritteDesLaufs(), 123'457);
    // A limit of 0 is reached before any step. SchritteDesLaufs starts again at 0 with this run,
    // while Schritte keeps the 123,457 of the run before.
    EXPECT_EQ(p.Steuerung.Vollauf(nullptr, 0), TLaufende::Schrittgrenze);
    EXPECT_EQ(p.Steuerung.SchritteDesLaufs(), 0);
    EXPECT_EQ(p.Steuerung.Schritte(), 123'457);
}

// At pause 0 the batches adapt to the clock: a slow clock gives small batches, so that events
// are handled often; the views are shown at frame rate, not after every batch.
TEST(Laufsteuerung, StapelRichtenSichNachDerUhr) {
    TLaufplatz p(Endlos);
    p.Umgebung.Takt = 2'000'000; // each batch seems to take 2 ms
    // The abort in pass 40 fixes the number of batches. With quarters rounded down they are
    // 10,000, 2,500, 625 and 156 steps, then 36 times 64: 15,585 in all, just under the bound of
    // 15,586. Batches that stayed at 10,000 would give 400,000.
    p.Umgebung.BeiEreignissen = [&](int pass) {
        if (pass == 40)
            p.Steuerung.Abbrechen();
    };
    EXPECT_EQ(p.Lauf(), TLaufende::Abgebrochen);
    // 10,000 steps first, then a quarter each time down to the smallest batch.
    EXPECT_LT(p.Steuerung.SchritteDesLaufs(), 10'000 + 2'500 + 625 + 157 + 64 * 36);
    // Forty batches of 2 ms make about 80 ms on the test clock, room for a few outputs but not for
    // one in each pass.
    EXPECT_LT(p.Umgebung.Ausgaben, p.Umgebung.Paesse);
    EXPECT_GT(p.Umgebung.Ausgaben, 0);
}

} // namespace
