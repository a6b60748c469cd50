// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid as a table for assistive technology, on the real window without a screen
// reader: what Qt's accessibility interface of SG_Daten says (cells, headers, origins,
// selection) and which events it sends (focus, selection, rows added in batches).

#include "UProtokollZugang.h"
#include "USkriptDialoge.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <climits>
#include <memory>

namespace {

// Three stores, in cells 1, 3 and 2: rows {5}, {5, _, 7}, {5, 9, 7}.
const QString DreiStores =
    QStringLiteral("cload 5\nstore 1\ncload 7\nstore 3\ncload 9\nstore 2\nend\n");

// Counts cell 1 down from n to 0: n + 2 stores.
QString Abwaerts(int n) {
    return QStringLiteral("cload 1\nstore 2\ncload %1\nstore 1\nload 1\nsub 2\nstore 1\n"
                          "jzero 10\ngoto 5\nend\n")
        .arg(n);
}

void Ausfuehren(TFenster& f, const QString& programm) {
    f.Programm(programm);
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
}

QAccessibleInterface* Zugang(TFenster& f) {
    return QAccessible::queryAccessibleInterface(f.Haupt.SG_Daten);
}

QAccessibleTableInterface* Tabelle(TFenster& f) {
    QAccessibleInterface* z = Zugang(f);
    return z ? z->tableInterface() : nullptr;
}

// What an event said, noted at once: the interfaces it names may be gone later.
struct TEreignis {
    QAccessible::Event Art = QAccessible::InvalidEvent;
    int Aenderung = -1; // QAccessibleTableModelChangeEvent::ModelChangeType
    int Erste = -1;
    int Letzte = -1;
    QAccessible::Role Rolle = QAccessible::NoRole;
    int Zeile = -1;
    int Spalte = -1;
    QString Text;
    bool Gewaehlt = false;
};

QList<TEreignis> Ereignisse;
QObject* Beobachtet = nullptr;

// Notes the events of the grid and of its cells.
void Mitschreiben(QAccessibleEvent* e) {
    QAccessibleInterface* z = e->accessibleInterface();
    const QAccessibleTableCellInterface* zelle = z ? z->tableCellInterface() : nullptr;
    const bool vomGitter = e->object() == Beobachtet ||
                           (zelle && zelle->table() && zelle->table()->object() == Beobachtet);
    if (!vomGitter)
        return;
    TEreignis n;
    n.Art = e->type();
    if (e->type() == QAccessible::TableModelChanged) {
        const auto* m = static_cast<QAccessibleTableModelChangeEvent*>(e);
        n.Aenderung = m->modelChangeType();
        n.Erste = m->firstRow();
        n.Letzte = m->lastRow();
    }
    if (zelle) {
        n.Rolle = z->role();
        n.Zeile = zelle->rowIndex();
        n.Spalte = zelle->columnIndex();
        n.Text = z->text(QAccessible::Name);
        n.Gewaehlt = z->state().selected;
    }
    Ereignisse.append(n);
}

// Assistive technology listening while this lives. A screen reader turns the platform's
// accessibility on (QAccessible::isActive); offscreen that takes Qt's platform interface.
void Aktiv(bool aktiv) {
    QPlatformAccessibility* plattform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(plattform);
    plattform->setActive(aktiv);
    QCOMPARE(QAccessible::isActive(), aktiv);
}

struct THoerer {
    QAccessible::UpdateHandler Vorher;
    explicit THoerer(QObject* gitter) {
        Ereignisse.clear();
        Beobachtet = gitter;
        Vorher = QAccessible::installUpdateHandler(Mitschreiben);
        Aktiv(true);
    }
    ~THoerer() {
        Aktiv(false);
        QAccessible::installUpdateHandler(Vorher);
        Beobachtet = nullptr;
    }
    THoerer(const THoerer&) = delete;
    THoerer& operator=(const THoerer&) = delete;

