// SPDX-License-Identifier: GPL-3.0-or-later
// The program editor, its gutter and the trace grid's model on the real window.

#include "USkriptDialoge.h"

#include <QDate>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

QList<int> Nummern(const TF_Haupt& h) {
    QList<int> n;
    for (const auto& z : h.RE_Zeilen->Nummern())
        n << z.Nummer;
    return n;
}

QString Zeilen(int von, int bis) {
    QString t;
    for (int i = von; i <= bis; ++i)
        t += QStringLiteral("cload %1\n").arg(i);
    return t;
}

class TMaler : public QObject {
public:
    int Anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++Anzahl;
        return false;
    }
};

} // namespace

class TEditorTest : public QObject {
    Q_OBJECT
private slots:
    void Vorlage();
    void Leiste_data();
    void Leiste();
    void LeisteFolgtDemRollen();
    void UmbrochenKommtNummerAnErsteReihe();
    void TippenSetztZurueck();
    void SyntaxfehlerMarkiertZeile();
    void GitterZeigtProtokoll();
    void GitterNachRuecksetzenZwischenZweiBildern();
    void LaufFuegtZeilenGebuendeltAn();
    void BreiteZelleHatHinweis();
};

void TEditorTest::Vorlage() {
    TFenster f;
    const QString datum = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    QCOMPARE(f.Haupt.RE_Editor->toPlainText(), "// erstellt am " + datum + "\n// von :\n\nend\n");
    QCOMPARE(f.Haupt.RE_Editor->Zeilenzahl(), 4);
    QCOMPARE(Nummern(f.Haupt), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(f.Titel(), Status("nicht bereit"));
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("---------"));
    QCOMPARE(f.Haupt.E_Akku->text(), QString());
    QVERIFY(!f.Haupt.RE_Editor->document()->isModified());
    // The reset grid: one ordinary row of empty cells and no header.
    QCOMPARE(f.Haupt.SG_Daten->model()->rowCount(), 1);
    QCOMPARE(f.Haupt.SG_Daten->model()->columnCount(), 999);
    QVERIFY(!f.Haupt.SG_Daten->horizontalHeader()->isVisible());
    QCOMPARE(f.Haupt.SG_Daten->model()->index(0, 0).data().toString(), QString());

    // New after a change brings back the same template; the undo history does not reach
    // behind it.
    f.Programm(QStringLiteral("cload 1"));
    f.Dialoge.Antworten = {IDialoge::TAntwort::Nein};
    f.Klick(f.Haupt.BB_neu);
    QCOMPARE(f.Haupt.RE_Editor->Zeilenzahl(), 4);
    QVERIFY(!f.Haupt.RE_Editor->document()->isUndoAvailable());
}

void TEditorTest::Leiste_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("nummern");
    QTest::newRow("leer") << QString() << QList<int>{};
    QTest::newRow("ohne Zeilenumbruch am Ende") << "a\nb" << QList<int>{1, 2};
    QTest::newRow("leere letzte Zeile zaehlt nicht") << "a\nb\n" << QList<int>{1, 2};
    QTest::newRow("leere Zeile dazwischen zaehlt") << "a\n\nb\n" << QList<int>{1, 2, 3};
    QTest::newRow("nur Zeilenumbruch") << "\n" << QList<int>{1};
}

void TEditorTest::Leiste() {
    QFETCH(QString, text);
    TFenster f;
    f.Programm(text);
    QTEST(Nummern(f.Haupt), "nummern");
    QCOMPARE(f.Haupt.RE_Editor->Zeilenzahl(), Nummern(f.Haupt).size());
}

