/*
 * Runs one program from its lines to an end without a window and reduces the outcome to a status,
 * which is also given as an exit code and as a word for JSON. The returned TProgrammlauf holds the
 * machine, so callers read registers, cells, messages and trace from it after the run. Order
 * matters: the settings for origins and stepping back come before the transfer, the preset cells
 * after it and before the run.
 */
#include "UProgrammlauf.h"

#include "ULaufsteuerung.h"

// 5 is left out here, since zkrun returns it when not all cases of a task pass.
int Rueckgabewert(TLaufstatus status) {
    switch (status) {
    case TLaufstatus::Fertig:
        return 0;
    case TLaufstatus::Fehler:
        return 1;
    case TLaufstatus::NichtUebergeben:
        return 2;
    case TLaufstatus::Abgebrochen:
        return 3;
    case TLaufstatus::Schrittgrenze:
        return 4;
    case TLaufstatus::Stillstand:
        return 6;
    }
    return 1;
}

const char* Statusname(TLaufstatus status) {
    switch (status) {
    case TLaufstatus::Fertig:
        return "fertig";
    case TLaufstatus::Fehler:
        return "fehler";
    case TLaufstatus::NichtUebergeben:
        return "nicht_uebergeben";
    case TLaufstatus::Abgebrochen:
        return "abgebrochen";
    case TLaufstatus::Schrittgrenze:
        return "schrittgrenze";
    case TLaufstatus::Stillstand:
        return "stillstand";
    }
    return "fehler";
}

std::string Stillstandsmeldung(const TStillstandsbefund& befund) {
    const std::string text = StillstandsText(befund);
    // A refused check names the instruction but not its line.
    if (befund.Art == TStillstandsart::Pruefung)
        return "Zeile " + std::to_string(befund.ErsteZeile) + ": " + text;
    return text;
}

TProgrammlauf ProgrammLaufen(const std::vector<std::string>& zeilen,
                             const TLaufvorgaben& vorgaben) {
    TProgrammlauf lauf;
    TMaschineImSpeicher& m = *lauf.M;
    if (vorgaben.Herkunft)
        m.Gitter.HerkunftFuehren();
    // The runner never steps back: no checkpoints along the way.
    m.Maschine.SetRueckschritte(false);
    m.Uebergeben(zeilen);
    TZifferkiste& maschine = m.Maschine;
    // Without a transferred program the presets are skipped, but the status still comes from the
    // end that Vollauf reports.
    if (maschine.IstUebergeben())
        for (const auto& [n, v] : vorgaben.Zellen)
            maschine.ZelleVorgeben(n, v);

    TLaufsteuerung steuerung(maschine);
    steuerung.SetBisStillstand(vorgaben.Stillstand);
    const TLaufende ende = steuerung.Vollauf(nullptr, vorgaben.MaxSchritte);
    lauf.Schritte = steuerung.SchritteDesLaufs();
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
        // The finding joins the machine's own messages, so callers print it along with them.
        if (const auto befund = maschine.Stillstandsbefund())
            m.Meldungen.Meldung(Stillstandsmeldung(*befund));
        break;
    // These ends share one status. TLaufende::Abgebrochen is among them, while
    // TLaufstatus::Abgebrochen stands for a runtime error above.
    case TLaufende::Schrittgrenze:
    case TLaufende::SchonAktiv:
    case TLaufende::Abgebrochen:
    case TLaufende::Still:
        lauf.Status = TLaufstatus::Schrittgrenze;
        break;
    }
    return lauf;
}
