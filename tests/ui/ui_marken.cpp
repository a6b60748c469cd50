// The marks of the window: the line where the machine stands in the editor and the gutter,
// its colours for a run-time error and for a machine standing still, the syntax marks that
// follow the typing, and the read-only accumulator field.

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
    const QColor farbe = TEditorfeld::Markenfarbe(e.Laufmarke());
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
    void AenderungNimmtDieMarkeWeg();
    void MarkeVerschiebtNichtDenTextcursor();
    void Syntaxmarken();
    void AkkumulatorNimmtKeineEingabe();
    void GitterZeigtGeaenderteZelleUndHerkunft();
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
    QTest::newRow("Laufzeitfehler") << "cload 0\nstore 1\nistore 1\nend\n"
                                    << "UV" << 2 << int(TLaufmarke::Fehler) << "";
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

void TMarkenTest::GitterFolgtDerNeuestenZeile() {
    TFenster f;
    f.Programm(QStringLiteral("cload 0\nstore 1\ncadd 1\ngoto 2\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    QScrollBar* senkrecht = f.Haupt.SG_Daten->verticalScrollBar();
    for (int i = 0; i < 200; ++i)
        f.Klick(f.Haupt.SB_Schritt);
    QVERIFY(senkrecht->maximum() > 0);
    QCOMPARE(senkrecht->value(), senkrecht->maximum());
    // Scrolled away from the bottom, the view stays where the user put it.
    senkrecht->setValue(3);
    for (int i = 0; i < 30; ++i)
        f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(senkrecht->value(), 3);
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
