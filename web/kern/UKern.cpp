// SPDX-License-Identifier: GPL-3.0-or-later
#include "UKern.h"

#include "EKonvertierungsfehler.h"
#include "UAnsagen.h"
#include "UProgrammLader.h"
#include "USyntaxhinweis.h"

#include <new>
#include <utility>

TKern::TKern() : Status_(Statuswort::NichtBereit) {
    // The window's trace grid shows where each row came from.
    M.Gitter.HerkunftFuehren();
}

void TKern::Laden(std::string_view bytes) {
    AusstehendesZeigen();
    ZeilenSetzen(ProgrammInhaltLaden(bytes));
}

void TKern::LadenAbgebrochen() {
    AusstehendesZeigen();
    Steuerung_.Zuruecksetzen();
    Status_ = Statuswort::NichtBereit;
}

void TKern::ZeilenSetzen(std::vector<std::string> zeilen) {
    AusstehendesZeigen();
    M.Editor.Zeilen = std::move(zeilen);
    Bearbeitet();
}

void TKern::Bearbeitet() {
    Steuerung_.Zuruecksetzen();
    M.Befehl.SetText("---------");
    Status_ = Statuswort::NichtBereit;
}

bool TKern::Uebergeben() {
    AusstehendesZeigen();
    Steuerung_.Zuruecksetzen();
    try {
        M.Maschine.ProgrammUebergeben();
    } catch (const EKonvertierungsfehler& e) {
        // The window's error box for the command.
        M.Meldungen.Meldung(e.Meldung());
        Fehler.insert(M.Meldungen.Texte.size() - 1);
        return false;
    }
    if (M.Maschine.HatFehler())
        return false;
    // As the runner's --zelle: the inputs come after the transfer, before the first step.
    for (const auto& [zelle, wert] : Eingaben_)
        M.Maschine.ZelleVorgeben(zelle, wert);
    M.Befehl.SetText("bereit");
    Status_ = Statuswort::Bereit;
    Ansage_ = Ansage::Uebergeben();
    return true;
}

bool TKern::Schritt() {
    AusstehendesZeigen();
    TZifferkiste& m = M.Maschine;
    if (!m.IstUebergeben()) {
        M.Meldungen.Meldung(NichtUebergebenMeldung);
        if (m.IstFertig())
            EndeZeigen({Statuswort::Fertig, nullptr});
        return false;
    }
    Status_ = Statuswort::Arbeitet;
    m.Schritt();
    if (m.IstAbgebrochen())
        EndeZeigen({Statuswort::Abgebrochen, nullptr});
    if (m.IstFertig())
        EndeZeigen({Statuswort::Fertig, nullptr});
    Ansage_ = Ansage::Schritt(m, M.Editor.Lauf, M.Editor.Zeilen);
    return true;
}

bool TKern::SchrittZurueck() {
    AusstehendesZeigen();
    if (!Steuerung_.SchrittZurueck())
        return false;
    // Back at the transfer the texts are those of the transfer; else those of a step.
    if (M.Maschine.Schrittzahl() == 0) {
        M.Befehl.SetText("bereit");
        Status_ = Statuswort::Bereit;
    } else {
        Status_ = Statuswort::Arbeitet;
    }
    Ansage_ = Ansage::SchrittZurueck(M.Maschine, M.Editor.Lauf);
    return true;
}

void TKern::Zuruecksetzen() {
    AusstehendesZeigen();
    Steuerung_.Zuruecksetzen();
}

void TKern::EingabenSetzen(std::string_view text) {
    // Read before the old inputs are replaced.
    Eingaben_ = EingabenLesen(text);
}

std::optional<TLaufende> TKern::Starten(std::int64_t grenze, std::int32_t bisZeile) {
    AusstehendesZeigen();
    const std::optional<TLaufende> abgelehnt = Steuerung_.Starten(grenze, bisZeile);
    if (abgelehnt)
        Laufende(*abgelehnt);
    else
        Status_ = Statuswort::Arbeitet;
    return abgelehnt;
}

std::optional<TLaufende> TKern::Weiter(std::int64_t schritte, std::int64_t ns) {
    std::optional<TLaufende> ende;
    try {
        ende = Steuerung_.Weiter(schritte, ns);
    } catch (const std::bad_alloc&) {
        // Memory ran out beside the trace (a full trace stops the program itself). The
        // controller has let go of the run; it ends as a run-time error would, with its box.
        M.Meldungen.Meldung(ArbeitsspeicherMeldung);
        Fehler.insert(M.Meldungen.Texte.size() - 1);
        ende = TLaufende::Laufzeitfehler;
    }
    if (ende)
        Laufende(*ende);
    return ende;
}

void TKern::Laufende(TLaufende ende) {
    Ansage_ = Ansage::Laufende(ende, M.Maschine, M.Editor.Lauf, Steuerung_.SchritteDesLaufs(),
                               M.Editor.Zeilen);
    if (ende == TLaufende::NichtUebergeben)
        M.Meldungen.Meldung(NichtUebergebenMeldung);
    EndeZeigen(AnzeigeNachLauf(ende));
}

// The window's boxes come up inside its commands, over the views of the step that made them,
// and what the command's end shows comes once they are closed. So while a command's messages
// are unread, its end display waits until they are handed out; the next command shows it too.
void TKern::EndeZeigen(TEndeAnzeige anzeige) {
    Ausstehend = anzeige;
    if (Gelesen == M.Meldungen.Texte.size())
        AusstehendesZeigen();
}

void TKern::AusstehendesZeigen() {
    if (!Ausstehend)
        return;
    if (Ausstehend->Befehl)
        M.Befehl.SetText(Ausstehend->Befehl);
    if (Ausstehend->Status)
        Status_ = Ausstehend->Status;
    Ausstehend.reset();
}

std::vector<std::string> TKern::NeueMeldungen() {
    const std::vector<std::string>& alle = M.Meldungen.Texte;
    std::vector<std::string> neu(alle.begin() + static_cast<std::ptrdiff_t>(Gelesen), alle.end());
    Gelesen = alle.size();
    AusstehendesZeigen();
    return neu;
}

std::vector<TKern::TBox> TKern::NeueBoxen() {
    const std::size_t erste = Gelesen;
    std::vector<std::string> texte = NeueMeldungen();
    std::vector<TBox> boxen;
    boxen.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i)
        boxen.push_back({Fehler.count(erste + i) > 0, std::move(texte[i])});
    return boxen;
}

std::string TKern::NeueAnsage() {
    return std::exchange(Ansage_, std::string());
}

std::string TKern::Markenbeschreibung() const {
    const std::vector<std::string>& zeilen = M.Editor.Zeilen;
    const int n = static_cast<int>(zeilen.size());
    std::vector<std::int32_t> haltepunkte;
    for (const std::int32_t z : Steuerung_.Haltepunkte().Zeilenliste())
        if (z <= n && Steuerung_.Haltepunkte().Gesetzt(z))
            haltepunkte.push_back(z);
    std::size_t fehler = 0;
    std::string erster;
    for (int i = 0; i < n; ++i)
        if (std::optional<std::string> h =
                Syntaxhinweis(zeilen[static_cast<std::size_t>(i)], i + 1);
            h && fehler++ == 0)
            erster = std::move(*h);
    return Ansage::Marken(MarkierteZeile(M.Editor.Lauf, n), M.Editor.Lauf.Hinweis, haltepunkte,
                          fehler, erster);
}
