// SPDX-License-Identifier: GPL-3.0-or-later
// The C API's entry points: each forwards to the page's machine and keeps the text it returns
// until the next call. No exception crosses into JavaScript: a failure gives the entry point's
// neutral answer.

#include "zifferkiste_kern.h"

#include "ELadefehler.h"
#include "UAnsagen.h"
#include "UAufgabe.h"
#include "UAufgabenpruefung.h"
#include "UBefehlstabelle.h"
#include "UEingaben.h"
#include "UGehalteneAufgabe.h"
#include "UKern.h"
#include "UKernJson.h"
#include "UProgrammLader.h"
#include "UProtokollCsv.h"
#include "URtfSchreiber.h"
#include "USyntaxhinweis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// KEEPALIVE stops the linker from dropping functions that no C++ code calls, and extern "C" keeps
// their names unmangled so that JavaScript can find them.
#define ZK_API extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define ZK_API extern "C"
#endif

// A CSV handed out a piece at a time: its pieces come from a copy of the trace as it stood at
// zk_csv_anfang, so that a run or an edit meanwhile does not change the file.
struct TCsvAusgabe {
    // Stuecke is built from the member Stand and not from the parameter, which is what separates
    // the export from the live trace.
    TCsvAusgabe(const TProtokoll& protokoll, const TCsvFormat& format, std::size_t groesse)
        : Stand(protokoll), Stuecke(Stand, format, groesse) {}
    // Has to stay declared before Stuecke: members are initialised in declaration order, and
    // Stuecke's initialiser uses this one.
    TProtokoll Stand;
    TProtokollCsvStuecke Stuecke;
};

// The state behind one handle. Ergebnis is the single buffer for returned texts, so the next call
// that returns a text invalidates the pointer handed out before.
struct zk_kiste {
    TKern Kern;
    std::string Ergebnis;
    std::string Ladefehler;
    TBefehlstabelle Befehle;
    // Why the last call failed; kept apart from Ergebnis, which holds its neutral answer. Its
    // room is taken beforehand: when memory has run out, saying so must not need more.
    std::string Fehler = std::string(Fehlerplatz, '\0');
    static constexpr std::size_t Fehlerplatz = 256;

    // Fehler was built at its full 256 bytes; clearing empties it but leaves the room allocated
    // for FehlerMerken.
    zk_kiste() { Fehler.clear(); }
    std::unique_ptr<TCsvAusgabe> Csv;
    TGehalteneAufgabe Aufgabe; // of zk_aufgabe_lesen
};

namespace {

// A null pointer gives an empty view whatever the length says, so the entry points can pass on
// what they get without a check of their own.
std::string_view Bytes(const char* text, std::size_t laenge) {
    return text ? std::string_view(text, laenge) : std::string_view();
}

// A text kept for the caller.
const char* Ergebnis(zk_kiste* k, std::string text) {
    // Replacing the buffer is what ends the life of the previous pointer. The text may hold NUL
    // bytes, so its length has to come from zk_laenge and not from the terminator.
    k->Ergebnis = std::move(text);
    return k->Ergebnis.c_str();
}

// What a page can say of a failure it did not expect, into the room kept for it.
void FehlerMerken(std::string& ziel, const std::exception& e) {
    ziel.clear();
    // The cast also matches classes derived from bad_alloc. The fixed message fits the reserved
    // room, so appending it needs no allocation.
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        ziel.append("Zu wenig Arbeitsspeicher");
        return;
    }
    ziel.append("Unerwarteter Fehler: ");
    const std::string_view was = e.what();
    // The prefix takes 21 of the 256 bytes, so at most 235 bytes of what() follow. Cutting there
    // keeps the append within the room already reserved.
    ziel.append(was.substr(0, zk_kiste::Fehlerplatz - ziel.size()));
}

