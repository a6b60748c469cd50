// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProtokollZugang.h"

#include "UProtokollAnsicht.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// What a cell and a header section of the grid share: a leaf of the grid's table, read-only,
// with no object of its own, like Qt's own cells, so that events name the part itself.
class TGitterteil : public QAccessibleInterface {
public:
    explicit TGitterteil(TProtokollAnsicht* ansicht) : Ansicht(ansicht) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return Ansicht ? Ansicht->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return Ansicht ? QAccessible::queryAccessibleInterface(Ansicht) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Turns null when the view is destroyed, so each use tests it first, directly or through
    // isValid().
    QPointer<TProtokollAnsicht> Ansicht;
};

// A cell of the grid. It holds its place, not its content: the text is read when asked for,
// so a cell whose row keeps receiving values during a run always says what the grid shows.
class TProtokollZelle final : public TGitterteil, public QAccessibleTableCellInterface {
public:
    TProtokollZelle(TProtokollAnsicht* ansicht, int zeile, int spalte)
        : TGitterteil(ansicht), Zeile(zeile), Spalte(spalte) {}

    // False once the model has been cut back below this row or column. Only the upper bounds are
    // tested, because cellAt() makes no cell with a negative place.
    bool isValid() const override {
        const QAbstractItemModel* m = Ansicht ? Ansicht->model() : nullptr;
        return m && Zeile < m->rowCount(Ansicht->rootIndex()) &&
               Spalte < m->columnCount(Ansicht->rootIndex());
    }

    QString text(QAccessible::Text art) const override {
        if (!isValid())
            return {};
        switch (art) {
        case QAccessible::Name:
            return Index().data(Qt::DisplayRole).toString();
        case QAccessible::Description:
            // The origin of the row, as the cell's tooltip says.
            return Index().data(Qt::ToolTipRole).toString();
        default:
            return {};
        }
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = Ansicht->visualRect(Index());
        return {Ansicht->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QModelIndex index = Index();
        if (!Ansicht->visualRect(index).intersects(Ansicht->viewport()->rect()))
            s.offscreen = true;
        if (index.flags() & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            if (Ansicht->selectionMode() == QAbstractItemView::ContiguousSelection ||
                Ansicht->selectionMode() == QAbstractItemView::ExtendedSelection)
                s.extSelectable = true;
        }
        if (const QItemSelectionModel* auswahl = Ansicht->selectionModel()) {
            s.selected = auswahl->isSelected(index);
            // The current cell has the focus only while the view itself holds the keyboard.
            s.focused = auswahl->currentIndex() == index && Ansicht->hasFocus();
        }
        s.readOnly = true;
        return s;
    }
    // The cast is more than a formality: the second base class lies at another address in the
    // object, and the caller turns the void pointer straight back into that interface.
    void* interface_cast(QAccessible::InterfaceType art) override {
        return art == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override {
        return isValid() && Ansicht->selectionModel() &&
               Ansicht->selectionModel()->isSelected(Index());
    }
    // Empty while the header is hidden, as Kopfzelle() then gives null.
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const auto* tabelle = dynamic_cast<TProtokollZugang*>(parent());
        QAccessibleInterface* kopf = tabelle ? tabelle->Kopfzelle(Spalte) : nullptr;
        return kopf ? QList<QAccessibleInterface*>{kopf} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return Spalte; }
    int rowIndex() const override { return Zeile; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Call only after isValid(): neither the view nor its model is tested here.
    QModelIndex Index() const {
        return Ansicht->model()->index(Zeile, Spalte, Ansicht->rootIndex());
    }

    // Fixed for the cell's life. When rows or columns shift, the table drops the cells concerned
    // instead of renumbering them.
    const int Zeile;
    const int Spalte;
};

// A section of the header row.
class TProtokollKopfzelle final : public TGitterteil {
public:
    TProtokollKopfzelle(TProtokollAnsicht* ansicht, int spalte)
        : TGitterteil(ansicht), Spalte(spalte) {}

    bool isValid() const override {
        const QAbstractItemModel* m = Ansicht ? Ansicht->model() : nullptr;
        return m && Spalte < m->columnCount(Ansicht->rootIndex());
    }
    QString text(QAccessible::Text art) const override {
        if (art != QAccessible::Name || !isValid())
            return {};
        return Ansicht->model()->headerData(Spalte, Qt::Horizontal).toString();
    }
    QRect rect() const override {
        const QHeaderView* kopf = Ansicht ? Ansicht->horizontalHeader() : nullptr;
        if (!kopf || !isValid())
            return {};
        const QPoint links =
            kopf->viewport()->mapToGlobal(QPoint(kopf->sectionViewportPosition(Spalte), 0));
        return {links, QSize(kopf->sectionSize(Spalte), kopf->height())};
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QHeaderView* kopf = Ansicht ? Ansicht->horizontalHeader() : nullptr;
        s.invisible = !kopf || kopf->isHidden();
        s.readOnly = true;
        return s;
    }

    const int Spalte;
};

// Qt calls the factories with the class names of an object that needs an interface; null leaves
// the object to the others. The new interface passes to Qt, which keeps it for the view.
QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("TProtokollAnsicht"))
        if (auto* ansicht = qobject_cast<TProtokollAnsicht*>(objekt))
            return new TProtokollZugang(ansicht);
    return nullptr;
}

