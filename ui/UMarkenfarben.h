// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colours of every mark in one place. A light band or cell colour alone is hard to see
// (about 1.2 to 1.7 : 1 against white), so each has an edge of at least 3 : 1 against both the
// band and white; text on any of them stays at least 4.5 : 1.

#include "USichten.h"

#include <QColor>

namespace Markenfarben {

// The band of the line where the machine stands, by its mark.
inline QColor Band(TLaufmarke marke) {
    switch (marke) {
    case TLaufmarke::Keine:
        break;
    case TLaufmarke::Naechste:
        return {255, 240, 150}; // yellow: where the machine stands
    case TLaufmarke::Fehler:
        return {255, 180, 180}; // red: a run-time error stopped the program here
    case TLaufmarke::Stillstand:
        return {255, 200, 120}; // orange: the machine repeats itself for ever
    }
    return {};
}

// The edge above and below that band, and the colour of its shape in the gutter.
inline QColor Kante(TLaufmarke marke) {
    switch (marke) {
    case TLaufmarke::Keine:
        break;
    case TLaufmarke::Naechste:
        return {120, 94, 0};
    case TLaufmarke::Fehler:
        return {170, 0, 0};
    case TLaufmarke::Stillstand:
        return {140, 70, 0};
    }
    return {};
}

// The outline of the line just executed: quiet, but 3 : 1 against white.
inline QColor Umriss() {
    return {110, 110, 110};
}

inline QColor Haltepunkt() {
    return {200, 25, 25};
}

// The trace cell a store changed, and its edge.
inline QColor GeaenderteZelle() {
    return {190, 235, 190};
}
inline QColor GeaenderteZelleKante() {
    return {0, 110, 0};
}

// Selected trace cells: white text on it reads at about 7 : 1.
inline QColor Auswahl() {
    return {0, 84, 153};
}

} // namespace Markenfarben
