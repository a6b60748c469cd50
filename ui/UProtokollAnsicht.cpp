// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProtokollAnsicht.h"

#include "UProtokollZugang.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// Shows a model as a grid of equal cells whose places are worked out from the scroll bar values,
// which count rows and columns, not pixels. Changes of row count, cell size, header or view size
// meet in updateGeometries(), which places the header, sets the scroll ranges and, while Folgen is
// true, moves to the bottom. The scroll bar's handler decides Folgen anew at each move made while
// EigeneBewegung is false. Painting, hit testing and selection read the same scroll values and so
// agree with one another. Focus and selection changes go on to assistive technology after the base
// class has handled them.
TProtokollAnsicht::TProtokollAnsicht(QWidget* parent) : QAbstractItemView(parent) {
    ProtokollZugangEinrichten();
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalHeader(new QHeaderView(Qt::Horizontal, this));
    // Any move of the scroll bar that the view did not make itself is the user's: it decides
    // whether the view goes on following the newest row.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        // With a range of 0 to 80, a move to 79 stops the following and one to 80 starts it again.
        if (!EigeneBewegung)
            Folgen = wert >= verticalScrollBar()->maximum();
    });
}

// The view becomes the parent and so the owner of the header, which must not be null. Passing the
// header already in use deletes nothing.
void TProtokollAnsicht::setHorizontalHeader(QHeaderView* kopf) {
    if (Kopf && Kopf != kopf)
        delete Kopf; // the view's own default header, never handed out before
    Kopf = kopf;
    Kopf->setParent(this);
    Kopf->setSectionsClickable(false);
    if (model())
        Kopf->setModel(model());
    // Showing or hiding the header moves the cells.
    Kopf->installEventFilter(this);
    KopfAnpassen();
}

void TProtokollAnsicht::setModel(QAbstractItemModel* model) {
    QAbstractItemView::setModel(model);
    if (Kopf)
        Kopf->setModel(model);
    updateGeometries();
}

// Sizes below 1 are raised to 1: both are divisors in the conversions from pixels to cells.
void TProtokollAnsicht::SetZellgroesse(int breite, int hoehe) {
    Breite = std::max(1, breite);
    Hoehe = std::max(1, hoehe);
    updateGeometries();
    viewport()->update();
}

int TProtokollAnsicht::Zeilen() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int TProtokollAnsicht::Spalten() const {
    return model() ? model()->columnCount(rootIndex()) : 0;
}

// Counts whole rows only: a height of 110 with rows of 20 gives 5, not the half row below. At
// least 1, so that page keys still move in a tiny view.
int TProtokollAnsicht::SichtbareZeilen() const {
    return std::max(1, viewport()->height() / Hoehe);
}

int TProtokollAnsicht::SichtbareSpalten() const {
    return std::max(1, viewport()->width() / Breite);
}

// With cells of 35 by 20, scrolled to row 100 and column 2, the cell in row 103 and column 4 lies
// at x = 70, y = 60. A cell out of sight still gets its rectangle, outside the viewport.
QRect TProtokollAnsicht::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex())
        return {};
    return {(index.column() - horizontalScrollBar()->value()) * Breite,
            (index.row() - verticalScrollBar()->value()) * Hoehe, Breite, Hoehe};
}

// The reverse of visualRect(): scrolled as there, the point (75, 65) gives column 2 + 2 and row
// 100 + 3. Negative points are turned away first, since -5 / 35 is 0 in integer division and would
// hit the first column.
QModelIndex TProtokollAnsicht::indexAt(const QPoint& point) const {
    if (!model() || point.x() < 0 || point.y() < 0)
        return {};
    const int spalte = horizontalScrollBar()->value() + point.x() / Breite;
    const int zeile = verticalScrollBar()->value() + point.y() / Hoehe;
    if (zeile >= Zeilen() || spalte >= Spalten())
        return {};
    return model()->index(zeile, spalte, rootIndex());
}

