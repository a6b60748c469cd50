// zkrun: runs a program file without a window, as the window's load, transfer and full run
// would, and reports what the window would show afterwards.

#include "ULaufsteuerung.h"
#include "UMaschineImSpeicher.h"
#include "UProgrammLader.h"
#include "URtfSchreiber.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

enum Rueckgabe { Fertig = 0, Fehler = 1, NichtUebergeben = 2, Abgebrochen = 3, Schrittgrenze = 4 };

constexpr const char* Aufruf =
    "Aufruf: zkrun [--max-schritte N] [--zelle N=WERT]... [--protokoll] [--json] DATEI\n"
    "       zkrun --zeilen DATEI\n"
    "       zkrun --rtf DATEI\n";

struct TOptionen {
    std::int64_t MaxSchritte = 10'000'000;
    std::vector<std::pair<std::int32_t, std::int32_t>> Zellen;
    bool Protokoll = false;
    bool Json = false;
    bool Zeilen = false;
    bool Rtf = false;
    std::string Datei;
};

class EAufruf : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T> bool ZahlLesen(std::string_view text, T& wert) {
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc() && ende == text.data() + text.size() && !text.empty();
}

TOptionen OptionenLesen(int argc, char** argv) {
    TOptionen o;
    auto wert = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            throw EAufruf(std::string(argv[i]) + " braucht einen Wert");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--max-schritte") {
            const std::string w = wert(i);
            if (!ZahlLesen(w, o.MaxSchritte) || o.MaxSchritte < 0)
                throw EAufruf("ungültige Schrittzahl: " + w);
        } else if (a == "--zelle") {
            const std::string w = wert(i);
            const auto gleich = w.find('=');
            std::int32_t n = 0, v = 0;
            if (gleich == std::string::npos ||
                !ZahlLesen(std::string_view(w).substr(0, gleich), n) ||
                !ZahlLesen(std::string_view(w).substr(gleich + 1), v) ||
                !TDatenspeicher::GueltigerIndex(n))
                throw EAufruf("ungültige Zellvorgabe: " + w);
            o.Zellen.emplace_back(n, v);
        } else if (a == "--protokoll") {
            o.Protokoll = true;
        } else if (a == "--json") {
            o.Json = true;
        } else if (a == "--zeilen") {
            o.Zeilen = true;
        } else if (a == "--rtf") {
            o.Rtf = true;
        } else if (a.size() > 1 && a[0] == '-') {
            throw EAufruf("unbekannte Option: " + a);
        } else if (o.Datei.empty()) {
            o.Datei = a;
        } else {
            throw EAufruf("nur eine Datei, bitte");
        }
    }
    if (o.Datei.empty())
        throw EAufruf("keine Datei angegeben");
    if (o.Zeilen && o.Rtf)
        throw EAufruf("--zeilen und --rtf schließen einander aus");
    return o;
}

Json Zeilenwerte(const std::int32_t* werte) {
    Json zeile = Json::object();
    for (int s = 0; s < TProtokoll::Spalten; ++s)
        if (werte[s] != -1)
            zeile[std::to_string(s + 1)] = werte[s];
    return zeile;
}

std::string Ausgabe(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Laufen(const TOptionen& o, const std::vector<std::string>& zeilen) {
    TMaschineImSpeicher m;
    m.Uebergeben(zeilen);
    TZifferkiste& maschine = m.Maschine;
    const TProtokoll& gitter = m.Gitter;

    if (maschine.IstUebergeben())
        for (const auto& [n, v] : o.Zellen)
            maschine.ZelleVorgeben(n, v);
    TLaufsteuerung steuerung(maschine);
    const TLaufende ende = steuerung.Vollauf(nullptr, o.MaxSchritte);
    const std::int64_t schritte = steuerung.SchritteDesLaufs();

    const char* status = "schrittgrenze";
    int rueckgabe = Schrittgrenze;
    switch (ende) {
    case TLaufende::Fertig:
        status = "fertig";
        rueckgabe = Fertig;
        break;
    case TLaufende::Laufzeitfehler:
        status = "abgebrochen";
        rueckgabe = Abgebrochen;
        break;
    case TLaufende::NichtUebergeben:
        status = "nicht_uebergeben";
        rueckgabe = NichtUebergeben;
        break;
    case TLaufende::Schrittgrenze:
    case TLaufende::SchonAktiv:
    case TLaufende::Abgebrochen:
    case TLaufende::Still:
        break;
    }

    const TProzessor& p = maschine.Prozessor();
    Json zellen = Json::object();
    for (std::int32_t n = 1; n <= TDatenspeicher::Anzahl; ++n)
        if (const auto w = maschine.Daten().Lesen(n); w != -1)
            zellen[std::to_string(n)] = w;

    if (o.Json) {
        Json j;
        j["status"] = status;
        j["akku"] = p.GetAkku();
        j["bz"] = p.GetBZ();
        j["schritte"] = schritte;
        j["akku_text"] = m.Akku.Text;
        j["befehl"] = m.Befehl.Text;
        j["zellen"] = zellen;
        j["protokollzeilen"] = p.GetProtokollzeilen();
        j["meldungen"] = m.Meldungen.Texte;
        if (o.Protokoll) {
            Json zeilenJson = Json::array();
            const bool kopf = gitter.FesteZeilen() > 0 && gitter.HatKopfzeile();
            gitter.ZeilenDurchlaufen(kopf ? 1 : 0, gitter.Zeilenzahl(),
                                     [&](std::int32_t, const std::int32_t* werte) {
                                         zeilenJson.push_back(Zeilenwerte(werte));
                                     });
            j["protokoll"] = std::move(zeilenJson);
        }
        std::cout << Ausgabe(j) << '\n';
        return rueckgabe;
    }

    static const char* const Ergebnis[] = {"fertig", "", "nicht übergeben", "abgebrochen",
                                           "Schrittgrenze erreicht"};
    for (std::string meldung : m.Meldungen.Texte) {
        for (char& c : meldung)
            if (c == '\r')
                c = '\n';
        std::cout << "Meldung: " << meldung << '\n';
    }
    std::cout << "Ergebnis: " << Ergebnis[rueckgabe] << '\n'
              << "Akkumulator: "
              << (p.GetAkku() == -1 ? std::string("leer") : std::to_string(p.GetAkku())) << '\n'
              << "Schritte: " << schritte << '\n'
              << "Zellen:";
    for (const auto& [n, w] : zellen.items())
        std::cout << ' ' << n << '=' << w.get<std::int32_t>();
    std::cout << '\n';
    return rueckgabe;
}

} // namespace

int main(int argc, char** argv) {
    TOptionen o;
    try {
        o = OptionenLesen(argc, argv);
    } catch (const EAufruf& e) {
        std::cerr << "zkrun: " << e.what() << '\n' << Aufruf;
        return Fehler;
    }
    // The program lines as the load command reads them, or its message.
    std::vector<std::string> zeilen;
    try {
        zeilen = ProgrammdateiLaden(o.Datei);
    } catch (const std::exception& e) {
        if (o.Json) {
            Json j;
            j["status"] = "fehler";
            j["meldungen"] = Json::array({e.what()});
            std::cout << Ausgabe(j) << '\n';
        } else {
            std::cerr << "zkrun: " << e.what() << ".\n";
        }
        return Fehler;
    }
    if (o.Zeilen) {
        std::cout << Ausgabe(Json(zeilen)) << '\n';
        return Fertig;
    }
    if (o.Rtf) {
        std::cout << RtfSchreiben(zeilen);
        return Fertig;
    }
    return Laufen(o, zeilen);
}
