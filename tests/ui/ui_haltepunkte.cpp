// SPDX-License-Identifier: GPL-3.0-or-later
// Breakpoints in the gutter and the editor, the run that stops at them, "Bis hierher
// ausführen", and stepping back with F7 or the context menu.

#include "USkriptDialoge.h"

#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <memory>

namespace {

// The y coordinate of a line's number in the gutter, or -1.
int NummerBei(TF_Haupt& h, int zeile) {
    // Nummer counts from 1 and zeile from 0. The 3 added to the top edge puts the point inside the
    // row; a caller that needs the edge takes it off again.
    for (const TZeilenleiste::TNummer& n : h.RE_Zeilen->Nummern())
        if (n.Nummer - 1 == zeile)
            return n.Oben + 3;
    return -1;
}

void CursorAn(TEditorfeld& e, int zeile, QTextCursor::MoveOperation wo) {
    QTextCursor c(e.document()->findBlockByNumber(zeile));
    c.movePosition(wo);
    e.setTextCursor(c);
}

// What the displays show: accumulator, instruction label, trace rows and their last row.
QString Anzeige(TF_Haupt& h) {
    h.AnzeigeAusgeben();
    const TProtokoll& p = h.Protokoll();
    QString zellen;
    // Cells holding -1 are left out and columns are numbered from 1, so a 5 in the first column
    // adds " 1=5". The trace needs at least one row here.
    for (int s = 0; s < TProtokoll::Spalten; ++s)
        if (const std::int32_t w = p.Wert(p.Zeilenzahl() - 1, s); w != -1)
            zellen += QStringLiteral(" %1=%2").arg(s + 1).arg(w);
    return h.E_Akku->text() + QLatin1Char('|') + h.L_Befehl->text() + QLatin1Char('|') +
           QString::number(p.Zeilenzahl()) + zellen + QLatin1Char('|') + h.windowTitle();
}

// Separators are skipped, so a position in the result counts real entries: index 3 is the step
// back. Disabled entries are marked with "(aus)".
QStringList Eintraege(TF_Haupt& h, int zeile) {
    QMenu menue;
    h.RE_Editor->Menueergaenzung(menue, zeile);
    QStringList texte;
    for (QAction* a : menue.actions())
        if (!a->isSeparator())
            texte << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
    return texte;
}

const QString Zaehler =
    QStringLiteral("cload 3\nstore 1\n// runde\nload 1\ncsub 1\nstore 1\njzero 9\ngoto 3\nend\n");

} // namespace

class THaltepunkteTest : public QObject {
    Q_OBJECT
private slots:
    void KlickInDieLeisteSetztUndEntfernt();
    void HaltepunktFolgtSeinerZeile_data();
    void HaltepunktFolgtSeinerZeile();
    void VollaufHaeltAmHaltepunkt();
    void KontextmenueUndBisHierher();
    void SchrittZurueck();
    void SchrittZurueckVomEnde();
};

void THaltepunkteTest::KlickInDieLeisteSetztUndEntfernt() {
    TFenster f;
    f.Programm(Zaehler);
    const int y = NummerBei(f.Haupt, 3);
    QVERIFY(y >= 0);
    QTest::mouseClick(f.Haupt.RE_Zeilen, Qt::LeftButton, {}, QPoint(10, y));
    QCOMPARE(f.Haupt.RE_Editor->Haltepunkte(), std::vector<std::int32_t>{4});
    QVERIFY(f.Haupt.Laufsteuerung()->Haltepunkte().Bei(4));
    QVERIFY(f.Haupt.RE_Zeilen->Hinweis(y).contains(QStringLiteral("Haltepunkt")));
    // The red dot at the gutter's left edge.
    QCoreApplication::processEvents();
    const QImage bild = f.Haupt.RE_Zeilen->grab().toImage();
    const int hoehe = QFontMetrics(f.Haupt.RE_Editor->font()).height();
    // y - 3 is the row's top again, and half the font height leads to its middle. The colour
    // limits leave room for the dot's exact shade.
    QColor punkt = bild.pixelColor(f.Haupt.RE_Zeilen->contentsRect().left() + 5, y - 3 + hoehe / 2);
    QVERIFY2(punkt.red() > 150 && punkt.green() < 100, qPrintable(punkt.name()));
    // The text is not changed: the machine stays transferred.
    QVERIFY(!f.Haupt.RE_Editor->document()->isModified());
    QTest::mouseClick(f.Haupt.RE_Zeilen, Qt::LeftButton, {}, QPoint(10, y));
    QVERIFY(f.Haupt.RE_Editor->Haltepunkte().empty());
    QVERIFY(f.Haupt.Laufsteuerung()->Haltepunkte().Leer());
}