// Runs f, and on a failure keeps its message for zk_fehler and gives `sonst`: no exception
// crosses into JavaScript, and no call hands back what it does not promise.
template <class F, class R> R Sicher(zk_kiste* k, R sonst, F f) {
    // Without a handle there is nowhere to keep a message, so the neutral answer is all the caller
    // gets.
    if (!k)
        return sonst;
    // Clearing first ties zk_fehler to this call. Entry points that do not go through Sicher, such
    // as zk_laenge or zk_abbrechen, leave the earlier message standing.
    k->Fehler.clear();
    try {
        return f();
    } catch (const std::exception& e) {
        FehlerMerken(k->Fehler, e);
        return sonst;
    }
}

// Runs f and returns its text; a failure gives "".
template <class F> const char* Text(zk_kiste* k, F f) {
    // The text is stored inside the guarded part too, so running out of memory while keeping it
    // counts as a failure of the call.
    return Sicher(k, static_cast<const char*>(""), [&] { return Ergebnis(k, f()); });
}

// The same for a text in JSON; a failure gives null, which is JSON too.
template <class F> const char* Json(zk_kiste* k, F f) {
    const char* j = Text(k, f);
    // An empty Fehler is the sign of success here, which works because FehlerMerken leaves a
    // non-empty message for each failure. Storing "null" also makes zk_laenge fit the answer.
    return k && !k->Fehler.empty() ? Ergebnis(k, "null") : j;
}

// A count from JavaScript: negative or not a number means no limit.
std::int64_t Anzahl(double wert) {
    // Written as a negated comparison because NaN compares false with everything: wert < 0 would
    // let it through to the cast.
    if (!(wert >= 0))
        return TLaufsteuerung::OhneGrenze;
    // 9.2e18 lies just below 2^63, about 9.223e18. Casting a double beyond the range of int64 is
    // undefined, so larger counts become no limit; below it the fraction is dropped, and 2.9 gives
    // 2.
    if (wert >= 9.2e18)
        return TLaufsteuerung::OhneGrenze;
    return static_cast<std::int64_t>(wert);
}

// An empty optional means the run goes on. An end is passed on as its bare enumerator value, which
// the assertions below tie to the C constants.
int Stand(const std::optional<TLaufende>& ende) {
    return ende ? static_cast<int>(*ende) : ZK_LAEUFT;
}

// These stop the build as soon as TLaufende and the C header's numbers drift apart; otherwise the
// page would read one end as another.
static_assert(static_cast<int>(TLaufende::NichtUebergeben) == ZK_NICHT_UEBERGEBEN);
static_assert(static_cast<int>(TLaufende::SchonAktiv) == ZK_SCHON_AKTIV);
static_assert(static_cast<int>(TLaufende::Fertig) == ZK_FERTIG);
static_assert(static_cast<int>(TLaufende::Abgebrochen) == ZK_ABGEBROCHEN);
static_assert(static_cast<int>(TLaufende::Haltepunkt) == ZK_HALTEPUNKT);
static_assert(static_cast<int>(TLaufende::Laufzeitfehler) == ZK_LAUFZEITFEHLER);
static_assert(static_cast<int>(TLaufende::Still) == ZK_STILL);
static_assert(static_cast<int>(TLaufende::Schrittgrenze) == ZK_SCHRITTGRENZE);
static_assert(static_cast<int>(TLaufende::Stillstand) == ZK_STILLSTAND);

} // namespace

// The caller owns the machine and gives it back with zk_freigeben.
ZK_API zk_kiste* zk_neu(void) {
    return new (std::nothrow) zk_kiste;
}

// Null is allowed, as delete ignores it. The texts handed out live inside the machine, so their
// pointers end with it.
ZK_API void zk_freigeben(zk_kiste* k) {
    delete k;
}

ZK_API size_t zk_laenge(const zk_kiste* k) {
    return k ? k->Ergebnis.size() : 0;
}

// Reads the message directly: going through Text would have Sicher clear it before it could be
// returned.
ZK_API const char* zk_fehler(const zk_kiste* k) {
    return k ? k->Fehler.c_str() : "";
}

