// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProgrammlauf.h"

#include "ULaufsteuerung.h"

#include <chrono>
#include <optional>

namespace {

// The host of a run that only watches for the halt request: no pause, no views to show.
class THaltwaechter final : public ILaufumgebung {
public:
    // Keeps references only, so the controller and the flag must both outlive this object.
    THaltwaechter(TLaufsteuerung& steuerung, const std::atomic<bool>& halt)
        : Steuerung(steuerung), Halt(halt) {}
    // A steady clock never runs backwards when the system time is changed; only differences
    // between its readings mean anything.
    std::int64_t Uhr() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int Pause() override { return 0; }
    void Pausieren(int) override {}
    void PauseBeenden() override {}
    // The flag carries no data besides the request itself, so a relaxed load is enough. The abort
    // comes back from Vollauf as TLaufende::Abgebrochen, which Abschliessen turns into
    // Unterbrochen.
    void EreignisseBehandeln() override {
        if (Halt.load(std::memory_order_relaxed))
            Steuerung.Abbrechen();
    }
    void AnzeigeAusgeben() override {}

private:
    TLaufsteuerung& Steuerung;
    const std::atomic<bool>& Halt;
};

} // namespace

// The entries are static, so the returned reference stays valid after the call. Fehler leaves the
// switch for the last return, which also serves a value outside the enum.
const TStatusangaben& Statusangaben(TLaufstatus status) {
    // clang-format off
    static const TStatusangaben Fertig          {0, "fertig",           "fertig",                 "fertig"};
    static const TStatusangaben Fehler          {1, "fehler",           "",                       "Ladefehler"};
    static const TStatusangaben NichtUebergeben {2, "nicht_uebergeben", "nicht übergeben",        "nicht übergeben"};
    static const TStatusangaben Abgebrochen     {3, "abgebrochen",      "abgebrochen",            "Abbruch"};
    static const TStatusangaben Schrittgrenze   {4, "schrittgrenze",    "Schrittgrenze erreicht", "Schrittgrenze"};
    static const TStatusangaben Stillstand      {6, "stillstand",       "Stillstand",             "Stillstand"};
    // clang-format on
    switch (status) {
    case TLaufstatus::Fertig:
        return Fertig;
    case TLaufstatus::Fehler:
        break;
    case TLaufstatus::NichtUebergeben:
        return NichtUebergeben;
    case TLaufstatus::Abgebrochen:
        return Abgebrochen;
    case TLaufstatus::Schrittgrenze:
        return Schrittgrenze;
    case TLaufstatus::Stillstand:
        return Stillstand;
    }
    return Fehler;
}

std::string Stillstandsmeldung(const TStillstandsbefund& befund) {
    const std::string text = StillstandsText(befund);
    // A refused check names the instruction but not its line.
    if (befund.Art == TStillstandsart::Pruefung)
        return "Zeile " + std::to_string(befund.ErsteZeile) + ": " + text;
    return text;
}

