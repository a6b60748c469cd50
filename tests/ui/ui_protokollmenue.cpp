// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid's context menu on the real window: "Kopieren" puts the selected cells on the
// clipboard for a spreadsheet, "Protokoll als CSV speichern …" writes the trace as the runner's
// --csv does, but for a German spreadsheet (semicolons, a byte-order mark), with the save
// command's boxes when that fails.

#include "USkriptDialoge.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// Three stores, in cells 1, 3 and 2: rows {5}, {5, _, 7}, {5, 9, 7}.
const QString DreiStores =
    QStringLiteral("cload 5\nstore 1\ncload 7\nstore 3\ncload 9\nstore 2\nend\n");

void Ausfuehren(TFenster& f, const QString& programm) {
    f.Programm(programm);
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
}

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Blocks of model cells: top, left, bottom, right.
using TBloecke = QList<QList<int>>;

void Waehlen(TProtokollAnsicht& ansicht, const TBloecke& bloecke) {
    QItemSelection auswahl;
    for (const QList<int>& b : bloecke)
        auswahl.select(ansicht.model()->index(b[0], b[1]), ansicht.model()->index(b[2], b[3]));
    ansicht.selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
}

} // namespace

class TProtokollmenueTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void NurImKontextmenue();
    void Kopieren_data();
    void Kopieren();
    void CsvSpeichern();
    void CsvSpeicherfehler_data();
    void CsvSpeicherfehler();

private:
    QString Pfad(const QString& name) const { return Ordner->filePath(name); }
    std::unique_ptr<QTemporaryDir> Ordner;
    QString Vorher;
};

void TProtokollmenueTest::init() {
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
    Vorher = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Ordner->path()));
}

void TProtokollmenueTest::cleanup() {
    QDir::setCurrent(Vorher);
    Ordner.reset();
}