void TEditorTest::LeisteFolgtDemRollen() {
    TFenster f;
    f.Programm(Zeilen(1, 200));
    TMaler maler;
    f.Haupt.RE_Zeilen->installEventFilter(&maler);

    // Scrolling without a key (wheel, scroll bar) moves the numbers too.
    f.Haupt.RE_Editor->verticalScrollBar()->setValue(10);
    QCoreApplication::processEvents();
    QVERIFY(maler.Anzahl > 0);
    QCOMPARE(f.Haupt.RE_Editor->ErsteSichtbareZeile(), 10);
    QCOMPARE(Nummern(f.Haupt).value(0), 11);

    // Every number stands at the height of its line.
    const auto nummern = f.Haupt.RE_Zeilen->Nummern();
    QVERIFY(nummern.size() > 10);
    for (const auto& n : nummern) {
        const QTextBlock b = f.Haupt.RE_Editor->document()->findBlockByNumber(n.Nummer - 1);
        const int oben =
            f.Haupt.RE_Editor->viewport()
                ->mapTo(&f.Haupt, QPoint(0, f.Haupt.RE_Editor->OberkanteImSichtfeld(b)))
                .y();
        QCOMPARE(f.Haupt.RE_Zeilen->mapTo(&f.Haupt, QPoint(0, n.Oben)).y(), oben);
    }

    // The cursor moving down past the bottom scrolls, and the gutter follows at once.
    maler.Anzahl = 0;
    f.Haupt.RE_Editor->setFocus();
    f.Haupt.RE_Editor->moveCursor(QTextCursor::Start);
    const int sichtbar = static_cast<int>(nummern.size());
    for (int i = 0; i < sichtbar + 5; ++i)
        QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(f.Haupt.RE_Editor->ErsteSichtbareZeile() > 0);
    QCOMPARE(Nummern(f.Haupt).value(0), f.Haupt.RE_Editor->ErsteSichtbareZeile() + 1);
    QVERIFY(maler.Anzahl > 0);
}

void TEditorTest::UmbrochenKommtNummerAnErsteReihe() {
    TFenster f;
    f.Programm("// " + QString(60, QLatin1Char('x')) + "\nend\n");
    const auto n = f.Haupt.RE_Zeilen->Nummern();
    QCOMPARE(n.size(), 2);
    const int reihe = QFontMetrics(f.Haupt.RE_Editor->font()).lineSpacing();
    // The first line wraps, so the second number stands two or more rows lower.
    QVERIFY(n[1].Oben - n[0].Oben >= 2 * reihe);
    // The transfer counts the same lines: "end" is line 2.
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Schritt);
    f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("Ergebnis : -1"));
}

