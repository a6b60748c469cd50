// SPDX-License-Identifier: GPL-3.0-or-later
// zkrun: runs program files without a window, as the window's load, transfer and full run
// would, and reports what the window would show afterwards; checks them against a task.

#include "UAufgabe.h"
#include "UAufgabenpruefung.h"
#include "UEingaben.h"
#include "UKlassentabelle.h"
#include "UProgrammLader.h"
#include "UProgrammlauf.h"
#include "UProtokollCsv.h"
#include "URtfSchreiber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr int Aufrufsfehler = 1;
// Differs from every value of Rueckgabewert, so a script can tell a failed task from a failed run.
constexpr int NichtBestanden = 5;

constexpr const char* Aufruf =
    "Aufruf: zkrun [--max-schritte N] [--zelle N=WERT]... [--stillstand] [--protokoll] [--json]\n"
    "              [--csv [--trenner ZEICHEN]] DATEI...\n"
    "       zkrun --aufgabe AUFGABE.json [--csv [--trenner ZEICHEN] | --json] DATEI...\n"
    "       zkrun --zeilen DATEI\n"
    "       zkrun --rtf DATEI\n"
    "       zkrun --help | --version\n";

constexpr const char* Hilfe =
    "\n"
    "Führt Programmdateien der Zifferkiste ohne Fenster aus, so wie Laden, Übergeben und\n"
    "„Vollständig“ im Fenster es täten, und berichtet das Ergebnis. Mehrere Dateien laufen\n"
    "nacheinander mit denselben Optionen.\n"
    "\n"
    "Optionen:\n"
    "  --max-schritte N     höchstens N Schritte (Vorgabe: 10000000)\n"
    "  --zelle N=WERT       Zelle N (1 bis 999) nach dem Übergeben mit WERT vorbelegen;\n"
    "                       mehrfach möglich\n"
    "  --stillstand         auch anhalten, sobald die Maschine auf der Stelle tritt\n"
    "  --json               das Ergebnis als JSON-Objekt, bei mehreren Dateien eines je Zeile\n"
    "  --protokoll          mit --json: die Zeilen des Protokolls dazu\n"
    "  --csv                das Protokoll als CSV: eine Zeile je Speicherbefehl\n"
    "  --trenner ZEICHEN    mit --csv: die Felder mit ZEICHEN trennen: , (Vorgabe, RFC 4180),\n"
    "                       ; (für deutsche Tabellenkalkulationen) oder \\t (Tabulator)\n"
    "  --aufgabe DATEI      jede Datei mit den Fällen der Aufgabe prüfen und die Klassentabelle\n"
    "                       ausgeben (als Text, mit --csv als CSV, mit --json als JSON)\n"
    "  --zeilen             die Zeilen der Datei, wie das Laden sie liest (JSON)\n"
    "  --rtf                die Datei als RTF, wie das Speichern sie schreibt\n"
    "  -h, --help           diese Hilfe\n"
    "  --version            die Version\n"
    "\n"
    "Rückgabewerte: 0 fertig, 1 Aufruf- oder Dateifehler, 2 nicht übergeben, 3 abgebrochen,\n"
    "4 Schrittgrenze, 5 nicht alle Fälle der Aufgabe bestanden, 6 Stillstand; bei mehreren\n"
    "Dateien der höchste.\n";

// Filled by OptionenLesen and only read afterwards. The flags are stored singly and their
// combinations checked at the end, so the order of the options on the command line does not
// matter.
struct TOptionen {
    TLaufvorgaben Lauf;
    bool Laufoptionen = false; // --max-schritte, --zelle or --stillstand given
    bool Protokoll = false;
    bool Json = false;
    bool Csv = false;
    char Trenner = ','; // between the CSV fields
    // Tells a given comma from the default one, so that "--trenner ," without --csv is refused
    // too.
    bool TrennerGesetzt = false;
    bool Zeilen = false;
    bool Rtf = false;
    bool Hilfe = false;
    bool Version = false;
    std::string Aufgabe; // the task file of --aufgabe
    std::vector<std::string> Dateien;
};

