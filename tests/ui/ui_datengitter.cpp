// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid's model over TGitter without a window: rows added by ZeileAnfuegen, by the
// four writes of a store display, after cuts and resets, announced frame by frame.

#include "UDatengitter.h"

#include <QSignalSpy>
#include <QTest>

#include <array>
#include <vector>

namespace {

// The grid as it must show, in the columns the script writes (0..2) and one it never writes.
struct TErwartet {
    using TZeile = std::array<std::int32_t, 4>;
    std::vector<TZeile> Zeilen{TZeile{-1, -1, -1, -1}};
    bool Kopf = false;
};

// The reset display of the machine: one empty row, no fixed row.
void Zuruecksetzen(TGitter& g, TErwartet& e) {
    g.SetZeilenzahl(1);
    g.KopfzeileSchreiben();
    const std::vector<std::int32_t> leer(IDatengitter::Spalten, -1);
    g.LetzteZeileSchreiben(leer.data());
    e = TErwartet{};
}

} // namespace

class TDatengitterTest : public QObject {
    Q_OBJECT
private slots:
    void ZeilenKommenBildWeise_data();
    void ZeilenKommenBildWeise();
};

void TDatengitterTest::ZeilenKommenBildWeise_data() {
    // a: ZeileAnfuegen; v: the same row by the four writes; k: cut to two rows; r: reset
    // display; |: a frame. The counts are over the whole script.
    QTest::addColumn<QString>("skript");
    QTest::addColumn<int>("zuruecksetzungen");
    QTest::addColumn<int>("einfuegungen");
    // The first store turns the single row into the header: the model switches once.
    QTest::newRow("eine Zeile je Bild") << "a|a|a|" << 1 << 2;
    QTest::newRow("viele Zeilen in einem Bild") << "a|aaaaaaaaaa|a|" << 1 << 2;
    QTest::newRow("beide Arten gemischt") << "a|vav|aav|" << 1 << 2;
    // Rows the view has read are cut and rewritten before the next frame, to the old count.
    QTest::newRow("gekuerzt und wieder so lang") << "aaaaa|kaaaa|" << 2 << 0;
    QTest::newRow("neuer Lauf zwischen zwei Bildern") << "aaa|raa|" << 2 << 0;
    QTest::newRow("gekuerzt und laenger") << "aaa|kaaaaa|a|" << 2 << 1;
}

void TDatengitterTest::ZeilenKommenBildWeise() {
    QFETCH(QString, skript);
    TGitter gitter;
    TErwartet erwartet;
    Zuruecksetzen(gitter, erwartet);
    TProtokollModell modell(gitter);
    QSignalSpy zurueck(&modell, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy eingefuegt(&modell, &QAbstractItemModel::rowsInserted);

    std::int32_t wert = 10;
    const auto anfuegen = [&](bool vierSchritte) {
        const int spalte = wert % 3;
        TErwartet::TZeile neu = erwartet.Zeilen.back();
        neu[static_cast<std::size_t>(spalte)] = wert;
        erwartet.Zeilen.push_back(neu);
        erwartet.Kopf = true;
        if (!vierSchritte) {
            gitter.ZeileAnfuegen(spalte, wert);
        } else {
            const TProtokoll& p = gitter.Protokoll();
            std::vector<std::int32_t> zeile(IDatengitter::Spalten);
            p.ZeileLesen(p.Zeilenzahl() - 1, zeile.data());
            zeile[static_cast<std::size_t>(spalte)] = wert;
            gitter.SetZeilenzahl(p.Zeilenzahl() + 1);
            gitter.SetFesteZeilen(1);
            gitter.KopfzeileSchreiben();
            gitter.LetzteZeileSchreiben(zeile.data());
        }
        ++wert;
    };

    for (const QChar c : skript) {
        switch (c.unicode()) {
        case 'a':
        case 'v':
            anfuegen(c == 'v');
            break;
        case 'k':
            gitter.SetZeilenzahl(2);
            erwartet.Zeilen.resize(2);
            break;
        case 'r':
            Zuruecksetzen(gitter, erwartet);
            break;
        case '|': {
            modell.Abgleichen();
            // Every cell the model shows, read as the view reads it.
            const int kopf = erwartet.Kopf ? 1 : 0;
            QCOMPARE(modell.MitKopf(), erwartet.Kopf);
            QCOMPARE(modell.rowCount(), static_cast<int>(erwartet.Zeilen.size()) - kopf);
            for (int s = 0; s < 4; ++s) {
                QCOMPARE(modell.headerData(s, Qt::Horizontal).toString(),
                         erwartet.Kopf ? QStringLiteral("C[%1]").arg(s + 1) : QString());
                for (int r = 0; r < modell.rowCount(); ++r) {
                    const std::int32_t w = erwartet.Zeilen[static_cast<std::size_t>(r + kopf)]
                                                          [static_cast<std::size_t>(s)];
                    QCOMPARE(modell.index(r, s).data().toString(),
                             w == -1 ? QString() : QString::number(w));
                }
            }
            break;
        }
        default:
            QFAIL("unknown script letter");
        }
    }
    QTEST(static_cast<int>(zurueck.count()), "zuruecksetzungen");
    QTEST(static_cast<int>(eingefuegt.count()), "einfuegungen");
}

QTEST_MAIN(TDatengitterTest)
#include "ui_datengitter.moc"