    static QList<TEreignis> Von(QAccessible::Event art) {
        QList<TEreignis> r;
        for (const TEreignis& e : Ereignisse)
            if (e.Art == art)
                r.append(e);
        return r;
    }
    static QList<TEreignis> Modell(QAccessibleTableModelChangeEvent::ModelChangeType art) {
        QList<TEreignis> r;
        for (const TEreignis& e : Von(QAccessible::TableModelChanged))
            if (e.Aenderung == art)
                r.append(e);
        return r;
    }
};

// Blocks of model cells: top, left, bottom, right.
using TBloecke = QList<QList<int>>;

void Waehlen(TProtokollAnsicht& ansicht, const TBloecke& bloecke) {
    QItemSelection auswahl;
    for (const QList<int>& b : bloecke)
        auswahl.select(ansicht.model()->index(b[0], b[1]), ansicht.model()->index(b[2], b[3]));
    ansicht.selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
}

QList<int> Bis(int von, int bis) {
    QList<int> r;
    for (int i = von; i <= bis; ++i)
        r.append(i);
    return r;
}

} // namespace

class TProtokollZugangTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void IstTabelle();
    void VorDemErstenStore();
    void Zellen_data();
    void Zellen();
    void Kopf_data();
    void Kopf();
    void Herkunft_data();
    void Herkunft();
    void Kinder();
    void Auswahl_data();
    void Auswahl();
    void ZeilenUndSpaltenWaehlen_data();
    void ZeilenUndSpaltenWaehlen();
    void ZellenBegrenzt();
    void NeuerLaufVergisstZellen();
    void ZeilenKommenStapelweise();
    void ZurueckGekuerzt();
    void Fokus();
    void Auswahlereignisse();
    void OhneHoererKeineEreignisse();
};

void TProtokollZugangTest::cleanup() {
    QVERIFY(!QAccessible::isActive());
}

void TProtokollZugangTest::IstTabelle() {
    TFenster f;
    QAccessibleInterface* z = Zugang(f);
    QVERIFY(z);
    QCOMPARE(z->role(), QAccessible::Table);
    QCOMPARE(z->text(QAccessible::Name), QStringLiteral("Datenspeicher"));
    QVERIFY(z->tableInterface());
    // The same interface every time, as the window's other widgets have.
    QCOMPARE(Zugang(f), z);
}

// One row, the memory as it is, and no header row yet: no column headers.
void TProtokollZugangTest::VorDemErstenStore() {
    TFenster f;
    QAccessibleTableInterface* t = Tabelle(f);
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->columnCount(), 999);
    QCOMPARE(t->cellAt(0, 0)->text(QAccessible::Name), QString());
    QCOMPARE(t->columnDescription(0), QString());
    QVERIFY(t->cellAt(0, 0)->tableCellInterface()->columnHeaderCells().isEmpty());
    QCOMPARE(Zugang(f)->childCount(), 999);
}

void TProtokollZugangTest::Zellen_data() {
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("text");
    QTest::newRow("erster Store") << 0 << 0 << "5";
    QTest::newRow("noch leer") << 0 << 2 << "";
    QTest::newRow("zweiter Store") << 1 << 2 << "7";
    QTest::newRow("Wert bleibt stehen") << 2 << 0 << "5";
    QTest::newRow("letzter Store") << 2 << 1 << "9";
    QTest::newRow("letzte Spalte") << 2 << 998 << "";
}

