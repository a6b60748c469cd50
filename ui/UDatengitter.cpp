// SPDX-License-Identifier: GPL-3.0-or-later
#include "UDatengitter.h"

#include "UMarkenfarben.h"

#include <QAbstractItemView>
#include <QColor>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

// Carries the trace grid from the machine's writes to the painted cells. TGitter hands each change
// on to the content and remembers how short the grid has been, while the model keeps telling the
// view the row count it last announced. Abgleichen compares the two and picks a reset, an
// insertion or a plain data change, then starts the memory of the smallest count afresh. That
// memory has room for one reader, so a grid can serve a single model. TKopfzeile and
// TZellenhinweis then draw what the model answers.
void TGitter::SetZeilenzahl(std::int32_t zeilen) {
    Inhalt.SetZeilenzahl(zeilen);
    // Read back from the content after the change. If 50 rows were shown, the grid drops to 2 and
    // grows to 61 before the next frame, the final count looks like growth and the 2 kept here
    // reveals the reset.
    if (Inhalt.Zeilenzahl() < Kleinste)
        Kleinste = Inhalt.Zeilenzahl();
}

void TGitter::ZeilenKuerzen(std::int32_t zeilen) {
    Inhalt.ZeilenKuerzen(zeilen);
    if (Inhalt.Zeilenzahl() < Kleinste)
        Kleinste = Inhalt.Zeilenzahl();
}

// Adopts the present content without signals, since no view can be attached yet. Forgetting the
// smallest count keeps earlier shortenings from causing a reset at the first Abgleichen.
TProtokollModell::TProtokollModell(TGitter& gitter, QObject* parent)
    : QAbstractTableModel(parent), Gitter(gitter) {
    const TProtokoll& p = Gitter.Protokoll();
    Kopf = p.FesteZeilen() == 1;
    Gezeigt = p.Zeilenzahl();
    Stand = p.Stand();
    Gitter.KleinsteVergessen();
}

void TProtokollModell::Abgleichen() {
    const TProtokoll& p = Gitter.Protokoll();
    const bool kopf = p.FesteZeilen() == 1;
    const std::int32_t zeilen = p.Zeilenzahl();
    // Must be read before KleinsteVergessen, which overwrites it with the current count.
    const bool verkuerzt = Gitter.KleinsteZeilenzahl() < Gezeigt;
    Gitter.KleinsteVergessen();

    // A header switched on or off shifts the model's row numbers by one, so it needs a reset even
    // when no row was lost.
    if (kopf != Kopf || verkuerzt) {
        // The machine has reset the grid: rows that the view knows are gone or changed.
        const bool umgeschaltet = kopf != Kopf;
        // The stored rows go inside the reset, because the same row numbers may now hold other
        // values.
        beginResetModel();
        Kopf = kopf;
        Gezeigt = zeilen;
        Stand = p.Stand();
        Zeilenspeicher.clear();
        endResetModel();
        if (umgeschaltet)
            emit KopfUmgeschaltet(Kopf);
        return;
    }
    // Nothing was written since the last frame, so the view need not repaint.
    if (p.Stand() == Stand)
        return;
    Stand = p.Stand();

    // The old last row kept receiving values until the next row was added.
    const int ersteGeaendert = std::max(0, ModellZeile(Gezeigt - 1));
    // With a header, 5 grid rows announced and 8 present, model rows 4 to 6 are inserted and rows
    // 3 to 6 reported as changed. Gezeigt has to rise between the begin and end calls, because
    // rowCount is computed from it.
    if (zeilen > Gezeigt) {
        beginInsertRows(QModelIndex(), ModellZeile(Gezeigt), ModellZeile(zeilen - 1));
        Gezeigt = zeilen;
        endInsertRows();
    }
    // With nothing but the header row this is -1, below the first changed row of 0, and no signal
    // goes out.
    const int letzte = ModellZeile(Gezeigt - 1);
    if (letzte >= ersteGeaendert)
        emit dataChanged(index(ersteGeaendert, 0), index(letzte, IDatengitter::Spalten - 1),
                         {Qt::DisplayRole});
}

// Counts announced rows, not those in the grid, which may already be ahead. A view must not see a
// new count without the matching insert signals.
int TProtokollModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ModellZeile(Gezeigt);
}

int TProtokollModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : IDatengitter::Spalten;
}

// The last row can still receive values and is read directly each time. Earlier rows are read
// whole once and then served from the store until it is emptied.
std::int32_t TProtokollModell::Wert(std::int32_t gitterzeile, int spalte) const {
    const TProtokoll& p = Gitter.Protokoll();
    if (gitterzeile >= p.Zeilenzahl() - 1)
        return p.Wert(gitterzeile, spalte);
    auto it = Zeilenspeicher.find(gitterzeile);
    if (it == Zeilenspeicher.end()) {
        // Keeps the store at 256 rows at most; dropping all of them costs just a fresh read of the
        // rows in view.
        if (Zeilenspeicher.size() >= 256)
            Zeilenspeicher.clear();
        it = Zeilenspeicher.emplace(gitterzeile, TZeile{}).first;
        p.ZeileLesen(gitterzeile, it->second.data());
    }
    return it->second[static_cast<std::size_t>(spalte)];
}

