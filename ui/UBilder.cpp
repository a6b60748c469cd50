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
        return stil.standardIcon(QStyle::SP_MediaSeekForward);
    case TBild::Stop:
        return stil.standardIcon(QStyle::SP_MediaStop);
    case TBild::Hilfe:
        return stil.standardIcon(QStyle::SP_TitleBarContextHelpButton);
    case TBild::Info:
        return stil.standardIcon(QStyle::SP_MessageBoxInformation);
    }
    return {};
}