namespace {

// The machine with the lines transferred and the cells preset.
void Vorbereiten(TProgrammlauf& lauf, const std::vector<std::string>& zeilen,
                 const TLaufvorgaben& vorgaben) {
    TMaschineImSpeicher& m = *lauf.M;
    if (vorgaben.Herkunft)
        m.Gitter.HerkunftFuehren();
    // The runner never steps back: no checkpoints along the way.
    m.Maschine.SetRueckschritte(false);
    m.Uebergeben(zeilen);
    TZifferkiste& maschine = m.Maschine;
    // Presets go in after the transfer, in list order, and only if it succeeded. After a refused
    // one the cells are left alone and the run ends as NichtUebergeben.
    if (maschine.IstUebergeben())
        for (const auto& [n, v] : vorgaben.Zellen)
            maschine.ZelleVorgeben(n, v);
}

// How the run ended, as the reports name it.
void Abschliessen(TProgrammlauf& lauf, TLaufende ende, std::int64_t schritte) {
    // Both ways of running end here, ProgrammLaufen and TStapellauf, so that the same end gives
    // the same status. Call it once per run, since a standstill adds a message each time.
    TMaschineImSpeicher& m = *lauf.M;
    lauf.Schritte = schritte;
    switch (ende) {
    case TLaufende::Fertig:
        lauf.Status = TLaufstatus::Fertig;
        break;
    case TLaufende::Laufzeitfehler:
        lauf.Status = TLaufstatus::Abgebrochen;
        break;
    case TLaufende::NichtUebergeben:
        lauf.Status = TLaufstatus::NichtUebergeben;
        break;
    case TLaufende::Stillstand:
        lauf.Status = TLaufstatus::Stillstand;
        // The reason goes in as the last message, which is the one the task check quotes for a
        // standstill.
        if (const auto befund = m.Maschine.Stillstandsbefund())
            m.Meldungen.Meldung(Stillstandsmeldung(*befund));
        break;
    case TLaufende::Abgebrochen: // only the halt request aborts here
        // Callers have to look at Unterbrochen before the status: Schrittgrenze is only a filler
        // here, and ZeilenPruefen drops such a run without a verdict.
        lauf.Unterbrochen = true;
        lauf.Status = TLaufstatus::Schrittgrenze;
        break;
    case TLaufende::Schrittgrenze:
    case TLaufende::SchonAktiv:
    case TLaufende::Haltepunkt: // the runner sets no breakpoints
    case TLaufende::Still:
        lauf.Status = TLaufstatus::Schrittgrenze;
        break;
    }
}

} // namespace

TProgrammlauf ProgrammLaufen(const std::vector<std::string>& zeilen,
                             const TLaufvorgaben& vorgaben) {
    TProgrammlauf lauf;
    Vorbereiten(lauf, zeilen, vorgaben);
    TLaufsteuerung steuerung(lauf.M->Maschine);
    steuerung.SetBisStillstand(vorgaben.Stillstand);
    // Declared after the controller it refers to, so it is destroyed first. Without a halt flag it
    // stays empty and Vollauf gets a null host.
    std::optional<THaltwaechter> waechter;
    if (vorgaben.Halt)
        waechter.emplace(steuerung, *vorgaben.Halt);
    const TLaufende ende = steuerung.Vollauf(waechter ? &*waechter : nullptr, vorgaben.MaxSchritte);
    Abschliessen(lauf, ende, steuerung.SchritteDesLaufs());
    return lauf;
}

// Lauf_ is declared before Steuerung, so the machine already exists when the controller is bound
// to it, and both are ready when this body runs. Reordering the two members would break that.
TStapellauf::TStapellauf(const std::vector<std::string>& zeilen, const TLaufvorgaben& vorgaben) {
    Vorbereiten(Lauf_, zeilen, vorgaben);
    Steuerung.SetBisStillstand(vorgaben.Stillstand);
    // A refused program ends here, before its first batch.
    if (const std::optional<TLaufende> ende = Steuerung.Starten(vorgaben.MaxSchritte)) {
        // No batch has run yet, hence 0 steps. With Beendet set, the first call of Weiter returns
        // true at once and Lauf() already tells the end.
        Abschliessen(Lauf_, *ende, 0);
        Beendet = true;
    }
}

bool TStapellauf::Weiter(std::int64_t ns) {
    // Calls after the end change nothing; finishing a second time would add the standstill message
    // again.
    if (Beendet)
        return true;
    // Any negative ns becomes OhneGrenze, so Weiter(-1) has no time limit. The step limit was
    // already given to Starten and still holds.
    const std::optional<TLaufende> ende =
        Steuerung.Weiter(TLaufsteuerung::OhneGrenze, ns < 0 ? TLaufsteuerung::OhneGrenze : ns);
    // No end yet: status and step count in Lauf_ are still the initial ones and are filled in only
    // below.
    if (!ende)
        return false;
    Abschliessen(Lauf_, *ende, Steuerung.SchritteDesLaufs());
    Beendet = true;
    return true;
}
