// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAufgabe.h"

#include "UDatSpeicher.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <variant>

namespace {

using Json = nlohmann::json;

// Raises the message about the task, or about one of its cases.
class TMeldung {
public:
    TMeldung(const std::string& name, int fall) : Name(name), Fall(fall) {}
    [[noreturn]] void operator()(const std::string& text) const {
        throw EAufgabe("Aufgabe " + Name + ": " +
                       (Fall > 0 ? "Fall " + std::to_string(Fall) + ": " : std::string()) + text);
    }

private:
    const std::string& Name;
    int Fall;
};

[[noreturn]] void ZuGross(const std::string& name) {
    throw EAufgabe("Aufgabe " + name + " ist größer als " +
                   std::to_string(GroessteAufgabendatei >> 20) + " MiB");
}

// A key as the messages quote it: with line breaks and other control characters written as
// JSON writes them, so that a message stays one line.
std::string Schluessel(std::string_view name) {
    const std::string json =
        Json(std::string(name)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return "„" + json.substr(1, json.size() - 2) + "“";
}

// A pass over the text with the library's SAX interface before the document is built: the
// document keeps only the last of two equal keys, and the parser's own error for a number too
// large for a double says nothing of where it is. Both are found here, with their place.
class TVorpruefung : public nlohmann::json_sax<Json> {
public:
    // A place in the document: a key of an object, or the index in an array.
    using TStelle = std::variant<std::string, std::size_t>;

    std::optional<std::string> Doppelt; // the key found twice
    std::optional<std::string> Zahl;    // the number too large
    std::vector<TStelle> Pfad;          // down to the object with that key, or to that number
    // Any other parse error: where it was.
    std::optional<std::size_t> Fehlerstelle;

    bool null() override { return Wert(); }
    bool boolean(bool) override { return Wert(); }
    bool number_integer(number_integer_t) override { return Wert(); }
    bool number_unsigned(number_unsigned_t) override { return Wert(); }
    bool number_float(number_float_t, const string_t&) override { return Wert(); }
    bool string(string_t&) override { return Wert(); }
    bool binary(binary_t&) override { return Wert(); }
    bool start_object(std::size_t) override {
        Wert();
        Ebenen.push_back({true, {}, 0, {}});
        return true;
    }
    bool key(string_t& k) override {
        TEbene& e = Ebenen.back();
        if (!e.Schluessel.insert(k).second) {
            Doppelt = k;
            for (std::size_t i = 0; i + 1 < Ebenen.size(); ++i)
                Pfad.push_back(Ebenen[i].Stelle());
            return false;
        }
        e.Letzter = k;
        return true;
    }
    bool end_object() override {
        Ebenen.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Wert();
        Ebenen.push_back({false, {}, 0, {}});
        return true;
    }
    bool end_array() override {
        Ebenen.pop_back();
        return true;
    }
    bool parse_error(std::size_t stelle, const std::string& token,
                     const Json::exception& e) override {
        if (e.id == ZahlUeberlauf) {
            Wert(); // the number's place in an array
            Zahl = token;
            for (const TEbene& ebene : Ebenen)
                Pfad.push_back(ebene.Stelle());
        } else {
            Fehlerstelle = stelle;
        }
        return false;
    }

private:
    // The library's error id for a number too large for a double.
    static constexpr int ZahlUeberlauf = 406;

    struct TEbene {
        bool Objekt;
        std::set<std::string> Schluessel;
        std::size_t Elemente; // of an array: how many have begun
        std::string Letzter;  // of an object: the key whose value is read
        TStelle Stelle() const { return Objekt ? TStelle(Letzter) : TStelle(Elemente - 1); }
    };
    std::vector<TEbene> Ebenen;

    bool Wert() {
        if (!Ebenen.empty() && !Ebenen.back().Objekt)
            ++Ebenen.back().Elemente;
        return true;
    }
};

// A place as the messages name it: inside a case its number, then the keys below.
std::pair<int, std::string> Ort(const std::vector<TVorpruefung::TStelle>& pfad) {
    auto stelle = pfad.begin();
    int fall = 0;
    if (pfad.size() >= 2 && pfad[0] == TVorpruefung::TStelle(std::string("faelle")) &&
        std::holds_alternative<std::size_t>(pfad[1])) {
        fall = static_cast<int>(std::get<std::size_t>(pfad[1])) + 1;
        stelle += 2;
    }
    std::string schluessel;
    for (; stelle != pfad.end(); ++stelle)
        if (const auto* s = std::get_if<std::string>(&*stelle))
            schluessel += (schluessel.empty() ? "" : " → ") + Schluessel(*s);
    return {fall, schluessel};
}

// The text as the document to check.
Json Lesen(std::string_view text, const std::string& name) {
    TVorpruefung pruefung;
    if (!Json::sax_parse(text.begin(), text.end(), &pruefung)) {
        const auto [fall, wo] = Ort(pruefung.Pfad);
        const TMeldung fehler(name, fall);
        if (pruefung.Doppelt)
            fehler("Schlüssel " + Schluessel(*pruefung.Doppelt) + " kommt " +
                   (wo.empty() ? std::string() : "in " + wo + " ") + "doppelt vor");
        if (pruefung.Zahl)
            fehler("die Zahl " + *pruefung.Zahl + (wo.empty() ? std::string() : " in " + wo) +
                   " ist zu " + (pruefung.Zahl->front() == '-' ? "klein" : "groß"));
        throw EAufgabe("Aufgabe " + name + " ist kein gültiges JSON (bei Zeichen " +
                       std::to_string(pruefung.Fehlerstelle.value_or(0)) + ")");
    }
    return Json::parse(text.begin(), text.end());
}

// Only the keys that the format knows, so that a misspelt key is not silently ignored.
void NurBekannte(const Json& objekt, std::initializer_list<std::string_view> bekannt,
                 const TMeldung& fehler) {
    for (const auto& [schluessel, wert] : objekt.items()) {
        (void)wert;
        if (std::find(bekannt.begin(), bekannt.end(), schluessel) == bekannt.end())
            fehler("unbekannter Schlüssel " + Schluessel(schluessel));
    }
}

// The value of a key, or null when it is not there.
const Json* Feld(const Json& objekt, const char* name) {
    const auto it = objekt.find(name);
    return it == objekt.end() ? nullptr : &*it;
}

template <class T>
T Ganzzahl(const Json& wert, std::string_view name, T kleinste, T groesste,
           const TMeldung& fehler) {
    const std::string bereich = Schluessel(name) + " muss eine ganze Zahl von " +
                                std::to_string(kleinste) + " bis " + std::to_string(groesste) +
                                " sein";
    if (wert.is_number_unsigned()) {
        const auto v = wert.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(groesste) && static_cast<std::int64_t>(v) >= kleinste)
            return static_cast<T>(v);
        fehler(bereich);
    }
    if (wert.is_number_integer()) {
        const auto v = wert.get<std::int64_t>();
        if (v >= kleinste && v <= groesste)
            return static_cast<T>(v);
        fehler(bereich);
    }
    if (wert.is_number_float()) {
        // 1e10 or 5.0 is a whole number in the range but written as a float.
        const double v = wert.get<double>();
        if (std::trunc(v) == v &&
            !(v >= static_cast<double>(kleinste) && v <= static_cast<double>(groesste)))
            fehler(bereich);
        fehler(Schluessel(name) + " muss eine ganze Zahl ohne Dezimalpunkt und Exponent sein");
    }
    fehler(Schluessel(name) + " muss eine ganze Zahl sein");
}

bool Leer(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// A key that must be there and hold a text that is not blank.
std::string Name(const Json& objekt, const char* name, const TMeldung& fehler) {
    const Json* wert = Feld(objekt, name);
    if (!wert)
        fehler(Schluessel(name) + " fehlt");
    if (!wert->is_string())
        fehler(Schluessel(name) + " muss ein Text sein");
    std::string text = wert->get<std::string>();
    if (Leer(text))
        fehler(Schluessel(name) + " darf nicht leer sein");
    return text;
}

// {"1": 5, ...}: cells 1..999 with signed 32-bit values.
std::vector<std::pair<std::int32_t, std::int32_t>> Zellen(const Json& wert, std::string_view name,
                                                          const TMeldung& fehler) {
    if (!wert.is_object())
        fehler(Schluessel(name) + " muss ein Objekt wie {\"1\": 5} sein");
    std::vector<std::pair<std::int32_t, std::int32_t>> zellen;
    std::map<std::int32_t, std::string> genannt; // cell, its key: "01" is cell 1 too
    for (const auto& [schluessel, v] : wert.items()) {
        std::int32_t n = 0;
        const auto [ende, ec] =
            std::from_chars(schluessel.data(), schluessel.data() + schluessel.size(), n);
        if (ec != std::errc() || ende != schluessel.data() + schluessel.size() ||
            !TDatenspeicher::GueltigerIndex(n))
            fehler("Zelle " + Schluessel(schluessel) + " gibt es nicht (1 bis 999)");
        if (const auto [vorher, neu] = genannt.emplace(n, schluessel); !neu)
            fehler("Zelle " + std::to_string(n) + " kommt in " + Schluessel(name) +
                   " doppelt vor (" + Schluessel(vorher->second) + " und " +
                   Schluessel(schluessel) + ")");
        zellen.emplace_back(n, Ganzzahl<std::int32_t>(v, "Zelle " + schluessel,
                                                      std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max(),
                                                      fehler));
    }
    return zellen;
}

std::int64_t Schrittgrenze(const Json& wert, const TMeldung& fehler) {
    return Ganzzahl<std::int64_t>(wert, "max_schritte", 0, std::numeric_limits<std::int64_t>::max(),
                                  fehler);
}

TLaufstatus Status(const Json& wert, const TMeldung& fehler) {
    if (wert.is_string()) {
        const std::string s = wert.get<std::string>();
        for (const TLaufstatus status : {TLaufstatus::Fertig, TLaufstatus::Abgebrochen,
                                         TLaufstatus::Schrittgrenze, TLaufstatus::Stillstand})
            if (s == Statusname(status))
                return status;
    }
    fehler(Schluessel("status") +
           " muss \"fertig\", \"abgebrochen\", \"schrittgrenze\" oder \"stillstand\" sein");
}

TAufgabenfall Fall(const Json& j, int nummer, std::int64_t grenze, const std::string& name) {
    const TMeldung fehler(name, nummer);
    if (!j.is_object())
        fehler("ein Fall muss ein Objekt sein");
    NurBekannte(j, {"name", "zellen", "max_schritte", "erwartet"}, fehler);
    TAufgabenfall f;
    f.Name = Name(j, "name", fehler);
    if (const Json* zellen = Feld(j, "zellen"))
        f.Zellen = Zellen(*zellen, "zellen", fehler);
    const Json* max = Feld(j, "max_schritte");
    f.MaxSchritte = max ? Schrittgrenze(*max, fehler) : grenze;
    const Json* e = Feld(j, "erwartet");
    if (!e)
        fehler(Schluessel("erwartet") + " fehlt");
    if (!e->is_object())
        fehler(Schluessel("erwartet") + " muss ein Objekt sein");
    NurBekannte(*e, {"status", "akku", "zellen"}, fehler);
    if (const Json* status = Feld(*e, "status"))
        f.Status = Status(*status, fehler);
    if (const Json* akku = Feld(*e, "akku"))
        f.Akku = Ganzzahl<std::int32_t>(*akku, "akku", std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), fehler);
    if (const Json* zellen = Feld(*e, "zellen"))
        f.ErwarteteZellen = Zellen(*zellen, "zellen", fehler);
    return f;
}

} // namespace

