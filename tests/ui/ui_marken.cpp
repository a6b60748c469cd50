// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of the window: the line where the machine stands in the editor and the gutter,
// its colours for a run-time error and for a machine standing still, the syntax marks that
// follow the typing, and the read-only accumulator field.

#include "UMarkenfarben.h"
#include "USkriptDialoge.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// The line (from 0) painted in the colour of the machine's mark, or -1: read off the screen,
// at the right edge of the editor, where no text stands.
int Hinterlegt(TEditorfeld& e) {
    QCoreApplication::processEvents();
    const QImage bild = e.viewport()->grab().toImage();
    const QColor farbe = Markenfarben::Band(e.Laufmarke());
    for (QTextBlock b = e.ErsterSichtbarerBlock(); b.isValid(); b = b.next()) {
        const int y = e.OberkanteImSichtfeld(b) + 2;
        if (y >= bild.height())
            break;
        if (y >= 0 && e.Laufmarke() != TLaufmarke::Keine &&
            bild.pixelColor(bild.width() - 3, y) == farbe)
            return b.blockNumber();
    }
    return -1;
}

// The tooltip of the gutter beside a line (from 0).
QString LeistenHinweis(TF_Haupt& h, int zeile) {
    for (const TZeilenleiste::TNummer& n : h.RE_Zeilen->Nummern())
        if (n.Nummer - 1 == zeile)
            return h.RE_Zeilen->Hinweis(n.Oben + 3);
    return QStringLiteral("(no such line)");
}

void SyntaxAbwarten(TF_Haupt& h) {
    // The check runs once typing pauses.
    QTest::qWait(400);
    QCoreApplication::processEvents();
    (void)h;
}

} // namespace

class TMarkenTest : public QObject {
    Q_OBJECT
private slots:
    void LaufzeileFolgtDerMaschine_data();
    void LaufzeileFolgtDerMaschine();
    void AusgefuehrteZeileHatEinenUmriss();
    void AenderungNimmtDieMarkeWeg();
    void MarkeVerschiebtNichtDenTextcursor();
    void Syntaxmarken();
    void AkkumulatorNimmtKeineEingabe();
    void GitterZeigtGeaenderteZelleUndHerkunft();
    void GitterFolgtDerNeuestenZeile_data();
    void GitterFolgtDerNeuestenZeile();
    void GitterHatNurSeineKopfzeile();
};

void TMarkenTest::LaufzeileFolgtDerMaschine_data() {
    QTest::addColumn<QString>("programm");
    QTest::addColumn<QString>("skript"); // U transfer, S step, V full run
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("marke");
    QTest::addColumn<QString>("hinweis");
    QTest::newRow("Uebergabe") << "cload 1\ncadd 2\nend\n"
                               << "U" << 0 << int(TLaufmarke::Naechste) << "";
    QTest::newRow("zwei Schritte") << "cload 1\ncadd 2\nend\n"
                                   << "USS" << 2 << int(TLaufmarke::Naechste) << "";
    // The red line keeps the error's message once its box is closed.
    QTest::newRow("Laufzeitfehler")
        << "cload 0\nstore 1\nistore 1\nend\n"
        << "UV" << 2 << int(TLaufmarke::Fehler)
        << "Fehler beim Ausführen des Befehls -istore 1- !\nIn Speicherzelle 1 ist kein Wert "
           "gespeichert.\nProgramm wird abgebrochen.";
    // Past the last line the mark stands on the last line.
    QTest::newRow("kein end") << "cload 1\ncadd 2\n"
                              << "USSS" << 1 << int(TLaufmarke::Stillstand)
                              << "Das Programm hat nach Zeile 2 kein end – die Maschine tritt auf "
                                 "der Stelle";
    QTest::newRow("Stillstand") << "cload 1\nadd 3\nend\n"
                                << "USS" << 1 << int(TLaufmarke::Stillstand)
                                << "add 3: Zelle 3 ist leer – der Befehl wird wiederholt";
}

void TMarkenTest::LaufzeileFolgtDerMaschine() {
    QFETCH(QString, programm);
    QFETCH(QString, skript);
    QFETCH(int, zeile);
    QFETCH(int, marke);
    QFETCH(QString, hinweis);
    TFenster f;
    f.Programm(programm);
    QCOMPARE(Hinterlegt(*f.Haupt.RE_Editor), -1);
    for (const QChar c : skript) {
        if (c == u'U')
            f.Klick(f.Haupt.SB_Uebergabe);
        else if (c == u'S')
            f.Klick(f.Haupt.SB_Schritt);
        else
            f.Klick(f.Haupt.SB_Run);
    }
    QCOMPARE(Hinterlegt(*f.Haupt.RE_Editor), zeile);
    QCOMPARE(int(f.Haupt.RE_Editor->Laufmarke()), marke);
    QCOMPARE(LeistenHinweis(f.Haupt, zeile), hinweis);
}