// EigeneBewegung stays false here, so a jump to a cell counts like a move by the user: going up
// from the bottom ends the following, reaching the bottom resumes it. Targets outside the range
// need no check, as the scroll bar clamps them.
void TProtokollAnsicht::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    QScrollBar* senkrecht = verticalScrollBar();
    const int sichtbar = SichtbareZeilen();
    switch (hint) {
    case PositionAtTop:
        senkrecht->setValue(index.row());
        break;
    case PositionAtBottom:
        senkrecht->setValue(index.row() - sichtbar + 1);
        break;
    case PositionAtCenter:
        senkrecht->setValue(index.row() - sichtbar / 2);
        break;
    case EnsureVisible:
        if (index.row() < senkrecht->value())
            senkrecht->setValue(index.row());
        else if (index.row() >= senkrecht->value() + sichtbar)
            senkrecht->setValue(index.row() - sichtbar + 1);
        break;
    }
    QScrollBar* waagerecht = horizontalScrollBar();
    const int spalten = SichtbareSpalten();
    if (index.column() < waagerecht->value())
        waagerecht->setValue(index.column());
    else if (index.column() >= waagerecht->value() + spalten)
        waagerecht->setValue(index.column() - spalten + 1);
}

// Without a current cell every action leads to the first one. Next and previous go by rows, home
// and end stay within the row, and the modifiers have no influence.
QModelIndex TProtokollAnsicht::moveCursor(CursorAction aktion, Qt::KeyboardModifiers) {
    if (!model() || Zeilen() == 0 || Spalten() == 0)
        return {};
    QModelIndex jetzt = currentIndex();
    int zeile = jetzt.isValid() ? jetzt.row() : 0;
    int spalte = jetzt.isValid() ? jetzt.column() : 0;
    if (jetzt.isValid()) {
        switch (aktion) {
        case MoveUp:
        case MovePrevious:
            --zeile;
            break;
        case MoveDown:
        case MoveNext:
            ++zeile;
            break;
        case MoveLeft:
            --spalte;
            break;
        case MoveRight:
            ++spalte;
            break;
        case MovePageUp:
            zeile -= SichtbareZeilen();
            break;
        case MovePageDown:
            zeile += SichtbareZeilen();
            break;
        case MoveHome:
            spalte = 0;
            break;
        case MoveEnd:
            spalte = Spalten() - 1;
            break;
        }
    }
    zeile = std::clamp(zeile, 0, Zeilen() - 1);
    spalte = std::clamp(spalte, 0, Spalten() - 1);
    return model()->index(zeile, spalte, rootIndex());
}

int TProtokollAnsicht::horizontalOffset() const {
    return horizontalScrollBar()->value() * Breite;
}

int TProtokollAnsicht::verticalOffset() const {
    return verticalScrollBar()->value() * Hoehe;
}

bool TProtokollAnsicht::isIndexHidden(const QModelIndex&) const {
    return false;
}

// The rectangle is in viewport pixels and may have been drawn upwards or to the left, hence
// normalized(). Corners beyond the cells are clamped, so a drag past the last row selects up to
// that row.
void TProtokollAnsicht::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    if (!model() || !selectionModel())
        return;
    const QRect r = rect.normalized();
    const auto klemmen = [](int wert, int anzahl) { return std::clamp(wert, 0, anzahl - 1); };
    // Must precede the calls of klemmen, whose upper bound would be -1 for an empty grid.
    if (Zeilen() == 0 || Spalten() == 0)
        return;
    const int z1 = klemmen(verticalScrollBar()->value() + r.top() / Hoehe, Zeilen());
    const int z2 = klemmen(verticalScrollBar()->value() + r.bottom() / Hoehe, Zeilen());
    const int s1 = klemmen(horizontalScrollBar()->value() + r.left() / Breite, Spalten());
    const int s2 = klemmen(horizontalScrollBar()->value() + r.right() / Breite, Spalten());
    selectionModel()->select(
        QItemSelection(model()->index(z1, s1, rootIndex()), model()->index(z2, s2, rootIndex())),
        flags);
}

// Each range needs only its two corner cells, however many lie between; cutting with the viewport
// leaves the part in sight.
QRegion TProtokollAnsicht::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& bereich : selection) {
        if (!bereich.isValid())
            continue;
        const QRect oben = visualRect(bereich.topLeft());
        const QRect unten = visualRect(bereich.bottomRight());
        region += QRect(oben.topLeft(), unten.bottomRight()).intersected(viewport()->rect());
    }
    return region;
}

