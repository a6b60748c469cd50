// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and the info box: the start as the program makes it (main window, then the
// help window loading its text from the working directory), showing and hiding, and the box.

#include "UHilfe.h"
#include "UQtDialoge.h"
#include "USkriptDialoge.h"
#include "UStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// The name is relative, so it resolves in the working directory, which init() moves to a temporary
// folder.
const QString Datei = QStringLiteral("befehlserklaerung.txt");

QStringList Zeilen(const QTextEdit& e) {
    QStringList z;
    for (QTextBlock b = e.document()->begin(); b.isValid(); b = b.next())
        z << b.text();
    // A document has at least one block even when empty, and a final line break adds an empty one.
    // Dropping one empty last line makes "a" and "a\n" alike and turns an empty document into an
    // empty list.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// topLevelWidgets() lists hidden windows too, so a second help window would be counted even if it
// did not show.
int HilfeFenster() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<TF_Hilfe*>(w) != nullptr;
    return n;
}

} // namespace

class THilfeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each test and each data row, so a file written for
    // one row is gone for the next.
    void init();
    void cleanup();

    void Start_data();
    void Start();
    void StartMitDerErklaerung();
    void FehlerboxUeberDemHauptfenster();
    void Aufbau();
    void ZeigenUndVerbergen();
    void Info();
    void InfoboxOhneSymbol();

private:
    std::unique_ptr<QTemporaryDir> Ordner;
    QString Vorher;
};

void THilfeTest::init() {
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
    Vorher = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Ordner->path()));
}

void THilfeTest::cleanup() {
    // The folder is left before it is deleted: otherwise the process would stand in a directory
    // that is gone, and some systems refuse to remove one in use.
    QDir::setCurrent(Vorher);
    Ordner.reset();
}

void THilfeTest::Start_data() {
    QTest::addColumn<QByteArray>("inhalt"); // "<fehlt>": no file, "<ordner>": a folder
    QTest::addColumn<QString>("meldung");   // empty: no box
    QTest::addColumn<QStringList>("zeilen");
    const QString oeffnen =
        QStringLiteral("Datei befehlserklaerung.txt kann nicht geöffnet werden.");
    const QString laden = QStringLiteral("Das Laden des Streams ist mißlungen.");
    QTest::newRow("fehlt") << QByteArray("<fehlt>") << oeffnen << QStringList{};
    QTest::newRow("Ordner") << QByteArray("<ordner>") << oeffnen << QStringList{};
    // 3000 groups are opened and not closed. A file that can be opened but not read as RTF gets
    // the loading message, not the opening one.
    QTest::newRow("RTF unlesbar") << QByteArray("{\\rtf1 ") + QByteArray(3000, '{') << laden
                                  << QStringList{};
    QByteArray binaer;
    for (int i = 0; i < 256; ++i)
        binaer += char(i);
    QTest::newRow("Binärdaten") << binaer << laden << QStringList{};
    // CR LF, LF and CR each end one line: "\r\n\n" ends the first line and adds an empty one, and
    // the lone "\r" separates "end" from "Ende".
    QTest::newRow("Text mit CR LF, LF und CR")
        << QByteArray("load  k     Akku := c[k]\r\n\nend\rEnde") << QString()
        << QStringList{"load  k     Akku := c[k]", "", "end", "Ende"};
    // \tab becomes a tab, \'f6 and \'df are hex codes for ö and ß, and \par ends a paragraph. Bold
    // and font leave no trace in the plain text.
    QTest::newRow("RTF") << QByteArray(
                                "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 {\\b cload}\\tab "
                                "c\\par Gr\\'f6\\'dfe\\par}")
                         << QString() << QStringList{"cload\tc", "Größe"};
}

