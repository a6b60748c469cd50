// SPDX-License-Identifier: GPL-3.0-or-later
#include "UKern.h"

#include "EKonvertierungsfehler.h"
#include "ULaufanzeige.h"
#include "UProgrammLader.h"

#include <utility>

TKern::TKern() : Status_(Statuswort::NichtBereit) {
    // The window's trace grid shows where each row came from.
    M.Gitter.HerkunftFuehren();
}

void TKern::Laden(std::string_view bytes) {
    ZeilenSetzen(ProgrammInhaltLaden(bytes));
}

void TKern::LadenAbgebrochen() {
    Steuerung_.Zuruecksetzen();
    Status_ = Statuswort::NichtBereit;
}

void TKern::ZeilenSetzen(std::vector<std::string> zeilen) {
    M.Editor.Zeilen = std::move(zeilen);
    Bearbeitet();
}

void TKern::Bearbeitet() {
    Steuerung_.Zuruecksetzen();
    M.Befehl.SetText("---------");
    Status_ = Statuswort::NichtBereit;
}

bool TKern::Uebergeben() {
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
    return true;
}

bool TKern::Schritt() {
    TZifferkiste& m = M.Maschine;
    if (!m.IstUebergeben()) {
        M.Meldungen.Meldung(NichtUebergebenMeldung);
        if (m.IstFertig())
            Status_ = Statuswort::Fertig;
        return false;
    }
    Status_ = Statuswort::Arbeitet;
    m.Schritt();
    if (m.IstAbgebrochen())
        Status_ = Statuswort::Abgebrochen;
    if (m.IstFertig())
        Status_ = Statuswort::Fertig;
    return true;
}

bool TKern::SchrittZurueck() {
    if (!Steuerung_.SchrittZurueck())
        return false;
    // Back at the transfer the texts are those of the transfer; else those of a step.
    if (M.Maschine.Schrittzahl() == 0) {
        M.Befehl.SetText("bereit");
        Status_ = Statuswort::Bereit;
    } else {
        Status_ = Statuswort::Arbeitet;
    }
    return true;
}

void TKern::Zuruecksetzen() {
    Steuerung_.Zuruecksetzen();
}

void TKern::EingabenSetzen(std::string_view text) {
    // Read before the old inputs are replaced.
    Eingaben_ = EingabenLesen(text);
}

std::optional<TLaufende> TKern::Starten(std::int64_t grenze, std::int32_t bisZeile) {
    const std::optional<TLaufende> abgelehnt = Steuerung_.Starten(grenze, bisZeile);
    if (abgelehnt)
        Laufende(*abgelehnt);
    else
        Status_ = Statuswort::Arbeitet;
    return abgelehnt;
}

std::optional<TLaufende> TKern::Weiter(std::int64_t schritte, std::int64_t ns) {
    const std::optional<TLaufende> ende = Steuerung_.Weiter(schritte, ns);
    if (ende)
        Laufende(*ende);
    return ende;
}

void TKern::Laufende(TLaufende ende) {
    if (ende == TLaufende::NichtUebergeben)
        M.Meldungen.Meldung(NichtUebergebenMeldung);
    const TEndeAnzeige anzeige = AnzeigeNachLauf(ende);
    if (anzeige.Befehl)
        M.Befehl.SetText(anzeige.Befehl);
    if (anzeige.Status)
        Status_ = anzeige.Status;
}

std::vector<std::string> TKern::NeueMeldungen() {
    const std::vector<std::string>& alle = M.Meldungen.Texte;
    std::vector<std::string> neu(alle.begin() + static_cast<std::ptrdiff_t>(Gelesen), alle.end());
    Gelesen = alle.size();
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