void TProtokollAnsicht::KopfAnpassen() {
    if (!Kopf)
        return;
    const int hoehe = Kopf->isVisibleTo(this) ? Kopf->height() : 0;
    // The margin comes first, because it moves the viewport whose new geometry then places the
    // header in the strip above.
    setViewportMargins(0, hoehe, 0, 0);
    const QRect v = viewport()->geometry();
    Kopf->setGeometry(v.left(), v.top() - hoehe, v.width(), hoehe);
    Kopf->setOffset(horizontalOffset());
}

void TProtokollAnsicht::updateGeometries() {
    KopfAnpassen();
    // Scrolling goes by whole rows and columns; the last ones can be scrolled to the top left.
    QScrollBar* senkrecht = verticalScrollBar();
    const int sichtbar = SichtbareZeilen();
    {
        // Rows added, cut back or reset, the header shown, the view resized: the range
        // changes, and a view that follows stays at the bottom, however many rows came at once.
        EigeneBewegung = true;
        // 1000 rows of which 10 fit give 0 to 990. When rows are cut back the scroll bar lowers
        // its value to the new maximum by itself; without EigeneBewegung that would pass for the
        // user reaching the bottom and switch the following on.
        senkrecht->setRange(0, std::max(0, Zeilen() - sichtbar));
        if (Folgen)
            senkrecht->setValue(senkrecht->maximum());
        EigeneBewegung = false;
    }
    senkrecht->setPageStep(sichtbar);
    senkrecht->setSingleStep(1);
    QScrollBar* waagerecht = horizontalScrollBar();
    const int spalten = SichtbareSpalten();
    waagerecht->setRange(0, std::max(0, Spalten() - spalten));
    waagerecht->setPageStep(spalten);
    waagerecht->setSingleStep(1);
    QAbstractItemView::updateGeometries();
}

// The distances come in rows and columns, not pixels, so the picture is not shifted but painted
// anew, with the header moved to match.
void TProtokollAnsicht::scrollContentsBy(int, int) {
    if (Kopf)
        Kopf->setOffset(horizontalOffset());
    viewport()->update();
}

// The visible range is read after updateGeometries(), which may have moved the view. The
// comparison includes one row more than fits, for a row cut off at the lower edge.
void TProtokollAnsicht::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries(); // follows the newest row, if it follows
    // Rows below the visible ones change nothing on the screen.
    if (start <= verticalScrollBar()->value() + SichtbareZeilen())
        viewport()->update();
}

bool TProtokollAnsicht::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The header's visibility changes the number of rows that fit, so the scroll ranges are
    // renewed too, not just the header's place.
    if (objekt == Kopf && (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Hide))
        updateGeometries();
    return QAbstractItemView::eventFilter(objekt, ereignis);
}

void TProtokollAnsicht::dataChanged(const QModelIndex& oben, const QModelIndex& unten,
                                    const QList<int>&) {
    // Only whether a visible cell changed matters; the base class would measure every cell.
    const int erste = verticalScrollBar()->value();
    // With row 100 at the top and 10 rows fitting, changes in rows 100 to 110 repaint, 110 being
    // the one cut off.
    if (oben.row() <= erste + SichtbareZeilen() && unten.row() >= erste)
        viewport()->update();
}

