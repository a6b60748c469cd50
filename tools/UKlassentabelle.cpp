// SPDX-License-Identifier: GPL-3.0-or-later
#include "UKlassentabelle.h"

#include "UProtokollCsv.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// The total comes from the task and not from the results in p, so a file with fewer results than
// the task has cases still shows the full count, as in 3/5.
std::string Anteil(const TPruefung& p, const TAufgabe& a) {
    return std::to_string(p.Bestanden()) + "/" + std::to_string(a.Faelle.size());
}

// Characters, not bytes: names and titles may hold umlauts.
std::size_t Breite(const std::string& text) {
    // In UTF-8 each continuation byte has the form 10xxxxxx, so counting the other bytes counts
    // characters: "Fälle" has 6 bytes but gives 5.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Pads with blanks on the right and returns a text that is already wide enough whole. The
// comparison also keeps the unsigned subtraction from wrapping: "Datei" at width 8 gets 3 blanks.
std::string Aufgefuellt(const std::string& text, std::size_t breite) {
    const std::size_t b = Breite(text);
    return b >= breite ? text : text + std::string(breite - b, ' ');
}

void Text(std::ostream& aus, const TAufgabe& aufgabe, const std::vector<TPruefung>& pruefungen) {
    aus << "Aufgabe: " << aufgabe.Titel << '\n';
    for (std::size_t i = 0; i < aufgabe.Faelle.size(); ++i)
        aus << "  Fall " << i + 1 << ": " << aufgabe.Faelle[i].Name << '\n';
    aus << '\n';
    // Both widths start at their headings, so the subtractions that right-align the step column
    // cannot go below zero. The first loop must finish before a row is written, since the longest
    // file name may come last.
    std::size_t breite = Breite("Datei");
    std::size_t schrittbreite = Breite("Schritte");
    for (const TPruefung& p : pruefungen) {
        breite = std::max(breite, Breite(p.Datei));
        schrittbreite = std::max(schrittbreite, std::to_string(p.Schritte()).size());
    }
    const std::string anteilKopf = "Bestanden";
    aus << Aufgefuellt("Datei", breite + 2) << anteilKopf << "  "
        << std::string(schrittbreite - Breite("Schritte"), ' ') << "Schritte\n";
    int alle = 0;
    for (const TPruefung& p : pruefungen) {
        const std::string schritte = std::to_string(p.Schritte());
        aus << Aufgefuellt(p.Datei, breite + 2)
            << Aufgefuellt(Anteil(p, aufgabe), Breite(anteilKopf)) << "  "
            << std::string(schrittbreite - schritte.size(), ' ') << schritte << '\n';
        // The reasons stand indented under the row of their file and do not count towards the
        // column widths.
        for (const std::string& grund : p.Gruende())
            aus << "  " << grund << '\n';
        // Testing Fehler as well keeps a file with an error out of the count even if the two
        // numbers agree, for example in a task without cases.
        if (p.Fehler.empty() && p.Bestanden() == static_cast<int>(aufgabe.Faelle.size()))
            ++alle;
    }
    aus << '\n'
        << "Alle Fälle bestanden: " << alle << " von " << pruefungen.size()
        << (pruefungen.size() == 1 ? " Datei" : " Dateien") << '\n';
}

void Csv(std::ostream& aus, const TAufgabe& aufgabe, const std::vector<TPruefung>& pruefungen,
         char t) {
    std::string zeile = std::string("Datei") + t + "Bestanden" + t + "Fälle" + t + "Schritte";
    // One column per case, in the order the rows below fill them; the two loops must stay in step.
    for (std::size_t i = 0; i < aufgabe.Faelle.size(); ++i)
        zeile += t + CsvFeld("Fall " + std::to_string(i + 1) + ": " + aufgabe.Faelle[i].Name, t);
    aus << zeile << '\n';
    for (const TPruefung& p : pruefungen) {
        zeile = CsvFeld(p.Datei, t) + t + std::to_string(p.Bestanden()) + t +
                std::to_string(aufgabe.Faelle.size()) + t + std::to_string(p.Schritte());
        for (std::size_t i = 0; i < aufgabe.Faelle.size(); ++i) {
            // The file's error is the default for each case column and a result replaces it. A
            // file with an error and no results so repeats the error in all of them, and each row
            // keeps 4 fields plus one per case.
            std::string feld = p.Fehler;
            if (i < p.Ergebnisse.size())
                feld = p.Ergebnisse[i].Bestanden ? "bestanden" : p.Ergebnisse[i].Grund;
            zeile += t + CsvFeld(feld, t);
        }
        aus << zeile << '\n';
    }
}

void JsonSchreiben(std::ostream& aus, const TAufgabe& aufgabe,
                   const std::vector<TPruefung>& pruefungen) {
    Json j;
    // The ordered JSON type writes keys in the order they are set here, so moving an assignment
    // changes the output.
    j["aufgabe"] = aufgabe.Titel;
    Json faelle = Json::array();
    for (const TAufgabenfall& f : aufgabe.Faelle)
        faelle.push_back(f.Name);
    j["faelle"] = faelle;
    Json dateien = Json::array();
    for (const TPruefung& p : pruefungen) {
        Json d;
        d["datei"] = p.Datei;
        d["bestanden"] = p.Bestanden();
        d["faelle"] = aufgabe.Faelle.size();
        d["schritte"] = p.Schritte();
        // The key is present only for a file with an error.
        if (!p.Fehler.empty())
            d["fehler"] = p.Fehler;
        Json ergebnisse = Json::array();
        // Only existing results are listed, so this array can be shorter than "faelle"; "fall"
        // carries the case number, counted from 1.
        for (std::size_t i = 0; i < p.Ergebnisse.size(); ++i) {
            const TFallergebnis& e = p.Ergebnisse[i];
            Json fall;
            fall["fall"] = i + 1;
            fall["bestanden"] = e.Bestanden;
            fall["status"] = Statusname(e.Status);
            fall["schritte"] = e.Schritte;
            if (!e.Bestanden)
                fall["grund"] = e.Grund;
            ergebnisse.push_back(std::move(fall));
        }
        d["ergebnisse"] = std::move(ergebnisse);
        d["gruende"] = p.Gruende();
        dateien.push_back(std::move(d));
    }
    j["dateien"] = std::move(dateien);
    // Indent -1 puts everything on one line, false leaves umlauts unescaped, and the error handler
    // replaces invalid UTF-8, which would otherwise make dump throw.
    aus << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

} // namespace

void KlassentabelleSchreiben(std::ostream& aus, const TAufgabe& aufgabe,
                             const std::vector<TPruefung>& pruefungen, TTabellenformat format,
                             char trenner) {
    switch (format) {
    case TTabellenformat::Text:
        Text(aus, aufgabe, pruefungen);
        break;
    case TTabellenformat::Csv:
        Csv(aus, aufgabe, pruefungen, trenner);
        break;
    case TTabellenformat::Json:
        JsonSchreiben(aus, aufgabe, pruefungen);
        break;
    }
}