void THaltepunkteTest::HaltepunktFolgtSeinerZeile_data() {
    QTest::addColumn<int>("zeile"); // where the cursor goes (breakpoint on line 2, index 1)
    QTest::addColumn<bool>("amEnde");
    // \n Enter, \b Backspace, \x7f Delete, \x01 Shift+Down (selects to the next line)
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QList<int>>("danach");
    QTest::newRow("Zeile darüber eingefügt") << 0 << true << "\nx" << QList<int>{3};
    // Here the line's text moves down and takes the breakpoint along. With Enter at the end, as in
    // the next row, the text stays and so does the breakpoint.
    QTest::newRow("Enter am Anfang der Zeile") << 1 << false << "\n" << QList<int>{3};
    QTest::newRow("Enter am Ende der Zeile") << 1 << true << "\n" << QList<int>{2};
    QTest::newRow("Text in der Zeile") << 1 << true << "1" << QList<int>{2};
    // Shift+Down from the start of a line selects it with its line break, so Delete removes the
    // whole line and those below move up by one.
    QTest::newRow("Zeile darüber gelöscht") << 0 << false << "\x01\x7f" << QList<int>{1};
    QTest::newRow("eigene Zeile gelöscht") << 1 << false << "\x01\x7f" << QList<int>{};
    // Joined to the line above, the line is gone and its breakpoint with it.
    QTest::newRow("an die Zeile darüber gehängt") << 1 << false << "\b" << QList<int>{};
    QTest::newRow("Zeile darunter angehängt") << 2 << false << "\b" << QList<int>{2};
    QTest::newRow("Kommentarzeile") << 2 << true << "" << QList<int>{2};
}

void THaltepunkteTest::HaltepunktFolgtSeinerZeile() {
    QFETCH(int, zeile);
    QFETCH(bool, amEnde);
    QFETCH(QString, tasten);
    QFETCH(QList<int>, danach);
    TFenster f;
    f.Programm(QStringLiteral("cload 1\nstore 1\n// eins\nend\n"));
    TEditorfeld& e = *f.Haupt.RE_Editor;
    e.HaltepunktUmschalten(1);
    CursorAn(e, zeile, amEnde ? QTextCursor::EndOfBlock : QTextCursor::StartOfBlock);
    for (const QChar c : tasten) {
        if (c == u'\n')
            QTest::keyClick(&e, Qt::Key_Return);
        else if (c == u'\b')
            QTest::keyClick(&e, Qt::Key_Backspace);
        else if (c == QChar(0x7f))
            QTest::keyClick(&e, Qt::Key_Delete);
        else if (c == QChar(0x01))
            QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
        else
            QTest::keyClicks(&e, QString(c));
    }
    std::vector<std::int32_t> erwartet(danach.begin(), danach.end());
    QCOMPARE(e.Haltepunkte(), erwartet);
    // The five numbers cover the four original lines and the empty one after the last break.
    // Asking for lines without a breakpoint too catches an old position left in the run control.
    for (std::int32_t z = 1; z <= 5; ++z)
        QCOMPARE(f.Haupt.Laufsteuerung()->Haltepunkte().Bei(z),
                 std::count(erwartet.begin(), erwartet.end(), z) > 0);
}

void THaltepunkteTest::VollaufHaeltAmHaltepunkt() {
    TFenster f;
    f.Programm(Zaehler);
    CursorAn(*f.Haupt.RE_Editor, 4, QTextCursor::StartOfBlock);
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F9); // "csub 1"
    QCOMPARE(f.Haupt.RE_Editor->Haltepunkte(), std::vector<std::int32_t>{5});
    f.Klick(f.Haupt.SB_Uebergabe);
    // The same program in single steps, for what the window must look like at each stop.
    TFenster schritte;
    schritte.Programm(Zaehler);
    schritte.Klick(schritte.Haupt.SB_Uebergabe);
    // Three rounds: it pauses before line 5 each time, as single steps up to there would.
    for (int runde = 1; runde <= 3; ++runde) {
        f.Klick(f.Haupt.SB_Run);
        do
            schritte.Klick(schritte.Haupt.SB_Schritt);
        while (schritte.Haupt.Maschinenobjekt()->Prozessor().GetBZ() != 5);
        QCOMPARE(f.Haupt.Maschinenobjekt()->Prozessor().GetBZ(), 5);
        QCOMPARE(f.Haupt.L_Befehl->text(), schritte.Haupt.L_Befehl->text());
        // GetBZ() counts lines from 1, while this label, Laufzeile() and AusgefuehrteZeile() count
        // from 0: 5 there is 4 here, and the line just executed is 3.
        QVERIFY(f.Haupt.L_Befehl->text().startsWith(QStringLiteral("Zeile: 4")));
        QCOMPARE(f.Titel(), Status("arbeitet"));
        // The stop comes after "load 1" and before "csub 1", so rounds 1 to 3 show 3, 2 and 1.
        QCOMPARE(f.Haupt.E_Akku->text(), QString::number(4 - runde));
        QCOMPARE(f.Haupt.RE_Editor->Laufzeile(), 4);
        QCOMPARE(f.Haupt.RE_Editor->AusgefuehrteZeile(), 3);
        QCOMPARE(f.Haupt.RE_Editor->Laufhinweis(), QStringLiteral("Angehalten am Haltepunkt"));
        QCOMPARE(f.Haupt.Protokoll().Zeilenzahl(), schritte.Haupt.Protokoll().Zeilenzahl());
    }
    // A step moves on: the reason goes.
    f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(f.Haupt.RE_Editor->Laufhinweis(), QString());
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
    QVERIFY(f.Dialoge.Boxen.empty());
}

