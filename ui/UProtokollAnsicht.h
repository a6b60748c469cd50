// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view of the trace grid SG_Daten. Every row has the same height and every column the same
// width, so positions are computed, not stored: adding a million rows costs the view nothing,
// and painting reads only the visible cells. (A table view keeps a record per row in its
// vertical header and walks all of them before it paints.)

#include <QAbstractItemView>

class QHeaderView;

class TProtokollAnsicht final : public QAbstractItemView {
    Q_OBJECT
public:
    explicit TProtokollAnsicht(QWidget* parent = nullptr);

    // The header row above the cells: the grid's row 0 once it has become the header.
    QHeaderView* horizontalHeader() const { return Kopf; }
    void setHorizontalHeader(QHeaderView* kopf);
    void setModel(QAbstractItemModel* model) override;

    int Spaltenbreite() const { return Breite; }
    int Zeilenhoehe() const { return Hoehe; }
    void SetZellgroesse(int breite, int hoehe);
    // Whether the view keeps its newest row in sight as rows are added.
    bool FolgtNeuesterZeile() const { return Folgen; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

    // The selected cells for a spreadsheet: the block that holds them row by row, cells
    // separated by tabs and rows by line breaks; a cell of the block not selected is empty.
    QString Auswahltext() const;
    // Puts that on the clipboard: the context menu's "Kopieren" and Ctrl+C.
    void Kopieren();

protected:
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers umschalt) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void dataChanged(const QModelIndex& oben, const QModelIndex& unten,
                     const QList<int>& rollen = QList<int>()) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    // Assistive technology hears of the current cell and the selection.
    void currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher) override;
    void selectionChanged(const QItemSelection& neu, const QItemSelection& alt) override;
    void focusInEvent(QFocusEvent* ereignis) override;

private:
    int Zeilen() const;
    int Spalten() const;
    int SichtbareZeilen() const;
    int SichtbareSpalten() const;
    void KopfAnpassen();

    QHeaderView* Kopf = nullptr;
    // Whether the view follows the newest row: true until the user scrolls away from the
    // bottom, and again once they scroll back to it.
    bool Folgen = true;
    bool EigeneBewegung = false; // the view moves its scroll bar itself, not the user
    int Breite = 35;
    int Hoehe = 20;
};