// A refused file is an ordinary answer here: it is caught inside, fills Ladefehler and leaves
// zk_fehler empty. Exceptions of other kinds reach Sicher, which also gives 0 but reports through
// zk_fehler.
ZK_API int zk_laden(zk_kiste* k, const unsigned char* bytes, size_t laenge) {
    return Sicher(k, 0, [&] {
        try {
            k->Kern.Laden(Bytes(reinterpret_cast<const char*>(bytes), bytes ? laenge : 0));
            // A successful load drops the message of an earlier failed one.
            k->Ladefehler.clear();
            return 1;
        } catch (const ELadefehler& e) {
            k->Ladefehler = e.what();
        } catch (const std::bad_alloc&) {
            k->Ladefehler = "Zu wenig Arbeitsspeicher";
        }
        return 0;
    });
}

ZK_API size_t zk_groesste_programmdatei(void) {
    return GroessteProgrammdatei;
}

ZK_API const char* zk_ladefehler(zk_kiste* k) {
    return Text(k, [&] { return k->Ladefehler; });
}

ZK_API void zk_zeilen_setzen(zk_kiste* k, const char* text, size_t laenge) {
    Sicher(k, 0, [&] {
        std::vector<std::string> zeilen;
        std::string_view rest = Bytes(text, laenge);
        // Splits at each newline: "a\n\nb\n" gives "a", "" and "b", because nothing is left after
        // the final newline. An empty text gives no lines at all. A CR before a newline stays part
        // of its line.
        while (!rest.empty()) {
            const std::size_t ende = rest.find('\n');
            zeilen.emplace_back(rest.substr(0, ende));
            // Without a further newline, the substr above took the whole rest, and removing all of
            // it ends the loop; otherwise the newline goes along with its line.
            rest.remove_prefix(ende == std::string_view::npos ? rest.size() : ende + 1);
        }
        k->Kern.ZeilenSetzen(std::move(zeilen));
        return 0;
    });
}

ZK_API const char* zk_zeilen(zk_kiste* k) {
    return Json(k, [&] { return TexteJson(k->Kern.Sichten().Editor.Zeilen); });
}

ZK_API const char* zk_rtf(zk_kiste* k) {
    return Text(k, [&] { return RtfSchreiben(k->Kern.Sichten().Editor.Zeilen); });
}

ZK_API const char* zk_syntaxhinweis(zk_kiste* k, const char* zeile, size_t laenge, int32_t nummer) {
    return Text(k, [&] { return Syntaxhinweis(Bytes(zeile, laenge), nummer).value_or(""); });
}

// A bad entry comes back as the returned text, so it does not count as a failed call. An empty
// answer can therefore also mean a failure, which zk_fehler tells apart.
ZK_API const char* zk_eingaben_setzen(zk_kiste* k, const char* text, size_t laenge) {
    return Text(k, [&] {
        try {
            k->Kern.EingabenSetzen(Bytes(text, laenge));
        } catch (const EEingaben& e) {
            return std::string(e.what());
        }
        return std::string();
    });
}

ZK_API const char* zk_eingaben(zk_kiste* k) {
    return Json(k, [&] { return EingabenJson(k->Kern.Eingaben()); });
}

ZK_API int zk_uebergeben(zk_kiste* k) {
    return Sicher(k, 0, [&] { return k->Kern.Uebergeben() ? 1 : 0; });
}

ZK_API int zk_schritt(zk_kiste* k) {
    return Sicher(k, 0, [&] { return k->Kern.Schritt() ? 1 : 0; });
}

ZK_API int zk_schritt_zurueck(zk_kiste* k) {
    return Sicher(k, 0, [&] { return k->Kern.SchrittZurueck() ? 1 : 0; });
}

ZK_API void zk_laden_abgebrochen(zk_kiste* k) {
    Sicher(k, 0, [&] {
        k->Kern.LadenAbgebrochen();
        return 0;
    });
}

