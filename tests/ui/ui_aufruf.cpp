// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line: --help and --version without a display, a German word
// where Qt would abort for want of one, and a program file named at the start, loaded as
// "Laden" would load it.

#include "UAufruf.h"
#include "USkriptDialoge.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// The editor's lines as the machine sees them.
QStringList Zeilen(TF_Haupt& h) {
    QStringList z;
    for (int i = 0; i < h.RE_Editor->Zeilenzahl(); ++i)
        z << QString::fromStdString(h.RE_Editor->Zeile(i));
    return z;
}

// Runs the real program with these arguments in an environment without any display.
struct TLauf {
    int Code = -1;
    QByteArray Aus, Fehler;
};
TLauf OhneAnzeige(const QStringList& argumente) {
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        umgebung.remove(QLatin1String(name));
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(ZK_PROGRAMM), argumente);
    TLauf l;
    if (!p.waitForFinished(30'000)) {
        p.kill();
        p.waitForFinished();
        return l;
    }
    l.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    l.Aus = p.readAllStandardOutput();
    l.Fehler = p.readAllStandardError();
    return l;
}

} // namespace

class TAufrufTest : public QObject {
    Q_OBJECT
private slots:
    void Argumente_data();
    void Argumente();
    void OhneAnzeige_data();
    void OhneAnzeige();
    void DateiBeimStart();
    void FehlendeDateiBeimStart();
};

void TAufrufTest::Argumente_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("datei"); // relative to the working directory
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("fehler");
    QTest::newRow("nichts") << QStringList{} << ""
                            << ""
                            << "";
    QTest::newRow("eine Datei") << QStringList{"a.zkp"} << "a.zkp"
                                << ""
                                << "";
    QTest::newRow("Datei nach --") << QStringList{"--", "-a.zkp"} << "-a.zkp"
                                   << ""
                                   << "";
    QTest::newRow("Meldung des Starters") << QStringList{"--meldung", "<b>Text</b>"} << ""
                                          << "<b>Text</b>"
                                          << "";
    QTest::newRow("unbekannte Option")
        << QStringList{"--bunt", "a.zkp"} << ""
        << ""
        << "zifferkiste: unbekannte Option „--bunt“ (zifferkiste --help zeigt den Aufruf)";
    QTest::newRow("zwei Dateien") << QStringList{"a.zkp", "b.zkp"} << ""
                                  << ""
                                  << "zifferkiste: Es lässt sich nur eine Datei auf einmal öffnen.";
}

void TAufrufTest::Argumente() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    QFETCH(QString, fehler);
    const TAufruf a = AufrufLesen(argumente);
    QCOMPARE(a.Datei, datei.isEmpty() ? QString() : QDir::current().absoluteFilePath(datei));
    QCOMPARE(a.Meldung, meldung);
    QCOMPARE(a.Fehler, fehler);
}

void TAufrufTest::OhneAnzeige_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("aus");    // the start of standard output
    QTest::addColumn<QByteArray>("fehler"); // a part of standard error
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QByteArray("Zifferkiste " ZK_VERSION "\n") << QByteArray();
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QByteArray("Aufruf: zifferkiste [--beamer] [DATEI]\n")
                            << QByteArray();
    QTest::newRow("-h mit --beamer")
        << QStringList{"--beamer", "-h"} << 0 << QByteArray("Aufruf: zifferkiste") << QByteArray();
    // Qt would abort with a core dump and an English message.
    QTest::newRow("ohne Anzeige") << QStringList{} << 1 << QByteArray()
                                  << QByteArray("Es ist keine grafische Oberfläche da");
    QTest::newRow("ohne Anzeige mit Datei") << QStringList{"a.zkp"} << 1 << QByteArray()
                                            << QByteArray("Es ist keine grafische Oberfläche da");
}

void TAufrufTest::OhneAnzeige() {
    QFETCH(QStringList, argumente);
    QFETCH(int, code);
    QFETCH(QByteArray, aus);
    QFETCH(QByteArray, fehler);
    const TLauf l = ::OhneAnzeige(argumente);
    QCOMPARE(l.Code, code);
    QVERIFY2(l.Aus.startsWith(aus), l.Aus.constData());
    if (fehler.isEmpty())
        QCOMPARE(l.Fehler, QByteArray());
    else
        QVERIFY2(l.Fehler.contains(fehler), l.Fehler.constData());
}

// Opened at the start, a file is loaded as "Laden" loads it: its lines, the current file for
// the next save, and no question, since nothing was changed yet.
void TAufrufTest::DateiBeimStart() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("summe.zkp"));
    QVERIFY(QFile::copy(QStringLiteral(ZK_DATEN "/Programme/summe.zkp"), pfad));
    TFenster f;
    f.Haupt.ProgrammOeffnen(pfad);
    QVERIFY(f.Dialoge.Boxen.isEmpty());
    QVERIFY(Zeilen(f.Haupt).size() > 5);
    QVERIFY(Zeilen(f.Haupt).contains(QStringLiteral("end")));
    QVERIFY(!f.Haupt.RE_Editor->document()->isModified());
    QCOMPARE(f.Titel(), Status("nicht bereit"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Run);
    QCOMPARE(f.Titel(), Status("fertig"));
    // The save dialog offers the file it came from.
    f.Klick(f.Haupt.BB_speichern);
    QCOMPARE(f.Dialoge.Dateidialoge.size(), 1);
    QCOMPARE(f.Dialoge.Dateidialoge[0].Dateiname, pfad);
}

// A file that cannot be read: the load's own error box, and the template stays.
void TAufrufTest::FehlendeDateiBeimStart() {
    TFenster f;
    const QStringList vorlage = Zeilen(f.Haupt);
    f.Haupt.ProgrammOeffnen(QStringLiteral("/gibt/es/nicht.zkp"));
    QCOMPARE(f.Dialoge.Boxen.size(), 1);
    QCOMPARE(f.Dialoge.Boxen[0].Art, TBox::Fehler);
    QVERIFY2(f.Dialoge.Boxen[0].Text.contains(QStringLiteral("/gibt/es/nicht.zkp")),
             qPrintable(f.Dialoge.Boxen[0].Text));
    QCOMPARE(Zeilen(f.Haupt), vorlage);
    QCOMPARE(f.Titel(), Status("nicht bereit"));
}

QTEST_MAIN(TAufrufTest)
#include "ui_aufruf.moc"
