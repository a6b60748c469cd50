// SPDX-License-Identifier: GPL-3.0-or-later
#include "UZifferkiste.h"

#include "EKonvertierungsfehler.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// The last steps of a run are made with their display: only they can still be seen after it.
// Among 1000 steps in a row at least one is no comment line (there are only 999 lines), and
// its display sets the accumulator field and the grid's row count as the step loop would.
constexpr std::int64_t Schlussschritte = 1000;
} // namespace

TZifferkiste::TZifferkiste() {
    Programmspeicher = std::make_unique<TProgrammspeicher>();
    Datenspeicher = std::make_unique<TDatenspeicher>();
    Prozessor_ = std::make_unique<TProzessor>();
}

void TZifferkiste::ReserveNehmen() {
    if (!Reserve)
        Reserve.reset(new (std::nothrow) char[Reservegroesse]);
}

TZifferkiste::~TZifferkiste() {
    Programmspeicher.reset();
    Datenspeicher.reset();
    Prozessor_.reset();
}

void TZifferkiste::Verbinden(IProgrammEditor& editor, IDatengitter& datengitter,
                             ITextFeld& akkuFeld, ITextFeld& befehlFeld, IMeldungen& meldungen) {
    Zustand_ = TMaschinenzustand::NichtUebergeben;
    Fehler = false;
    Prozessor_->SetDatenspeicher(Datenspeicher.get());
    Prozessor_->SetProgrammspeicher(Programmspeicher.get());
    Editor = &editor;
    Datengitter = &datengitter;
    AkkuFeld = &akkuFeld;
    BefehlFeld = &befehlFeld;
    Meldungen = &meldungen;
    GezeigteZeilen = 0;
    GitterVeraltet = true;
}

void TZifferkiste::Zuruecksetzen() {
    ++Ruecksetzungen_;
    Zustand_ = TMaschinenzustand::NichtUebergeben;
    Datenspeicher->Loeschen();
    Programmspeicher->Loeschen();
    Prozessor_->Zuruecksetzen();
    GitterVeraltet = true;
    Stillstand.Zuruecksetzen();
    Programmzeilen = -1;
    Schritte = 0;
    Sicherungen.Leeren();
    Haltgrund.clear();
    Fehlertext.clear();
    SpeichergrenzeAufheben();
    Anzeigen();
}

void TZifferkiste::ZelleVorgeben(std::int32_t zelle, std::int32_t wert) {
    Datenspeicher->Schreiben(zelle, wert);
    GitterVeraltet = true;
    // A preset belongs to the state a step back may return to.
    if (IstUebergeben() && Schritte == 0) {
        Sicherungen.Leeren();
        Sichern();
    }
}

void TZifferkiste::ProgrammUebergeben() {
    Fehler = false;
    SpeichergrenzeAufheben();
    const int zeilen = Editor->Zeilenzahl();
    if (zeilen > MaxZeilen) {
        // Line n goes to slot n, and there are only 999 slots.
        Meldungen->Meldung("Das Programm hat mehr als 999 Zeilen.");
        Fehler = true;
        return;
    }
    for (int i = 0; i < zeilen; ++i) {
        const std::string zeile = Editor->Zeile(i);
        TBefehl befehl;
        TZeilenart art = Ungueltig;
        try {
            ZeileUebersetzen(zeile, befehl, art);
        } catch (const EKonvertierungsfehler&) {
            // The line with the operand that is no number is selected before its error box.
            Editor->ZeileMarkieren(i);
            Editor->FokusSetzen();
            Fehler = true;
            throw;
        }
        if (art != Ungueltig) {
            Programmspeicher->Schreiben(i + 1, befehl);
            continue;
        }
        Meldungen->Meldung("Syntaxfehler in Zeile " + std::to_string(i + 1));
        Editor->ZeileMarkieren(i);
        Editor->FokusSetzen();
        Fehler = true;
        Zuruecksetzen();
    }
    // A program with syntax errors is not run: it would only stand on its first line.
    if (Fehler)
        return;
    Prozessor_->Starten();
    Zustand_ = TMaschinenzustand::Uebergeben;
    Programmzeilen = zeilen;
    Stillstand.Zuruecksetzen(Programmzeilen);
    Schritte = 0;
    Sicherungen.Leeren();
    Sicherungen.SetFortlaufend(Rueckschritte);
    Sichern();
    LaufzeileAusgeben();
}

void TZifferkiste::Schritt() {
    Haltgrund.clear(); // the machine moves on from where a run stopped
    Einzelschritt();
    Ausgeben();
}