void TProtokollAnsicht::reset() {
    // The base class goes first because it resets the root index, below which the rows are
    // counted. Folgen is kept, so a following view shows the end of the new rows.
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

void TProtokollAnsicht::paintEvent(QPaintEvent* ereignis) {
    if (!model())
        return;
    QPainter maler(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int ersteZeile = verticalScrollBar()->value();
    const int ersteSpalte = horizontalScrollBar()->value();
    const QRect bereich = ereignis->rect();
    // The upper bounds are exclusive. Scrolled to row 100 with rows of 20, a strip from y = 40 to
    // 99 gives rows 102 to 104: from 100 + 40 / 20 to before 100 + 99 / 20 + 1.
    const int bisZeile = std::min(Zeilen(), ersteZeile + bereich.bottom() / Hoehe + 1);
    const int bisSpalte = std::min(Spalten(), ersteSpalte + bereich.right() / Breite + 1);
    const int vonZeile = ersteZeile + std::max(0, bereich.top() / Hoehe);
    const int vonSpalte = ersteSpalte + std::max(0, bereich.left() / Breite);
    const QModelIndex aktuell = currentIndex();
    const QColor linie(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    for (int z = vonZeile; z < bisZeile; ++z) {
        for (int s = vonSpalte; s < bisSpalte; ++s) {
            const QModelIndex index = model()->index(z, s, rootIndex());
            QStyleOptionViewItem zelle = option;
            // The grid line takes the last pixel of each cell, as in a table.
            zelle.rect = visualRect(index).adjusted(0, 0, -1, -1);
            if (selectionModel() && selectionModel()->isSelected(index))
                zelle.state |= QStyle::State_Selected;
            if (index == aktuell && hasFocus())
                zelle.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&maler, zelle, index);
        }
    }
    // The grid lines of the cells that exist.
    maler.setPen(linie);
    const int rechts = (bisSpalte - ersteSpalte) * Breite - 1;
    const int unten = (bisZeile - ersteZeile) * Hoehe - 1;
    for (int z = vonZeile; z < bisZeile; ++z) {
        // The first row's line lies at y = 19 for rows of 20, the pixel its cells left free.
        const int y = (z - ersteZeile + 1) * Hoehe - 1;
        maler.drawLine(0, y, rechts, y);
    }
    for (int s = vonSpalte; s < bisSpalte; ++s) {
        const int x = (s - ersteSpalte + 1) * Breite - 1;
        maler.drawLine(x, 0, x, unten);
    }
}

QString TProtokollAnsicht::Auswahltext() const {
    if (!model() || !selectionModel())
        return {};
    // Read from the ranges, not from selectedIndexes(): a block of a long trace holds
    // millions of cells, and the ranges are few.
    const QItemSelection auswahl = selectionModel()->selection();
    int oben = -1, unten = -1, links = -1, rechts = -1;
    for (const QItemSelectionRange& b : auswahl) {
        if (!b.isValid())
            continue;
        oben = oben < 0 ? b.top() : std::min(oben, b.top());
        unten = std::max(unten, b.bottom());
        links = links < 0 ? b.left() : std::min(links, b.left());
        rechts = std::max(rechts, b.right());
    }
    if (oben < 0)
        return {};
    // A single range fills its block, which saves searching the selection for each cell.
    const bool einBlock = auswahl.size() == 1;
    QString text;
    for (int z = oben; z <= unten; ++z) {
        for (int s = links; s <= rechts; ++s) {
            if (s > links)
                text += QLatin1Char('\t');
            const QModelIndex index = model()->index(z, s, rootIndex());
            // With only cell a in row 0, column 0 and cell b in row 1, column 1 selected, the text
            // is a, tab, line break, tab, b.
            if (einBlock || auswahl.contains(index))
                text += model()->data(index, Qt::DisplayRole).toString();
        }
        if (z < unten)
            text += QLatin1Char('\n');
    }
    return text;
}

void TProtokollAnsicht::Kopieren() {
    if (selectionModel() && selectionModel()->hasSelection())
        QGuiApplication::clipboard()->setText(Auswahltext());
}

void TProtokollAnsicht::keyPressEvent(QKeyEvent* ereignis) {
    // The base class would copy the current cell alone.
    if (ereignis == QKeySequence::Copy) {
        Kopieren();
        ereignis->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(ereignis);
}

void TProtokollAnsicht::currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher) {
    QAbstractItemView::currentChanged(aktuell, vorher);
    ZellfokusMelden(*this, aktuell);
}

void TProtokollAnsicht::selectionChanged(const QItemSelection& neu, const QItemSelection& alt) {
    QAbstractItemView::selectionChanged(neu, alt);
    AuswahlMelden(*this, neu, alt);
}

void TProtokollAnsicht::focusInEvent(QFocusEvent* ereignis) {
    QAbstractItemView::focusInEvent(ereignis);
    // Qt announces the view; a screen reader then wants the cell the keys will move from.
    ZellfokusMelden(*this, currentIndex());
}