// A type of its own for errors in the call: main catches it around OptionenLesen and prints the
// usage after the message.
class EAufruf : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a whole number and accepts it only if the entire text was used. from_chars takes no
// leading plus, so one is removed first.
template <class T> bool ZahlLesen(std::string_view text, T& wert) {
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // "12x" fails because reading stops at the x, and a number too large for T fails through the
    // error code.
    return fehler == std::errc() && ende == text.data() + text.size() && !text.empty();
}

// The separator of --trenner: a tab may also be given as the two characters \t.
char TrennerLesen(const std::string& w) {
    if (w == ";" || w == "," || w == "\t")
        return w[0];
    // Lets a user name the tab without having to get a real one through the shell.
    if (w == "\\t")
        return '\t';
    throw EAufruf("ungültiger Trenner: „" + w +
                  "“ (erlaubt: „;“, „,“ oder „\\t“ für den Tabulator)");
}

// Collects all arguments first and checks their combinations after the loop. Throws EAufruf at the
// first problem.
TOptionen OptionenLesen(int argc, char** argv) {
    TOptionen o;
    bool aufgabe = false;
    // Takes the argument after the option and moves the loop's index past it, so the value is not
    // read again as an option or file. It is taken as it stands: in "--max-schritte --json" the
    // value is "--json", which then fails as a number.
    auto wert = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            throw EAufruf(std::string(argv[i]) + " braucht einen Wert");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.Hilfe = true;
            // Returning at once skips the checks below, so help needs no file. An error in an
            // earlier argument has already been thrown by then.
            return o;
        } else if (a == "--version") {
            o.Version = true;
            return o;
        } else if (a == "--max-schritte") {
            const std::string w = wert(i);
            // Zero passes as a limit; only negative numbers and unreadable text are refused.
            if (!ZahlLesen(w, o.Lauf.MaxSchritte) || o.Lauf.MaxSchritte < 0)
                throw EAufruf("ungültige Schrittzahl: " + w);
            o.Laufoptionen = true;
        } else if (a == "--zelle") {
            const std::string w = wert(i);
            const auto vorgabe = ZellvorgabeLesen(w);
            if (!vorgabe)
                throw EAufruf("ungültige Zellvorgabe: " + w);
            // Repeated options add up in the order given, and ProgrammLaufen presets the cells in
            // that order.
            o.Lauf.Zellen.push_back(*vorgabe);
            o.Laufoptionen = true;
        } else if (a == "--stillstand") {
            o.Lauf.Stillstand = true;
            o.Laufoptionen = true;
        } else if (a == "--protokoll") {
            o.Protokoll = true;
        } else if (a == "--json") {
            o.Json = true;
        } else if (a == "--csv") {
            o.Csv = true;
        } else if (a == "--trenner") {
            o.Trenner = TrennerLesen(wert(i));
            o.TrennerGesetzt = true;
        } else if (a == "--aufgabe") {
            o.Aufgabe = wert(i);
            // Remembers the option itself, because an empty value would leave o.Aufgabe looking as
            // if it had not been given.
            aufgabe = true;
        } else if (a == "--zeilen") {
            o.Zeilen = true;
        } else if (a == "--rtf") {
            // A lone "-" does not count as an option and goes to the files below.
            o.Rtf = true;
        } else if (a.size() > 1 && a[0] == '-') {
            throw EAufruf("unbekannte Option: " + a);
        } else {
            o.Dateien.push_back(a);
        }
    }
    if (o.Dateien.empty())
        throw EAufruf("keine Datei angegeben");
    if (o.Zeilen && o.Rtf)
        throw EAufruf("--zeilen und --rtf schließen einander aus");
    // Neither output says which file it belongs to, so only one file is accepted.
    if ((o.Zeilen || o.Rtf) && o.Dateien.size() > 1)
        throw EAufruf("nur eine Datei, bitte");
    if (o.Csv && o.Json)
        throw EAufruf("--csv und --json schließen einander aus");
    // --zeilen and --rtf print no CSV table even when --csv is given, so a separator has no use
    // there either.
    if (o.TrennerGesetzt && (!o.Csv || o.Zeilen || o.Rtf))
        throw EAufruf("--trenner gilt nur mit --csv");
    if (aufgabe && (o.Laufoptionen || o.Protokoll || o.Zeilen || o.Rtf))
        throw EAufruf("--aufgabe verträgt sich nur mit --csv oder --json");
    // main selects the task check by a non-empty o.Aufgabe; without this test an empty value would
    // run the files as plain programs.
    if (aufgabe && o.Aufgabe.empty())
        throw EAufruf("--aufgabe braucht einen Wert");
    return o;
}