void TZifferkiste::Einzelschritt() {
    if (Schritte >= Sicherungen.Naechste() && IstUebergeben())
        Sichern();
    try {
        Festhalten();
    } catch (const std::bad_alloc&) {
        ProtokollErschoepft();
        return;
    }
    const TAnzeige& vorher = Zuletzt;
    TLaufzeitfehler fehler = Prozessor_->Takt();
    if (fehler.Art == TFehlerart::ProtokollVoll && Speichergrenze)
        fehler.Art = TFehlerart::ArbeitsspeicherVoll;
    ++Schritte;
    if (Prozessor_->GetProtokollzeilen() != vorher.Protokollzeilen) {
        SpeicherZeile = vorher.BZ;
        SpeicherSchritt = Schritte;
    }
    Stillstand.Schritt({vorher.BZ, vorher.Akku, vorher.Protokollzeilen}, vorher.Befehl,
                       TSchrittstand::Von(*Prozessor_), *Datenspeicher);
    NachSchritt();
    // The message shows over the views of the step that failed, once the machine has stopped.
    if (fehler) {
        Fehlertext = fehler.Text();
        Ausgeben();
        Meldungen->Meldung(fehler.Text());
    }
}

void TZifferkiste::NachSchritt() {
    switch (Prozessor_->Zustand()) {
    case TProzessorZustand::Angehalten:
        Zustand_ = TMaschinenzustand::Fertig;
        break;
    case TProzessorZustand::Steht:
        // A run-time error or a jump to -1 has stopped the program.
        if (Zustand_ == TMaschinenzustand::Uebergeben)
            Zustand_ = TMaschinenzustand::Abgebrochen;
        break;
    case TProzessorZustand::Laeuft:
        break;
    }
}

std::int64_t TZifferkiste::Laufen(std::int64_t maxSchritte, const THaltepunkte* haltepunkte,
                                  bool bisStillstand) {
    // Only the last displays can still be seen after the run, so the last steps, and every
    // step that ends the program, are made with their display.
    const std::uint64_t ruecksetzungen = Ruecksetzungen_;
    if (maxSchritte > 0)
        Haltgrund.clear(); // the machine moves on from where a run stopped
    std::int64_t schritte = 0;
    std::int64_t ohneAnzeigeBis = -1; // the step count after the last steps made unseen
    while (schritte < maxSchritte && IstUebergeben() && Ruecksetzungen_ == ruecksetzungen) {
        if (schritte > 0 && VorHaltepunkt(haltepunkte)) {
            // The run stops early, maybe right after steps made without their display: make
            // the last ones again, from a checkpoint, with it.
            if (ohneAnzeigeBis >= 0 && Schritte - ohneAnzeigeBis < Schlussschritte)
                GeheZu(Schritte);
            break;
        }
        // The detector sees every step, so the fast path, which hides its steps, is not taken.
        if (bisStillstand) {
            if (Stillstand.Befund())
                break;
            Einzelschritt();
            ++schritte;
            continue;
        }
        const std::int64_t rest = maxSchritte - schritte;
        if (rest > Schlussschritte) {
            // A store has added a row: add it now; nothing changes the cells before the next
            // store, and the displays at the end set what the step loop would show.
            const std::int32_t vorher = Prozessor_->GetProtokollzeilen();
            if (vorher != GezeigteZeilen) {
                try {
                    GitterAnzeigen(vorher);
                } catch (const std::bad_alloc&) {
                    ProtokollErschoepft();
                    break;
                }
            }
            if (Schritte >= Sicherungen.Naechste())
                Sichern();
            const std::int64_t bis =
                std::min(rest - Schlussschritte, Sicherungen.Naechste() - Schritte);
            if (const std::int64_t n = haltepunkte
                                           ? Prozessor_->Laufen(bis, haltepunkte->Zeilenliste())
                                           : Prozessor_->Laufen(bis);
                n > 0) {
                schritte += n;
                Schritte += n;
                ohneAnzeigeBis = Schritte;
                // The fast path stops right after a store, which goes on to the next line.
                if (Prozessor_->GetProtokollzeilen() != vorher) {
                    SpeicherZeile = Prozessor_->GetBZ() - 1;
                    SpeicherSchritt = Schritte;
                }
                continue;
            }
        }
        Einzelschritt();
        ++schritte;
    }
    Ausgeben();
    return schritte;
}

