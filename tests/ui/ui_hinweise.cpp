// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's hover help: the table it reads, the word under the mouse, and the window that
// wires it up from the working directory.

#include "UBefehlshinweis.h"
#include "UBefehlshinweisAnzeige.h"
#include "UBefehlssatz.h"
#include "USkriptDialoge.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <sys/stat.h>

#include <memory>

namespace {

const QString Tabelle = QStringLiteral(ZK_DATEN "/befehle.tsv");
const QByteArray Kopf = "kuerzel\tsyntax\terklaerung\n";

// The tooltip the editor shows for the mouse at p in its viewport, as plain text; empty when
// none shows.
QString Tooltip(QPlainTextEdit& e, const QPoint& p) {
    QToolTip::hideText();
    QHelpEvent h(QEvent::ToolTip, p, e.viewport()->mapToGlobal(p));
    QCoreApplication::sendEvent(e.viewport(), &h);
    if (!QToolTip::isVisible())
        return {};
    return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
}

// A point in the viewport: the middle of the character at column spalte of line zeile;
// spalte -1 is well right of the line's end, -2 well below the line.
QPoint Punkt(const QPlainTextEdit& e, int zeile, int spalte) {
    const QTextBlock b = e.document()->findBlockByNumber(zeile);
    QTextCursor c(b);
    if (spalte < 0) {
        c.movePosition(QTextCursor::EndOfBlock);
        const QRect r = e.cursorRect(c);
        return spalte == -1 ? QPoint(r.left() + 40, r.center().y())
                            : QPoint(e.cursorRect(QTextCursor(b)).left() + 5, r.bottom() + 60);
    }
    c.setPosition(b.position() + spalte);
    const QRect links = e.cursorRect(c);
    c.movePosition(QTextCursor::NextCharacter);
    return QPoint((links.left() + e.cursorRect(c).left()) / 2, links.center().y());
}

} // namespace

class THinweisTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void Laden_data();
    void Laden();
    void TabelleDecktDenBefehlssatz();
    void Zeigen_data();
    void Zeigen();
    void AndereHinweiseBleiben();
    void Fenster_data();
    void Fenster();

private:
    std::unique_ptr<QTemporaryDir> Ordner;
    QString Vorher;
};

void THinweisTest::init() {
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
    Vorher = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Ordner->path()));
}

void THinweisTest::cleanup() {
    QDir::setCurrent(Vorher);
    Ordner.reset();
}

void THinweisTest::Laden_data() {
    QTest::addColumn<QByteArray>("inhalt"); // "<fehlt>", "<ordner>", "<pipe>": no plain file
    QTest::addColumn<QString>("wort");
    QTest::addColumn<QString>("hinweis");
    QTest::addColumn<int>("anzahl");
    const QByteArray end = "end\tend\tHalt\n";
    QTest::newRow("fehlt") << QByteArray("<fehlt>") << "end" << QString() << 0;
    QTest::newRow("Ordner") << QByteArray("<ordner>") << "end" << QString() << 0;
    QTest::newRow("Pipe") << QByteArray("<pipe>") << "end" << QString() << 0;
    QTest::newRow("ohne Kopf") << end << "end" << QString() << 0;
    QTest::newRow("Kopf ohne erklaerung")
        << "kuerzel\tsyntax\twirkung\n" + end << "end" << QString() << 0;
    QTest::newRow("gross geschrieben") << Kopf + end << "END"
                                       << "end: Halt" << 1;
    QTest::newRow("Kommentare, CR LF")
        << QByteArray("# Tabelle\r\nkuerzel\tsyntax\terklaerung\r\n\r\nend\tend\tHalt\r\n") << "end"
        << "end: Halt" << 1;
    QTest::newRow("UTF-8 mit BOM") << "\xEF\xBB\xBF" + Kopf + end << "end"
                                   << "end: Halt" << 1;
    QTest::newRow("Spalten nach dem Kopf, weitere Spalten")
        << QByteArray("erklaerung\tgruppe\tkuerzel\tsyntax\nHalt\tSpringen\tend\tend\n") << "end"
        << "end: Halt" << 1;
    QTest::newRow("UTF-8")
        << Kopf + QStringLiteral("cdiv\tcdiv k\tnur wenn k ≥ 1: Akku ändern\n").toUtf8() << "cdiv"
        << QStringLiteral("cdiv k: nur wenn k ≥ 1: Akku ändern") << 1;
    QTest::newRow("zu kurze Zeile fehlt")
        << Kopf + "load\tload k\n" + end << "load" << QString() << 1;
    QTest::newRow("anderes Wort") << Kopf + end << "ende" << QString() << 1;
}

// A file that cannot serve gives no hints and no error; a pipe must not block the start.
void THinweisTest::Laden() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, wort);
    QFETCH(QString, hinweis);
    QFETCH(int, anzahl);
    const QString datei = QStringLiteral("befehle.tsv");
    if (inhalt == "<ordner>") {
        QVERIFY(QDir().mkdir(datei));
    } else if (inhalt == "<pipe>") {
        QCOMPARE(mkfifo(QFile::encodeName(datei).constData(), 0600), 0);
    } else if (inhalt != "<fehlt>") {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    const TBefehlshinweise h = TBefehlshinweise::Laden(datei);
    QCOMPARE(h.Hinweis(wort), hinweis);
    QCOMPARE(h.Anzahl(), anzahl);
}