ZK_API void zk_zuruecksetzen(zk_kiste* k) {
    Sicher(k, 0, [&] {
        k->Kern.Zuruecksetzen();
        return 0;
    });
}

ZK_API void zk_haltepunkte(zk_kiste* k, const int32_t* zeilen, size_t anzahl) {
    Sicher(k, 0, [&] {
        // A null pointer leaves the list empty, the same as a count of 0, and so removes the
        // breakpoints.
        std::vector<std::int32_t> liste;
        if (zeilen)
            liste.assign(zeilen, zeilen + anzahl);
        k->Kern.Steuerung().Haltepunkte().Setzen(liste);
        return 0;
    });
}

ZK_API void zk_stillstand_setzen(zk_kiste* k, int ja) {
    // Called without Sicher, so a message from the call before stays readable in zk_fehler.
    if (k)
        k->Kern.Steuerung().SetBisStillstand(ja != 0);
}

ZK_API int zk_starten(zk_kiste* k, double grenze, int32_t bis_zeile) {
    // ZK_STILL is the neutral answer because it counts as an end: a page that loops while it gets
    // ZK_LAEUFT stops after a failure.
    return Sicher(k, static_cast<int>(ZK_STILL),
                  [&] { return Stand(k->Kern.Starten(Anzahl(grenze), bis_zeile)); });
}

ZK_API int zk_weiter(zk_kiste* k, double schritte, double millisekunden) {
    return Sicher(k, static_cast<int>(ZK_STILL), [&] {
        // Milliseconds become nanoseconds: 8 gives 8e6. A negative or NaN time becomes 0 and not
        // "no limit", which Anzahl would make of it, so one call cannot hold the page without
        // bound.
        const double ns = millisekunden * 1e6;
        return Stand(k->Kern.Weiter(Anzahl(schritte), ns >= 0 ? Anzahl(ns) : 0));
    });
}

ZK_API void zk_abbrechen(zk_kiste* k) {
    if (k)
        k->Kern.Steuerung().Abbrechen();
}

ZK_API int zk_aktiv(const zk_kiste* k) {
    return k && k->Kern.Steuerung().Aktiv() ? 1 : 0;
}

ZK_API const char* zk_akku_text(zk_kiste* k) {
    return Text(k, [&] { return k->Kern.Sichten().Akku.Text; });
}

ZK_API const char* zk_befehl_text(zk_kiste* k) {
    return Text(k, [&] { return k->Kern.Sichten().Befehl.Text; });
}

ZK_API const char* zk_status(zk_kiste* k) {
    return Text(k, [&] { return std::string(k->Kern.Status()); });
}

ZK_API const char* zk_laufzeile(zk_kiste* k) {
    return Json(k, [&] { return LaufzeileJson(k->Kern.Sichten().Editor.Lauf); });
}

ZK_API const char* zk_maschine(zk_kiste* k) {
    return Json(k, [&] { return MaschineJson(k->Kern); });
}

ZK_API const char* zk_meldungen(zk_kiste* k) {
    return Json(k, [&] { return TexteJson(k->Kern.NeueMeldungen()); });
}

ZK_API const char* zk_boxen(zk_kiste* k) {
    return Json(k, [&] { return BoxenJson(k->Kern.NeueBoxen()); });
}

ZK_API const char* zk_stillstand(zk_kiste* k) {
    return Text(k, [&] {
        const auto befund = k->Kern.Sichten().Maschine.Stillstandsbefund();
        return befund ? StillstandsText(*befund) : std::string();
    });
}

ZK_API const char* zk_ansage(zk_kiste* k) {
    return Text(k, [&] { return k->Kern.NeueAnsage(); });
}

ZK_API const char* zk_haltepunkt_ansage(zk_kiste* k, int32_t zeile, int gesetzt) {
    return Text(k, [&] { return Ansage::Haltepunkt(gesetzt != 0, zeile - 1); });
}

