// SPDX-License-Identifier: GPL-3.0-or-later
#include "UBilder.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

// A printer drawn in a few strokes; the styles have no picture for printing.
QIcon Drucker() {
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5); // paper in
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(1, 6, 13, 6); // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 5); // paper out
    p.setPen(QColor(0, 150, 0));
    p.drawPoint(12, 8);
    return QIcon(bild);
}

// One step: an arrow up to a bar. The styles' pictures for it have two arrows, which beside
// the one-arrow run button read as "faster", not as "one line".
QIcon EinSchritt() {
    QIcon symbol;
    for (const int groesse : {16, 32}) {
        QPixmap bild(groesse, groesse);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(groesse / 16.0, groesse / 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(31, 31, 31)); // the grey of the styles' media pictures
        const QPointF pfeil[] = {{2.5, 2.5}, {10.5, 8}, {2.5, 13.5}};
        p.drawPolygon(pfeil, 3);
        p.drawRect(QRectF(11.5, 2.5, 2.5, 11));
        p.end();
        symbol.addPixmap(bild);
    }
    return symbol;
}

} // namespace

QIcon Bild(TBild bild, const QStyle& stil) {
    switch (bild) {
    case TBild::Neu:
        return stil.standardIcon(QStyle::SP_FileIcon);
    case TBild::Laden:
        return stil.standardIcon(QStyle::SP_DialogOpenButton);
    case TBild::Speichern:
        return stil.standardIcon(QStyle::SP_DialogSaveButton);
    case TBild::Drucken:
        return QIcon::fromTheme(QStringLiteral("document-print"), Drucker());
    case TBild::Uebergabe:
        return stil.standardIcon(QStyle::SP_ArrowDown);
    case TBild::Run:
        return stil.standardIcon(QStyle::SP_MediaPlay);
    case TBild::Schritt:
        return EinSchritt();
    case TBild::Stop:
        return stil.standardIcon(QStyle::SP_MediaStop);
    case TBild::Hilfe:
        return stil.standardIcon(QStyle::SP_TitleBarContextHelpButton);
    case TBild::Info:
        return stil.standardIcon(QStyle::SP_MessageBoxInformation);
    }
    return {};
}

QIcon Programmsymbol() {
    QIcon symbol;
    for (const int groesse : {16, 32, 64}) {
        QPixmap bild(groesse, groesse);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(groesse / 64.0, groesse / 64.0);
        p.setPen(QPen(QColor(0x7a, 0x5a, 0x1e), 3));
        p.setBrush(QColor(0xf4, 0xe3, 0xb5));
        p.drawRoundedRect(QRectF(4, 10, 56, 46), 4, 4);
        p.drawLine(4, 22, 60, 22);
        QFont schrift(QStringLiteral("DejaVu Sans Mono"));
        schrift.setPixelSize(20);
        schrift.setBold(true);
        p.setFont(schrift);
        p.setPen(QColor(0x2b, 0x4f, 0x8c));
        p.drawText(QRectF(4, 22, 56, 34), Qt::AlignCenter, QStringLiteral("0815"));
        p.end();
        symbol.addPixmap(bild);
    }
    return symbol;
}