// The start goes on whatever the file holds: the main window shows, the help window stays
// hidden, a file that cannot be read gives one error box and an empty help text.
void THilfeTest::Start() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    QFETCH(QStringList, zeilen);
    if (inhalt == "<ordner>") {
        QVERIFY(QDir().mkdir(Datei));
    } else if (inhalt != "<fehlt>") {
        // The file object ends with this block, which writes and closes the file before TStart
        // reads it.
        QFile f(Datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    TSkriptDialoge dialoge;
    bool hauptSichtbar = false;
    // This runs while the box is being reported, so it records whether the window showed at that
    // moment and not after the start. F_Haupt may still be null then, hence the test.
    dialoge.BeiBox = [&](const TBox&) { hauptSichtbar = F_Haupt && F_Haupt->isVisible(); };
    TStart start(dialoge);
    if (meldung.isEmpty()) {
        QVERIFY(dialoge.Boxen.isEmpty());
    } else {
        QCOMPARE(dialoge.Boxen.size(), 1);
        QCOMPARE(dialoge.Boxen[0].Art, TBox::Fehler);
        QCOMPARE(dialoge.Boxen[0].Text, meldung);
        QVERIFY(hauptSichtbar);
    }
    QCOMPARE(Zeilen(*start.Hilfe().RE_Hilfe), zeilen);
    QCOMPARE(F_Hilfe, &start.Hilfe());
    QVERIFY(!start.Hilfe().isVisible());
    QVERIFY(start.Haupt().isVisible());
    QCOMPARE(start.Haupt().windowTitle(), Status("nicht bereit"));
}

// The explanation that comes with the program loads without a box, and its columns stay
// columns: the font has a fixed pitch and no line is wrapped.
void THilfeTest::StartMitDerErklaerung() {
    QVERIFY(QFile::copy(QStringLiteral(ZK_DATEN "/befehlserklaerung.txt"), Datei));
    QFile f(Datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList datei = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    TSkriptDialoge dialoge;
    TStart start(dialoge);
    QVERIFY(dialoge.Boxen.isEmpty());
    QTextEdit& text = *start.Hilfe().RE_Hilfe;
    // A final line break makes split() return an extra empty part, which Zeilen() drops on its
    // side: "a\nb\n" gives three parts but two lines.
    QCOMPARE(Zeilen(text).size(), datei.size() - (datei.last().isEmpty() ? 1 : 0));
    QVERIFY(QFontInfo(text.font()).fixedPitch());
    // The window must be shown and its events handled first, as the line counts depend on the real
    // width of the text area.
    start.Hilfe().show();
    QCoreApplication::processEvents();
    for (QTextBlock b = text.document()->begin(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->lineCount() <= 1, qPrintable(b.text()));
    QVERIFY(text.verticalScrollBar()->isVisible());
}

// The real error box: error icon, the application's title, over the main window that already
// shows.
void THilfeTest::FehlerboxUeberDemHauptfenster() {
    TQtDialoge dialoge;
    QString text, titel;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QWidget* eltern = nullptr;
    bool hauptSichtbar = false;
    QTimer beobachter;
    // The box blocks inside the TStart constructor, so the test can reach it only from a timer
    // that fires in the box's own event loop. Ticks without a box return early.
    connect(&beobachter, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        titel = box->windowTitle();
        symbol = box->icon();
        eltern = box->parentWidget();
        hauptSichtbar = F_Haupt && F_Haupt->isVisible();
        // Without this click the box would stay open and the constructor would not return. The
        // values are copied beforehand, since the box may be gone afterwards.
        box->button(QMessageBox::Ok)->click();
    });
    beobachter.start(20);
    TStart start(dialoge);
    QCOMPARE(text, QStringLiteral("Datei befehlserklaerung.txt kann nicht geöffnet werden."));
    QCOMPARE(titel, Anwendungstitel());
    QCOMPARE(symbol, QMessageBox::Critical);
    QCOMPARE(eltern, &start.Haupt());
    QVERIFY(hauptSichtbar);
}

void THilfeTest::Aufbau() {
    TSkriptDialoge dialoge;
    TStart start(dialoge);
    TF_Hilfe& h = start.Hilfe();
    QCOMPARE(h.windowTitle(), QStringLiteral("Befehlserklärung"));
    QCOMPARE(h.minimumSize(), h.maximumSize());
    QCOMPARE(h.pos(), QPoint(211, 213));
    QVERIFY(h.windowFlags() & Qt::WindowMinimizeButtonHint);
    h.show();
    h.resize(900, 700);
    QCOMPARE(h.size(), h.minimumSize());
    // The text at the top over the whole width, 440 high; the OK button right below it.
    QCOMPARE(h.RE_Hilfe->geometry(), QRect(0, 0, h.width(), 440));
    QCOMPARE(h.BitBtn1->geometry(), QRect(0, 440, h.width(), 25));
    // 440 for the text and 25 for the button make 465; up to 5 pixels more are accepted.
    QVERIFY(h.height() >= 465 && h.height() <= 470);
    QCOMPARE(h.BitBtn1->text(), QStringLiteral("OK"));
    QVERIFY(h.BitBtn1->isDefault());
    QVERIFY(!h.BitBtn1->icon().isNull());
    QVERIFY(!h.RE_Hilfe->isReadOnly());
    QCOMPARE(h.RE_Hilfe->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(h.RE_Hilfe->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(h.RE_Hilfe->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(h.RE_Hilfe->palette().color(QPalette::Base),
             h.RE_Hilfe->palette().color(QPalette::ToolTipBase));
    QCOMPARE(QFontInfo(h.RE_Hilfe->font()).pixelSize(), 11);
    QStringList reihe;
    QWidget* w = h.RE_Hilfe;
    // The focus chain is a ring, so the walk ends on the return to RE_Hilfe; it also starts there,
    // which is why the test comes last. Widgets without a name or not reached by Tab are left out.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            reihe << w->objectName();
        w = w->nextInFocusChain();
    } while (w != h.RE_Hilfe);
    QCOMPARE(reihe, (QStringList{"RE_Hilfe", "BitBtn1"}));
}

// One help window, shown by button and menu, hidden by OK and the close box; what the user
// typed stays, and the main window goes on.
void THilfeTest::ZeigenUndVerbergen() {
    TSkriptDialoge dialoge;
    TStart start(dialoge);
    TF_Haupt& haupt = start.Haupt();
    // A QPointer turns null when its window is destroyed, so the later checks can tell a hidden
    // window from a deleted one.
    QPointer<TF_Hilfe> hilfe = &start.Hilfe();
    QTest::mouseClick(haupt.SB_help, Qt::LeftButton);
    haupt.Hilfe_Aufruf->trigger();
    QCoreApplication::processEvents();
    QVERIFY(hilfe->isVisible());
    QCOMPARE(HilfeFenster(), 1);
    QVERIFY(QTest::qWaitForWindowActive(hilfe));

    hilfe->RE_Hilfe->setFocus();
    QTest::keyClicks(hilfe->RE_Hilfe, QStringLiteral("Notiz"));
    QTest::mouseClick(hilfe->BitBtn1, Qt::LeftButton);
    QVERIFY(!hilfe->isVisible());
    QVERIFY(haupt.isVisible());
    QVERIFY(haupt.Maschinenobjekt());

    QTest::mouseClick(haupt.SB_help, Qt::LeftButton);
    QVERIFY(hilfe->isVisible());
    QVERIFY(hilfe->RE_Hilfe->toPlainText().contains(QStringLiteral("Notiz")));
    QVERIFY(hilfe->close());
    // A window set to delete itself on close would do so through a deferred delete event.
    // Delivering such events here keeps the check below from passing too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(hilfe);
    QVERIFY(!hilfe->isVisible());
    QVERIFY(haupt.isVisible());
    haupt.Hilfe_Aufruf->trigger();
    QVERIFY(hilfe->isVisible());
    QVERIFY(hilfe->RE_Hilfe->toPlainText().contains(QStringLiteral("Notiz")));
    QCOMPARE(HilfeFenster(), 1);
    QVERIFY(dialoge.Boxen.size() == 1); // only the missing file at the start
}

void THilfeTest::Info() {
    TFenster f;
    f.Klick(f.Haupt.SB_info);
    f.Haupt.Info_Aufruf->trigger();
    QCOMPARE(f.Dialoge.Boxen.size(), 2);
    for (const TBox& b : f.Dialoge.Boxen) {
        QCOMPARE(b.Art, TBox::Nachricht);
        QCOMPARE(b.Titel, QStringLiteral("Info"));
        // The scripted dialog records the text as passed, with "\r"; the real one shows "\n"
        // instead, as InfoboxOhneSymbol() checks.
        QCOMPARE(b.Text,
                 QStringLiteral("Zifferkiste\r\r    Version 1.0   \r\r   Zifferkiste-Team  "));
    }
    QCOMPARE(f.Titel(), Status("nicht bereit"));
}

// The real info box: caption "Info", no icon, one OK button, modal over the application.
void THilfeTest::InfoboxOhneSymbol() {
    QWidget fenster;
    fenster.show();
    TQtDialoge dialoge(&fenster);
    QMessageBox* gesehen = nullptr;
    QString titel, text;
    // The starting values of symbol, knoepfe and modal differ from the expected ones, so they
    // cannot match unless the callback saw a box.
    QMessageBox::Icon symbol = QMessageBox::Critical;
    qsizetype knoepfe = 0;
    Qt::WindowModality modal = Qt::NonModal;
    // Nachricht() blocks until the box is closed, so the callback is queued beforehand and runs in
    // the box's event loop.
    QTimer::singleShot(0, [&] {
        gesehen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!gesehen)
            return;
        titel = gesehen->windowTitle();
        text = gesehen->text();
        symbol = gesehen->icon();
        knoepfe = gesehen->buttons().size();
        modal = gesehen->windowModality();
        gesehen->button(QMessageBox::Ok)->click();
    });
    dialoge.Nachricht(QStringLiteral("Info"), QStringLiteral("a\r\rb"));
    // The pointer is tested for null and no more: the box may already be destroyed, so it must not
    // be dereferenced here.
    QVERIFY(gesehen);
    QCOMPARE(titel, QStringLiteral("Info"));
    QCOMPARE(text, QStringLiteral("a\n\nb"));
    QCOMPARE(symbol, QMessageBox::NoIcon);
    QCOMPARE(knoepfe, 1);
    QCOMPARE(modal, Qt::ApplicationModal);
}

QTEST_MAIN(THilfeTest)
#include "ui_hilfe.moc"