// A block of selected cells, along one direction and across it.
struct TBlock {
    int Von, Bis, QuerVon, QuerBis;
};

// One form for rows and columns, so that the functions below need no second version. Rows 3 to 5
// in columns 0 and 1 become {3, 5, 0, 1} by rows and {0, 1, 3, 5} by columns.
std::vector<TBlock> Bloecke(const QItemSelection& auswahl, bool zeilenweise) {
    std::vector<TBlock> bloecke;
    for (const QItemSelectionRange& b : auswahl) {
        if (!b.isValid())
            continue;
        if (zeilenweise)
            bloecke.push_back({b.top(), b.bottom(), b.left(), b.right()});
        else
            bloecke.push_back({b.left(), b.right(), b.top(), b.bottom()});
    }
    return bloecke;
}

// Whether the spans [von, bis] cover 0 .. n-1 together.
bool Decken(std::vector<std::pair<int, int>> stuecke, int n) {
    // Once the spans are sorted by start, a gap shows as soon as one begins after frei. For 0-2,
    // 2-4 and 6-7 frei goes to 3, then 5, and 6 > 5 ends it with false.
    std::sort(stuecke.begin(), stuecke.end());
    int frei = 0; // the first not yet covered
    for (const auto& [von, bis] : stuecke) {
        if (von > frei)
            return false;
        // The maximum matters when a span lies inside an earlier one: bis + 1 alone would move
        // frei back.
        frei = std::max(frei, bis + 1);
    }
    // With n = 0 there is nothing to cover, and that counts as not covered: a row without columns
    // is not selected.
    return n > 0 && frei >= n;
}

// Gathers the cross spans of the blocks that contain the line and asks whether they fill it, so a
// row selected in two halves counts as whole. A number outside every block, such as -1, gives
// false.
bool GanzeLinie(const std::vector<TBlock>& bloecke, int nummer, int quer) {
    std::vector<std::pair<int, int>> stuecke;
    for (const TBlock& b : bloecke)
        if (b.Von <= nummer && nummer <= b.Bis)
            stuecke.emplace_back(b.QuerVon, b.QuerBis);
    return Decken(std::move(stuecke), quer);
}

// The rows (or columns) whose every cell is selected. The blocks change only at their edges,
// so each stretch between two edges is decided once: a whole trace selected is a few blocks.
QList<int> GanzeLinien(const std::vector<TBlock>& bloecke, int quer) {
    std::vector<int> kanten;
    for (const TBlock& b : bloecke) {
        kanten.push_back(b.Von);
        // Bis + 1 is the first line no longer in the block, so neighbouring edges bound half-open
        // stretches. Rows 0 to 9 in columns 0 and 1 plus rows 5 to 14 in columns 2 and 3 of a grid
        // with 4 columns give the edges 0, 5, 10 and 15; only rows 5 to 9 are covered fully.
        kanten.push_back(b.Bis + 1);
    }
    std::sort(kanten.begin(), kanten.end());
    kanten.erase(std::unique(kanten.begin(), kanten.end()), kanten.end());
    QList<int> linien;
    // Written with i + 1 because size() - 1 would wrap round for an empty selection.
    for (std::size_t i = 0; i + 1 < kanten.size(); ++i)
        if (GanzeLinie(bloecke, kanten[i], quer))
            for (int n = kanten[i]; n < kanten[i + 1]; ++n)
                linien.append(n);
    return linien;
}