TAufgabe AufgabeAusJson(std::string_view text, const std::string& name) {
    if (text.size() > GroessteAufgabendatei)
        ZuGross(name);
    const Json j = Lesen(text, name);
    const TMeldung fehler(name, 0);
    if (!j.is_object())
        fehler("die Aufgabe muss ein JSON-Objekt sein");
    NurBekannte(j, {"titel", "max_schritte", "stillstand", "faelle"}, fehler);
    TAufgabe a;
    a.Titel = Name(j, "titel", fehler);
    const Json* max = Feld(j, "max_schritte");
    const std::int64_t grenze = max ? Schrittgrenze(*max, fehler) : StandardAufgabenschritte;
    if (const Json* stillstand = Feld(j, "stillstand")) {
        if (!stillstand->is_boolean())
            fehler(Schluessel("stillstand") + " muss true oder false sein");
        a.Stillstand = stillstand->get<bool>();
    }
    const Json* faelle = Feld(j, "faelle");
    if (!faelle)
        fehler(Schluessel("faelle") + " fehlt");
    if (!faelle->is_array() || faelle->empty())
        fehler(Schluessel("faelle") + " muss eine Liste mit mindestens einem Fall sein");
    int nummer = 0;
    for (const Json& f : *faelle)
        a.Faelle.push_back(Fall(f, ++nummer, grenze, name));
    return a;
}

TAufgabe AufgabeLesen(const std::string& pfad) {
    // Only a regular file: a pipe without a writer would be waited for.
    std::error_code ec;
    std::ifstream ein;
    if (std::filesystem::is_regular_file(pfad, ec)) {
        if (const std::uintmax_t groesse = std::filesystem::file_size(pfad, ec);
            !ec && groesse > GroessteAufgabendatei)
            ZuGross(pfad);
        ein.open(pfad, std::ios::binary);
    }
    std::string inhalt;
    // A file that grows while it is read, or reports no size (/proc), is read no further than
    // just beyond the limit.
    char puffer[64 * 1024];
    while (ein.is_open() && (ein.read(puffer, sizeof puffer) || ein.gcount() > 0)) {
        inhalt.append(puffer, static_cast<std::size_t>(ein.gcount()));
        if (inhalt.size() > GroessteAufgabendatei)
            ZuGross(pfad);
    }
    if (!ein.is_open() || ein.bad())
        throw EAufgabe("Aufgabe " + pfad + " kann nicht gelesen werden");
    return AufgabeAusJson(inhalt, pfad);
}