ZK_API const char* zk_markenbeschreibung(zk_kiste* k) {
    return Text(k, [&] { return k->Kern.Markenbeschreibung(); });
}

ZK_API void zk_befehlstabelle(zk_kiste* k, const char* text, size_t laenge) {
    Sicher(k, 0, [&] {
        // The new table is read completely before it is assigned, so a failure while reading
        // leaves the old one in use.
        k->Befehle = TBefehlstabelle::Lesen(Bytes(text, laenge));
        return 0;
    });
}

ZK_API const char* zk_befehlshinweis(zk_kiste* k, const char* wort, size_t laenge) {
    return Text(k, [&] { return k->Befehle.Hinweis(Bytes(wort, laenge)); });
}

ZK_API int32_t zk_protokollzeilen(zk_kiste* k) {
    return k ? k->Kern.Sichten().Gitter.Zeilenzahl() : 0;
}

ZK_API const char* zk_protokoll(zk_kiste* k, int32_t von, int32_t bis) {
    return Json(k, [&] { return ProtokollJson(k->Kern.Sichten().Gitter, von, bis); });
}

ZK_API const char* zk_csv(zk_kiste* k, char trenner, int bom) {
    return Text(k, [&] {
        TCsvFormat format;
        // A separator other than semicolon or tab falls back to the comma.
        format.Trenner = trenner == ';' || trenner == '\t' ? trenner : ',';
        format.Bom = bom != 0;
        std::ostringstream aus;
        ProtokollCsvSchreiben(aus, k->Kern.Sichten().Gitter, format);
        // A stream that could not grow has stopped writing: no text rather than a cut one.
        if (!aus)
            throw std::bad_alloc();
        // str() copies the stream's buffer, so the whole CSV is in memory twice for a moment;
        // zk_csv_anfang and zk_csv_weiter avoid this for long traces.
        return aus.str();
    });
}

namespace {
// The task of a file's text; the window's messages name the file, a page without one names
// itself. Throws EAufgabe.
TAufgabe Aufgabe(const char* json, std::size_t laenge, const char* name, std::size_t namenslaenge) {
    // With no name, or an empty one, the messages speak of "der Seite".
    const std::string_view datei = Bytes(name, namenslaenge);
    return AufgabeAusJson(Bytes(json, laenge), datei.empty() ? "der Seite" : std::string(datei));
}
} // namespace

ZK_API const char* zk_aufgabe_pruefen(zk_kiste* k, const char* json, size_t laenge,
                                      const char* name, size_t namenslaenge) {
    // Reads the task and runs its cases in this one call, without touching the task kept in
    // k->Aufgabe. A task that cannot be read is an answer in JSON and not a failure for zk_fehler.
    return Json(k, [&] {
        try {
            const TAufgabe aufgabe = Aufgabe(json, laenge, name, namenslaenge);
            return PruefungJson(aufgabe, ZeilenPruefen(aufgabe, k->Kern.Sichten().Editor.Zeilen));
        } catch (const EAufgabe& e) {
            return AufgabenfehlerJson(e.what());
        }
    });
}

ZK_API const char* zk_aufgabe_lesen(zk_kiste* k, const char* json, size_t laenge, const char* name,
                                    size_t namenslaenge) {
    return Json(k, [&] {
        // Dropped before reading, so that after a task that cannot be read, no verdict can come
        // from the previous one.
        k->Aufgabe.Vergessen();
        try {
            TAufgabe aufgabe = Aufgabe(json, laenge, name, namenslaenge);
            // Has to come before Halten, which takes the task by move. The empty TPruefung makes
            // PruefungJson list the cases without verdicts.
            std::string text = PruefungJson(aufgabe, TPruefung{});
            k->Aufgabe.Halten(std::move(aufgabe), k->Kern.Sichten().Editor.Zeilen);
            return text;
        } catch (const EAufgabe& e) {
            return AufgabenfehlerJson(e.what());
        }
    });
}