// Whether the outline of the line just executed is painted on that line (from 0): its top
// edge, read off the screen.
bool Umrandet(TEditorfeld& e, int zeile) {
    QCoreApplication::processEvents();
    const QImage bild = e.viewport()->grab().toImage();
    const QTextBlock b = e.document()->findBlockByNumber(zeile);
    const int y = e.OberkanteImSichtfeld(b);
    if (y < 0 || y >= bild.height())
        return false;
    for (int x = 0; x < bild.width(); ++x)
        if (bild.pixelColor(x, y) == Markenfarben::Umriss())
            return true;
    return false;
}

// The instruction display names the line just executed; that line has a quiet mark of its own
// beside the solid mark of the line that runs next.
void TMarkenTest::AusgefuehrteZeileHatEinenUmriss() {
    TFenster f;
    TEditorfeld& e = *f.Haupt.RE_Editor;
    f.Programm(QStringLiteral("cload 1\ngoto 4\nend\ncadd 1\ngoto 3\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    QCOMPARE(e.AusgefuehrteZeile(), -1);
    f.Klick(f.Haupt.SB_Schritt);
    f.Klick(f.Haupt.SB_Schritt);
    QVERIFY(f.Haupt.L_Befehl->text().startsWith(QStringLiteral("Zeile: 2")));
    QCOMPARE(e.AusgefuehrteZeile(), 1);
    QCOMPARE(Hinterlegt(e), 3);
    QVERIFY(Umrandet(e, 1));
    QVERIFY(!Umrandet(e, 3));
    QCOMPARE(LeistenHinweis(f.Haupt, 1),
             QStringLiteral("Zuletzt ausgeführt: Diese Zeile nennt die Befehlsanzeige."));
    // The next step moves both; the old outline is gone.
    f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(e.AusgefuehrteZeile(), 3);
    QVERIFY(Umrandet(e, 3));
    QVERIFY(!Umrandet(e, 1));
    // At the end both name the same line: no second mark.
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("Ergebnis : 2"));
    QCOMPARE(e.AusgefuehrteZeile(), -1);
    QCOMPARE(Hinterlegt(e), 2);
}

void TMarkenTest::AenderungNimmtDieMarkeWeg() {
    TFenster f;
    f.Programm(QStringLiteral("cload 1\ncadd 2\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(Hinterlegt(*f.Haupt.RE_Editor), 1);
    QTest::keyClicks(f.Haupt.RE_Editor, QStringLiteral("x"));
    QCOMPARE(Hinterlegt(*f.Haupt.RE_Editor), -1);
    QCOMPARE(f.Haupt.RE_Editor->Laufmarke(), TLaufmarke::Keine);
}

// The mark is a background, not a selection: the user's cursor stays where it was.
void TMarkenTest::MarkeVerschiebtNichtDenTextcursor() {
    TFenster f;
    QString programm;
    for (int i = 0; i < 60; ++i)
        programm += QStringLiteral("cadd 1\n");
    f.Programm(programm + QStringLiteral("end\n"));
    f.Haupt.RE_Editor->moveCursor(QTextCursor::Start);
    f.Klick(f.Haupt.SB_Uebergabe);
    for (int i = 0; i < 50; ++i)
        f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(Hinterlegt(*f.Haupt.RE_Editor), 50);
    QCOMPARE(f.Haupt.RE_Editor->textCursor().position(), 0);
    QVERIFY(!f.Haupt.RE_Editor->textCursor().hasSelection());
    // Line 51 was scrolled into view.
    bool sichtbar = false;
    for (const TZeilenleiste::TNummer& n : f.Haupt.RE_Zeilen->Nummern())
        sichtbar = sichtbar || n.Nummer == 51;
    QVERIFY(sichtbar);
}

void TMarkenTest::Syntaxmarken() {
    TFenster f;
    f.Programm(QStringLiteral("cload 1\nstor 1\nload 5 \nend\n"));
    SyntaxAbwarten(f.Haupt);
    const auto& hinweise = f.Haupt.RE_Editor->Syntaxhinweise();
    QCOMPARE(hinweise.size(), std::size_t(2));
    QVERIFY(hinweise.count(1) && hinweise.at(1).contains(QStringLiteral("store")));
    QVERIFY(hinweise.count(2));
    QVERIFY(LeistenHinweis(f.Haupt, 1).contains(QStringLiteral("meinten Sie store")));
    QCOMPARE(LeistenHinweis(f.Haupt, 0), QString());
    // No box while typing; fixing the lines takes the marks away.
    QVERIFY(f.Dialoge.Boxen.isEmpty());
    f.Programm(QStringLiteral("cload 1\nstore 1\nload 5\nend\n"));
    SyntaxAbwarten(f.Haupt);
    QVERIFY(f.Haupt.RE_Editor->Syntaxhinweise().empty());
}

void TMarkenTest::AkkumulatorNimmtKeineEingabe() {
    TFenster f;
    f.Programm(QStringLiteral("cload 7\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Schritt);
    f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(f.Haupt.E_Akku->text(), QStringLiteral("7"));
    f.Haupt.E_Akku->setFocus();
    QTest::keyClicks(f.Haupt.E_Akku, QStringLiteral("123"));
    QCOMPARE(f.Haupt.E_Akku->text(), QStringLiteral("7"));
    // It can still be selected and copied.
    f.Haupt.E_Akku->selectAll();
    QCOMPARE(f.Haupt.E_Akku->selectedText(), QStringLiteral("7"));
}

void TMarkenTest::GitterZeigtGeaenderteZelleUndHerkunft() {
    TFenster f;
    f.Programm(QStringLiteral("cload 5\nstore 3\ncload 7\n// x\nstore 1\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QAbstractItemModel* m = f.Haupt.SG_Daten->model();
    QCOMPARE(m->rowCount(), 2);
    // Row r is highlighted in the cell its store changed, and nowhere else.
    QVERIFY(m->index(0, 2).data(Qt::BackgroundRole).isValid());
    QVERIFY(!m->index(0, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(m->index(1, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!m->index(1, 2).data(Qt::BackgroundRole).isValid());
    QCOMPARE(m->index(0, 7).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Zeile 2: store 3 – Schritt 2"));
    QCOMPARE(m->index(1, 7).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Zeile 5: store 1 – Schritt 5"));
    // A click on a row marks its line in the editor.
    TProtokollAnsicht* g = f.Haupt.SG_Daten;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(1, 4)).center());
    QCOMPARE(f.Haupt.RE_Editor->textCursor().selectedText(), QStringLiteral("store 1"));
}

void TMarkenTest::GitterFolgtDerNeuestenZeile_data() {
    // S: 50 single steps, V: a full run at the pause given, W: the user scrolls to row 3.
    QTest::addColumn<QString>("skript");
    QTest::addColumn<int>("pause");
    QTest::addColumn<bool>("folgt");
    // The first run after the start adds the header and hundreds of rows in one batch.
    QTest::newRow("frischer Start, Pause 0") << "V" << 0 << true;
    QTest::newRow("frischer Start, Pause 1") << "V" << 1 << true;
    QTest::newRow("Schritte") << "SSSS" << 0 << true;
    QTest::newRow("Schritte, dann Lauf") << "SSSSV" << 0 << true;
    QTest::newRow("weggerollt, dann Schritte") << "SSSSWS" << 0 << false;
    QTest::newRow("weggerollt, dann Lauf") << "SSSSWV" << 0 << false;
}

void TMarkenTest::GitterFolgtDerNeuestenZeile() {
    QFETCH(QString, skript);
    QFETCH(int, pause);
    QFETCH(bool, folgt);
    TFenster f;
    f.Haupt.Scroll_wait->setValue(pause);
    // 300 stores, then the end.
    f.Programm(QStringLiteral("cload 300\nstore 1\ncsub 1\njzero 6\ngoto 2\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    QScrollBar* senkrecht = f.Haupt.SG_Daten->verticalScrollBar();
    for (const QChar c : skript) {
        if (c == u'S') {
            for (int i = 0; i < 50; ++i)
                f.Klick(f.Haupt.SB_Schritt);
        } else if (c == u'V') {
            f.Klick(f.Haupt.SB_Run);
        } else {
            senkrecht->setValue(3);
        }
    }
    QCoreApplication::processEvents();
    QVERIFY(senkrecht->maximum() > 3);
    if (folgt) {
        QCOMPARE(senkrecht->value(), senkrecht->maximum());
        // The newest row is the last one on the screen.
        const QModelIndex letzte =
            f.Haupt.SG_Daten->model()->index(f.Haupt.SG_Daten->model()->rowCount() - 1, 0);
        QVERIFY(
            f.Haupt.SG_Daten->viewport()->rect().contains(f.Haupt.SG_Daten->visualRect(letzte)));
    } else {
        // Scrolled away from the bottom, the view stays where the user put it.
        QCOMPARE(senkrecht->value(), 3);
    }
    QCOMPARE(f.Haupt.SG_Daten->FolgtNeuesterZeile(), folgt);
    // Back at the bottom, it follows again.
    senkrecht->setValue(senkrecht->maximum());
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(senkrecht->value(), senkrecht->maximum());
    QVERIFY(senkrecht->maximum() > 3);
}

// The view's own default header is gone once the window's header is set: nothing else covers
// the cells.
void TMarkenTest::GitterHatNurSeineKopfzeile() {
    TFenster f;
    const QList<QHeaderView*> koepfe =
        f.Haupt.SG_Daten->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(koepfe.size(), 1);
    QCOMPARE(koepfe.first(), f.Haupt.SG_Daten->horizontalHeader());
}

QTEST_MAIN(TMarkenTest)
#include "ui_marken.moc"