// Grid row 0 can turn up here only while it is not the view's header, as GitterZeile otherwise
// starts at 1. If it holds header texts, they are shown as an ordinary row.
QString TProtokollModell::Text(int zeile, int spalte) const {
    const std::int32_t gz = GitterZeile(zeile);
    if (gz == 0 && Gitter.Protokoll().HatKopfzeile())
        return QString::fromStdString(Gitter.Protokoll().Text(0, spalte));
    // The value -1 marks an empty cell.
    const std::int32_t w = Wert(gz, spalte);
    return w == -1 ? QString() : QString::number(w);
}

QVariant TProtokollModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The view may ask between a write and the next frame: answer only for announced rows.
    const std::int32_t gz = GitterZeile(index.row());
    if (gz >= Gitter.Protokoll().Zeilenzahl())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    // An unknown column is -1 and so matches no cell.
    case Qt::BackgroundRole:
        // The cell that the row's store changed.
        if (Kopf && Gitter.GeaenderteSpalte(gz) == index.column())
            return Markenfarben::GeaenderteZelle();
        return {};
    case Qt::ToolTipRole:
        return Herkunft(index.row());
    default:
        return {};
    }
}

std::int32_t TProtokollModell::Programmzeile(int zeile) const {
    return Kopf ? Gitter.Programmzeile(GitterZeile(zeile)) : 0;
}

// Without Zeilentext the line's own text is left out, as in "Zeile 10 – Schritt 57". An unknown
// program line gives an empty text, which helpEvent leaves out of the tooltip.
QString TProtokollModell::Herkunft(int zeile) const {
    const std::int32_t programmzeile = Programmzeile(zeile);
    if (programmzeile <= 0)
        return {};
    QString text = QStringLiteral("Zeile %1").arg(programmzeile);
    if (Zeilentext)
        text += QStringLiteral(": ") + Zeilentext(programmzeile);
    return text + QStringLiteral(" – Schritt %1").arg(Gitter.Schritt(GitterZeile(zeile)));
}

// Serves the grid row that GitterZeile skips, so the header texts appear once, above the columns.
QVariant TProtokollModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !Kopf)
        return {};
    return QString::fromStdString(Gitter.Protokoll().Text(0, section));
}

Qt::ItemFlags TProtokollModell::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// The style draws the empty section, then the text is centred over the full width.
void TKopfzeile::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    // The painter is shared with the sections that follow, so font and pen are put back.
    painter->save();
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(rect, Qt::AlignCenter, text);
    painter->restore();
}

namespace {
// Used for painting and for measuring alike, so that ZuBreit judges by the same room that the text
// gets.
int Textrand(const QStyleOptionViewItem& option) {
    const QStyle* stil = option.widget ? option.widget->style() : nullptr;
    return stil ? stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1 : 3;
}
} // namespace

// The order matters: background first, then text, then the focus frame on top. Selection takes
// precedence over the changed cell's colour.
void TZellenhinweis::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const bool gewaehlt = option.state & QStyle::State_Selected;
    const QVariant hinten = index.data(Qt::BackgroundRole);
    if (gewaehlt) {
        painter->fillRect(option.rect, Markenfarben::Auswahl());
    } else if (hinten.isValid()) {
        // The changed cell: its colour and an edge that does not rest on the colour alone.
        painter->fillRect(option.rect, hinten.value<QColor>());
        painter->save();
        painter->setPen(Markenfarben::GeaenderteZelleKante());
        // An outline one pixel wide reaches one pixel past the rectangle's width and height;
        // without the -1 it would run into the neighbouring cells.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        painter->save();
        // Cuts a long value at the cell's edge, since drawText by itself would paint beyond it.
        painter->setClipRect(option.rect);
        painter->setFont(option.font);
        painter->setPen(gewaehlt ? QColor(Qt::white) : option.palette.color(QPalette::Text));
        const int rand = Textrand(option);
        painter->drawText(option.rect.adjusted(rand, 0, -rand, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          text);
        painter->restore();
    }
    if (option.state & QStyle::State_HasFocus) {
        // The current cell: black outside, white inside, so that one of the two stands out
        // on white, on the changed cell's green and on the selection alike.
        painter->save();
        painter->setPen(Qt::black);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::white);
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
}

// With a margin of 3, a cell of 35 pixels leaves 29 for the text; exactly 29 still fits.
bool TZellenhinweis::ZuBreit(const QString& text, const QStyleOptionViewItem& option) {
    return option.fontMetrics.horizontalAdvance(text) > option.rect.width() - 2 * Textrand(option);
}

bool TZellenhinweis::helpEvent(QHelpEvent* ereignis, QAbstractItemView* ansicht,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (ereignis->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(ereignis, ansicht, option, index);
    // The whole value when the cell cuts it, and where the row came from.
    QStringList teile;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty() && ZuBreit(text, option))
        teile << text;
    if (const QString herkunft = index.data(Qt::ToolTipRole).toString(); !herkunft.isEmpty())
        teile << herkunft;
    // Hiding removes a tip left over from another cell. A shown tip is tied to this cell's
    // rectangle and goes when the mouse leaves it.
    if (teile.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(ereignis->globalPos(), teile.join(QLatin1Char('\n')), ansicht,
                           option.rect);
    return true;
}