// The shipped table explains every mnemonic of the instruction set, under its own syntax, and
// nothing else.
void THinweisTest::TabelleDecktDenBefehlssatz() {
    const TBefehlshinweise h = TBefehlshinweise::Laden(Tabelle);
    int befehle = 0;
    for (const TBefehlsart& b : Befehlssatz) {
        // The empty slot and the comment line have no mnemonic of their own.
        if (b.Code == TBefehlsCode::Keiner || b.Code == TBefehlsCode::Kom)
            continue;
        ++befehle;
        const QString kuerzel = QString::fromLatin1(b.Kuerzel.data(), b.Kuerzel.size());
        const QString hinweis = h.Hinweis(kuerzel);
        const QString syntax = b.Operand == TOperandform::Ohne ? kuerzel : kuerzel + " k";
        QVERIFY2(hinweis.startsWith(syntax + ": ") && hinweis.size() > syntax.size() + 10,
                 qPrintable(kuerzel + " -> " + hinweis));
    }
    QCOMPARE(h.Anzahl(), befehle);
}

void THinweisTest::Zeigen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("kuerzel"); // empty: no hint
    QTest::newRow("load in load 5") << "load 5" << 0 << 1 << "load";
    QTest::newRow("erster Buchstabe") << "store 3" << 0 << 0 << "store";
    QTest::newRow("letzter Buchstabe") << "store 3" << 0 << 4 << "store";
    QTest::newRow("gross geschrieben") << "LOAD 5" << 0 << 2 << "load";
    QTest::newRow("end") << "end" << 0 << 1 << "end";
    QTest::newRow("zweite Zeile") << "cload 1\nistore 12\nend" << 1 << 3 << "istore";
    QTest::newRow("Zahl") << "load 5" << 0 << 5 << "";
    QTest::newRow("Leerzeichen dahinter") << "load 5" << 0 << 4 << "";
    QTest::newRow("Kommentar") << "// Text" << 0 << 0 << "";
    QTest::newRow("Befehlswort im Kommentar") << "// load 5" << 0 << 4 << "";
    QTest::newRow("unbekanntes Wort") << "lade 5" << 0 << 1 << "";
    QTest::newRow("nur eine Zahl") << "5" << 0 << 0 << "";
    QTest::newRow("nicht am Zeilenanfang") << " load 5" << 0 << 2 << "";
    QTest::newRow("Wortanfang ist kein Befehl") << "loads 5" << 0 << 1 << "";
    QTest::newRow("rechts neben der Zeile") << "load" << 0 << -1 << "";
    QTest::newRow("unter der letzten Zeile") << "end" << 0 << -2 << "";
}

void THinweisTest::Zeigen() {
    QFETCH(QString, text);
    QFETCH(int, zeile);
    QFETCH(int, spalte);
    QFETCH(QString, kuerzel);
    const TBefehlshinweise h = TBefehlshinweise::Laden(Tabelle);
    const QString erwartet = kuerzel.isEmpty() ? QString() : h.Hinweis(kuerzel);
    QVERIFY(kuerzel.isEmpty() || !erwartet.isEmpty());
    TEditorfeld e;
    e.resize(182, 460);
    e.setPlainText(text);
    new TBefehlshinweisAnzeige(e, h);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QCOMPARE(Tooltip(e, Punkt(e, zeile, spalte)), erwartet);
}

// The hover help takes only the tooltips that are its own: elsewhere the editor's own tooltip
// still shows.
void THinweisTest::AndereHinweiseBleiben() {
    TEditorfeld e;
    e.resize(182, 460);
    e.setPlainText(QStringLiteral("load 5"));
    e.setToolTip(QStringLiteral("Programmeditor"));
    new TBefehlshinweisAnzeige(e, TBefehlshinweise::Laden(Tabelle));
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QVERIFY(Tooltip(e, Punkt(e, 0, 1)).startsWith(QStringLiteral("load k: ")));
    QCOMPARE(Tooltip(e, Punkt(e, 0, 5)), QStringLiteral("Programmeditor"));
}

void THinweisTest::Fenster_data() {
    QTest::addColumn<bool>("tabelle");
    QTest::newRow("befehle.tsv im Arbeitsverzeichnis") << true;
    QTest::newRow("ohne befehle.tsv") << false;
}

// The window reads the table from the working directory, as it reads the help text; without
// it there is no hover help and no box.
void THinweisTest::Fenster() {
    QFETCH(bool, tabelle);
    if (tabelle)
        QVERIFY(QFile::copy(Tabelle, QStringLiteral("befehle.tsv")));
    TFenster f;
    f.Programm(QStringLiteral("cload 5\nend\n"));
    TEditorfeld& e = *f.Haupt.RE_Editor;
    const QString hinweis = Tooltip(e, Punkt(e, 0, 1));
    QCOMPARE(hinweis.startsWith(QStringLiteral("cload k: Akku := k")), tabelle);
    if (!tabelle)
        QCOMPARE(hinweis, QString());
    QVERIFY(f.Dialoge.Boxen.isEmpty());
}

QTEST_MAIN(THinweisTest)
#include "ui_hinweise.moc"