void TProtokollZugangTest::Zellen() {
    QFETCH(int, zeile);
    QFETCH(int, spalte);
    QFETCH(QString, text);
    TFenster f;
    Ausfuehren(f, DreiStores);
    QAccessibleTableInterface* t = Tabelle(f);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->columnCount(), 999);
    QAccessibleInterface* zelle = t->cellAt(zeile, spalte);
    QVERIFY(zelle);
    QCOMPARE(zelle->role(), QAccessible::Cell);
    QCOMPARE(zelle->text(QAccessible::Name), text);
    // As the grid shows it.
    QCOMPARE(zelle->text(QAccessible::Name),
             f.Haupt.SG_Daten->model()->index(zeile, spalte).data().toString());
    QCOMPARE(zelle->tableCellInterface()->rowIndex(), zeile);
    QCOMPARE(zelle->tableCellInterface()->columnIndex(), spalte);
    QCOMPARE(zelle->tableCellInterface()->table(), Zugang(f));
    QCOMPARE(zelle->parent(), Zugang(f));
    QCOMPARE(t->cellAt(zeile, spalte), zelle);
    // Where the grid draws it.
    QCOMPARE(zelle->rect(),
             QRect(f.Haupt.SG_Daten->viewport()->mapToGlobal(
                       f.Haupt.SG_Daten->visualRect(f.Haupt.SG_Daten->model()->index(zeile, spalte))
                           .topLeft()),
                   QSize(35, 20)));
}

void TProtokollZugangTest::Kopf_data() {
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("text");
    QTest::newRow("erste") << 0 << "C[1]";
    QTest::newRow("zweite") << 1 << "C[2]";
    QTest::newRow("letzte") << 998 << "C[999]";
}

void TProtokollZugangTest::Kopf() {
    QFETCH(int, spalte);
    QFETCH(QString, text);
    TFenster f;
    Ausfuehren(f, DreiStores);
    QAccessibleTableInterface* t = Tabelle(f);
    QCOMPARE(t->columnDescription(spalte), text);
    const QList<QAccessibleInterface*> kopf =
        t->cellAt(1, spalte)->tableCellInterface()->columnHeaderCells();
    QCOMPARE(kopf.size(), 1);
    QCOMPARE(kopf[0]->role(), QAccessible::ColumnHeader);
    QCOMPARE(kopf[0]->text(QAccessible::Name), text);
    QCOMPARE(kopf[0]->parent(), Zugang(f));
    // The same header for every row.
    QCOMPARE(t->cellAt(0, spalte)->tableCellInterface()->columnHeaderCells(), kopf);
    QCOMPARE(kopf[0]->text(QAccessible::Name),
             f.Haupt.SG_Daten->model()->headerData(spalte, Qt::Horizontal).toString());
}

void TProtokollZugangTest::Herkunft_data() {
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("herkunft");
    QTest::newRow("erste Zeile") << 0 << "Zeile 2: store 1 – Schritt 2";
    QTest::newRow("zweite Zeile") << 1 << "Zeile 4: store 3 – Schritt 4";
    QTest::newRow("dritte Zeile") << 2 << "Zeile 6: store 2 – Schritt 6";
}

void TProtokollZugangTest::Herkunft() {
    QFETCH(int, zeile);
    QFETCH(QString, herkunft);
    TFenster f;
    Ausfuehren(f, DreiStores);
    QAccessibleTableInterface* t = Tabelle(f);
    QCOMPARE(t->rowDescription(zeile), herkunft);
    // Each cell describes itself by its row's origin, as its tooltip does.
    QCOMPARE(t->cellAt(zeile, 5)->text(QAccessible::Description), herkunft);
}

