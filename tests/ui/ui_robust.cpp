// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window while a full run is on the stack: at pause 0, during the pause, and
// behind a modal box that the run or a command of the run has open. The boxes are the real Qt
// boxes, answered by clicking their buttons. Whatever the way, the run must have ended when the
// machine is released, and nothing may step or display after that.

#include "UHaupt.h"
#include "UQtDialoge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

namespace {

// Counts cell 1 up, with a wait of 3000 steps between two stores: a run of many seconds stays
// far below the trace's limit of 10,000,000 rows, so that no box but the test's own comes up.
const QString Endlos = QStringLiteral("cload 0\nstore 1\ncload 1000\ncsub 1\njzero 7\ngoto 4\n"
                                      "load 1\ncadd 1\nstore 1\ngoto 3\n");
const QString Geaendert = QStringLiteral("Das Programm wurde geändert. Änderungen speichern?");
const QString Istore = QStringLiteral("Fehler beim Ausführen des Befehls -istore 1- !");

// What the user does with one box: optionally close the main window behind it first, then
// click one of its buttons.
struct TAntwort {
    QString Text; // the box's text starts with it
    bool Schliessen;
    QMessageBox::StandardButton Knopf; // NoButton: cancel the dialog
};

} // namespace

Q_DECLARE_METATYPE(TAntwort)

namespace {

// Answers the real boxes and dialogs in order as they appear, also a box that opens while another
// waits. It looks every few milliseconds, re-arming itself before it acts, so that it keeps looking
// inside the event loop of a box that its own action opens.
class TBoxFahrer final : public QObject {
public:
    QList<TAntwort> Antworten;
    QStringList Gesehen;    // the texts of every box that appeared
    QStringList Unerwartet; // boxes beyond the script, closed by the brake
    std::function<void()> Schliessen;
    bool Bremsen = false; // closes any box, so that a test fails rather than hangs

    void Starten() {
        QTimer::singleShot(2, this, [this] { Pruefen(); });
    }

private:
    void Pruefen() {
        Starten();
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("zk_gesehen").toBool())
            return;
        dialog->setProperty("zk_gesehen", true);
        // A box is known by its text, a file dialog by its name.
        auto* box = qobject_cast<QMessageBox*>(dialog);
        const QString text = box ? box->text() : dialog->objectName();
        Gesehen << text;
        if (Bremsen || Antworten.isEmpty() || !text.startsWith(Antworten.first().Text)) {
            Unerwartet << text;
            dialog->reject();
            return;
        }
        const TAntwort a = Antworten.takeFirst();
        const QPointer<QDialog> dieser = dialog;
        if (a.Schliessen)
            Schliessen();
        if (!dieser)
            return;
        if (box && a.Knopf != QMessageBox::NoButton)
            box->button(a.Knopf)->click();
        else
            dieser->reject();
    }
};

// Watches the window's close events and takes note of the state right after the one that
// released the machine.
class TFreigabe final : public QObject {
public:
    explicit TFreigabe(TF_Haupt& h) : H(h) { h.installEventFilter(this); }

    bool Freigegeben = false;
    bool LaufDabeiAktiv = false;
    std::int64_t Schritte = 0;
    std::uint64_t Protokollstand = 0;
    QString Akku, Befehl, Titel;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != &H || e->type() != QEvent::Close || Innen)
            return false;
        const bool vorher = H.Maschinenobjekt() != nullptr;
        Innen = true;
        QCoreApplication::sendEvent(&H, e);
        Innen = false;
        if (vorher && !H.Maschinenobjekt()) {
            Freigegeben = true;
            LaufDabeiAktiv = H.VollaufAktiv();
            // What the machine wrote before the release may still wait for the next frame.
            H.AnzeigeAusgeben();
            Schritte = H.VollaufSchritte();
            Protokollstand = H.Protokoll().Stand();
            Akku = H.E_Akku->text();
            Befehl = H.L_Befehl->text();
            Titel = H.windowTitle();
        }
        return true;
    }

private:
    TF_Haupt& H;
    bool Innen = false;
};

} // namespace

class TRobustTest : public QObject {
    Q_OBJECT
private slots:
    void SchliessenImLauf_data();
    void SchliessenImLauf();
};

