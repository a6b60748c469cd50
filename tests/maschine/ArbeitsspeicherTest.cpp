// SPDX-License-Identifier: GPL-3.0-or-later
// When the trace cannot grow because memory has run out, the program stops at the store whose
// row did not fit, with its message, as at a full trace; the machine stays usable.

#include "ULaufsteuerung.h"
#include "UProtokoll.h"
#include "USpeicherSichten.h"
#include "UZifferkiste.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

// The trace of a computer whose memory holds only so many rows: a write that would make
// more throws as an allocation does, and leaves the trace as it was (as TProtokoll does).
struct TKnappesGitter final : IDatengitter {
    TProtokoll Inhalt;
    std::int32_t Hoechstens = 0;
    int Fehlschlaege = 0;

    void Pruefen(std::int32_t zeilen) {
        if (zeilen > Hoechstens) {
            ++Fehlschlaege;
            throw std::bad_alloc();
        }
    }
    void SetZeilenzahl(std::int32_t zeilen) override {
        if (zeilen > Inhalt.Zeilenzahl())
            Pruefen(zeilen);
        Inhalt.SetZeilenzahl(zeilen);
    }
    void SetFesteZeilen(std::int32_t feste) override { Inhalt.SetFesteZeilen(feste); }
    void KopfzeileSchreiben() override { Inhalt.KopfzeileSchreiben(); }
    void LetzteZeileSchreiben(const std::int32_t* zellen) override {
        Inhalt.LetzteZeileSchreiben(zellen);
    }
    void ZeileAnfuegen(int spalte, std::int32_t wert) override {
        Pruefen(Inhalt.Zeilenzahl() + 1);
        Inhalt.ZeileAnfuegen(spalte, wert);
    }
    void ZeilenKuerzen(std::int32_t zeilen) override { Inhalt.ZeilenKuerzen(zeilen); }
    void ZeileStammtVon(std::int32_t programmzeile, std::int64_t schritt) override {
        Inhalt.ZeileStammtVon(programmzeile, schritt);
    }
};

struct TKnappeMaschine {
    TZeilenEditor Editor;
    TKnappesGitter Gitter;
    TTextFeld Akku;
    TTextFeld Befehl;
    TMeldungsliste Meldungen;
    TZifferkiste Maschine;
    TLaufsteuerung Steuerung{Maschine};

    explicit TKnappeMaschine(std::int32_t zeilen) {
        Gitter.Hoechstens = zeilen;
        Maschine.Verbinden(Editor, Gitter, Akku, Befehl, Meldungen);
    }
    void Uebergeben(std::vector<std::string> zeilen) {
        Editor.Zeilen = std::move(zeilen);
        Maschine.Zuruecksetzen();
        Maschine.ProgrammUebergeben();
    }
};

// Counts up in cell 1 and copies each count into cell 2: two stores a round.
const std::vector<std::string> Zaehler = {"cload 0", "cadd 1", "store 1", "store 2", "goto 2"};

std::string Meldung(std::int32_t zeilen) {
    return "Zu wenig Arbeitsspeicher: Das Speicherprotokoll kann nicht weiter wachsen (" +
           std::to_string(zeilen) + " Zeilen).\rProgramm wird abgebrochen.";
}

} // namespace