// The two commands are the grid's context menu, without shortcuts; the menu bar has none of
// them.
void TProtokollmenueTest::NurImKontextmenue() {
    TFenster f;
    TF_Haupt& h = f.Haupt;
    QCOMPARE(h.SG_Daten->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(h.SG_Daten->actions(),
             (QList<QAction*>{h.Protokoll_kopieren, h.Protokoll_speichern, h.Protokoll_eingaben}));
    QCOMPARE(h.Protokoll_kopieren->text(), QStringLiteral("Kopieren"));
    QCOMPARE(h.Protokoll_speichern->text(), QStringLiteral("Protokoll als CSV speichern …"));
    QCOMPARE(h.Protokoll_eingaben->text(), QStringLiteral("Eingaben …"));
    for (QAction* a : h.SG_Daten->actions())
        QVERIFY2(a->shortcuts().isEmpty(), qPrintable(a->text()));
    for (QAction* m : h.menuBar()->actions())
        for (QAction* a : m->menu()->actions())
            QVERIFY(a != h.Protokoll_kopieren && a != h.Protokoll_speichern &&
                    a != h.Protokoll_eingaben);
}

void TProtokollmenueTest::Kopieren_data() {
    QTest::addColumn<TBloecke>("bloecke");
    QTest::addColumn<bool>("tastatur"); // Ctrl+C in the grid instead of the menu entry
    QTest::addColumn<QString>("text");
    QTest::newRow("eine Zelle") << TBloecke{{2, 1, 2, 1}} << false << "9";
    QTest::newRow("leere Zelle") << TBloecke{{0, 2, 0, 2}} << false << "";
    QTest::newRow("Block mit leeren Zellen")
        << TBloecke{{0, 0, 2, 2}} << false << "5\t\t\n5\t\t7\n5\t9\t7";
    QTest::newRow("Block per Strg+C") << TBloecke{{1, 1, 2, 3}} << true << "\t7\t\n9\t7\t";
    // Two blocks: the rectangle around them, the cells between them empty.
    QTest::newRow("zwei Bloecke") << TBloecke{{0, 0, 0, 0}, {2, 2, 2, 2}} << false
                                  << "5\t\t\n\t\t\n\t\t7";
}

void TProtokollmenueTest::Kopieren() {
    QFETCH(TBloecke, bloecke);
    QFETCH(bool, tastatur);
    QFETCH(QString, text);
    TFenster f;
    Ausfuehren(f, DreiStores);
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    Waehlen(*f.Haupt.SG_Daten, bloecke);
    if (tastatur) {
        f.Haupt.SG_Daten->setFocus();
        QTest::keyClick(f.Haupt.SG_Daten, Qt::Key_C, Qt::ControlModifier);
    } else {
        f.Haupt.Protokoll_kopieren->trigger();
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QVERIFY(f.Dialoge.Boxen.isEmpty());
}

// The file holds one line per store: its step and line, then the cells up to the highest,
// separated by semicolons after a UTF-8 byte-order mark, so that a German spreadsheet opens it
// in columns.
void TProtokollmenueTest::CsvSpeichern() {
    TFenster f;
    Ausfuehren(f, DreiStores);
    const QString pfad = Pfad(QStringLiteral("klasse.csv"));
    f.Dialoge.Dateien = {pfad};
    f.Haupt.Protokoll_speichern->trigger();
    QCOMPARE(f.Dialoge.Boxen.size(), 1);
    QCOMPARE(f.Dialoge.Boxen[0].Art, TBox::Speichern);
    QCOMPARE(f.Dialoge.Dateidialoge[0].Endung, QStringLiteral("csv"));
    QCOMPARE(Lesen(pfad), QByteArray("\xEF\xBB\xBFSchritt;Zeile;C[1];C[2];C[3]\n"
                                     "2;2;5;;\n"
                                     "4;4;5;;7\n"
                                     "6;6;5;9;7\n"));
    // A cancelled dialog writes nothing.
    QVERIFY(QFile::remove(pfad));
    f.Haupt.Protokoll_speichern->trigger();
    QCOMPARE(f.Dialoge.Boxen.size(), 2);
    QVERIFY(!QFile::exists(pfad));
}

void TProtokollmenueTest::CsvSpeicherfehler_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("voll"); // the write stops at a file-size limit, as on a full disk
    QTest::addColumn<int>("stores");
    QTest::addColumn<int>("grenze"); // the file-size limit in KiB
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Ordner fehlt") << "fehlt/p.csv" << false << 20000 << 0
                                  << "Datei %1 kann nicht erstellt werden.";
    QTest::newRow("Platte voll") << "p.csv" << true << 20000 << 64
                                 << "Das Speichern des Streams ist mißlungen.";
    // About 3 MiB of CSV, written a piece at a time: the disk is full after the first pieces.
    QTest::newRow("Platte voll nach dem ersten Stück")
        << "p.csv" << true << 200000 << 1536 << "Das Speichern des Streams ist mißlungen.";
}

// The same boxes as the save command's; an old file there stays as it was.
void TProtokollmenueTest::CsvSpeicherfehler() {
    QFETCH(QString, name);
    QFETCH(bool, voll);
    QFETCH(int, stores);
    QFETCH(int, grenze);
    QFETCH(QString, meldung);
    const QString pfad = Pfad(name);
    TFenster f;
    // Far more stores than the limit below holds.
    Ausfuehren(f, QStringLiteral("cload %1\nstore 1\nload 1\njzero 8\ncsub 1\nstore 1\n"
                                 "goto 3\nend\n")
                      .arg(stores));
    if (voll) {
        QFile alt(pfad);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        f.Dialoge.JaNeinAntworten = {true};
    }
    f.Dialoge.Dateien = {pfad};
    rlimit vorher{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    if (voll) {
        rlimit eng = vorher;
        eng.rlim_cur = rlim_t(grenze) * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
    }
    f.Haupt.Protokoll_speichern->trigger();
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, signal);

    QCOMPARE(f.Dialoge.Boxen.constLast().Art, TBox::Fehler);
    QCOMPARE(f.Dialoge.Boxen.constLast().Text,
             meldung.contains(QLatin1String("%1")) ? meldung.arg(pfad) : meldung);
    if (voll) {
        QCOMPARE(f.Dialoge.Boxen[1].Art, TBox::JaNein); // replace the old file?
        QCOMPARE(Lesen(pfad), QByteArray("alt"));
    } else {
        QVERIFY(!QFile::exists(pfad));
    }
}

QTEST_MAIN(TProtokollmenueTest)
#include "ui_protokollmenue.moc"
