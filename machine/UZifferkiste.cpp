#include "UZifferkiste.h"

#include "EKonvertierungsfehler.h"

TZifferkiste::TZifferkiste() {
    Programmspeicher = std::make_unique<TProgrammspeicher>();
    Datenspeicher = std::make_unique<TDatenspeicher>();
    Prozessor_ = std::make_unique<TProzessor>();
}

TZifferkiste::~TZifferkiste() {
    Programmspeicher.reset();
    Datenspeicher.reset();
    Prozessor_.reset();
}

void TZifferkiste::Verbinden(IProgrammEditor& editor, IDatengitter& datengitter,
                             ITextFeld& akkuFeld, ITextFeld& befehlFeld, IMeldungen& meldungen) {
    Uebergeben = false;
    Fertig = false;
    Fehler = false;
    Abgebrochen = false;
    Prozessor_->SetDatenspeicher(Datenspeicher.get());
    Prozessor_->SetProgrammspeicher(Programmspeicher.get());
    Editor = &editor;
    Datengitter = &datengitter;
    AkkuFeld = &akkuFeld;
    BefehlFeld = &befehlFeld;
    Meldungen = &meldungen;
}

void TZifferkiste::Zuruecksetzen() {
    Uebergeben = false;
    Fertig = false;
    Abgebrochen = false;
    Datenspeicher->Loeschen();
    Programmspeicher->Loeschen();
    Prozessor_->Zuruecksetzen();
    Anzeigen();
}

void TZifferkiste::ProgrammUebergeben() {
    Fehler = false;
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
    Uebergeben = true;
}

void TZifferkiste::Schritt() {
    Anzeigen();
    const TLaufzeitfehler fehler = Prozessor_->Takt();
    NachSchritt();
    if (fehler)
        Meldungen->Meldung(fehler.Text());
}

void TZifferkiste::NachSchritt() {
    const TProzessorZustand zustand = Prozessor_->Zustand();
    if (zustand == TProzessorZustand::Angehalten) {
        Fertig = true;
        Uebergeben = false;
    } else if (zustand == TProzessorZustand::Steht && Uebergeben) {
        // A run-time error (or a jump to -1) has stopped the program.
        Uebergeben = false;
        Abgebrochen = true;
    }
}

std::int64_t TZifferkiste::Laufen(std::int64_t maxSchritte) {
    // Only the last displays can still be seen after the run, so the last steps, and every
    // step that ends the program, are made with their display. Among 1000 steps in a row at
    // least one is no comment line (there are only 999 lines), and its display sets the
    // accumulator field and the grid's row count as the step loop would.
    constexpr std::int64_t Schlussschritte = 1000;
    std::int64_t schritte = 0;
    while (schritte < maxSchritte && Uebergeben) {
        const std::int64_t rest = maxSchritte - schritte;
        if (rest > Schlussschritte) {
            // A store has added a row: write it now; nothing changes the cells before the
            // next store, and a later display sets the row count the step loop would show.
            if (const auto zeilen = Prozessor_->GetProtokollzeilen(); zeilen != GezeigteZeilen)
                GitterAnzeigen(zeilen);
            if (const std::int64_t n = Prozessor_->Laufen(rest - Schlussschritte); n > 0) {
                schritte += n;
                continue;
            }
        }
        Schritt();
        ++schritte;
    }
    return schritte;
}

void TZifferkiste::Anzeigen() {
    std::int32_t akku = 0;
    std::int32_t bz = 0;
    std::int32_t protokollzeilen = 0;
    TBefehl befehl;
    Prozessor_->GetZustand(akku, bz, befehl, protokollzeilen);

    if (befehl.Code == TBefehlsCode::Kom) {
        BefehlFeld->SetText("Zeile: " + std::to_string(bz) + "  Kommentar");
        return;
    }
    AkkuFeld->SetText(akku == -1 ? std::string() : std::to_string(akku));
    if (befehl.Code == TBefehlsCode::End)
        BefehlFeld->SetText("Ergebnis : " + std::to_string(akku));
    else if (bz == -1)
        BefehlFeld->SetText({});
    else
        BefehlFeld->SetText("Zeile: " + std::to_string(bz) + "   " +
                            std::string(befehl.KuerzelText()) + "  " +
                            std::to_string(befehl.Operand));
    GitterAnzeigen(protokollzeilen);
}

void TZifferkiste::GitterAnzeigen(std::int32_t protokollzeilen) {
    Datengitter->SetZeilenzahl(protokollzeilen);
    if (protokollzeilen > 1)
        Datengitter->SetFesteZeilen(1);
    Datengitter->KopfzeileSchreiben();
    Datengitter->LetzteZeileSchreiben(Datenspeicher->Zellen());
    GezeigteZeilen = protokollzeilen;
}