void THaltepunkteTest::KontextmenueUndBisHierher() {
    TFenster f;
    f.Programm(Zaehler);
    f.Haupt.RE_Editor->HaltepunktUmschalten(2);
    QCOMPARE(Eintraege(f.Haupt, 1),
             (QStringList{"Haltepunkt setzen", "Alle Haltepunkte entfernen",
                          "Bis hierher ausführen", "Schritt zurück (aus)", "Aufgabe prüfen …"}));
    QCOMPARE(Eintraege(f.Haupt, 2).first(), QStringLiteral("Haltepunkt entfernen"));
    // Not transferred: the full run's message.
    f.Haupt.RE_Editor->Menueergaenzung(*std::make_unique<QMenu>(), 7);
    f.Haupt.Bis_hierher->trigger();
    QCOMPARE(f.Dialoge.Boxen.size(), 1);
    f.Dialoge.Boxen.clear();

    f.Klick(f.Haupt.SB_Uebergabe);
    f.Haupt.RE_Editor->Menueergaenzung(*std::make_unique<QMenu>(), 7);
    f.Haupt.Bis_hierher->trigger();
    // The breakpoint on the way comes first.
    QCOMPARE(f.Haupt.Maschinenobjekt()->Prozessor().GetBZ(), 3);
    f.Haupt.Bis_hierher->trigger();
    QCOMPARE(f.Haupt.Maschinenobjekt()->Prozessor().GetBZ(), 8);
    QCOMPARE(f.Titel(), Status("arbeitet"));
    QCOMPARE(f.Haupt.RE_Editor->Laufhinweis(),
             QStringLiteral("Angehalten: bis hierher ausgeführt"));
    QVERIFY(!f.Haupt.Laufsteuerung()->Haltepunkte().Bei(8)); // only for that run

    QCOMPARE(Eintraege(f.Haupt, 0).value(3), QStringLiteral("Schritt zurück"));
    f.Haupt.RE_Editor->Menueergaenzung(*std::make_unique<QMenu>(), 2);
    f.Haupt.Haltepunkte_entfernen->trigger();
    QVERIFY(f.Haupt.RE_Editor->Haltepunkte().empty());
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
}

void THaltepunkteTest::SchrittZurueck() {
    TFenster f;
    f.Programm(QStringLiteral("cload 5\nstore 1\n// x\ncadd 1\nstore 2\nend\n"));
    // A menu shown while there was nothing to take back leaves its entry disabled; the key
    // still works.
    QVERIFY(Eintraege(f.Haupt, 0).value(3).endsWith(QStringLiteral("(aus)")));
    f.Klick(f.Haupt.SB_Uebergabe);
    // bilder[i] is the display after i steps, so five steps give six entries. The way back starts
    // at index 4 because the first F7 undoes the fifth step.
    QStringList bilder{Anzeige(f.Haupt)};
    for (int i = 0; i < 5; ++i) {
        f.Klick(f.Haupt.SB_Schritt);
        bilder << Anzeige(f.Haupt);
    }
    for (int i = 4; i >= 0; --i) {
        QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F7);
        QCOMPARE(Anzeige(f.Haupt), bilder[i]);
    }
    QVERIFY(bilder[0].endsWith(QStringLiteral("|bereit|1|") + Status("bereit")));
    QTest::keyClick(f.Haupt.RE_Editor, Qt::Key_F7); // nothing left to take back
    QCOMPARE(Anzeige(f.Haupt), bilder[0]);
    QVERIFY(f.Dialoge.Boxen.empty());
    QVERIFY(!f.Haupt.RE_Editor->document()->isModified());
}

void THaltepunkteTest::SchrittZurueckVomEnde() {
    TFenster f;
    f.Programm(Zaehler);
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
    const std::int64_t schritte = f.Haupt.Maschinenobjekt()->Schrittzahl();
    f.Haupt.Schritt_zurueck->trigger();
    QCOMPARE(f.Titel(), Status("arbeitet"));
    QCOMPARE(f.Haupt.RE_Editor->Laufzeile(), 8);
    QCOMPARE(f.Haupt.Maschinenobjekt()->Schrittzahl(), schritte - 1);
    f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(f.Titel(), Status("fertig"));
    QCOMPARE(f.Haupt.L_Befehl->text(), QStringLiteral("Ergebnis : 0"));
}

QTEST_MAIN(THaltepunkteTest)
#include "ui_haltepunkte.moc"