// The children: the 999 column headers, then the cells row by row.
void TProtokollZugangTest::Kinder() {
    TFenster f;
    Ausfuehren(f, DreiStores);
    QAccessibleInterface* z = Zugang(f);
    QAccessibleTableInterface* t = z->tableInterface();
    QCOMPARE(z->childCount(), 4 * 999);
    QCOMPARE(z->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(z->child(0)->text(QAccessible::Name), QStringLiteral("C[1]"));
    QCOMPARE(z->child(998)->text(QAccessible::Name), QStringLiteral("C[999]"));
    QCOMPARE(z->child(999), t->cellAt(0, 0));
    QCOMPARE(z->child(2 * 999 + 2), t->cellAt(1, 2));
    QCOMPARE(z->child(4 * 999 - 1), t->cellAt(2, 998));
    QVERIFY(!z->child(4 * 999));
    QVERIFY(!z->child(-1));
    for (const int i : {0, 500, 998, 999, 1000, 2 * 999 + 2, 4 * 999 - 1})
        QCOMPARE(z->indexOfChild(z->child(i)), i);
    // The cell under a point of the screen.
    const QAccessibleInterface* zelle = t->cellAt(1, 2);
    QCOMPARE(z->childAt(zelle->rect().center().x(), zelle->rect().center().y()), zelle);
    const QAccessibleInterface* kopf = z->child(3);
    QCOMPARE(z->childAt(kopf->rect().center().x(), kopf->rect().center().y()), kopf);
}

void TProtokollZugangTest::Auswahl_data() {
    QTest::addColumn<TBloecke>("bloecke");
    QTest::addColumn<int>("zellen");
    QTest::addColumn<QList<int>>("zeilen");
    QTest::addColumn<QList<int>>("spalten");
    QTest::newRow("keine") << TBloecke{} << 0 << QList<int>{} << QList<int>{};
    QTest::newRow("eine Zelle") << TBloecke{{1, 2, 1, 2}} << 1 << QList<int>{} << QList<int>{};
    QTest::newRow("Block") << TBloecke{{0, 1, 1, 3}} << 6 << QList<int>{} << QList<int>{};
    QTest::newRow("ganze Zeile") << TBloecke{{1, 0, 1, 998}} << 999 << QList<int>{1}
                                 << QList<int>{};
    QTest::newRow("ganze Spalte") << TBloecke{{0, 2, 2, 2}} << 3 << QList<int>{} << QList<int>{2};
    QTest::newRow("alles") << TBloecke{{0, 0, 2, 998}} << 2997 << QList<int>{0, 1, 2}
                           << Bis(0, 998);
    // Two blocks side by side make a row whole; one above the other a column.
    QTest::newRow("Zeile aus zwei Bloecken")
        << TBloecke{{1, 0, 2, 500}, {1, 501, 1, 998}} << 1500 << QList<int>{1} << QList<int>{};
    QTest::newRow("Spalte aus zwei Bloecken")
        << TBloecke{{0, 4, 0, 4}, {1, 3, 2, 4}} << 5 << QList<int>{} << QList<int>{4};
}

void TProtokollZugangTest::Auswahl() {
    QFETCH(TBloecke, bloecke);
    QFETCH(int, zellen);
    QFETCH(QList<int>, zeilen);
    QFETCH(QList<int>, spalten);
    TFenster f;
    Ausfuehren(f, DreiStores);
    Waehlen(*f.Haupt.SG_Daten, bloecke);
    QAccessibleTableInterface* t = Tabelle(f);
    QCOMPARE(t->selectedCellCount(), zellen);
    // The cells themselves only up to a bound: a block of a long trace has millions.
    QCOMPARE(t->selectedCells().size(), std::min(zellen, TProtokollZugang::ZellenHoechstens / 2));
    for (QAccessibleInterface* zelle : t->selectedCells())
        QVERIFY(zelle->tableCellInterface()->isSelected() && zelle->state().selected);
    QCOMPARE(t->selectedRows(), zeilen);
    QCOMPARE(t->selectedRowCount(), zeilen.size());
    QCOMPARE(t->selectedColumns(), spalten);
    QCOMPARE(t->selectedColumnCount(), spalten.size());
    for (int z = 0; z < 3; ++z)
        QCOMPARE(t->isRowSelected(z), zeilen.contains(z));
    for (int s = 0; s < 999; ++s)
        QCOMPARE(t->isColumnSelected(s), spalten.contains(s));
    for (int z = 0; z < 3; ++z)
        for (int s = 0; s < 6; ++s)
            QCOMPARE(t->cellAt(z, s)->state().selected,
                     f.Haupt.SG_Daten->selectionModel()->isSelected(
                         f.Haupt.SG_Daten->model()->index(z, s)));
}

void TProtokollZugangTest::ZeilenUndSpaltenWaehlen_data() {
    // z/s: select row/column n, -z/-s: unselect it; the grid keeps one block.
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QList<int>>("zeilen");
    QTest::addColumn<QList<int>>("spalten");
    QTest::newRow("eine Zeile") << QStringList{"z1"} << QList<int>{1} << QList<int>{};
    QTest::newRow("Nachbarzeile erweitert")
        << QStringList{"z1", "z2"} << QList<int>{1, 2} << QList<int>{};
    QTest::newRow("ferne Zeile ersetzt")
        << QStringList{"z0", "z2"} << QList<int>{2} << QList<int>{};
    QTest::newRow("Zeile abgewaehlt")
        << QStringList{"z1", "z2", "-z2"} << QList<int>{1} << QList<int>{};
    QTest::newRow("Spalten") << QStringList{"s7", "s8"} << QList<int>{} << QList<int>{7, 8};
    QTest::newRow("Spalte ersetzt Zeile")
        << QStringList{"z1", "s7"} << QList<int>{} << QList<int>{7};
}

void TProtokollZugangTest::ZeilenUndSpaltenWaehlen() {
    QFETCH(QStringList, schritte);
    QFETCH(QList<int>, zeilen);
    QFETCH(QList<int>, spalten);
    TFenster f;
    Ausfuehren(f, DreiStores);
    QAccessibleTableInterface* t = Tabelle(f);
    for (QString s : schritte) {
        const bool ab = s.startsWith(QLatin1Char('-'));
        if (ab)
            s.remove(0, 1);
        const int n = s.mid(1).toInt();
        const bool zeile = s.startsWith(QLatin1Char('z'));
        QVERIFY(zeile ? (ab ? t->unselectRow(n) : t->selectRow(n))
                      : (ab ? t->unselectColumn(n) : t->selectColumn(n)));
    }
    QCOMPARE(t->selectedRows(), zeilen);
    QCOMPARE(t->selectedColumns(), spalten);
    QVERIFY(!t->selectRow(3));
    QVERIFY(!t->selectColumn(999));
}

// Asking for the cells of a long trace keeps only a bounded number of their interfaces, and
// the current cell's stays the same object.
void TProtokollZugangTest::ZellenBegrenzt() {
    TFenster f;
    Ausfuehren(f, Abwaerts(3000));
    auto* t = dynamic_cast<TProtokollZugang*>(Zugang(f));
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 3002);
    TProtokollAnsicht& a = *f.Haupt.SG_Daten;
    a.setCurrentIndex(a.model()->index(5, 5));
    QAccessibleInterface* aktuell = t->cellAt(5, 5);
    const QAccessible::Id aktuellId = QAccessible::uniqueId(aktuell);
    int gefragt = 0;
    for (int z = 0; z < 3000; z += 3)
        for (int s = 0; s < 30; ++s, ++gefragt) {
            QAccessibleInterface* zelle = t->cellAt(z, s);
            QCOMPARE(zelle->text(QAccessible::Name), a.model()->index(z, s).data().toString());
            QVERIFY(t->Beschriebene() <= TProtokollZugang::ZellenHoechstens);
        }
    QVERIFY(gefragt > 5 * TProtokollZugang::ZellenHoechstens);
    QCOMPARE(QAccessible::accessibleInterface(aktuellId), aktuell);
    QCOMPARE(t->cellAt(5, 5), aktuell);
}

