// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace grid for assistive technology. Qt describes only its own item views as tables; to
// a screen reader the grid would be an empty pane. TProtokollZugang presents it as a table: the
// cells with their texts as the grid shows them, the header row's texts as column headers and
// each row's origin ("Zeile 10: store 1 – Schritt 57") as the row's description.
//
// A trace holds up to ten million rows of 999 cells, so cells are described only when asked
// for, and only a bounded number of those descriptions is kept, the current cell's and those in
// sight before the others. Qt's base view announces rows added or a reset to the table
// (one event per frame's batch of rows); the view announces its current cell and selection
// through the two functions below.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <cstdint>

class QAbstractItemModel;
class QItemSelection;
class QModelIndex;
class TProtokollAnsicht;

// Makes Qt describe every TProtokollAnsicht by TProtokollZugang; the view calls it.
void ProtokollZugangEinrichten();

// Tells assistive technology that the current cell of the view has changed; only while one
// listens and the view has the keyboard focus.
void ZellfokusMelden(TProtokollAnsicht& ansicht, const QModelIndex& zelle);
// Tells it which cells were selected and deselected; a large block as one event for the table.
void AuswahlMelden(TProtokollAnsicht& ansicht, const QItemSelection& neu,
                   const QItemSelection& alt);

class TProtokollZugang final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TProtokollZugang(TProtokollAnsicht* ansicht);
    ~TProtokollZugang() override;
    TProtokollZugang(const TProtokollZugang&) = delete;
    TProtokollZugang& operator=(const TProtokollZugang&) = delete;

    // Cell descriptions kept at most; past that, all but those in sight and the current one
    // are let go.
    static constexpr int ZellenHoechstens = 4096;

    // The children: the column headers while the header row shows, then the cells row by row.
    void* interface_cast(QAccessible::InterfaceType art) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* kind) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int zeile, int spalte) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int spalte) const override;
    QString rowDescription(int zeile) const override;
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int spalte) const override;
    bool isRowSelected(int zeile) const override;
    bool selectRow(int zeile) override;
    bool selectColumn(int spalte) override;
    bool unselectRow(int zeile) override;
    bool unselectColumn(int spalte) override;
    void modelChange(QAccessibleTableModelChangeEvent* ereignis) override;

    // The header cell of a column while the header row shows; null otherwise.
    QAccessibleInterface* Kopfzelle(int spalte) const;
    // The cell descriptions that exist now.
    int Beschriebene() const { return static_cast<int>(Zellen.size()); }

private:
    TProtokollAnsicht* Ansicht() const;
    QAbstractItemModel* Modell() const;
    bool MitKopf() const;
    // Lets go of the descriptions of cells from this row on (all: 0) and, with kopf, of the
    // header cells.
    void Vergessen(int abZeile, bool kopf) const;
    // Lets go of the cells out of sight, but the current one; of those in sight too when they
    // are too many.
    void Aufraeumen() const;
    bool Auswaehlen(int zeile, int spalte, bool zeilen, bool waehlen);

    static std::int64_t Schluessel(int zeile, int spalte) {
        return (static_cast<std::int64_t>(zeile) << 32) | static_cast<std::uint32_t>(spalte);
    }
    mutable QHash<std::int64_t, QAccessible::Id> Zellen;
    mutable QHash<int, QAccessible::Id> Kopfzellen;
    // The model the descriptions belong to: a new model makes them all void.
    mutable QPointer<QAbstractItemModel> ZellenModell;
};