ZK_API const char* zk_aufgabe_fall(zk_kiste* k, const char* json, size_t laenge, const char* name,
                                   size_t namenslaenge, int32_t fall) {
    return Json(k, [&] {
        try {
            TAufgabe aufgabe = Aufgabe(json, laenge, name, namenslaenge);
            // The negative test comes first because the cast would turn -1 into a huge index. An
            // index beyond the end gives {} as well.
            if (fall < 0 || static_cast<std::size_t>(fall) >= aufgabe.Faelle.size())
                return std::string("{}");
            // The case alone, as the whole check runs it.
            aufgabe.Faelle = {aufgabe.Faelle[static_cast<std::size_t>(fall)]};
            return FallJson(ZeilenPruefen(aufgabe, k->Kern.Sichten().Editor.Zeilen));
        } catch (const EAufgabe& e) {
            return AufgabenfehlerJson(e.what());
        }
    });
}

// -- The trace grid in view, and its CSV a piece at a time ---------------------------------------

namespace {
// The rows and columns asked for, as 32-bit integers in the layout of zifferkiste_kern.h.
std::string Ausschnitt(const TProtokoll& protokoll, std::int32_t von, std::int32_t bis,
                       std::int32_t spalteVon, std::int32_t spalteBis) {
    // Both ranges are cut to the grid first. Rows 5 to 2 leave bis below von, which the max
    // further down turns into 0 rows.
    von = std::max(von, 0);
    bis = std::min(bis, protokoll.Zeilenzahl());
    spalteVon = std::clamp(spalteVon, 0, TProtokoll::Spalten);
    // Using spalteVon as the lower bound keeps the width from going negative: columns 5 to 3
    // become 5 to 5, a width of 0.
    spalteBis = std::clamp(spalteBis, spalteVon, TProtokoll::Spalten);
    const std::int32_t reihen = std::max(bis - von, 0);
    const std::int32_t spalten = spalteBis - spalteVon;
    const bool kopf = protokoll.HatKopfzeile();
    std::vector<std::int32_t> z;
    // Five leading integers, then five plus the cells for each row: 2 rows of 3 columns need 5 + 2
    // * 8 = 21 integers, or 84 bytes. The casts make the product a size_t, so a large range does
    // not overflow 32 bits.
    z.reserve(5 + std::size_t(reihen) * std::size_t(5 + spalten));
    z = {protokoll.Zeilenzahl(), protokoll.FesteZeilen(), kopf ? 1 : 0, reihen, spalten};
    protokoll.ZeilenDurchlaufen(von, bis, [&](std::int32_t r, const std::int32_t* werte) {
        // Unsigned, so that the mask and the shift split the bits cleanly: step 2^32 + 5 becomes
        // low 5 and high 1.
        const auto schritt = static_cast<std::uint64_t>(protokoll.Schritt(r));
        z.insert(z.end(), {r, protokoll.GeaenderteSpalte(r), protokoll.Programmzeile(r),
                           static_cast<std::int32_t>(schritt & 0xFFFFFFFFu),
                           static_cast<std::int32_t>(schritt >> 32)});
        // The header row is padded with -1 so that all rows have the same length and the page can
        // find row i at integer 5 + i * (5 + spalten).
        if (kopf && r == 0)
            z.insert(z.end(), std::size_t(spalten), -1);
        else
            z.insert(z.end(), werte + spalteVon, werte + spalteBis);
    });
    // The integers are copied out byte for byte. Zero bytes are common among them, so the text is
    // useless without zk_laenge.
    return std::string(reinterpret_cast<const char*>(z.data()), z.size() * sizeof z[0]);
}
} // namespace

ZK_API const char* zk_protokoll_ausschnitt(zk_kiste* k, int32_t von, int32_t bis,
                                           int32_t spalte_von, int32_t spalte_bis) {
    return Text(
        k, [&] { return Ausschnitt(k->Kern.Sichten().Gitter, von, bis, spalte_von, spalte_bis); });
}