// Cells in overlapping ranges would count twice. The cast comes before the product, which may not
// fit an int.
std::int64_t Zellenzahl(const QItemSelection& auswahl) {
    std::int64_t n = 0;
    for (const QItemSelectionRange& b : auswahl)
        if (b.isValid())
            n += static_cast<std::int64_t>(b.width()) * b.height();
    return n;
}

TProtokollZugang* Tabelle(TProtokollAnsicht& ansicht) {
    return dynamic_cast<TProtokollZugang*>(QAccessible::queryAccessibleInterface(&ansicht));
}

} // namespace

void ProtokollZugangEinrichten() {
    // The static variable makes this run once, however many views are built.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    (void)eingerichtet;
}

void ZellfokusMelden(TProtokollAnsicht& ansicht, const QModelIndex& zelle) {
    // Without assistive technology no interface is made at all. Without the keyboard focus in the
    // view, a focus event would draw the reader to a cell the keys do not reach.
    if (!QAccessible::isActive() || !zelle.isValid() || !ansicht.hasFocus())
        return;
    TProtokollZugang* tabelle = Tabelle(ansicht);
    if (QAccessibleInterface* z =
            tabelle ? tabelle->cellAt(zelle.row(), zelle.column()) : nullptr) {
        QAccessibleEvent ereignis(z, QAccessible::Focus);
        QAccessible::updateAccessibility(&ereignis);
    }
}

void AuswahlMelden(TProtokollAnsicht& ansicht, const QItemSelection& neu,
                   const QItemSelection& alt) {
    if (!QAccessible::isActive())
        return;
    TProtokollZugang* tabelle = Tabelle(ansicht);
    if (!tabelle)
        return;
    // One event a cell while that is few; a block of a long trace would be millions.
    constexpr std::int64_t EinzelnHoechstens = 32;
    // Both sides add up: moving the selection from one row of 10 cells to another makes 20 events,
    // while moving it from one block of 5 by 5 to a separate one is 50 cells and so a single event
    // for the view.
    if (Zellenzahl(neu) + Zellenzahl(alt) > EinzelnHoechstens) {
        QAccessibleEvent ereignis(&ansicht, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&ereignis);
        return;
    }
    const auto melden = [tabelle](const QItemSelection& auswahl, QAccessible::Event art) {
        for (const QItemSelectionRange& b : auswahl)
            for (int z = b.top(); b.isValid() && z <= b.bottom(); ++z)
                for (int s = b.left(); s <= b.right(); ++s)
                    if (QAccessibleInterface* zelle = tabelle->cellAt(z, s)) {
                        QAccessibleEvent ereignis(zelle, art);
                        QAccessible::updateAccessibility(&ereignis);
                    }
    };
    // What was dropped is reported before what was added, so a listener that keeps count does not
    // hold both at once.
    melden(alt, QAccessible::SelectionRemove);
    melden(neu, QAccessible::SelectionAdd);
}

TProtokollZugang::TProtokollZugang(TProtokollAnsicht* ansicht)
    : QAccessibleWidget(ansicht, QAccessible::Table) {}

TProtokollZugang::~TProtokollZugang() {
    // The cells have no object whose end would remove them from Qt's registry, so they are deleted
    // here by their ids.
    Vergessen(0, true);
}

TProtokollAnsicht* TProtokollZugang::Ansicht() const {
    return static_cast<TProtokollAnsicht*>(widget());
}

// The counts and lookups reach the model through here: the first call after a change of model
// drops the cells and header sections made for the old one, whose places may mean nothing in the
// new one.
QAbstractItemModel* TProtokollZugang::Modell() const {
    QAbstractItemModel* m = Ansicht()->model();
    if (m != ZellenModell) {
        Vergessen(0, true);
        ZellenModell = m;
    }
    return m;
}

// isHidden() asks about an explicit hide, so the header counts even before the window is shown.
bool TProtokollZugang::MitKopf() const {
    const QHeaderView* kopf = Ansicht()->horizontalHeader();
    return kopf && !kopf->isHidden();
}