// Turns one trace row into an object that leaves out empty cells, marked by -1. The keys are
// column numbers from 1: a row starting 5, -1, 7 gives "1": 5 and "3": 7. The pointer must lead to
// TProtokoll::Spalten values.
Json Zeilenwerte(const std::int32_t* werte) {
    Json zeile = Json::object();
    for (int s = 0; s < TProtokoll::Spalten; ++s)
        if (werte[s] != -1)
            zeile[std::to_string(s + 1)] = werte[s];
    return zeile;
}

// One line per object, which is what lets several files be reported as one object per line.
// Invalid UTF-8, possible in a file name, is replaced because dump would otherwise throw.
std::string Ausgabe(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The "datei" key leads when several files are reported.
Json Objekt(const std::string* datei) {
    // Starts as an object, not as null. The pointer is null when there is only one file, and the
    // key is then left out.
    Json j = Json::object();
    if (datei)
        j["datei"] = *datei;
    return j;
}

// The report of one run: a JSON object or the text report.
void Berichten(const TOptionen& o, const TProgrammlauf& lauf, const std::string* datei) {
    const TMaschineImSpeicher& m = *lauf.M;
    const TZifferkiste& maschine = m.Maschine;
    const TProtokoll& gitter = m.Gitter;
    const TProzessor& p = maschine.Prozessor();
    // Gathered before the formats part, because both print it. Cells count from 1 up to and
    // including Anzahl, and those holding -1 are empty and left out.
    Json zellen = Json::object();
    for (std::int32_t n = 1; n <= TDatenspeicher::Anzahl; ++n)
        if (const auto w = maschine.Daten().Lesen(n); w != -1)
            zellen[std::to_string(n)] = w;

    if (o.Json) {
        Json j = Objekt(datei);
        j["status"] = Statusname(lauf.Status);
        j["akku"] = p.GetAkku();
        j["bz"] = p.GetBZ();
        j["schritte"] = lauf.Schritte;
        j["akku_text"] = m.Akku.Text;
        j["befehl"] = m.Befehl.Text;
        j["zellen"] = zellen;
        j["protokollzeilen"] = p.GetProtokollzeilen();
        j["meldungen"] = m.Meldungen.Texte;
        if (o.Protokoll) {
            Json zeilenJson = Json::array();
            // The heading row holds no trace data, so the walk starts at row 1 when there is one
            // and at row 0 otherwise.
            const bool kopf = gitter.FesteZeilen() > 0 && gitter.HatKopfzeile();
            gitter.ZeilenDurchlaufen(kopf ? 1 : 0, gitter.Zeilenzahl(),
                                     [&](std::int32_t, const std::int32_t* werte) {
                                         zeilenJson.push_back(Zeilenwerte(werte));
                                     });
            j["protokoll"] = std::move(zeilenJson);
        }
        std::cout << Ausgabe(j) << '\n';
        return;
    }

    // Each message is copied, since the run is const and the carriage returns inside are turned
    // into line feeds for the terminal.
    for (std::string meldung : m.Meldungen.Texte) {
        for (char& c : meldung)
            if (c == '\r')
                c = '\n';
        std::cout << "Meldung: " << meldung << '\n';
    }
    std::cout << "Ergebnis: " << Statusangaben(lauf.Status).Ergebnis << '\n'
              << "Akkumulator: "
              << (p.GetAkku() == -1 ? std::string("leer") : std::to_string(p.GetAkku())) << '\n'
              << "Schritte: " << lauf.Schritte << '\n'
              << "Zellen:";
    for (const auto& [n, w] : zellen.items())
        std::cout << ' ' << n << '=' << w.get<std::int32_t>();
    std::cout << '\n';
}

// A file that cannot be loaded, in the chosen format.
void LadefehlerBerichten(const TOptionen& o, const std::string& meldung, const std::string* datei) {
    // JSON errors go to stdout as an object with the same "status" and "meldungen" keys as a
    // finished run, so a script gets one object per file either way.
    if (o.Json) {
        Json j = Objekt(datei);
        j["status"] = Statusname(TLaufstatus::Fehler);
        j["meldungen"] = Json::array({meldung});
        std::cout << Ausgabe(j) << '\n';
    } else if (datei && !o.Csv) {
        std::cout << "Fehler: " << meldung << ".\n";
    } else {
        // A single file or CSV output reports to stderr, which keeps the message out of the table.
        // For CSV with several files the name is put in front, as no heading announces it.
        std::cerr << "zkrun: " << (datei && o.Csv ? *datei + ": " : std::string()) << meldung
                  << ".\n";
    }
}

// Loads a file; a failure is reported and gives nothing.
bool Laden(const TOptionen& o, const std::string& pfad, const std::string* datei,
           std::vector<std::string>& zeilen) {
    // Catching every standard exception here lets the caller go on with the next file after a
    // failure.
    try {
        zeilen = ProgrammdateiLaden(pfad);
        return true;
    } catch (const std::exception& e) {
        LadefehlerBerichten(o, e.what(), datei);
        return false;
    }
}

// --csv: the trace of every file in one table, a column "Datei" in front when there are
// several. The messages of the runs go to stderr.
int ProtokolleAlsCsv(const TOptionen& o) {
    // Works in two passes: all files run first, then the table is written. The number of columns
    // depends on the highest cell of all runs, so the heading cannot be printed before the last
    // run has ended.
    const bool mehrere = o.Dateien.size() > 1;
    TLaufvorgaben vorgaben = o.Lauf;
    // Set on a copy, since the options are const. Only this path asks ProgrammLaufen to track
    // origins.
    vorgaben.Herkunft = true;
    // The name pointers lead into o.Dateien, which outlives this list and is not changed. Every
    // machine stays in memory until its rows are written.
    std::vector<std::pair<const std::string*, TProgrammlauf>> laeufe;
    std::int32_t bis = 0;
    int rueckgabe = 0;
    for (const std::string& datei : o.Dateien) {
        const std::string* name = mehrere ? &datei : nullptr;
        std::vector<std::string> zeilen;
        if (!Laden(o, datei, name, zeilen)) {
            rueckgabe = std::max(rueckgabe, Rueckgabewert(TLaufstatus::Fehler));
            continue;
        }
        TProgrammlauf lauf = ProgrammLaufen(zeilen, vorgaben);
        for (std::string m : lauf.M->Meldungen.Texte) {
            // A carriage return becomes a blank so that each message stays on one line of stderr.
            std::replace(m.begin(), m.end(), '\r', ' ');
            std::cerr << "zkrun: " << (mehrere ? datei + ": " : std::string()) << m << '\n';
        }
        rueckgabe = std::max(rueckgabe, Rueckgabewert(lauf.Status));
        bis = std::max(bis, HoechsteProtokollzelle(lauf.M->Gitter));
        // The status and the trace must be read before this line, because the run is moved away
        // here.
        laeufe.emplace_back(name, std::move(lauf));
    }
    TCsvFormat format;
    format.Trenner = o.Trenner;
    // The heading is written even if no file could be loaded; bis is then still 0. Heading and
    // rows get the same bis, so their columns match.
    ProtokollCsvKopf(std::cout, bis, mehrere ? "Datei" : "", format);
    for (const auto& [name, lauf] : laeufe)
        ProtokollCsvZeilen(std::cout, lauf.M->Gitter, bis, name ? *name : std::string(), format);
    return rueckgabe;
}

int AufgabePruefen(const TOptionen& o) {
    TAufgabe aufgabe;
    try {
        aufgabe = AufgabeLesen(o.Aufgabe);
    } catch (const EAufgabe& e) {
        // A task that cannot be read ends the call before any file is checked, with 1 and not 5.
        std::cerr << "zkrun: " << e.what() << '\n';
        return Aufrufsfehler;
    }
    std::vector<TPruefung> pruefungen;
    bool alle = true;
    for (const std::string& datei : o.Dateien) {
        pruefungen.push_back(Pruefen(aufgabe, datei));
        // The reference holds only until the next push_back, which may move the elements; it is
        // used within this pass alone.
        const TPruefung& p = pruefungen.back();
        // The same condition by which the text table counts a file as passed, so the exit code and
        // its last line agree. Change both together.
        alle = alle && p.Fehler.empty() && p.Bestanden() == static_cast<int>(aufgabe.Faelle.size());
    }
    KlassentabelleSchreiben(std::cout, aufgabe, pruefungen,
                            o.Csv    ? TTabellenformat::Csv
                            : o.Json ? TTabellenformat::Json
                                     : TTabellenformat::Text,
                            o.Trenner);
    // A file with an error also leads to 5 here, not to the 1 that a plain run returns for it.
    return alle ? 0 : NichtBestanden;
}

} // namespace