ZK_API int zk_csv_anfang(zk_kiste* k, char trenner, int bom, size_t groesse) {
    return Sicher(k, 0, [&] {
        k->Csv.reset(); // the last one's copy first: two would need twice the memory
        TCsvFormat format;
        format.Trenner = trenner == ';' || trenner == '\t' ? trenner : ',';
        format.Bom = bom != 0;
        // A groesse of 0 stands for 1 << 20 = 1048576 bytes. If the copy does not fit into memory,
        // Csv stays empty from the reset above and the call gives 0.
        k->Csv = std::make_unique<TCsvAusgabe>(k->Kern.Sichten().Gitter, format,
                                               groesse > 0 ? groesse : std::size_t(1) << 20);
        return 1;
    });
}

ZK_API const char* zk_csv_weiter(zk_kiste* k) {
    // Null marks a failure here, because the empty text already means that the export has ended.
    const char* stueck = Sicher(k, static_cast<const char*>(nullptr), [&] {
        std::string naechstes = k->Csv ? k->Csv->Stuecke.Naechstes() : std::string();
        // The empty piece frees the copy of the trace at once. Further calls find no export and
        // give the empty text again.
        if (naechstes.empty())
            k->Csv.reset();
        return Ergebnis(k, std::move(naechstes));
    });
    // After a failure the export is dropped, since going on could leave a gap in the file.
    // Emptying Ergebnis makes zk_laenge give 0 instead of the length of the piece before.
    if (k && !stueck) {
        k->Csv.reset();
        Ergebnis(k, std::string());
    }
    return stueck;
}

ZK_API void zk_csv_abbrechen(zk_kiste* k) {
    if (k)
        k->Csv.reset();
}

// -- A task read once --------------------------------------------------------------------------

ZK_API const char* zk_aufgabe_fall_pruefen(zk_kiste* k, int32_t fall, double millisekunden) {
    return Json(k, [&] {
        // The sign is tested before the cast; Hat then covers both an index beyond the cases and
        // no task being kept.
        if (fall < 0 || !k->Aufgabe.Hat(static_cast<std::size_t>(fall)))
            return std::string("{}");
        // A negative or NaN time becomes -1, which runs the case to its end, unlike zk_weiter,
        // where it becomes 0. A time of 2 gives 2e6 nanoseconds.
        const double ns = millisekunden * 1e6;
        const std::optional<TPruefung> p = k->Aufgabe.Pruefen(
            static_cast<std::size_t>(fall), ns >= 0 ? Anzahl(ns) : std::int64_t{-1});
        // An empty optional means the case has not finished within its time; the page calls again
        // with the same index to go on.
        return p ? FallJson(*p) : std::string(R"({"laeuft":true})");
    });
}

ZK_API int32_t zk_aufgabe_behalten(zk_kiste* k, const char* json, size_t laenge, const char* name,
                                   size_t namenslaenge) {
    return Sicher(k, std::int32_t{-1}, [&] {
        k->Aufgabe.Vergessen();
        try {
            TAufgabe aufgabe = Aufgabe(json, laenge, name, namenslaenge);
            // Counted before Halten, because the task is moved away there and its cases can no
            // longer be read from this variable.
            const auto faelle = static_cast<std::int32_t>(aufgabe.Faelle.size());
            k->Aufgabe.Halten(std::move(aufgabe), k->Kern.Sichten().Editor.Zeilen);
            return faelle;
        } catch (const EAufgabe&) {
            // A task that cannot be read gives -1 with zk_fehler empty. Another failure also gives
            // -1, through Sicher, but leaves its message there.
            return std::int32_t{-1};
        }
    });
}

ZK_API size_t zk_groesste_aufgabendatei(void) {
    return GroessteAufgabendatei;
}
