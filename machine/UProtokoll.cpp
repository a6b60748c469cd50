// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProtokoll.h"

#include <algorithm>
#include <cstring>

const TProtokoll::TZeile& TProtokoll::LeereZeile() {
    static const TZeile leer = [] {
        TZeile z;
        z.fill(-1);
        return z;
    }();
    return leer;
}

TProtokoll::TProtokoll() {
    Puffer[V] = LeereZeile();
    Einfrieren(LeereZeile()); // row 0 of the design grid: empty
}

void TProtokoll::SetZeilenzahl(std::int32_t zeilen) {
    zeilen = std::max<std::int32_t>(zeilen, 1);
    ++Schreibzaehler;
    if (zeilen > Zeilen) {
        // The old last row keeps its values; rows in between and the new last row are empty.
        // Freezing the last row may hand its buffer over to the stored rows before memory
        // runs out: kept here to be put back.
        const TZeile letzte = LetzteZeile();
        try {
            Wachsen(zeilen, [&] {
                LetzteEinfrieren();
                for (std::int32_t r = Zeilen; r < zeilen - 1; ++r)
                    Einfrieren(LeereZeile());
            });
        } catch (...) {
            Puffer[1 - V] = letzte;
            throw;
        }
        LetzteLeer = true;
        Abweichung = Unbekannt;
    } else if (zeilen < Zeilen) {
        TZeile neueLetzte;
        Rekonstruieren(zeilen - 1, neueLetzte);
        Kuerzen(zeilen - 1);
        Puffer[1 - V] = neueLetzte;
        LetzteLeer = false;
        Abweichung = Unbekannt;
    }
    Zeilen = zeilen;
    if (Feste >= Zeilen)
        Feste = Zeilen - 1;
    if (MitHerkunft)
        HerkunftAnpassen();
}

void TProtokoll::SetFesteZeilen(std::int32_t feste) {
    ++Schreibzaehler;
    Feste = std::clamp<std::int32_t>(feste, 0, Zeilen - 1);
}

void TProtokoll::KopfzeileSchreiben() {
    ++Schreibzaehler;
    Kopf = true;
}

void TProtokoll::LetzteZeileSchreiben(const std::int32_t* zellen) {
    ++Schreibzaehler;
    std::memcpy(Puffer[1 - V].data(), zellen, sizeof(TZeile));
    LetzteLeer = false;
    Abweichung = Unbekannt;
    if (Zeilen == 1)
        Kopf = false; // the values have replaced the header texts
    if (MitHerkunft) {
        HerkunftAnpassen();
        Herkunft.back().Spalte = -1; // written whole: which cell changed is not known
    }
}

void TProtokoll::ZeilenKuerzen(std::int32_t zeilen) {
    if (zeilen >= Zeilen)
        return;
    SetZeilenzahl(zeilen);
    if (Zeilen == 1)
        Kopf = false; // row 0 still holds the values it had before the header came
}

void TProtokoll::ZeileAnfuegen(int spalte, std::int32_t wert) {
    ++Schreibzaehler;
    // The new row starts as a copy of the frozen one; after a whole write that takes one pass,
    // after a row of its own kind only the one changed cell is copied.
    bool eingefroren = false;
    Wachsen(Zeilen + 1, [&] { eingefroren = LetzteEinfrieren(); });
    if (!eingefroren)
        Puffer[1 - V] = Puffer[V];
    LetzteLeer = false;
    Abweichung = KeineAenderung;
    if (spalte >= 0 && spalte < Spalten) {
        std::int32_t& zelle = Puffer[1 - V][static_cast<std::size_t>(spalte)];
        if (zelle != wert) {
            zelle = wert;
            Abweichung = spalte;
        }
    }
    ++Zeilen;
    Feste = 1;
    Kopf = true;
    if (MitHerkunft) {
        Herkunft.back().Spalte =
            static_cast<std::int16_t>(spalte >= 0 && spalte < Spalten ? spalte : -1);
    }
}

