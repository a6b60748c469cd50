// SPDX-License-Identifier: GPL-3.0-or-later
#include "ULaufsteuerung.h"

#include "UZifferkiste.h"

#include <algorithm>
#include <chrono>

std::optional<TLaufende> TLaufsteuerung::Ablehnung() const {
    if (Laeuft) // one full run at a time
        return TLaufende::SchonAktiv;
    if (!Maschine.IstUebergeben())
        return TLaufende::NichtUebergeben;
    return std::nullopt;
}

TLaufende TLaufsteuerung::Vollauf(ILaufumgebung* umgebung, std::int64_t grenze,
                                  const std::function<void()>& beginnt) {
    return Voll(umgebung, grenze, 0, beginnt);
}

TLaufende TLaufsteuerung::BisZeile(ILaufumgebung* umgebung, std::int32_t zeile,
                                   const std::function<void()>& beginnt) {
    return Voll(umgebung, OhneGrenze, zeile, beginnt);
}

TLaufende TLaufsteuerung::Voll(ILaufumgebung* umgebung, std::int64_t grenze, std::int32_t zeile,
                               const std::function<void()>& beginnt) {
    if (const std::optional<TLaufende> abgelehnt = Ablehnung())
        return *abgelehnt;
    struct TEnde {
        TLaufsteuerung& S;
        ~TEnde() { S.Aufhoeren(); }
    } ende{*this};
    Zielen(zeile);
    if (beginnt)
        beginnt();
    Anfangen(umgebung, grenze);
    return Schleife(umgebung);
}

std::optional<TLaufende> TLaufsteuerung::Starten(std::int64_t grenze, std::int32_t zeile) {
    if (const std::optional<TLaufende> abgelehnt = Ablehnung())
        return abgelehnt;
    Zielen(zeile);
    Anfangen(nullptr, grenze);
    return std::nullopt;
}

std::optional<TLaufende> TLaufsteuerung::Weiter(std::int64_t schritte, std::int64_t ns) {
    if (!Laeuft) // ended already, or never started
        return TLaufende::Still;
    if (Umgebung) // a run with a host of its own is active
        return TLaufende::SchonAktiv;
    try {
        const std::int64_t anfang = Uhr();
        // The first batch runs whatever the time, so that every call gets on.
        for (bool erster = true;; erster = false) {
            if (const std::optional<TLaufende> ende = Endet()) {
                Aufhoeren();
                return ende;
            }
            if (schritte <= 0 || (!erster && Uhr() - anfang >= ns))
                return std::nullopt;
            const std::int64_t gemacht = Stapel(std::min(Grenze - SchritteLauf, schritte));
            Gemacht(gemacht);
            schritte -= gemacht;
        }
    } catch (...) {
        Aufhoeren();
        throw;
    }
}

bool TLaufsteuerung::SchrittZurueck() {
    return !Laeuft && Maschine.SchrittZurueck();
}

void TLaufsteuerung::Abbrechen() {
    // No request is kept for a later run.
    if (!Laeuft)
        return;
    Abbruch = true;
    PauseBeenden();
}

void TLaufsteuerung::Zuruecksetzen() {
    Maschine.Zuruecksetzen();
    PauseBeenden();
}

void TLaufsteuerung::Beenden() {
    if (!Laeuft)
        return;
    Schliessen = true;
    PauseBeenden();
}

void TLaufsteuerung::PauseBeenden() {
    // Only an active run with a host has a pause to end.
    if (Umgebung)
        Umgebung->PauseBeenden();
}

void TLaufsteuerung::Gemacht(std::int64_t schritte) {
    SchritteLauf += schritte;
    SchritteGesamt += schritte;
}

void TLaufsteuerung::Zielen(std::int32_t zeile) {
    if (zeile == 0)
        return;
    Haltepunkte_.SetZiel(zeile);
    MitZiel = true;
}

