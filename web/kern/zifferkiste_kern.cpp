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
#include "UKern.h"
#include "UKernJson.h"
#include "UProgrammLader.h"
#include "UProtokollCsv.h"
#include "URtfSchreiber.h"
#include "USyntaxhinweis.h"

#include <cmath>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define ZK_API extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define ZK_API extern "C"
#endif

struct zk_kiste {
    TKern Kern;
    std::string Ergebnis;
    std::string Ladefehler;
    TBefehlstabelle Befehle;
};

namespace {

std::string_view Bytes(const char* text, std::size_t laenge) {
    return text ? std::string_view(text, laenge) : std::string_view();
}

// A text kept for the caller.
const char* Ergebnis(zk_kiste* k, std::string text) {
    k->Ergebnis = std::move(text);
    return k->Ergebnis.c_str();
}

// Runs f and returns its text; an exception (memory ran out) gives an empty text.
template <class F> const char* Text(zk_kiste* k, F f) {
    if (!k)
        return "";
    try {
        return Ergebnis(k, f());
    } catch (const std::exception&) {
        return Ergebnis(k, std::string());
    }
}

template <class F, class R> R Sicher(zk_kiste* k, R sonst, F f) {
    if (!k)
        return sonst;
    try {
        return f();
    } catch (const std::exception&) {
        return sonst;
    }
}

// A count from JavaScript: negative or not a number means no limit.
std::int64_t Anzahl(double wert) {
    if (!(wert >= 0))
        return TLaufsteuerung::OhneGrenze;
    if (wert >= 9.2e18)
        return TLaufsteuerung::OhneGrenze;
    return static_cast<std::int64_t>(wert);
}

int Stand(const std::optional<TLaufende>& ende) {
    return ende ? static_cast<int>(*ende) : ZK_LAEUFT;
}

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

ZK_API zk_kiste* zk_neu(void) {
    return new (std::nothrow) zk_kiste;
}

ZK_API void zk_freigeben(zk_kiste* k) {
    delete k;
}

ZK_API size_t zk_laenge(const zk_kiste* k) {
    return k ? k->Ergebnis.size() : 0;
}

ZK_API int zk_laden(zk_kiste* k, const unsigned char* bytes, size_t laenge) {
    if (!k)
        return 0;
    try {
        k->Kern.Laden(Bytes(reinterpret_cast<const char*>(bytes), bytes ? laenge : 0));
        k->Ladefehler.clear();
        return 1;
    } catch (const ELadefehler& e) {
        k->Ladefehler = e.what();
    } catch (const std::bad_alloc&) {
        k->Ladefehler = "Zu wenig Arbeitsspeicher";
    }
    return 0;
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
        while (!rest.empty()) {
            const std::size_t ende = rest.find('\n');
            zeilen.emplace_back(rest.substr(0, ende));
            rest.remove_prefix(ende == std::string_view::npos ? rest.size() : ende + 1);
        }
        k->Kern.ZeilenSetzen(std::move(zeilen));
        return 0;
    });
}

ZK_API const char* zk_zeilen(zk_kiste* k) {
    return Text(k, [&] { return TexteJson(k->Kern.Sichten().Editor.Zeilen); });
}

ZK_API const char* zk_rtf(zk_kiste* k) {
    return Text(k, [&] { return RtfSchreiben(k->Kern.Sichten().Editor.Zeilen); });
}

ZK_API const char* zk_syntaxhinweis(zk_kiste* k, const char* zeile, size_t laenge, int32_t nummer) {
    return Text(k, [&] { return Syntaxhinweis(Bytes(zeile, laenge), nummer).value_or(""); });
}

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
    return Text(k, [&] { return EingabenJson(k->Kern.Eingaben()); });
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
        std::vector<std::int32_t> liste;
        if (zeilen)
            liste.assign(zeilen, zeilen + anzahl);
        k->Kern.Steuerung().Haltepunkte().Setzen(liste);
        return 0;
    });
}

ZK_API void zk_stillstand_setzen(zk_kiste* k, int ja) {
    if (k)
        k->Kern.Steuerung().SetBisStillstand(ja != 0);
}

ZK_API int zk_starten(zk_kiste* k, double grenze, int32_t bis_zeile) {
    return Sicher(k, static_cast<int>(ZK_STILL),
                  [&] { return Stand(k->Kern.Starten(Anzahl(grenze), bis_zeile)); });
}

ZK_API int zk_weiter(zk_kiste* k, double schritte, double millisekunden) {
    return Sicher(k, static_cast<int>(ZK_STILL), [&] {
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
    return Text(k, [&] { return LaufzeileJson(k->Kern.Sichten().Editor.Lauf); });
}

ZK_API const char* zk_maschine(zk_kiste* k) {
    return Text(k, [&] { return MaschineJson(k->Kern); });
}

ZK_API const char* zk_meldungen(zk_kiste* k) {
    return Text(k, [&] { return TexteJson(k->Kern.NeueMeldungen()); });
}

ZK_API const char* zk_boxen(zk_kiste* k) {
    return Text(k, [&] { return BoxenJson(k->Kern.NeueBoxen()); });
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
    return Text(k, [&] { return ProtokollJson(k->Kern.Sichten().Gitter, von, bis); });
}

ZK_API const char* zk_csv(zk_kiste* k, char trenner, int bom) {
    return Text(k, [&] {
        TCsvFormat format;
        format.Trenner = trenner == ';' || trenner == '\t' ? trenner : ',';
        format.Bom = bom != 0;
        std::ostringstream aus;
        ProtokollCsvSchreiben(aus, k->Kern.Sichten().Gitter, format);
        return aus.str();
    });
}

namespace {
// The task of a file's text; the window's messages name the file, a page without one names
// itself. Throws EAufgabe.
TAufgabe Aufgabe(const char* json, std::size_t laenge, const char* name, std::size_t namenslaenge) {
    const std::string_view datei = Bytes(name, namenslaenge);
    return AufgabeAusJson(Bytes(json, laenge), datei.empty() ? "der Seite" : std::string(datei));
}
} // namespace

ZK_API const char* zk_aufgabe_pruefen(zk_kiste* k, const char* json, size_t laenge,
                                      const char* name, size_t namenslaenge) {
    return Text(k, [&] {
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
    return Text(k, [&] {
        try {
            return PruefungJson(Aufgabe(json, laenge, name, namenslaenge), TPruefung{});
        } catch (const EAufgabe& e) {
            return AufgabenfehlerJson(e.what());
        }
    });
}

ZK_API const char* zk_aufgabe_fall(zk_kiste* k, const char* json, size_t laenge, const char* name,
                                   size_t namenslaenge, int32_t fall) {
    return Text(k, [&] {
        try {
            TAufgabe aufgabe = Aufgabe(json, laenge, name, namenslaenge);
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

ZK_API size_t zk_groesste_aufgabendatei(void) {
    return GroessteAufgabendatei;
}
