/*
 * Turns the JSON text of a task into a TAufgabe with its cases, or throws EAufgabe at the first
 * thing that does not fit. AufgabeLesen fetches the text from a file and passes it to
 * AufgabeAusJson, which parses it, checks the top level and has Fall build each case. A step limit
 * given at the top serves the cases that set none themselves. The helpers report through a
 * TMeldung handed down to them, so a message names the task and, inside a case, its number.
 */
#include "UAufgabe.h"

#include "UDatSpeicher.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

using Json = nlohmann::json;

// Raises the message about the task, or about one of its cases.
class TMeldung {
public:
    TMeldung(const std::string& name, int fall) : Name(name), Fall(fall) {}
    // Never returning is part of the contract: callers go on after a check as if it had held, and
    // Ganzzahl and Status end with this call instead of a return.
    [[noreturn]] void operator()(const std::string& text) const {
        throw EAufgabe("Aufgabe " + Name + ": " +
                       (Fall > 0 ? "Fall " + std::to_string(Fall) + ": " : std::string()) + text);
    }

private:
    // Only a reference, so the string must outlive the object.
    const std::string& Name;
    // 0 stands for the task as a whole; cases count from 1.
    int Fall;
};

std::string Schluessel(std::string_view name) {
    return "„" + std::string(name) + "“";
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

// Only JSON integers pass: 5.0 is a floating-point number and is refused. The parser stores
// numbers without a minus sign as unsigned, hence the two branches. groesste must not be negative,
// as it is compared as unsigned.
template <class T>
T Ganzzahl(const Json& wert, std::string_view name, T kleinste, T groesste,
           const TMeldung& fehler) {
    const bool ganz = wert.is_number_integer();
    if (ganz) {
        if (wert.is_number_unsigned()) {
            const auto v = wert.get<std::uint64_t>();
            // The upper bound comes first, while v is still unsigned. 18446744073709551615 would
            // turn into -1 as a signed value and pass a negative lower bound.
            if (v <= static_cast<std::uint64_t>(groesste) &&
                static_cast<std::int64_t>(v) >= kleinste)
                return static_cast<T>(v);
        } else {
            const auto v = wert.get<std::int64_t>();
            if (v >= kleinste && v <= groesste)
                return static_cast<T>(v);
        }
    }
    fehler(Schluessel(name) + " muss eine ganze Zahl von " + std::to_string(kleinste) + " bis " +
           std::to_string(groesste) + " sein");
}

// {"1": 5, ...}: cells 1..999 with signed 32-bit values.
std::vector<std::pair<std::int32_t, std::int32_t>> Zellen(const Json& wert, std::string_view name,
                                                          const TMeldung& fehler) {
    if (!wert.is_object())
        fehler(Schluessel(name) + " muss ein Objekt wie {\"1\": 5} sein");
    // The pairs follow the key order of the JSON object, which is the order of text: "10" comes
    // before "2".
    std::vector<std::pair<std::int32_t, std::int32_t>> zellen;
    for (const auto& [schluessel, v] : wert.items()) {
        std::int32_t n = 0;
        const auto [ende, ec] =
            std::from_chars(schluessel.data(), schluessel.data() + schluessel.size(), n);
        // from_chars stops at the first character that does not fit: "12x" gives 12 with ende on
        // the x, so only a key read to its end counts. An empty key is caught by ec.
        if (ec != std::errc() || ende != schluessel.data() + schluessel.size() ||
            !TDatenspeicher::GueltigerIndex(n))
            fehler("Zelle " + Schluessel(schluessel) + " gibt es nicht (1 bis 999)");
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

// The accepted spellings come from Statusname, while the message lists them literally; a change to
// one needs the other.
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
    // contains has to be asked first, since [] on a const object requires the key to exist.
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        fehler(Schluessel("name") + " fehlt");
    f.Name = j["name"].get<std::string>();
    if (j.contains("zellen"))
        f.Zellen = Zellen(j["zellen"], "zellen", fehler);
    // The case's own limit wins over that of the task.
    f.MaxSchritte = j.contains("max_schritte") ? Schrittgrenze(j["max_schritte"], fehler) : grenze;
    if (!j.contains("erwartet") || !j["erwartet"].is_object())
        fehler(Schluessel("erwartet") + " fehlt");
    const Json& e = j["erwartet"];
    // Each of the three expectations may be missing; its field in f then keeps the value it was
    // created with. Even an empty object passes.
    NurBekannte(e, {"status", "akku", "zellen"}, fehler);
    if (e.contains("status"))
        f.Status = Status(e["status"], fehler);
    if (e.contains("akku"))
        f.Akku = Ganzzahl<std::int32_t>(e["akku"], "akku", std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), fehler);
    if (e.contains("zellen"))
        f.ErwarteteZellen = Zellen(e["zellen"], "zellen", fehler);
    return f;
}

} // namespace

TAufgabe AufgabeAusJson(std::string_view text, const std::string& name) {
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The position counts bytes, so an umlaut in UTF-8 moves it by two.
        throw EAufgabe("Aufgabe " + name + " ist kein gültiges JSON (bei Zeichen " +
                       std::to_string(e.byte) + ")");
    }
    const TMeldung fehler(name, 0);
    if (!j.is_object())
        fehler("die Aufgabe muss ein JSON-Objekt sein");
    NurBekannte(j, {"titel", "max_schritte", "stillstand", "faelle"}, fehler);
    TAufgabe a;
    if (!j.contains("titel") || !j["titel"].is_string())
        fehler(Schluessel("titel") + " fehlt");
    a.Titel = j["titel"].get<std::string>();
    const std::int64_t grenze = j.contains("max_schritte")
                                    ? Schrittgrenze(j["max_schritte"], fehler)
                                    : StandardAufgabenschritte;
    if (j.contains("stillstand")) {
        if (!j["stillstand"].is_boolean())
            fehler(Schluessel("stillstand") + " muss true oder false sein");
        a.Stillstand = j["stillstand"].get<bool>();
    }
    if (!j.contains("faelle") || !j["faelle"].is_array() || j["faelle"].empty())
        fehler(Schluessel("faelle") + " muss eine Liste mit mindestens einem Fall sein");
    int nummer = 0;
    // Counted up before the call, so the first case is reported as "Fall 1".
    for (const Json& f : j["faelle"])
        a.Faelle.push_back(Fall(f, ++nummer, grenze, name));
    return a;
}

TAufgabe AufgabeLesen(const std::string& pfad) {
    // Only a regular file: a pipe without a writer would be waited for.
    std::error_code ec;
    std::ifstream ein;
    if (std::filesystem::is_regular_file(pfad, ec))
        ein.open(pfad, std::ios::binary);
    std::ostringstream inhalt;
    if (ein.is_open())
        inhalt << ein.rdbuf();
    // An empty file is no read error: it goes on as empty text and is refused by the parser as
    // invalid JSON.
    if (!ein.is_open() || ein.bad())
        throw EAufgabe("Aufgabe " + pfad + " kann nicht gelesen werden");
    return AufgabeAusJson(inhalt.str(), pfad);
}