void TRobustTest::SchliessenImLauf_data() {
    QTest::addColumn<bool>("knopf"); // the title bar's close button, else "Beenden"
    QTest::addColumn<QString>("programm");
    QTest::addColumn<bool>("geaendert"); // the text counts as changed, so closing asks
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("schliessenNach"); // ms into the run; -1: from behind a box
    QTest::addColumn<QString>("befehl");     // a command given during the run, whose box is open
    QTest::addColumn<QList<TAntwort>>("antworten");
    QTest::addColumn<bool>("geschlossen");

    using B = QMessageBox::StandardButton;
    const QList<TAntwort> keine;
    for (const bool knopf : {false, true}) {
        const char* wie = knopf ? "Schliessknopf" : "Beenden";
        QTest::addRow("%s im Lauf", wie)
            << knopf << Endlos << false << 0 << 100 << "" << keine << true;
        QTest::addRow("%s in der Pause", wie)
            << knopf << Endlos << false << 2500 << 100 << "" << keine << true;
        // The step's own message is open: the step, and so the run, is still on the stack.
        QTest::addRow("%s hinter der Meldung eines Schritts", wie)
            << knopf << "cload 0\nstore 1\nistore 1\nend\n"
            << false << 0 << -1 << "" << QList<TAntwort>{{Istore, true, B::Ok}} << true;
        // Closing asks, during the run; the question is a box nested in the run.
        QTest::addRow("%s mit Frage, Nein", wie)
            << knopf << Endlos << true << 0 << 100 << ""
            << QList<TAntwort>{{Geaendert, false, B::No}} << true;
        QTest::addRow("%s mit Frage, Abbrechen", wie)
            << knopf << Endlos << true << 0 << 100 << ""
            << QList<TAntwort>{{Geaendert, false, B::Cancel}} << false;
        // "Ja" saves first: the save dialog nested in the question nested in the run.
        QTest::addRow("%s mit Frage, Ja, Speichern abgebrochen", wie)
            << knopf << Endlos << true << 0 << 100 << ""
            << QList<TAntwort>{{Geaendert, false, B::Yes}, {"SD_Prog", false, B::NoButton}}
            << false;
        // A command of the run has its box or dialog open when the window is closed.
        QTest::addRow("%s hinter der Frage von Neu", wie)
            << knopf << Endlos << true << 0 << -1 << "Neu"
            << QList<TAntwort>{{Geaendert, true, B::Cancel}, {Geaendert, false, B::No}} << true;
        QTest::addRow("%s hinter der Frage von Neu, dann Neu", wie)
            << knopf << Endlos << true << 0 << -1 << "Neu"
            << QList<TAntwort>{{Geaendert, true, B::No}, {Geaendert, false, B::No}} << true;
        QTest::addRow("%s hinter der Frage von Neu, die in der Pause kam", wie)
            << knopf << Endlos << true << 2500 << -1 << "Neu"
            << QList<TAntwort>{{Geaendert, true, B::Cancel}, {Geaendert, false, B::No}} << true;
        QTest::addRow("%s hinter dem Dialog von Laden", wie)
            << knopf << Endlos << false << 0 << -1 << "Laden"
            << QList<TAntwort>{{"OD_Prog", true, B::NoButton}} << true;
        QTest::addRow("%s hinter der Info-Box", wie)
            << knopf << Endlos << false << 0 << -1 << "Info"
            << QList<TAntwort>{{"Zifferkiste", true, B::Ok}} << true;
    }
}