// Chooses one mode in a fixed order: help, version, task check, CSV trace, and last the loop that
// prints lines, RTF or a report per file.
int main(int argc, char** argv) {
    TOptionen o;
    try {
        o = OptionenLesen(argc, argv);
    } catch (const EAufruf& e) {
        std::cerr << "zkrun: " << e.what() << '\n' << Aufruf;
        return Aufrufsfehler;
    }
    if (o.Hilfe) {
        std::cout << Aufruf << Hilfe;
        return 0;
    }
    if (o.Version) {
        std::cout << "zkrun " << ZK_VERSION << '\n';
        return 0;
    }
    if (!o.Aufgabe.empty())
        return AufgabePruefen(o);
    // With --zeilen or --rtf the --csv flag has no effect and the loop below handles the file.
    if (o.Csv && !o.Zeilen && !o.Rtf)
        return ProtokolleAlsCsv(o);

    const bool mehrere = o.Dateien.size() > 1;
    int rueckgabe = 0;
    for (std::size_t i = 0; i < o.Dateien.size(); ++i) {
        const std::string& datei = o.Dateien[i];
        const std::string* name = mehrere ? &datei : nullptr;
        // Text reports of several files get a heading each and a blank line between them. In JSON
        // the name is a key of the object, and a heading would break the output for a parser.
        if (mehrere && !o.Json)
            std::cout << (i > 0 ? "\n" : "") << "Datei: " << datei << '\n';
        // The program lines as the load command reads them, or its message.
        std::vector<std::string> zeilen;
        if (!Laden(o, datei, name, zeilen)) {
            // The highest code wins whatever the order of the files: runs ending with 0, 4 and 2
            // return 4.
            rueckgabe = std::max(rueckgabe, Rueckgabewert(TLaufstatus::Fehler));
            continue;
        }
        // --zeilen and --rtf stop after loading. The program is not run, so the exit code stays 0
        // unless loading failed.
        if (o.Zeilen) {
            std::cout << Ausgabe(Json(zeilen)) << '\n';
            continue;
        }
        if (o.Rtf) {
            std::cout << RtfSchreiben(zeilen);
            continue;
        }
        const TProgrammlauf lauf = ProgrammLaufen(zeilen, o.Lauf);
        Berichten(o, lauf, name);
        rueckgabe = std::max(rueckgabe, Rueckgabewert(lauf.Status));
    }
    return rueckgabe;
}