void TProtokoll::ZeileStammtVon(std::int32_t programmzeile, std::int64_t schritt) {
    if (!MitHerkunft)
        return;
    HerkunftAnpassen();
    THerkunft& h = Herkunft.back();
    h.Programmzeile = static_cast<std::uint16_t>(
        programmzeile > 0 && programmzeile <= 0xFFFF ? programmzeile : 0);
    h.Schritt = schritt;
}

void TProtokoll::HerkunftFuehren() {
    MitHerkunft = true;
    HerkunftAnpassen();
}

void TProtokoll::HerkunftAnpassen() {
    const auto n = static_cast<std::size_t>(Zeilen);
    if (Herkunft.size() != n)
        Herkunft.resize(n);
}

template <class F> void TProtokoll::Wachsen(std::int32_t zeilen, F einfrieren) {
    const std::size_t gespeichert = Anfang.size();
    const std::size_t herkunft = Herkunft.size();
    try {
        // The records first: they are the one thing a row adds beside the stored rows.
        if (MitHerkunft && Herkunft.size() < static_cast<std::size_t>(zeilen))
            Herkunft.resize(static_cast<std::size_t>(zeilen));
        einfrieren();
    } catch (...) {
        // Out of memory part way: the trace stays as it was, so that it can still be shown,
        // cut short and written.
        Kuerzen(static_cast<std::int32_t>(gespeichert));
        Herkunft.resize(herkunft);
        throw;
    }
}

int TProtokoll::GeaenderteSpalte(std::int32_t zeile) const {
    const auto i = static_cast<std::size_t>(zeile);
    return zeile >= 0 && i < Herkunft.size() ? Herkunft[i].Spalte : -1;
}

std::int32_t TProtokoll::Programmzeile(std::int32_t zeile) const {
    const auto i = static_cast<std::size_t>(zeile);
    return zeile >= 0 && i < Herkunft.size() ? Herkunft[i].Programmzeile : 0;
}

std::int64_t TProtokoll::Schritt(std::int32_t zeile) const {
    const auto i = static_cast<std::size_t>(zeile);
    return zeile >= 0 && i < Herkunft.size() ? static_cast<std::int64_t>(Herkunft[i].Schritt) : 0;
}

bool TProtokoll::LetzteEinfrieren() {
    if (LetzteLeer || Abweichung == Unbekannt) {
        Einfrieren(LetzteZeile());
        return false;
    }
    const TZeile& letzte = Puffer[1 - V];
    const auto r = Anfang.size();
    Anfang.push_back(static_cast<std::uint32_t>(Spalte.size()));
    if (r % Abstand == 0)
        Stuetzen.push_back(letzte);
    if (Abweichung != KeineAenderung) {
        const auto s = static_cast<std::size_t>(Abweichung);
        if (r % Abstand != 0) {
            Spalte.push_back(static_cast<std::uint16_t>(Abweichung));
            NeuerWert.push_back(letzte[s]);
        }
        Puffer[V][s] = letzte[s];
    }
    return true;
}

void TProtokoll::Einfrieren(const TZeile& zeile) {
    const auto r = static_cast<std::int32_t>(Anfang.size());
    TZeile& vorige = Puffer[V];
    Anfang.push_back(static_cast<std::uint32_t>(Spalte.size()));
    if (r % Abstand == 0) {
        Stuetzen.push_back(zeile);
    } else {
        // A trace row differs from the one above in a cell or two: find them block-wise.
        constexpr int Block = 64;
        for (int b = 0; b < Spalten; b += Block) {
            const int n = std::min(Block, Spalten - b);
            if (std::memcmp(&zeile[b], &vorige[b], sizeof(std::int32_t) * n) == 0)
                continue;
            for (int s = b; s < b + n; ++s) {
                if (zeile[s] != vorige[s]) {
                    Spalte.push_back(static_cast<std::uint16_t>(s));
                    NeuerWert.push_back(zeile[s]);
                }
            }
        }
    }
    if (&zeile == &Puffer[1 - V]) {
        V = 1 - V; // the frozen last row becomes the stored one; its old buffer is reused
    } else {
        vorige = zeile;
    }
}

