// SPDX-License-Identifier: GPL-3.0-or-later
#include "UKernJson.h"

#include "UEingaben.h"
#include "UKern.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 keeps the text on one line, and the false leaves UTF-8 characters unescaped.
// Without the replace handler, dump would throw on a byte that is not valid UTF-8. The functions
// below all serialise through here.
std::string Text(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Keine breaks out to the last return, as does a value outside the enumerators, so the result is a
// non-null name in each case.
const char* Markenname(TLaufmarke marke) {
    switch (marke) {
    case TLaufmarke::Keine:
        break;
    case TLaufmarke::Naechste:
        return "naechste";
    case TLaufmarke::Fehler:
        return "fehler";
    case TLaufmarke::Stillstand:
        return "stillstand";
    }
    return "keine";
}

const char* Zustandsname(TMaschinenzustand zustand) {
    switch (zustand) {
    case TMaschinenzustand::NichtUebergeben:
        break;
    case TMaschinenzustand::Uebergeben:
        return "uebergeben";
    case TMaschinenzustand::Fertig:
        return "fertig";
    case TMaschinenzustand::Abgebrochen:
        return "abgebrochen";
    }
    return "nicht_uebergeben";
}

} // namespace

std::string TexteJson(const std::vector<std::string>& texte) {
    return Text(Json(texte));
}

// The array starts as Json::array() so that no boxes give [] and not null.
std::string BoxenJson(const std::vector<TKern::TBox>& boxen) {
    Json j = Json::array();
    for (const TKern::TBox& b : boxen)
        j.push_back({{"art", b.Fehler ? "fehler" : "meldung"}, {"text", b.Text}});
    return Text(j);
}

std::string LaufzeileJson(const TLaufzeile& lauf) {
    Json j = Json::object();
    j["zeile"] = lauf.Zeile;
    j["marke"] = Markenname(lauf.Marke);
    j["ausgefuehrt"] = lauf.Ausgefuehrt;
    j["hinweis"] = lauf.Hinweis;
    return Text(j);
}

std::string MaschineJson(const TKern& kern) {
    const TZifferkiste& m = kern.Sichten().Maschine;
    const TProzessor& p = m.Prozessor();
    // Json is ordered_json, so the cells come out in ascending order; a sorted object would put
    // "10" before "2".
    Json zellen = Json::object();
    // Cells count from 1 up to and including Anzahl. A cell holding -1 is left out while 0 is
    // kept: cell 1 = 6, cell 2 = -1 and cell 3 = 0 give {"1":6,"3":0}.
    for (std::int32_t n = 1; n <= TDatenspeicher::Anzahl; ++n)
        if (const std::int32_t w = m.Daten().Lesen(n); w != -1)
            zellen[std::to_string(n)] = w;
    Json j = Json::object();
    j["zustand"] = Zustandsname(m.Zustand());
    j["akku"] = p.GetAkku();
    j["bz"] = p.GetBZ();
    j["schritte"] = m.Schrittzahl();
    j["laufschritte"] = kern.Steuerung().SchritteDesLaufs();
    j["zellen"] = std::move(zellen);
    return Text(j);
}

std::string ProtokollJson(const TProtokoll& protokoll, std::int32_t von, std::int32_t bis) {
    Json reihen = Json::array();
    const bool kopf = protokoll.HatKopfzeile();
    protokoll.ZeilenDurchlaufen(von, bis, [&](std::int32_t r, const std::int32_t* werte) {
        Json reihe = Json::object();
        reihe["zeile"] = r;
        // In the header row "werte" is missing altogether, whereas a row whose cells are all empty
        // has it as {}.
        if (!(kopf && r == 0)) {
            Json w = Json::object();
            for (int s = 0; s < TProtokoll::Spalten; ++s)
                if (werte[s] != -1)
                    w[std::to_string(s + 1)] = werte[s];
            reihe["werte"] = std::move(w);
        }
        reihe["spalte"] = protokoll.GeaenderteSpalte(r);
        reihe["programmzeile"] = protokoll.Programmzeile(r);
        reihe["schritt"] = protokoll.Schritt(r);
        reihen.push_back(std::move(reihe));
    });
    Json j = Json::object();
    j["zeilen"] = protokoll.Zeilenzahl();
    j["feste"] = protokoll.FesteZeilen();
    j["kopf"] = kopf;
    j["reihen"] = std::move(reihen);
    return Text(j);
}

namespace {
// Shared by the whole check and the single case, which keeps the fields of both verdicts the same.
void UrteilEintragen(Json& f, const TFallergebnis& e) {
    f["bestanden"] = e.Bestanden;
    f["status"] = Statusname(e.Status);
    f["schritte"] = e.Schritte;
    f["grund"] = e.Grund;
}
} // namespace

std::string PruefungJson(const TAufgabe& aufgabe, const TPruefung& pruefung) {
    Json faelle = Json::array();
    for (std::size_t i = 0; i < aufgabe.Faelle.size(); ++i) {
        const TAufgabenfall& fall = aufgabe.Faelle[i];
        Json f = Json::object();
        f["name"] = fall.Name;
        // What "Fall übernehmen" takes over and shows.
        f["eingaben"] = EingabenText(fall.Zellen);
        f["liste"] = EingabenListe(fall.Zellen);
        f["max_schritte"] = fall.MaxSchritte;
        // There may be fewer results than cases: with three cases and one result, the first gets a
        // verdict and the other two just their description. zk_aufgabe_lesen relies on this when
        // it passes an empty TPruefung.
        if (i < pruefung.Ergebnisse.size())
            UrteilEintragen(f, pruefung.Ergebnisse[i]);
        faelle.push_back(std::move(f));
    }
    Json j = Json::object();
    j["titel"] = aufgabe.Titel;
    j["faelle"] = std::move(faelle);
    j["bestanden"] = pruefung.Bestanden();
    j["fehler"] = pruefung.Fehler;
    return Text(j);
}

// A refusal of the program takes precedence over a verdict, and with neither the answer is {}. The
// first result is the one wanted, since zk_aufgabe_fall cuts the task down to a single case before
// checking.
std::string FallJson(const TPruefung& pruefung) {
    Json f = Json::object();
    if (!pruefung.Fehler.empty())
        f["fehler"] = pruefung.Fehler;
    else if (!pruefung.Ergebnisse.empty())
        UrteilEintragen(f, pruefung.Ergebnisse.front());
    return Text(f);
}

std::string AufgabenfehlerJson(const std::string& meldung) {
    Json j = Json::object();
    j["aufgabenfehler"] = meldung;
    return Text(j);
}

std::string EingabenJson(const TZellvorgaben& eingaben) {
    Json j = Json::object();
    j["text"] = EingabenText(eingaben);
    j["liste"] = EingabenListe(eingaben);
    return Text(j);
}