// The trace could not take the row of the latest store: memory has run out (the trace is left
// as it was). The machine goes back before that store and makes it again against a limit at
// the rows the trace has, so that the program stops at the store with its message, as it
// stops at a full trace; stepping back and on meets the same limit. Called while the
// std::bad_alloc is handled; if memory runs out again on the way back, that goes on up.
void TZifferkiste::ProtokollErschoepft() {
    if (Erschoepft)
        throw;
    Erschoepft = true;
    Reserve.reset();
    struct TEnde {
        bool& Erschoepft;
        ~TEnde() { Erschoepft = false; }
    } ende{Erschoepft};
    if (!Speichergrenze)
        GrenzeVorher = Prozessor_->GetProtokollGrenze();
    Speichergrenze = true;
    Prozessor_->SetProtokollGrenze(GezeigteZeilen - 1);
    GeheZu(std::max<std::int64_t>(SpeicherSchritt - 1, 0));
    Einzelschritt();
    Ausgeben();
}

void TZifferkiste::SpeichergrenzeAufheben() {
    if (!Speichergrenze)
        return;
    Prozessor_->SetProtokollGrenze(GrenzeVorher);
    Speichergrenze = false;
}

bool TZifferkiste::VorHaltepunkt(const THaltepunkte* haltepunkte) const {
    return haltepunkte && haltepunkte->Bei(Prozessor_->GetBZ());
}

bool TZifferkiste::SchrittZurueck() {
    if (Zustand_ == TMaschinenzustand::NichtUebergeben || Schritte == 0 || Sicherungen.Leer())
        return false;
    GeheZu(Schritte - 1);
    return true;
}

void TZifferkiste::GeheZu(std::int64_t ziel) {
    Sicherungen.Verwerfen(ziel);
    // From far enough back that the displayed steps at the end set every display; the
    // checkpoint of the transfer, which is always kept, holds its displays itself.
    const TSicherung* s = Sicherungen.Vor(std::max<std::int64_t>(ziel - Schlussschritte, 0));
    Wiederherstellen(*s);
    Laufen(ziel - s->Schritt);
}

void TZifferkiste::Sichern() {
    TSicherung* neu = nullptr;
    try {
        neu = &Sicherungen.Anlegen(Schritte);
    } catch (const std::bad_alloc&) {
        // Memory has run out: this program goes on without further checkpoints (a step back
        // replays from an earlier one), and the trace, when it next cannot grow, ends it. The
        // transfer's own checkpoint is needed.
        if (Sicherungen.Leer())
            throw;
        Sicherungen.SetFortlaufend(false);
        return;
    }
    TSicherung& s = *neu;
    s.Register = Prozessor_->Registerstand();
    std::memcpy(s.Zellen.data(), Datenspeicher->Zellen(), sizeof(s.Zellen));
    s.Zuletzt = Zuletzt;
    s.ZuletztRechnend = ZuletztRechnend;
    s.GezeigteZeilen = GezeigteZeilen;
    s.GitterVeraltet = GitterVeraltet;
    s.SpeicherZeile = SpeicherZeile;
    s.SpeicherSchritt = SpeicherSchritt;
}

void TZifferkiste::Wiederherstellen(const TSicherung& s) {
    Prozessor_->SetRegisterstand(s.Register);
    Datenspeicher->Setzen(s.Zellen.data());
    Schritte = s.Schritt;
    Zustand_ = TMaschinenzustand::Uebergeben;
    Zuletzt = s.Zuletzt;
    ZuletztRechnend = s.ZuletztRechnend;
    BefehlNeu = true;
    AkkuNeu = true;
    // Rows above the last never change, so the trace as it was is the trace cut short.
    if (GezeigteZeilen > s.GezeigteZeilen)
        Datengitter->ZeilenKuerzen(s.GezeigteZeilen);
    GezeigteZeilen = s.GezeigteZeilen;
    GitterVeraltet = s.GitterVeraltet;
    SpeicherZeile = s.SpeicherZeile;
    SpeicherSchritt = s.SpeicherSchritt;
    // Found again, if it holds, by the steps that follow.
    Stillstand.Zuruecksetzen(Programmzeilen);
    Haltgrund.clear();
    Fehlertext.clear();
}

void TZifferkiste::Anzeigen() {
    Festhalten();
    Ausgeben();
}

void TZifferkiste::Festhalten() {
    TAnzeige a;
    Prozessor_->GetZustand(a.Akku, a.BZ, a.Befehl, a.Protokollzeilen);
    Zuletzt = a;
    BefehlNeu = true;
    // A comment line shows only its label: the accumulator field and the grid stay.
    if (a.Befehl.Code == TBefehlsCode::Kom)
        return;
    ZuletztRechnend = a;
    AkkuNeu = true;
    GitterAnzeigen(a.Protokollzeilen);
}