void TProtokoll::Kuerzen(std::int32_t anzahl) {
    const auto n = static_cast<std::size_t>(anzahl);
    if (n >= Anfang.size())
        return;
    if (anzahl > 0)
        Rekonstruieren(anzahl - 1, Puffer[V]);
    else
        Puffer[V] = LeereZeile();
    Spalte.resize(Anfang[n]);
    NeuerWert.resize(Anfang[n]);
    Anfang.resize(n);
    Stuetzen.resize((n + Abstand - 1) / Abstand);
}

void TProtokoll::Rekonstruieren(std::int32_t zeile, TZeile& ziel) const {
    if (zeile >= Zeilen - 1) {
        ziel = LetzteZeile();
        return;
    }
    const std::int32_t stuetze = zeile / Abstand;
    ziel = Stuetzen[static_cast<std::size_t>(stuetze)];
    const std::size_t von = Anfang[static_cast<std::size_t>(stuetze * Abstand)];
    const std::size_t bis = static_cast<std::size_t>(zeile) + 1 < Anfang.size()
                                ? Anfang[static_cast<std::size_t>(zeile) + 1]
                                : Spalte.size();
    for (std::size_t i = von; i < bis; ++i)
        ziel[Spalte[i]] = NeuerWert[i];
}

void TProtokoll::Fortschreiben(std::int32_t zeile, TZeile& z) const {
    if (zeile >= Zeilen - 1) {
        z = LetzteZeile();
        return;
    }
    if (zeile % Abstand == 0) {
        z = Stuetzen[static_cast<std::size_t>(zeile / Abstand)];
        return;
    }
    const auto r = static_cast<std::size_t>(zeile);
    const std::size_t bis = r + 1 < Anfang.size() ? Anfang[r + 1] : Spalte.size();
    for (std::size_t i = Anfang[r]; i < bis; ++i)
        z[Spalte[i]] = NeuerWert[i];
}

std::int32_t TProtokoll::Wert(std::int32_t zeile, int spalte) const {
    if (zeile < 0 || zeile >= Zeilen || spalte < 0 || spalte >= Spalten)
        return -1;
    if (zeile == Zeilen - 1)
        return LetzteZeile()[static_cast<std::size_t>(spalte)];
    // The newest change of this column at or above the row, back to the row's full copy.
    const std::int32_t stuetze = zeile / Abstand;
    const std::size_t von = Anfang[static_cast<std::size_t>(stuetze * Abstand)];
    std::size_t bis = static_cast<std::size_t>(zeile) + 1 < Anfang.size()
                          ? Anfang[static_cast<std::size_t>(zeile) + 1]
                          : Spalte.size();
    while (bis > von) {
        --bis;
        if (Spalte[bis] == spalte)
            return NeuerWert[bis];
    }
    return Stuetzen[static_cast<std::size_t>(stuetze)][static_cast<std::size_t>(spalte)];
}

void TProtokoll::ZeileLesen(std::int32_t zeile, std::int32_t* ziel) const {
    TZeile z;
    if (zeile < 0 || zeile >= Zeilen)
        z = LeereZeile();
    else
        Rekonstruieren(zeile, z);
    std::copy(z.begin(), z.end(), ziel);
}

std::string TProtokoll::Text(std::int32_t zeile, int spalte) const {
    if (zeile == 0 && Kopf)
        return "C[" + std::to_string(spalte + 1) + "]";
    const std::int32_t w = Wert(zeile, spalte);
    return w == -1 ? std::string() : std::to_string(w);
}
