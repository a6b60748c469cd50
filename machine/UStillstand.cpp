// SPDX-License-Identifier: GPL-3.0-or-later
#include "UStillstand.h"

#include "UBefehlssatz.h"

#include <algorithm>

namespace {

// Why a step on one line changed nothing, read from the instruction's row of the table the
// way the executor reads it: where the operand's value comes from and which check refused it.
// The step stored nothing, so the cells are still those the step saw.
TStillstandsbefund EineZeile(std::int32_t zeile, std::int32_t akku, const TBefehl& befehl,
                             const TDatenspeicher& daten) {
    TStillstandsbefund b;
    b.ErsteZeile = b.LetzteZeile = zeile;
    b.Befehl = befehl;
    if (befehl.Code == TBefehlsCode::Keiner) {
        b.Art = befehl.KuerzelText().empty() ? TStillstandsart::LeereZeile
                                             : TStillstandsart::Wirkungslos;
        return b;
    }
    const TBefehlsart& art = Befehlsart(befehl.Code);
    const std::int32_t k = befehl.Operand;
    std::int32_t wert = k;
    std::int32_t zelle = 0;
    std::int32_t verweis = 0;
    if (art.Operand == TOperandform::Direkt) {
        zelle = k;
        wert = daten.Lesen(k);
    } else if (art.Operand == TOperandform::Indirekt) {
        const std::int32_t adresse = daten.Lesen(k);
        if (art.Adresse == TAdresspruefung::NichtNegativ && adresse < 0) {
            b.Art = TStillstandsart::Pruefung;
            b.Wert = adresse;
            b.Zelle = k;
            b.AlsAdresse = true;
            return b;
        }
        zelle = adresse;
        verweis = k;
        wert = daten.Lesen(adresse);
    }
    if ((art.Wert == TWertpruefung::NichtNegativ && wert < 0) ||
        (art.Wert == TWertpruefung::Positiv && wert <= 0)) {
        b.Art = TStillstandsart::Pruefung;
        b.Wert = wert;
        b.Zelle = zelle;
        b.Verweis = verweis;
        return b;
    }
    const bool springt = art.Operation == TOperation::Springen ||
                         (art.Operation == TOperation::SpringenBeiNull && akku == 0);
    b.Art =
        springt && wert == zeile ? TStillstandsart::SprungAufSich : TStillstandsart::Wirkungslos;
    return b;
}

// Why the check refused the value, without the instruction.
std::string Ablehnung(const TStillstandsbefund& b) {
    const std::string wert = std::to_string(b.Wert);
    const TOperation operation = Befehlsart(b.Befehl.Code).Operation;
    std::string grund;
    if (b.AlsAdresse)
        grund = "keine Zellnummer";
    else if (operation == TOperation::Dividieren)
        grund = b.Wert == 0 ? "Teilen durch 0 geht nicht"
                            : "Teilen durch eine negative Zahl geht nicht";
    else if (operation == TOperation::Springen)
        grund = "Zeile " + wert + " gibt es nicht";
    else
        grund = b.Wert < 0 ? "eine negative Zahl" : "hier nicht erlaubt";
    if (b.Zelle == 0)
        return operation == TOperation::Dividieren ? grund
                                                   : "der Operand " + wert + " ist " + grund;
    std::string ort = "Zelle " + std::to_string(b.Zelle);
    if (b.Verweis != 0)
        ort += " (Adresse aus Zelle " + std::to_string(b.Verweis) + ")";
    // -1 is the empty marker, whatever the check wanted.
    if (b.Wert == -1)
        return ort + " ist leer";
    return ort + " enthält " + wert + ", " + grund;
}

} // namespace

void TStillstand::Beginnen(const TSchrittstand& stand) {
    Begonnen = true;
    Zuletzt = stand;
    SchildBZ = stand.BZ;
    SchildAkku = stand.Akku;
    Schritte = 0;
    Potenz = 1;
    ZeilenVergessen();
}

void TStillstand::ZeilenVergessen() {
    KleinsteZeile = std::numeric_limits<std::int32_t>::max();
    GroessteZeile = std::numeric_limits<std::int32_t>::min();
    Unvollstaendig = false;
}