void TEditorTest::TippenSetztZurueck() {
    TFenster f;
    f.Klick(f.Haupt.SB_Uebergabe);
    QCOMPARE(f.Titel(), Status("bereit"));
    f.Haupt.RE_Editor->setFocus();
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_A);
    QCOMPARE(f.Titel(), Status("nicht bereit"));
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("---------"));
    QVERIFY(!f.Haupt.Maschinenobjekt()->IstUebergeben());
    QVERIFY(f.Haupt.RE_Editor->document()->isModified());
    // Moving the scroll bar changes neither the caption nor the machine.
    f.Programm(QStringLiteral("cload 1\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Haupt.Scroll_wait->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(f.Haupt.Scroll_wait->value(), 500);
    QCOMPARE(f.Titel(), Status("bereit"));
    QVERIFY(f.Haupt.Maschinenobjekt()->IstUebergeben());
}

void TEditorTest::SyntaxfehlerMarkiertZeile() {
    TFenster f;
    // Line 3 repeats the text of line 2's comment: the invalid line itself is selected.
    f.Programm(QStringLiteral("// foo\ncload 1\nfoo\nend\n"));
    f.Haupt.SB_Uebergabe->setFocus();
    f.Klick(f.Haupt.SB_Uebergabe);
    QCOMPARE(f.Dialoge.Texte(), QStringList{QStringLiteral("Syntaxfehler in Zeile 3")});
    const QTextCursor c = f.Haupt.RE_Editor->textCursor();
    QCOMPARE(c.selectedText(), QStringLiteral("foo"));
    QCOMPARE(c.block().blockNumber(), 2);
    QVERIFY(f.Haupt.RE_Editor->hasFocus());
}

void TEditorTest::GitterZeigtProtokoll() {
    TFenster f;
    f.Programm(QStringLiteral("cload 5\nstore 3\ncload -1\nstore 3\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QAbstractItemModel* m = f.Haupt.SG_Daten->model();
    // Header row C[1]..C[999] as the view's header, then one row per store.
    QVERIFY(f.Haupt.SG_Daten->horizontalHeader()->isVisible());
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("C[1]"));
    QCOMPARE(m->headerData(998, Qt::Horizontal).toString(), QStringLiteral("C[999]"));
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("5"));
    QCOMPARE(m->index(1, 2).data().toString(), QString()); // a stored -1 shows empty
    QCOMPARE(m->index(0, 1).data().toString(), QString());

    // No header text is cut.
    QHeaderView* kopf = f.Haupt.SG_Daten->horizontalHeader();
    QCOMPARE(kopf->sectionSize(998), 35);
    QVERIFY(QFontMetrics(kopf->font()).horizontalAdvance(QStringLiteral("C[999]")) <= 35 - 2);
    QCOMPARE(f.Haupt.SG_Daten->Zeilenhoehe(), 20);

    // A reset takes the header away again.
    f.Programm(QStringLiteral("end"));
    QCOMPARE(m->rowCount(), 1);
    QVERIFY(!f.Haupt.SG_Daten->horizontalHeader()->isVisible());
    QCOMPARE(m->index(0, 2).data().toString(), QString());
}

// The machine resets the grid and fills it again before the view catches up: the view must
// not keep the rows it read before.
void TEditorTest::GitterNachRuecksetzenZwischenZweiBildern() {
    TFenster f;
    f.Programm(QStringLiteral("cload 1\nstore 1\nstore 1\nstore 1\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QAbstractItemModel* m = f.Haupt.SG_Daten->model();
    QCOMPARE(m->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(m->index(r, 0).data().toString(), QStringLiteral("1"));

    {
        const QSignalBlocker still(f.Haupt.RE_Editor);
        f.Haupt.RE_Editor->setPlainText(
            QStringLiteral("cload 2\nstore 2\nstore 2\nstore 2\nend\n"));
    }
    TZifferkiste& z = *f.Haupt.Maschinenobjekt();
    z.Zuruecksetzen();
    z.ProgrammUebergeben();
    while (!z.IstFertig())
        z.Schritt();
    f.Haupt.AnzeigeAusgeben();
    QCOMPARE(m->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(m->index(r, 0).data().toString(), QString());
        QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("2"));
    }
}

// A full run announces the rows it added once per frame, never by a reset of the model.
void TEditorTest::LaufFuegtZeilenGebuendeltAn() {
    TFenster f;
    QString programm = QStringLiteral("cload 0\n");
    for (int i = 0; i < 20; ++i)
        programm += QStringLiteral("cadd 1\nstore %1\n").arg(i + 1);
    f.Programm(programm + QStringLiteral("goto 2\n")); // loops until the trace is full
    f.Klick(f.Haupt.SB_Uebergabe);
    // The first row below the header comes by single steps: the grid then has its header,
    // and the run changes nothing but the number of rows.
    for (int i = 0; i < 4; ++i)
        f.Klick(f.Haupt.SB_Schritt);
    QAbstractItemModel* m = f.Haupt.SG_Daten->model();
    QCOMPARE(m->rowCount(), 1);
    QSignalSpy zurueck(m, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy eingefuegt(m, &QAbstractItemModel::rowsInserted);
    QTimer::singleShot(300, f.Haupt.SB_Stop, &QAbstractButton::click);
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("abgebrochen"));
    QCOMPARE(zurueck.count(), 0);
    const int zeilen = f.Haupt.Protokoll().Zeilenzahl() - 1;
    QCOMPARE(m->rowCount(), zeilen);
    QVERIFY2(
        zeilen > 10 * eingefuegt.count(),
        qPrintable(QStringLiteral("%1 rows in %2 inserts").arg(zeilen).arg(eingefuegt.count())));
    // The rows arrived in order, each batch right below the one before.
    int erwartet = 1;
    for (const QList<QVariant>& e : eingefuegt) {
        QCOMPARE(e.at(1).toInt(), erwartet);
        erwartet = e.at(2).toInt() + 1;
    }
    QCOMPARE(erwartet, zeilen);
    // Row r was written by store r: cell (r mod 20) + 1 holds the sum so far.
    QCOMPARE(m->index(zeilen - 1, (zeilen - 1) % 20).data().toString(), QString::number(zeilen));
}

void TEditorTest::BreiteZelleHatHinweis() {
    TFenster f;
    f.Programm(QStringLiteral("cload 5\nstore 1\ncload 123456789\nstore 2\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    TProtokollAnsicht* g = f.Haupt.SG_Daten;
    QCOMPARE(g->model()->index(1, 1).data().toString(), QStringLiteral("123456789"));
    auto hinweis = [&](int zeile, int spalte) {
        QToolTip::hideText();
        const QPoint p = g->visualRect(g->model()->index(zeile, spalte)).center();
        QHelpEvent e(QEvent::ToolTip, p, g->viewport()->mapToGlobal(p));
        QCoreApplication::sendEvent(g->viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // "5" fits: the tooltip only says where the row came from; a cut value comes first.
    const QString herkunft = QStringLiteral("Zeile 4: store 2 – Schritt 4");
    QCOMPARE(hinweis(1, 0), herkunft);
    QCOMPARE(hinweis(1, 1), QStringLiteral("123456789\n") + herkunft);
}

QTEST_MAIN(TEditorTest)
#include "ui_editor.moc"