// A new transfer resets the grid: the interfaces of its old cells are deleted, not left in
// Qt's registry.
void TProtokollZugangTest::NeuerLaufVergisstZellen() {
    TFenster f;
    THoerer hoerer(f.Haupt.SG_Daten);
    Ausfuehren(f, DreiStores);
    QAccessibleTableInterface* t = Tabelle(f);
    QList<QAccessible::Id> alt;
    for (int z = 0; z < 3; ++z)
        alt.append(QAccessible::uniqueId(t->cellAt(z, 1)));
    alt.append(
        QAccessible::uniqueId(t->cellAt(0, 0)->tableCellInterface()->columnHeaderCells()[0]));
    const int vorher =
        static_cast<int>(THoerer::Modell(QAccessibleTableModelChangeEvent::ModelReset).size());
    f.Klick(f.Haupt.SB_Uebergabe);
    QVERIFY(THoerer::Modell(QAccessibleTableModelChangeEvent::ModelReset).size() > vorher);
    for (const QAccessible::Id id : alt)
        QVERIFY(!QAccessible::accessibleInterface(id));
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->cellAt(0, 1)->text(QAccessible::Name), QString());
}

// A run adds thousands of rows; the table hears of them once per frame's batch, each event
// naming the rows added since the last, together exactly the rows of the run.
void TProtokollZugangTest::ZeilenKommenStapelweise() {
    TFenster f;
    f.Programm(Abwaerts(1000000));
    f.Klick(f.Haupt.SB_Uebergabe);
    THoerer hoerer(f.Haupt.SG_Daten);
    QAccessibleTableInterface* t = Tabelle(f);
    const int anfang = t->rowCount();
    QElapsedTimer uhr;
    uhr.start();
    f.Klick(f.Haupt.SB_Run);
    const qint64 ms = uhr.elapsed();
    QCOMPARE(f.Titel(), Status("fertig"));
    QCOMPARE(t->rowCount(), 1000002);
    const QList<TEreignis> dazu = THoerer::Modell(QAccessibleTableModelChangeEvent::RowsInserted);
    const QList<TEreignis> neu = THoerer::Modell(QAccessibleTableModelChangeEvent::ModelReset);
    // The first store turns row 0 into the header: that batch comes as a reset.
    QVERIFY(neu.size() <= 1);
    int erwartet = neu.isEmpty() ? anfang : -1;
    int zeilen = 0;
    for (const TEreignis& e : dazu) {
        if (erwartet >= 0)
            QCOMPARE(e.Erste, erwartet);
        QVERIFY(e.Letzte >= e.Erste);
        erwartet = e.Letzte + 1;
        zeilen += e.Letzte - e.Erste + 1;
    }
    QCOMPARE(erwartet, 1000002);
    QVERIFY(zeilen <= 1000002);
    // At most one a frame (the window draws every 25 ms), and the run's start and end.
    qInfo("%d Ereignisse für %d Zeilen in %lld ms", static_cast<int>(dazu.size()), zeilen, ms);
    QVERIFY2(dazu.size() <= ms / 25 + 3, qPrintable(QString::number(dazu.size())));
}

