// SPDX-License-Identifier: GPL-3.0-or-later
#include "UBefehlshinweis.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The table has a few dozen short rows; anything far larger is not it.
constexpr qint64 Hoechstgroesse = 1 << 20;

} // namespace

TBefehlshinweise TBefehlshinweise::Laden(const QString& datei) {
    TBefehlshinweise ergebnis;
    // A named pipe or a device would block or never end: only a plain file is read.
    const QFileInfo info(datei);
    if (!info.isFile() || info.size() > Hoechstgroesse)
        return ergebnis;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return ergebnis;
    const QByteArray text = f.read(Hoechstgroesse);
    ergebnis.Tabelle = TBefehlstabelle::Lesen(std::string_view(text.constData(), text.size()));
    return ergebnis;
}

QString TBefehlshinweise::Hinweis(const QString& kuerzel) const {
    return QString::fromStdString(Tabelle.Hinweis(kuerzel.toStdString()));
}
