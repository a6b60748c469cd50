// SPDX-License-Identifier: GPL-3.0-or-later
#include "UBefehlshinweis.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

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
    QString text = QString::fromUtf8(f.read(Hoechstgroesse));
    // Editors on Windows like to save UTF-8 with a byte order mark.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // The columns are found by the header's names, so that new columns may be added.
    qsizetype kuerzel = -1, syntax = -1, erklaerung = -1, noetig = 0;
    bool kopf = true;
    for (QStringView zeile : QStringView(text).split(u'\n')) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        const QList<QStringView> felder = zeile.split(u'\t');
        if (kopf) {
            kopf = false;
            for (qsizetype i = 0; i < felder.size(); ++i) {
                if (felder[i] == u"kuerzel")
                    kuerzel = i;
                else if (felder[i] == u"syntax")
                    syntax = i;
                else if (felder[i] == u"erklaerung")
                    erklaerung = i;
            }
            if (kuerzel < 0 || syntax < 0 || erklaerung < 0)
                return ergebnis;
            noetig = std::max({kuerzel, syntax, erklaerung}) + 1;
            continue;
        }
        if (felder.size() < noetig || felder[kuerzel].isEmpty() || felder[erklaerung].isEmpty())
            continue;
        QString hinweis = felder[syntax].toString();
        hinweis += u": ";
        hinweis += felder[erklaerung];
        ergebnis.Hinweise.insert(felder[kuerzel].toString().toLower(), hinweis);
    }
    return ergebnis;
}

QString TBefehlshinweise::Hinweis(const QString& kuerzel) const {
    return Hinweise.value(kuerzel.toLower());
}