void TLaufsteuerung::Anfangen(ILaufumgebung* umgebung, std::int64_t grenze) {
    Laeuft = true;
    Umgebung = umgebung;
    SchritteLauf = 0;
    Grenze = grenze;
    Ruecksetzungen = Maschine.Ruecksetzungen();
}

void TLaufsteuerung::Aufhoeren() {
    Laeuft = false;
    Abbruch = false;
    Schliessen = false;
    Umgebung = nullptr;
    if (MitZiel)
        Haltepunkte_.SetZiel(0);
    MitZiel = false;
}

std::optional<TLaufende> TLaufsteuerung::Endet() {
    // A reset or the closing window ends the run without a word: whoever did it has set the
    // texts.
    if (Schliessen || Maschine.Ruecksetzungen() != Ruecksetzungen)
        return TLaufende::Still;
    if (Maschine.IstFertig())
        return TLaufende::Fertig;
    if (Maschine.IstAbgebrochen())
        return TLaufende::Laufzeitfehler;
    if (Abbruch)
        return TLaufende::Abgebrochen;
    // A breakpoint pauses the run right before that step.
    if (const std::int32_t bz = Maschine.Prozessor().GetBZ();
        SchritteLauf > 0 && Haltepunkte_.Bei(bz)) {
        Maschine.Angehalten(Haltepunkte_.Gesetzt(bz) ? "Angehalten am Haltepunkt"
                                                     : "Angehalten: bis hierher ausgeführt");
        return TLaufende::Haltepunkt;
    }
    if (BisStillstand && Maschine.Stillstandsbefund())
        return TLaufende::Stillstand;
    if (Grenze - SchritteLauf <= 0)
        return TLaufende::Schrittgrenze;
    return std::nullopt;
}

TLaufende TLaufsteuerung::Schleife(ILaufumgebung* umgebung) {
    std::int64_t letztesBild = umgebung ? umgebung->Uhr() : 0;
    for (;;) {
        if (const std::optional<TLaufende> ende = Endet())
            return *ende;
        const std::int64_t rest = Grenze - SchritteLauf;

        if (!umgebung) {
            Gemacht(Maschine.Laufen(rest, Haltezeilen(), BisStillstand));
            continue;
        }
        if (umgebung->Pause() > 0) {
            // A slow run shows every step.
            Maschine.Schritt();
            Gemacht(1);
            umgebung->AnzeigeAusgeben();
            if (const int pause = umgebung->Pause(); pause > 0)
                umgebung->Pausieren(pause);
            umgebung->EreignisseBehandeln();
            continue;
        }
        // At pause 0 the steps between two event passes run as one batch through the fast
        // path; the views end as after as many single steps. A frame takes a pass of its
        // own, so that events wait for the one or the other, never for both.
        if (const std::int64_t jetzt = umgebung->Uhr(); jetzt - letztesBild >= BildAbstandNs) {
            umgebung->AnzeigeAusgeben();
            letztesBild = jetzt;
        } else {
            Gemacht(Stapel(rest));
        }
        umgebung->EreignisseBehandeln();
    }
}

std::int64_t TLaufsteuerung::Uhr() const {
    if (Umgebung)
        return Umgebung->Uhr();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t TLaufsteuerung::Stapel(std::int64_t rest) {
    const std::int64_t anfang = Uhr();
    const std::int64_t schritte =
        Maschine.Laufen(std::min(rest, StapelSchritte), Haltezeilen(), BisStillstand);
    const std::int64_t dauer = std::max<std::int64_t>(Uhr() - anfang, 1);
    // The next batch is sized to the speed just seen, growing at most twofold and shrinking at
    // most fourfold, so that one odd batch (a message box, a store-heavy stretch) does not
    // swing it wildly.
    if (schritte == StapelSchritte) {
        const double faktor =
            std::clamp(static_cast<double>(StapelNs) / static_cast<double>(dauer), 0.25, 2.0);
        StapelSchritte = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(static_cast<double>(StapelSchritte) * faktor), 64,
            std::int64_t{1} << 40);
    }
    return schritte;
}