void* TProtokollZugang::interface_cast(QAccessible::InterfaceType art) {
    if (art == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(art);
}

int TProtokollZugang::rowCount() const {
    const QAbstractItemModel* m = Modell();
    return m ? m->rowCount(Ansicht()->rootIndex()) : 0;
}

int TProtokollZugang::columnCount() const {
    const QAbstractItemModel* m = Modell();
    return m ? m->columnCount(Ansicht()->rootIndex()) : 0;
}

int TProtokollZugang::childCount() const {
    // Ten million rows of 999 cells are more children than an int counts.
    const std::int64_t n =
        static_cast<std::int64_t>(rowCount() + (MitKopf() ? 1 : 0)) * columnCount();
    return static_cast<int>(std::min<std::int64_t>(n, INT_MAX));
}

// Children are numbered row by row, with the header sections first if the header is shown. With 3
// columns and a header, 0 to 2 are the sections and 7 becomes 7 - 3 = 4, which is row 1, column 1.
// The test for zero columns also guards the division below.
QAccessibleInterface* TProtokollZugang::child(int index) const {
    const int spalten = columnCount();
    if (index < 0 || spalten == 0)
        return nullptr;
    if (MitKopf()) {
        if (index < spalten)
            return Kopfzelle(index);
        index -= spalten;
    }
    return cellAt(index / spalten, index % spalten);
}

// The inverse of child(): the cell in row 1, column 1 of 3 columns gives (1 + 1) * 3 + 1 = 7 with
// a header. Anything that is not a part of this table gives -1, as does a place too large for an
// int, which child() could not be asked for either.
int TProtokollZugang::indexOfChild(const QAccessibleInterface* kind) const {
    std::int64_t index = -1;
    if (const auto* zelle =
            kind ? const_cast<QAccessibleInterface*>(kind)->tableCellInterface() : nullptr;
        zelle && kind->parent() == this)
        index =
            (static_cast<std::int64_t>(zelle->rowIndex()) + (MitKopf() ? 1 : 0)) * columnCount() +
            zelle->columnIndex();
    else if (const auto* kopf = dynamic_cast<const TProtokollKopfzelle*>(kind);
             kopf && kopf->parent() == this && MitKopf())
        index = kopf->Spalte;
    return index <= INT_MAX ? static_cast<int>(index) : -1;
}

// The point is in screen coordinates. The cells are tried first, then the header; blank space
// below or beside the cells gives null.
QAccessibleInterface* TProtokollZugang::childAt(int x, int y) const {
    TProtokollAnsicht* ansicht = Ansicht();
    const QPoint imFeld = ansicht->viewport()->mapFromGlobal(QPoint(x, y));
    if (ansicht->viewport()->rect().contains(imFeld)) {
        const QModelIndex index = ansicht->indexAt(imFeld);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    if (const QHeaderView* kopf = ansicht->horizontalHeader(); kopf && MitKopf()) {
        const QPoint imKopf = kopf->viewport()->mapFromGlobal(QPoint(x, y));
        if (kopf->viewport()->rect().contains(imKopf))
            return Kopfzelle(kopf->logicalIndexAt(imKopf));
    }
    return nullptr;
}

// Asking twice for a place gives the same interface as long as it is kept. The pointer holds only
// until Vergessen() or Aufraeumen() drops the cell.
QAccessibleInterface* TProtokollZugang::cellAt(int zeile, int spalte) const {
    if (zeile < 0 || spalte < 0 || zeile >= rowCount() || spalte >= columnCount())
        return nullptr;
    const std::int64_t schluessel = Schluessel(zeile, spalte);
    // If Qt no longer knows the noted id, a new interface is made and its id replaces the old
    // entry.
    if (const auto it = Zellen.constFind(schluessel); it != Zellen.constEnd())
        if (QAccessibleInterface* zelle = QAccessible::accessibleInterface(*it))
            return zelle;
    // Tidying comes before the new cell is entered, so that it cannot be swept away itself.
    if (Zellen.size() >= ZellenHoechstens)
        Aufraeumen();
    auto* zelle = new TProtokollZelle(Ansicht(), zeile, spalte);
    Zellen.insert(schluessel, QAccessible::registerAccessibleInterface(zelle));
    return zelle;
}

// Kept apart from the cells, since changes of rows leave the sections valid. No tidying is needed
// as for cells: at most one per column is kept.
QAccessibleInterface* TProtokollZugang::Kopfzelle(int spalte) const {
    if (spalte < 0 || spalte >= columnCount() || !MitKopf())
        return nullptr;
    if (const auto it = Kopfzellen.constFind(spalte); it != Kopfzellen.constEnd())
        if (QAccessibleInterface* kopf = QAccessible::accessibleInterface(*it))
            return kopf;
    auto* kopf = new TProtokollKopfzelle(Ansicht(), spalte);
    Kopfzellen.insert(spalte, QAccessible::registerAccessibleInterface(kopf));
    return kopf;
}

void TProtokollZugang::Vergessen(int abZeile, bool kopf) const {
    for (auto it = Zellen.begin(); it != Zellen.end();) {
        // The row sits in the upper 32 bits of the key. Vergessen(5, false) thus keeps rows 0 to
        // 4, and 0 as the first row drops every cell.
        if ((it.key() >> 32) >= abZeile) {
            QAccessible::deleteAccessibleInterface(*it);
            it = Zellen.erase(it);
        } else {
            ++it;
        }
    }
    if (kopf) {
        for (const QAccessible::Id id : std::as_const(Kopfzellen))
            QAccessible::deleteAccessibleInterface(id);
        Kopfzellen.clear();
    }
}

void TProtokollZugang::Aufraeumen() const {
    const TProtokollAnsicht* ansicht = Ansicht();
    const QAbstractItemModel* m = ansicht->model();
    const QModelIndex aktuell = ansicht->currentIndex();
    const QRect sichtbar = ansicht->viewport()->rect();
    const auto istAktuell = [&](int zeile, int spalte) {
        return aktuell.isValid() && aktuell.row() == zeile && aktuell.column() == spalte;
    };
    const auto imBlick = [&](int zeile, int spalte) {
        return m && ansicht->visualRect(m->index(zeile, spalte, ansicht->rootIndex()))
                        .intersects(sichtbar);
    };
    const auto behalten = [&](bool auchImBlick) {
        for (auto it = Zellen.begin(); it != Zellen.end();) {
            const int zeile = static_cast<int>(it.key() >> 32);
            const int spalte = static_cast<int>(it.key() & 0xffffffff);
            // The current cell stays in both passes: it is the one that focus events name.
            if (istAktuell(zeile, spalte) || (auchImBlick && imBlick(zeile, spalte))) {
                ++it;
            } else {
                QAccessible::deleteAccessibleInterface(*it);
                it = Zellen.erase(it);
            }
        }
    };
    // Leaving fewer than half the bound means that many new cells fit before the next pass;
    // stopping just below the bound could make nearly every new cell walk through the whole table
    // again.
    behalten(true);
    // A view with more cells in sight than half the bound: only the current one stays.
    if (Zellen.size() >= ZellenHoechstens / 2)
        behalten(false);
}

void TProtokollZugang::modelChange(QAccessibleTableModelChangeEvent* ereignis) {
    switch (ereignis->modelChangeType()) {
    case QAccessibleTableModelChangeEvent::ModelReset:
    case QAccessibleTableModelChangeEvent::ColumnsInserted:
    case QAccessibleTableModelChangeEvent::ColumnsRemoved:
        // A shift of columns changes what both the cells and the header sections stand for, so
        // nothing is kept.
        Vergessen(0, true);
        break;
    case QAccessibleTableModelChangeEvent::RowsInserted:
    case QAccessibleTableModelChangeEvent::RowsRemoved:
        // The cells from there on now stand for other rows; rows added at the end touch none.
        if (!Zellen.isEmpty())
            Vergessen(std::max(0, ereignis->firstRow()), false);
        break;
    case QAccessibleTableModelChangeEvent::DataChanged:
        break; // cells read their text when asked
    }
}

QString TProtokollZugang::columnDescription(int spalte) const {
    const QAbstractItemModel* m = Modell();
    if (!m || !MitKopf())
        return {};
    return m->headerData(spalte, Qt::Horizontal).toString();
}

QString TProtokollZugang::rowDescription(int zeile) const {
    // Where the row came from, as its cells' tooltip says.
    const QAbstractItemModel* m = Modell();
    if (!m || zeile < 0 || zeile >= rowCount())
        return {};
    return m->index(zeile, 0, Ansicht()->rootIndex()).data(Qt::ToolTipRole).toString();
}

int TProtokollZugang::selectedCellCount() const {
    const QItemSelectionModel* auswahl = Ansicht()->selectionModel();
    if (!auswahl)
        return 0;
    // The selection's blocks do not overlap: the grid selects one block, or sets them apart.
    return static_cast<int>(std::min<std::int64_t>(Zellenzahl(auswahl->selection()), INT_MAX));
}

QList<QAccessibleInterface*> TProtokollZugang::selectedCells() const {
    QList<QAccessibleInterface*> zellen;
    const QItemSelectionModel* auswahl = Ansicht()->selectionModel();
    if (!auswahl)
        return zellen;
    // At most as many as are kept: a selected block of a long trace has millions.
    for (const QItemSelectionRange& b : auswahl->selection())
        for (int z = b.top(); b.isValid() && z <= b.bottom(); ++z)
            for (int s = b.left(); s <= b.right(); ++s) {
                // A larger selection yields a shorter list than selectedCellCount() says.
                if (zellen.size() >= ZellenHoechstens / 2)
                    return zellen;
                if (QAccessibleInterface* zelle = cellAt(z, s))
                    zellen.append(zelle);
            }
    return zellen;
}

// A row counts only if all its cells are selected, be it by several blocks together.
QList<int> TProtokollZugang::selectedRows() const {
    const QItemSelectionModel* auswahl = Ansicht()->selectionModel();
    return auswahl ? GanzeLinien(Bloecke(auswahl->selection(), true), columnCount()) : QList<int>();
}

QList<int> TProtokollZugang::selectedColumns() const {
    const QItemSelectionModel* auswahl = Ansicht()->selectionModel();
    return auswahl ? GanzeLinien(Bloecke(auswahl->selection(), false), rowCount()) : QList<int>();
}

bool TProtokollZugang::isRowSelected(int zeile) const {
    const QItemSelectionModel* auswahl = Ansicht()->selectionModel();
    return auswahl && GanzeLinie(Bloecke(auswahl->selection(), true), zeile, columnCount());
}

bool TProtokollZugang::isColumnSelected(int spalte) const {
    const QItemSelectionModel* auswahl = Ansicht()->selectionModel();
    return auswahl && GanzeLinie(Bloecke(auswahl->selection(), false), spalte, rowCount());
}

// The 0 merely names a cell of the row; Auswaehlen() widens it to the whole line.
bool TProtokollZugang::selectRow(int zeile) {
    return Auswaehlen(zeile, 0, true, true);
}

bool TProtokollZugang::selectColumn(int spalte) {
    return Auswaehlen(0, spalte, false, true);
}

bool TProtokollZugang::unselectRow(int zeile) {
    return Auswaehlen(zeile, 0, true, false);
}

bool TProtokollZugang::unselectColumn(int spalte) {
    return Auswaehlen(0, spalte, false, false);
}

// Carries out all four requests: zeilen picks row or column, waehlen select or deselect. False
// means that nothing was changed, because the place or the selection mode does not allow it.
bool TProtokollZugang::Auswaehlen(int zeile, int spalte, bool zeilen, bool waehlen) {
    TProtokollAnsicht* ansicht = Ansicht();
    QItemSelectionModel* auswahl = ansicht->selectionModel();
    const QAbstractItemModel* m = Modell();
    if (!m || !auswahl || zeile < 0 || spalte < 0 || zeile >= rowCount() || spalte >= columnCount())
        return false;
    const QModelIndex index = m->index(zeile, spalte, ansicht->rootIndex());
    const auto art = zeilen ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
    if (!waehlen) {
        auswahl->select(index, QItemSelectionModel::Deselect | art);
        return true;
    }
    const int nummer = zeilen ? zeile : spalte;
    const auto gewaehlt = [&](int n) { return zeilen ? isRowSelected(n) : isColumnSelected(n); };
    switch (ansicht->selectionMode()) {
    case QAbstractItemView::NoSelection:
        return false;
    case QAbstractItemView::SingleSelection:
        // In this mode one cell may be selected, so a line is accepted only if it has a single
        // cell, as a row does in a grid of one column.
        if ((zeilen ? columnCount() : rowCount()) > 1)
            return false;
        auswahl->clearSelection();
        break;
    // With rows 3 to 5 selected, row 6 makes it 3 to 6, while row 9 starts afresh. For row 0 the
    // neighbour -1 simply counts as not selected.
    case QAbstractItemView::ContiguousSelection:
        // One block: a row or column next to it extends it, any other replaces it.
        if (!gewaehlt(nummer - 1) && !gewaehlt(nummer + 1))
            auswahl->clearSelection();
        break;
    case QAbstractItemView::MultiSelection:
    case QAbstractItemView::ExtendedSelection:
        break;
    }
    // Select adds to what is there; the modes that allow less have cleared it above where needed.
    auswahl->select(index, QItemSelectionModel::Select | art);
    return true;
}