// However the run reaches the store that does not fit (fast, shown step by step, single
// steps, with the standing-still detector), it ends there alike.
TEST(Arbeitsspeicher, DerLaufEndetAmSpeicherbefehlWieBeiVollemProtokoll) {
    enum class TWeg { Vollauf, Stapel, Einzeln, Stillstand };
    for (const TWeg weg : {TWeg::Vollauf, TWeg::Stapel, TWeg::Einzeln, TWeg::Stillstand}) {
        for (const std::int32_t zeilen : {2, 3, 1000, 4097, 20'001}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(weg)) + " / " + std::to_string(zeilen));
            TKnappeMaschine k(zeilen);
            k.Uebergeben(Zaehler);
            TLaufende ende = TLaufende::Still;
            switch (weg) {
            case TWeg::Vollauf:
                ende = k.Steuerung.Vollauf(nullptr);
                break;
            case TWeg::Stapel:
                ASSERT_FALSE(k.Steuerung.Starten());
                for (;;) {
                    if (const auto e = k.Steuerung.Weiter(777, 0)) {
                        ende = *e;
                        break;
                    }
                }
                break;
            case TWeg::Stillstand:
                k.Steuerung.SetBisStillstand(true);
                ende = k.Steuerung.Vollauf(nullptr);
                break;
            case TWeg::Einzeln:
                while (k.Maschine.IstUebergeben())
                    k.Maschine.Schritt();
                ende = TLaufende::Laufzeitfehler;
                break;
            }
            EXPECT_EQ(ende, TLaufende::Laufzeitfehler);
            EXPECT_TRUE(k.Maschine.IstAbgebrochen());
            EXPECT_EQ(k.Meldungen.Texte, std::vector<std::string>{Meldung(zeilen - 1)});
            // The trace holds every row there was room for, and the cells are those of its
            // last row: the store that did not fit wrote nothing.
            const TProtokoll& p = k.Gitter.Inhalt;
            ASSERT_EQ(p.Zeilenzahl(), zeilen);
            const std::int32_t zaehler = zeilen / 2; // the count of the last full round
            EXPECT_EQ(p.Wert(zeilen - 1, 0), zaehler);
            EXPECT_EQ(k.Maschine.Daten().Lesen(1), zaehler);
            const std::int32_t kopie = zeilen % 2 == 1 ? zaehler : zaehler - 1;
            EXPECT_EQ(k.Maschine.Daten().Lesen(2), kopie > 0 ? kopie : -1);
            EXPECT_EQ(p.Wert(zeilen - 1, 1), k.Maschine.Daten().Lesen(2));
            // The mark stands on the store that did not fit, with its message.
            const std::int32_t zeile = zeilen % 2 == 1 ? 2 : 3; // from 0
            EXPECT_EQ(k.Editor.Lauf.Zeile, zeile);
            EXPECT_EQ(k.Editor.Lauf.Marke, TLaufmarke::Fehler);
            EXPECT_EQ(k.Editor.Lauf.Hinweis, Meldung(zeilen - 1));
        }
    }
}

// Stepping back from there works, and the store on meets the same limit; a new transfer
// fills the trace as far as memory then allows.
TEST(Arbeitsspeicher, NachDemAbbruchBleibtDieMaschineBrauchbar) {
    TKnappeMaschine k(50);
    k.Uebergeben(Zaehler);
    EXPECT_EQ(k.Steuerung.Vollauf(nullptr), TLaufende::Laufzeitfehler);
    const std::int64_t schritte = k.Maschine.Schrittzahl();

    // The grid shows the state before the last step made: without the row of the store
    // before the one that did not fit.
    ASSERT_TRUE(k.Steuerung.SchrittZurueck());
    EXPECT_TRUE(k.Maschine.IstUebergeben());
    EXPECT_EQ(k.Gitter.Inhalt.Zeilenzahl(), 49);
    k.Maschine.Schritt();
    EXPECT_TRUE(k.Maschine.IstAbgebrochen());
    EXPECT_EQ(k.Gitter.Inhalt.Zeilenzahl(), 50);
    EXPECT_EQ(k.Maschine.Schrittzahl(), schritte);
    EXPECT_EQ(k.Meldungen.Texte.size(), 2u);

    // Three steps back, past two stores: their rows go, and come again.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(k.Steuerung.SchrittZurueck());
    EXPECT_EQ(k.Gitter.Inhalt.Zeilenzahl(), 49);
    EXPECT_EQ(k.Steuerung.Vollauf(nullptr), TLaufende::Laufzeitfehler);
    EXPECT_EQ(k.Gitter.Inhalt.Zeilenzahl(), 50);
    EXPECT_EQ(k.Meldungen.Texte.back(), Meldung(49));

    k.Gitter.Hoechstens = 80;
    k.Uebergeben(Zaehler);
    EXPECT_EQ(k.Steuerung.Vollauf(nullptr), TLaufende::Laufzeitfehler);
    EXPECT_EQ(k.Gitter.Inhalt.Zeilenzahl(), 80);
    EXPECT_EQ(k.Meldungen.Texte.back(), Meldung(79));

    // A program that fits runs to its end.
    k.Uebergeben({"cload 4", "store 1", "end"});
    EXPECT_EQ(k.Steuerung.Vollauf(nullptr), TLaufende::Fertig);
    EXPECT_EQ(k.Maschine.Daten().Lesen(1), 4);
}
