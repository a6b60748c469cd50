// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EKonvertierungsfehler.h"
#include "UProtokoll.h"
#include "USpeicherSichten.h"
#include "UZifferkiste.h"

#include <sstream>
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

    // Everything the views show and the machine holds, as text: two runs that end alike give
    // the same picture.
    std::string Bild() const {
        std::ostringstream os;
        const TProzessor& p = Maschine.Prozessor();
        os << "akku '" << Akku.Text << "' befehl '" << Befehl.Text << "' uebergeben "
           << Maschine.IstUebergeben() << " fertig " << Maschine.IstFertig() << " abgebrochen "
           << Maschine.IstAbgebrochen() << " bz " << p.GetBZ() << " akku " << p.GetAkku() << " P "
           << p.GetProtokollzeilen() << "\nzellen";
        for (std::int32_t n = 1; n <= TDatenspeicher::Anzahl; ++n)
            if (Maschine.Daten().Lesen(n) != -1)
                os << ' ' << n << '=' << Maschine.Daten().Lesen(n);
        os << "\ngitter " << Gitter.Zeilenzahl() << '/' << Gitter.FesteZeilen() << '/'
           << Gitter.HatKopfzeile() << '\n';
        Gitter.ZeilenDurchlaufen(0, Gitter.Zeilenzahl(),
                                 [&](std::int32_t r, const std::int32_t* w) {
                                     os << r << ':';
                                     for (int s = 0; s < TProtokoll::Spalten; ++s)
                                         if (w[s] != -1)
                                             os << ' ' << s + 1 << '=' << w[s];
                                     os << '\n';
                                 });
        for (const auto& m : Meldungen.Texte)
            os << "meldung " << m << '\n';
        return os.str();
    }
};