// Stepping back cuts the trace: the table hears of a reset and counts one row less.
void TProtokollZugangTest::ZurueckGekuerzt() {
    TFenster f;
    Ausfuehren(f, DreiStores);
    THoerer hoerer(f.Haupt.SG_Daten);
    QAccessibleTableInterface* t = Tabelle(f);
    QCOMPARE(t->rowCount(), 3);
    const QAccessible::Id letzte = QAccessible::uniqueId(t->cellAt(2, 1));
    f.Haupt.Schritt_zurueck->trigger(); // end
    f.Haupt.Schritt_zurueck->trigger(); // store 2
    QCOMPARE(t->rowCount(), 2);
    QVERIFY(!THoerer::Modell(QAccessibleTableModelChangeEvent::ModelReset).isEmpty());
    QVERIFY(!QAccessible::accessibleInterface(letzte));
    QCOMPARE(t->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("7"));
}

// The current cell moved by program or key: one focus event for that cell.
void TProtokollZugangTest::Fokus() {
    TFenster f;
    Ausfuehren(f, DreiStores);
    TProtokollAnsicht& a = *f.Haupt.SG_Daten;
    f.Haupt.activateWindow();
    a.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&f.Haupt));
    QTRY_VERIFY(a.hasFocus());
    THoerer hoerer(&a);
    a.setCurrentIndex(a.model()->index(1, 2));
    QList<TEreignis> fokus = THoerer::Von(QAccessible::Focus);
    QCOMPARE(fokus.size(), 1);
    QCOMPARE(fokus[0].Rolle, QAccessible::Cell);
    QCOMPARE(fokus[0].Zeile, 1);
    QCOMPARE(fokus[0].Spalte, 2);
    QCOMPARE(fokus[0].Text, QStringLiteral("7"));
    QVERIFY(Tabelle(f)->cellAt(1, 2)->state().focused);
    QVERIFY(!Tabelle(f)->cellAt(1, 3)->state().focused);

    Ereignisse.clear();
    QTest::keyClick(&a, Qt::Key_Down);
    fokus = THoerer::Von(QAccessible::Focus);
    QCOMPARE(fokus.size(), 1);
    QCOMPARE(fokus[0].Zeile, 2);
    QCOMPARE(fokus[0].Spalte, 2);
    QCOMPARE(fokus[0].Text, QStringLiteral("7"));
}

