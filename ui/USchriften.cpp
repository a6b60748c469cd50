// SPDX-License-Identifier: GPL-3.0-or-later
#include "USchriften.h"

#include <QStringList>

namespace {

// Qt tries the families in order; if neither is installed, the style hint guides its choice of a
// substitute. pixel must be above 0, since setPixelSize refuses other values with a warning.
QFont Schrift(const QStringList& familien, int pixel, QFont::StyleHint art) {
    QFont f;
    f.setFamilies(familien);
    f.setPixelSize(pixel);
    f.setStyleHint(art);
    return f;
}

} // namespace

QFont Sans(int pixel) {
    return Schrift({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, pixel,
                   QFont::SansSerif);
}

QFont Serif(int pixel) {
    return Schrift({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}, pixel,
                   QFont::Serif);
}

QFont Mono(int pixel) {
    return Schrift({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}, pixel,
                   QFont::Monospace);
}
