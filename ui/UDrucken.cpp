// SPDX-License-Identifier: GPL-3.0-or-later
#include "UDrucken.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <stdexcept>

const char* const Druckauftragsname = "ZK-Programm";

namespace {

// Screen pixels are 96 to the inch; on paper the text keeps its physical size.
constexpr qreal Bildschirmdpi = 96.0;

QFont Druckschrift(const QFont& schrift) {
    QFont f = schrift;
    if (schrift.pixelSize() > 0)
        f.setPointSizeF(schrift.pixelSize() * 72.0 / Bildschirmdpi);
    return f;
}

} // namespace

std::unique_ptr<QPrinter> Standarddrucker() {
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    // Without a printer the print dialog still opens and printing silently does nothing.
    if (standard.isNull())
        throw std::runtime_error("Zur Zeit ist kein Standard-Drucker gewählt");
    auto drucker = std::make_unique<QPrinter>(standard, QPrinter::HighResolution);
    drucker->setDocName(QString::fromLatin1(Druckauftragsname));
    // The painter starts at the top-left corner of the printable area.
    drucker->setFullPage(false);
    return drucker;
}

void TextDrucken(QPrinter& drucker, const QString& text, const QFont& schrift, qreal tabweite) {
    QTextDocument dokument;
    // Laid out in the printer's own units, so the metrics are those of the paper.
    dokument.documentLayout()->setPaintDevice(&drucker);
    dokument.setDefaultFont(Druckschrift(schrift));
    dokument.setDocumentMargin(0);
    QTextOption umbruch = dokument.defaultTextOption();
    umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // In screen pixels: the layout scales tab stops to its paint device itself.
    umbruch.setTabStopDistance(tabweite);
    dokument.setDefaultTextOption(umbruch);
    dokument.setPlainText(text);
    const QSizeF seite = drucker.pageLayout().paintRectPixels(drucker.resolution()).size();
    // A page size makes the layout move a line that would cross a page's bottom edge onto the
    // next page.
    dokument.setPageSize(seite);

    QPainter maler;
    if (!maler.begin(&drucker))
        throw std::runtime_error("Der Druckauftrag kann nicht gestartet werden");
    const int seiten = dokument.pageCount();
    for (int i = 0; i < seiten; ++i) {
        if (i > 0 && !drucker.newPage())
            throw std::runtime_error("Der Druckauftrag ist mißlungen");
        maler.save();
        const QRectF ausschnitt(0, i * seite.height(), seite.width(), seite.height());
        maler.translate(0, -ausschnitt.top());
        maler.setClipRect(ausschnitt);
        QAbstractTextDocumentLayout::PaintContext inhalt;
        inhalt.clip = ausschnitt;
        inhalt.palette.setColor(QPalette::Text, Qt::black);
        dokument.documentLayout()->draw(&maler, inhalt);
        maler.restore();
    }
    if (!maler.end() || drucker.printerState() == QPrinter::Error)
        throw std::runtime_error("Der Druckauftrag ist mißlungen");
}
