// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAufgabenpruefung.h"

#include "UProgrammLader.h"

namespace {

// A message on one line: the run-time errors hold CR between their sentences.
std::string Einzeilig(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

std::string Verbunden(const std::vector<std::string>& meldungen) {
    std::string text;
    for (const std::string& m : meldungen)
        text += (text.empty() ? "" : "; ") + Einzeilig(m);
    return text;
}

std::string Wert(std::int32_t wert) {
    return wert == -1 ? std::string("leer") : std::to_string(wert);
}

std::string Schritte(std::int64_t n) {
    return std::to_string(n) + (n == 1 ? " Schritt" : " Schritte");
}

// Every end as the reasons name it: its word, and what says more in parentheses if anything
// does ("Abbruch" alone after goto -1, which leaves no message).
std::string Ende(TLaufstatus status, const std::string& naeher) {
    const std::string wort = Statusangaben(status).Grund;
    return naeher.empty() ? wort : wort + " (" + naeher + ")";
}

// How the run ended, with the message that says why.
std::string ErhaltenesEnde(const TProgrammlauf& lauf, std::int64_t grenze) {
    const std::vector<std::string>& meldungen = lauf.M->Meldungen.Texte;
    switch (lauf.Status) {
    case TLaufstatus::Schrittgrenze:
        return Ende(lauf.Status, Schritte(grenze));
    case TLaufstatus::Abgebrochen:
    case TLaufstatus::Stillstand:
        return Ende(lauf.Status, meldungen.empty() ? std::string() : Einzeilig(meldungen.back()));
    case TLaufstatus::NichtUebergeben:
        return Ende(lauf.Status, Verbunden(meldungen));
    case TLaufstatus::Fertig:
    case TLaufstatus::Fehler:
        break;
    }
    return Ende(lauf.Status, "");
}

TFallergebnis Vergleichen(const TAufgabenfall& fall, const TProgrammlauf& lauf) {
    TFallergebnis e;
    e.Status = lauf.Status;
    e.Schritte = lauf.Schritte;
    if (lauf.Status != fall.Status) {
        // How it ended is wrong: what it holds then says nothing.
        e.Grund = Ende(fall.Status, "") + " erwartet, " + ErhaltenesEnde(lauf, fall.MaxSchritte) +
                  " erhalten";
        return e;
    }
    std::vector<std::string> abweichungen;
    const TZifferkiste& maschine = lauf.M->Maschine;
    if (fall.Akku) {
        if (const std::int32_t akku = maschine.Prozessor().GetAkku(); akku != *fall.Akku)
            abweichungen.push_back("Akku " + Wert(*fall.Akku) + " erwartet, " + Wert(akku) +
                                   " erhalten");
    }
    for (const auto& [n, erwartet] : fall.ErwarteteZellen) {
        if (const std::int32_t w = maschine.Daten().Lesen(n); w != erwartet)
            abweichungen.push_back("Zelle " + std::to_string(n) + ": " + Wert(erwartet) +
                                   " erwartet, " + Wert(w) + " erhalten");
    }
    for (const std::string& a : abweichungen)
        e.Grund += (e.Grund.empty() ? "" : "; ") + a;
    e.Bestanden = abweichungen.empty();
    return e;
}

TLaufvorgaben Vorgaben(const TAufgabe& aufgabe, const TAufgabenfall& fall) {
    TLaufvorgaben vorgaben;
    vorgaben.MaxSchritte = fall.MaxSchritte;
    vorgaben.Zellen = fall.Zellen;
    vorgaben.Stillstand = aufgabe.Stillstand;
    return vorgaben;
}

// A case's verdict into the check; false when the program was refused, which is then the
// verdict of the whole check: the transfer does not depend on the case, so a program that is
// refused once is refused for all of them.
bool Eintragen(TPruefung& p, const TAufgabenfall& fall, const TProgrammlauf& lauf) {
    if (lauf.Status == TLaufstatus::NichtUebergeben) {
        p.Ergebnisse.clear();
        p.Fehler = ErhaltenesEnde(lauf, fall.MaxSchritte);
        return false;
    }
    p.Ergebnisse.push_back(Vergleichen(fall, lauf));
    return true;
}

} // namespace

int TPruefung::Bestanden() const {
    int n = 0;
    for (const TFallergebnis& e : Ergebnisse)
        n += e.Bestanden ? 1 : 0;
    return n;
}

std::int64_t TPruefung::Schritte() const {
    std::int64_t n = 0;
    for (const TFallergebnis& e : Ergebnisse)
        n += e.Schritte;
    return n;
}

std::vector<std::string> TPruefung::Gruende() const {
    if (!Fehler.empty())
        return {Fehler};
    std::vector<std::string> gruende;
    for (std::size_t i = 0; i < Ergebnisse.size(); ++i)
        if (!Ergebnisse[i].Bestanden)
            gruende.push_back("Fall " + std::to_string(i + 1) + ": " + Ergebnisse[i].Grund);
    return gruende;
}

TPruefung Pruefen(const TAufgabe& aufgabe, const std::string& datei) {
    TPruefung p;
    p.Datei = datei;
    std::vector<std::string> zeilen;
    try {
        zeilen = ProgrammdateiLaden(datei);
    } catch (const std::exception& e) {
        p.Fehler = e.what();
        return p;
    }
    TPruefung z = ZeilenPruefen(aufgabe, zeilen);
    z.Datei = datei;
    return z;
}

TPruefung ZeilenPruefen(const TAufgabe& aufgabe, const std::vector<std::string>& zeilen,
                        const std::atomic<bool>* halt, const TFallMelder& fallFertig) {
    TPruefung p;
    for (const TAufgabenfall& fall : aufgabe.Faelle) {
        // No case starts once halted; a running one stops at its next batch.
        if (halt && halt->load()) {
            p.Unterbrochen = true;
            return p;
        }
        TLaufvorgaben vorgaben = Vorgaben(aufgabe, fall);
        vorgaben.Halt = halt;
        const TProgrammlauf lauf = ProgrammLaufen(zeilen, vorgaben);
        if (lauf.Unterbrochen) {
            p.Unterbrochen = true;
            return p;
        }
        if (!Eintragen(p, fall, lauf))
            return p;
        if (fallFertig)
            fallFertig(p.Ergebnisse.size() - 1, p.Ergebnisse.back());
    }
    return p;
}

TFallpruefung::TFallpruefung(const TAufgabe& aufgabe, std::size_t fall,
                             const std::vector<std::string>& zeilen)
    : Fall(aufgabe.Faelle.at(fall)), Lauf(zeilen, Vorgaben(aufgabe, Fall)) {}

std::optional<TPruefung> TFallpruefung::Weiter(std::int64_t ns) {
    if (!Lauf.Weiter(ns))
        return std::nullopt;
    TPruefung p;
    Eintragen(p, Fall, Lauf.Lauf());
    return p;
}