// A cell selected: an event for it, and one for the cell that lost it; a large block: one
// event for the table.
void TProtokollZugangTest::Auswahlereignisse() {
    TFenster f;
    Ausfuehren(f, DreiStores);
    TProtokollAnsicht& a = *f.Haupt.SG_Daten;
    THoerer hoerer(&a);
    Waehlen(a, {{0, 0, 0, 0}});
    QList<TEreignis> dazu = THoerer::Von(QAccessible::SelectionAdd);
    QCOMPARE(dazu.size(), 1);
    QCOMPARE(dazu[0].Zeile, 0);
    QCOMPARE(dazu[0].Spalte, 0);
    QVERIFY(dazu[0].Gewaehlt);

    Ereignisse.clear();
    Waehlen(a, {{2, 1, 2, 1}});
    dazu = THoerer::Von(QAccessible::SelectionAdd);
    const QList<TEreignis> weg = THoerer::Von(QAccessible::SelectionRemove);
    QCOMPARE(dazu.size(), 1);
    QCOMPARE(dazu[0].Text, QStringLiteral("9"));
    QCOMPARE(weg.size(), 1);
    QCOMPARE(weg[0].Zeile, 0);
    QVERIFY(!weg[0].Gewaehlt);

    Ereignisse.clear();
    Waehlen(a, {{0, 0, 2, 998}});
    QCOMPARE(THoerer::Von(QAccessible::SelectionWithin).size(), 1);
    QVERIFY(THoerer::Von(QAccessible::SelectionAdd).isEmpty());
}

// Without assistive technology the grid sends nothing and makes no cell interfaces.
void TProtokollZugangTest::OhneHoererKeineEreignisse() {
    TFenster f;
    Ereignisse.clear();
    Beobachtet = f.Haupt.SG_Daten;
    const QAccessible::UpdateHandler vorher = QAccessible::installUpdateHandler(Mitschreiben);
    Ausfuehren(f, Abwaerts(2000));
    TProtokollAnsicht& a = *f.Haupt.SG_Daten;
    a.setFocus();
    a.setCurrentIndex(a.model()->index(3, 3));
    Waehlen(a, {{0, 0, 1, 1}});
    QAccessible::installUpdateHandler(vorher);
    Beobachtet = nullptr;
    QVERIFY(Ereignisse.isEmpty());
    auto* t = dynamic_cast<TProtokollZugang*>(Zugang(f));
    QCOMPARE(t->Beschriebene(), 0);
}

QTEST_MAIN(TProtokollZugangTest)
#include "ui_protokollzugang.moc"