void TZifferkiste::Ausgeben() {
    LaufzeileAusgeben();
    if (AkkuNeu) {
        AkkuNeu = false;
        const std::int32_t akku = ZuletztRechnend.Akku;
        AkkuFeld->SetText(akku == -1 ? std::string() : std::to_string(akku));
    }
    if (!BefehlNeu)
        return;
    BefehlNeu = false;
    const TAnzeige& a = Zuletzt;
    if (a.Befehl.Code == TBefehlsCode::Kom)
        BefehlFeld->SetText("Zeile: " + std::to_string(a.BZ) + "  Kommentar");
    else if (a.Befehl.Code == TBefehlsCode::End)
        BefehlFeld->SetText("Ergebnis : " + std::to_string(a.Akku));
    else if (a.BZ == -1)
        BefehlFeld->SetText({});
    else
        BefehlFeld->SetText("Zeile: " + std::to_string(a.BZ) + "   " +
                            std::string(a.Befehl.KuerzelText()) + "  " +
                            std::to_string(a.Befehl.Operand));
}

void TZifferkiste::Angehalten(std::string_view grund) {
    Haltgrund.assign(grund);
    LaufzeileAusgeben();
}

void TZifferkiste::LaufzeileAusgeben() {
    TLaufzeile lauf;
    switch (Zustand_) {
    case TMaschinenzustand::NichtUebergeben:
        break;
    case TMaschinenzustand::Uebergeben:
        lauf.Zeile = Prozessor_->GetBZ() - 1;
        lauf.Marke = Stillstand.Befund() ? TLaufmarke::Stillstand : TLaufmarke::Naechste;
        lauf.Hinweis = Stillstand.Text();
        break;
    case TMaschinenzustand::Fertig: // the line that ended the program
        lauf.Zeile = Zuletzt.BZ - 1;
        lauf.Marke = TLaufmarke::Naechste;
        break;
    case TMaschinenzustand::Abgebrochen: // the line whose step stopped it
        lauf.Zeile = Zuletzt.BZ - 1;
        lauf.Marke = TLaufmarke::Fehler;
        // A run-time error keeps its message; a jump to -1 has none.
        lauf.Hinweis = !Fehlertext.empty()
                           ? Fehlertext
                           : Zuletzt.Befehl.Text() + " hat das Programm angehalten.";
        break;
    }
    // The instruction display names the line of the latest display: the line just executed.
    if (lauf.Marke != TLaufmarke::Keine && Zuletzt.BZ >= 1)
        lauf.Ausgefuehrt = Zuletzt.BZ - 1;
    if (!Haltgrund.empty())
        lauf.Hinweis = lauf.Hinweis.empty() ? Haltgrund : Haltgrund + "\n" + lauf.Hinweis;
    if (lauf == GezeigteLaufzeile)
        return;
    GezeigteLaufzeile = lauf;
    Editor->LaufzeileZeigen(lauf);
}

void TZifferkiste::GitterAnzeigen(std::int32_t protokollzeilen) {
    // Cells change only by stores, and a store adds a row: with the row count unchanged the
    // grid already shows the cells, and one store more changed exactly the cell it wrote.
    if (!GitterVeraltet) {
        if (protokollzeilen == GezeigteZeilen)
            return;
        if (const std::int32_t zelle = Prozessor_->GetLetzteSpeicherzelle();
            protokollzeilen == GezeigteZeilen + 1 && TDatenspeicher::GueltigerIndex(zelle)) {
            Datengitter->ZeileAnfuegen(zelle - 1, Datenspeicher->Lesen(zelle));
            Datengitter->ZeileStammtVon(SpeicherZeile, SpeicherSchritt);
            GezeigteZeilen = protokollzeilen;
            // Only a long trace can fill memory: a short run never takes the reserve.
            if (GezeigteZeilen % ReserveAb == 0)
                ReserveNehmen();
            return;
        }
    }
    Datengitter->SetZeilenzahl(protokollzeilen);
    if (protokollzeilen > 1)
        Datengitter->SetFesteZeilen(1);
    Datengitter->KopfzeileSchreiben();
    Datengitter->LetzteZeileSchreiben(Datenspeicher->Zellen());
    if (protokollzeilen == GezeigteZeilen + 1 && protokollzeilen > 1)
        Datengitter->ZeileStammtVon(SpeicherZeile, SpeicherSchritt);
    GezeigteZeilen = protokollzeilen;
    GitterVeraltet = false;
}
