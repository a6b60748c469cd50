#pragma once

#include "EKonvertierungsfehler.h"
#include "UProtokoll.h"
#include "USpeicherSichten.h"
#include "UZifferkiste.h"

#include <string>
#include <utility>
#include <vector>

// A machine bound to views in memory, as the runner and the tests use it.
struct TMaschineImSpeicher {
    TZeilenEditor Editor;
    TProtokoll Gitter;
    TTextFeld Akku;
    TTextFeld Befehl;
    TMeldungsliste Meldungen;
    TZifferkiste Maschine;

    TMaschineImSpeicher() { Maschine.Verbinden(Editor, Gitter, Akku, Befehl, Meldungen); }

    // What the transfer command does with the machine; the conversion error is recorded
    // among the messages, as the error box would show it.
    void Uebergeben(std::vector<std::string> zeilen) {
        Editor.Zeilen = std::move(zeilen);
        Maschine.Zuruecksetzen();
        try {
            Maschine.ProgrammUebergeben();
        } catch (const EKonvertierungsfehler& e) {
            Meldungen.Meldung(e.Meldung());
        }
    }
};