void TRobustTest::SchliessenImLauf() {
    QFETCH(bool, knopf);
    QFETCH(QString, programm);
    QFETCH(bool, geaendert);
    QFETCH(int, pause);
    QFETCH(int, schliessenNach);
    QFETCH(QString, befehl);
    QFETCH(QList<TAntwort>, antworten);
    QFETCH(bool, geschlossen);

    TQtDialoge dialoge;
    TF_Haupt h(dialoge);
    dialoge.SetFenster(&h);
    h.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h));
    TFreigabe freigabe(h);

    const auto schliessen = [&] {
        if (knopf)
            h.windowHandle()->close(); // as the window system's close does
        else
            h.Beenden->trigger();
    };
    TBoxFahrer fahrer;
    fahrer.Antworten = antworten;
    fahrer.Schliessen = [&] {
        // While a box of the run is open, the machine is still in use.
        QVERIFY(h.Maschinenobjekt() != nullptr);
        schliessen();
        QVERIFY2(h.Maschinenobjekt() != nullptr, "machine released behind an open box");
    };
    fahrer.Starten();

    h.RE_Editor->setPlainText(programm);
    h.RE_Editor->document()->setModified(geaendert);
    QTest::mouseClick(h.SB_Uebergabe, Qt::LeftButton);
    QVERIFY(h.Maschinenobjekt()->IstUebergeben());
    h.Scroll_wait->setValue(pause);

    if (schliessenNach >= 0)
        QTimer::singleShot(schliessenNach, &h, schliessen);
    if (!befehl.isEmpty())
        QTimer::singleShot(100, &h, [&] {
            QAbstractButton* befehlsknopf = h.SB_info;
            if (befehl == "Neu")
                befehlsknopf = h.BB_neu;
            if (befehl == "Laden")
                befehlsknopf = h.BB_Laden;
            QTest::mouseClick(befehlsknopf, Qt::LeftButton);
        });
    // A run still going after four seconds did not end as it should: stop it and fail.
    bool gebremst = false;
    QTimer bremse;
    QObject::connect(&bremse, &QTimer::timeout, [&] {
        gebremst = true;
        fahrer.Bremsen = true;
        if (TLaufsteuerung* s = h.Laufsteuerung())
            s->Abbrechen();
    });
    bremse.start(4000);
    if (!geschlossen)
        QTimer::singleShot(600, &h, [&] { QTest::mouseClick(h.SB_Stop, Qt::LeftButton); });

    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(h.SB_Run, Qt::LeftButton);
    const qint64 dauer = uhr.elapsed();
    bremse.stop();

    QVERIFY2(fahrer.Unerwartet.isEmpty(), qPrintable(fahrer.Unerwartet.join(" | ")));
    QVERIFY2(fahrer.Antworten.isEmpty(), qPrintable(fahrer.Gesehen.join(" | ")));
    QVERIFY(!h.VollaufAktiv());

    if (!geschlossen) {
        // The close was cancelled: the run went on until the abort.
        QVERIFY(!gebremst);
        QVERIFY(!freigabe.Freigegeben);
        QVERIFY(h.isVisible());
        QVERIFY(h.Maschinenobjekt() != nullptr);
        QCOMPARE(h.windowTitle(), QStringLiteral("Zifferkiste  -- abgebrochen --"));
        // It closes normally afterwards.
        h.RE_Editor->document()->setModified(false);
        h.Beenden->trigger();
    } else {
        QVERIFY2(!gebremst, "the run did not end on the close");
        // The pause ended at once instead of running out.
        QVERIFY2(dauer < 2000, qPrintable(QString::number(dauer)));
    }

    QVERIFY(freigabe.Freigegeben);
    QVERIFY2(!freigabe.LaufDabeiAktiv, "machine released while the run was active");
    QVERIFY(!h.isVisible());
    QVERIFY(Maschine == nullptr);
    if (geschlossen) {
        // The run ended without a text or caption of its own.
        QVERIFY(freigabe.Befehl != QStringLiteral("Abbruch"));
        QVERIFY(!freigabe.Titel.endsWith(QStringLiteral("abgebrochen --")));
    }

    // Nothing steps or displays after the release, also once pending events have run.
    QTest::qWait(50);
    h.AnzeigeAusgeben();
    QCOMPARE(h.VollaufSchritte(), freigabe.Schritte);
    QCOMPARE(h.Protokoll().Stand(), freigabe.Protokollstand);
    QCOMPARE(h.E_Akku->text(), freigabe.Akku);
    QCOMPARE(h.L_Befehl->text(), freigabe.Befehl);
    QCOMPARE(h.windowTitle(), freigabe.Titel);
    // The commands find no machine and do nothing.
    for (QAction* a : {h.Prog_Uebergabe, h.Prog_ausf_voll, h.Prog_ausf_schritt, h.Code_Neu})
        a->trigger();
    QCOMPARE(h.VollaufSchritte(), freigabe.Schritte);
    QCOMPARE(h.Protokoll().Stand(), freigabe.Protokollstand);
}

QTEST_MAIN(TRobustTest)
#include "ui_robust.moc"