void TStillstand::Schritt(const TSchrittstand& vorher, const TBefehl& befehl,
                          const TSchrittstand& nachher, const TDatenspeicher& daten) {
    if (Befund_)
        return;
    // Not on a line before the step, or stopped or halted by it: nothing runs, nothing loops.
    if (vorher.BZ <= 0 || nachher.BZ <= 0) {
        Begonnen = false;
        return;
    }
    // A store changed the memory, so the states before it say nothing about those after.
    if (nachher.Protokollzeilen != vorher.Protokollzeilen) {
        Beginnen(nachher);
        return;
    }
    if (!Begonnen || vorher.Protokollzeilen != Zuletzt.Protokollzeilen)
        Beginnen(vorher); // the first step, or a store among unseen steps
    else if (vorher.BZ != Zuletzt.BZ || vorher.Akku != Zuletzt.Akku)
        Unvollstaendig = true; // unseen steps without a store: same memory, lines missed
    Zuletzt = nachher;

    if (nachher.BZ == vorher.BZ && nachher.Akku == vorher.Akku) {
        Befund_ = EineZeile(vorher.BZ, vorher.Akku, befehl, daten);
        Befund_->Programmzeilen = Programmzeilen;
        return;
    }
    KleinsteZeile = std::min(KleinsteZeile, vorher.BZ);
    GroessteZeile = std::max(GroessteZeile, vorher.BZ);
    ++Schritte;
    if (nachher.BZ == SchildBZ && nachher.Akku == SchildAkku) {
        if (!Unvollstaendig) {
            // The steps since the tortoise last moved lead from its state back to it: exactly
            // one pass of the loop.
            TStillstandsbefund b;
            b.Art = TStillstandsart::Endlosschleife;
            b.ErsteZeile = KleinsteZeile;
            b.LetzteZeile = GroessteZeile;
            b.Programmzeilen = Programmzeilen;
            Befund_ = b;
            return;
        }
        // A loop for certain, but some of its lines went unseen: the tortoise stays, and the
        // next pass seen whole from here gives them.
        Schritte = 0;
        Potenz = std::numeric_limits<std::uint64_t>::max();
        ZeilenVergessen();
        return;
    }
    if (Schritte == Potenz) {
        SchildBZ = nachher.BZ;
        SchildAkku = nachher.Akku;
        Schritte = 0;
        Potenz *= 2;
        ZeilenVergessen();
    }
}

std::string TStillstand::Text() const {
    return Befund_ ? StillstandsText(*Befund_) : std::string();
}

std::string StillstandsText(const TStillstandsbefund& b) {
    static const std::string Stelle = " – die Maschine tritt auf der Stelle";
    const std::string zeile = "Zeile " + std::to_string(b.ErsteZeile);
    switch (b.Art) {
    case TStillstandsart::LeereZeile:
        if (!TProgrammspeicher::GueltigerIndex(b.ErsteZeile))
            return "Das Programm läuft über Zeile 999 hinaus" + Stelle;
        // Right after the last line: the program went on past it, where no end stood.
        if (b.Programmzeilen == 0)
            return "Das Programm ist leer" + Stelle;
        if (b.Programmzeilen > 0 && b.ErsteZeile == b.Programmzeilen + 1)
            return "Das Programm hat nach Zeile " + std::to_string(b.Programmzeilen) + " kein end" +
                   Stelle;
        return zeile + " ist leer" + Stelle;
    case TStillstandsart::Pruefung:
        return b.Befehl.Text() + ": " + Ablehnung(b) + " – der Befehl wird wiederholt";
    case TStillstandsart::SprungAufSich:
        return zeile + ": " + b.Befehl.Text() + " springt auf sich selbst" + Stelle;
    case TStillstandsart::Wirkungslos:
        return zeile + ": " + b.Befehl.Text() + " bewirkt nichts" + Stelle;
    case TStillstandsart::Endlosschleife:
        return "Endlosschleife über die Zeilen " + std::to_string(b.ErsteZeile) + "–" +
               std::to_string(b.LetzteZeile) + " ohne Speicherbefehl";
    }
    return {};
}
