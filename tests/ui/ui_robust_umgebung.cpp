// SPDX-License-Identifier: GPL-3.0-or-later
// The start in odd environments, each in a child process: no "Programme" folder, no help text,
// a working directory that cannot be written, LANG=C, no environment at all, locales without
// German, right-to-left or unknown, and a system without Qt's German texts.
//
// ui_robust_start (the main program with an observer) must show the window with the template,
// transfer it, open and cancel both file dialogs and end by "Beenden" with exit code 0; the real
// program must still be running after its start and end only by the signal that the test sends.
// The same helper, told to, closes the window during a full run, so that the program's real
// end, with its message loop, is seen too.

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <grp.h>
#include <unistd.h>

namespace {

// A user who owns nothing here; root writes everywhere, so a read-only folder needs another.
constexpr uid_t Niemand = 65534;

struct TErgebnis {
    bool Beendet = false;
    QProcess::ExitStatus Art = QProcess::NormalExit;
    int Code = -1;
    QList<QPair<QString, QString>> Zeilen; // "key: value" lines, in order
    QString Fehler;                        // standard error

    QStringList Werte(const QString& schluessel) const {
        QStringList w;
        for (const auto& [s, wert] : Zeilen)
            if (s == schluessel)
                w << wert;
        return w;
    }
    QString Wert(const QString& schluessel) const { return Werte(schluessel).value(0); }
};

void Vorbereiten(QProcess& p, const QProcessEnvironment& umgebung, const QString& ordner,
                 bool alsNiemand) {
    p.setProcessEnvironment(umgebung);
    p.setWorkingDirectory(ordner);
    if (alsNiemand)
        p.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(Niemand) != 0 || setuid(Niemand) != 0)
                _exit(126);
        });
}

TErgebnis Beobachten(const QString& programm, const QProcessEnvironment& umgebung,
                     const QString& ordner, bool alsNiemand, const QStringList& argumente = {}) {
    QProcess p;
    Vorbereiten(p, umgebung, ordner, alsNiemand);
    p.start(programm, argumente);
    TErgebnis e;
    e.Beendet = p.waitForFinished(60000);
    if (!e.Beendet)
        p.kill(), p.waitForFinished();
    e.Art = p.exitStatus();
    e.Code = p.exitCode();
    for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const qsizetype trenner = zeile.indexOf(QStringLiteral(": "));
        if (trenner > 0)
            e.Zeilen.append({zeile.left(trenner), zeile.mid(trenner + 2)});
    }
    e.Fehler = QString::fromLocal8Bit(p.readAllStandardError());
    return e;
}

// Keeps the permissions, so a copied program stays executable; readable for the other user.
QProcessEnvironment Grundumgebung() {
    QProcessEnvironment umgebung;
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The sanitizers' settings of a sanitizer build reach the children too.
    for (const char* v : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(v))
            umgebung.insert(QString::fromLatin1(v), qEnvironmentVariable(v));
    return umgebung;
}

QString Bericht(const TErgebnis& e) {
    return QStringLiteral("exit %1/%2, stderr:\n%3")
        .arg(int(e.Art))
        .arg(e.Code)
        .arg(e.Fehler.right(3000));
}

bool Sauber(const TErgebnis& e) {
    return e.Beendet && e.Art == QProcess::NormalExit && e.Code == 0 &&
           !e.Fehler.contains(QStringLiteral("Sanitizer")) &&
           !e.Fehler.contains(QStringLiteral("runtime error:"));
}

bool Kopieren(const QString& von, const QString& nach) {
    return QFile::copy(von, nach) &&
           QFile::setPermissions(nach, QFile::permissions(nach) | QFileDevice::ReadOther);
}

bool Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

} // namespace

class TUmgebungTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void Start_data();
    void Start();
    void BeendenImLauf_data();
    void BeendenImLauf();
    void cleanupTestCase();

private:
    QTemporaryDir Basis;
    QString Ordner(const QString& name) const { return Basis.filePath(name); }
};

void TUmgebungTest::initTestCase() {
    QVERIFY(Basis.isValid());
    // The other user must reach the folders and the copied programs.
    QVERIFY(QFile::setPermissions(Basis.path(), QFile::permissions(Basis.path()) |
                                                    QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
    const QString hilfe = QStringLiteral(ZK_DATEN "/befehlserklaerung.txt");
    const QString beispiel = QStringLiteral(ZK_DATEN "/Programme/summe.zkp");
    QDir b(Basis.path());
    for (const char* o : {"voll", "ohneProgramme", "leer", "schreibgeschuetzt", "home",
                          "keineUebersetzungen", "ohneDeutsch", "programme"})
        QVERIFY(b.mkdir(QString::fromLatin1(o)));
    for (const char* o : {"voll", "schreibgeschuetzt"}) {
        QVERIFY(b.mkpath(QString::fromLatin1(o) + QStringLiteral("/Programme")));
        QVERIFY(Kopieren(beispiel, Ordner(QString::fromLatin1(o) + "/Programme/summe.zkp")));
    }
    for (const char* o : {"voll", "ohneProgramme", "schreibgeschuetzt"})
        QVERIFY(Kopieren(hilfe, Ordner(QString::fromLatin1(o) + "/befehlserklaerung.txt")));
    const QFileDevice::Permissions lesen = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(Ordner("schreibgeschuetzt/Programme"), lesen));
    QVERIFY(QFile::setPermissions(Ordner("schreibgeschuetzt"), lesen));
    QVERIFY(QFile::setPermissions(Ordner("home"),
                                  lesen | QFileDevice::WriteOwner | QFileDevice::WriteOther));

    // Copies of both programs beside a qt.conf whose translations folder is empty: Qt finds
    // no German texts of its own there. Every other path stays where Qt has it.
    QByteArray conf = "[Paths]\n";
    const auto pfad = [&](const char* schluessel, QLibraryInfo::LibraryPath welcher) {
        conf += QByteArray(schluessel) + '=' + QLibraryInfo::path(welcher).toUtf8() + '\n';
    };
    pfad("Prefix", QLibraryInfo::PrefixPath);
    pfad("Libraries", QLibraryInfo::LibrariesPath);
    pfad("Plugins", QLibraryInfo::PluginsPath);
    pfad("Data", QLibraryInfo::DataPath);
    pfad("ArchData", QLibraryInfo::ArchDataPath);
    conf += "Translations=" + Ordner("keineUebersetzungen").toUtf8() + '\n';
    QVERIFY(Schreiben(Ordner("ohneDeutsch/qt.conf"), conf));
    QVERIFY(Kopieren(QStringLiteral(ZK_START), Ordner("ohneDeutsch/ui_robust_start")));
    QVERIFY(Kopieren(QStringLiteral(ZK_PROGRAMM), Ordner("ohneDeutsch/Zifferkiste")));
    // Copies the other user can run wherever the build folder lies.
    QVERIFY(Kopieren(QStringLiteral(ZK_START), Ordner("programme/ui_robust_start")));
    QVERIFY(Kopieren(QStringLiteral(ZK_PROGRAMM), Ordner("programme/Zifferkiste")));
}

void TUmgebungTest::Start_data() {
    QTest::addColumn<QString>("lang");     // LANG and LC_ALL; "-": no environment at all
    QTest::addColumn<QString>("ordner");   // the working directory
    QTest::addColumn<bool>("ohneDeutsch"); // no Qt translations to be found
    QTest::addColumn<QString>("sprache");  // the system locale Qt must see; empty: any
    QTest::addColumn<int>("hoechstensBoxen");

    QTest::newRow("gewohnt") << "de_DE.UTF-8"
                             << "voll" << false << "de_DE" << 0;
    QTest::newRow("ohne Ordner Programme") << "de_DE.UTF-8"
                                           << "ohneProgramme" << false << "de_DE" << 0;
    // Without the help text the start reports it in one box and goes on.
    QTest::newRow("leerer Ordner") << "de_DE.UTF-8"
                                   << "leer" << false << "de_DE" << 1;
    QTest::newRow("Ordner schreibgeschuetzt") << "de_DE.UTF-8"
                                              << "schreibgeschuetzt" << false << "de_DE" << 0;
    QTest::newRow("LANG=C") << "C"
                            << "voll" << false << "C" << 0;
    QTest::newRow("leere Umgebung") << "-"
                                    << "voll" << false << "C" << 0;
    QTest::newRow("Japanisch") << "ja_JP.UTF-8"
                               << "voll" << false << "ja_JP" << 0;
    QTest::newRow("Arabisch, von rechts nach links") << "ar_EG.UTF-8"
                                                     << "voll" << false << "ar_EG" << 0;
    QTest::newRow("unbekanntes Gebietsschema") << "xx_YY.ISO-8859-15"
                                               << "voll" << false << "" << 0;
    QTest::newRow("Franzoesisch ohne deutsche Qt-Texte") << "fr_FR.UTF-8"
                                                         << "voll" << true << "fr_FR" << 0;
    QTest::newRow("alles zusammen") << "C"
                                    << "leer" << true << "C" << 1;
}

void TUmgebungTest::Start() {
    QFETCH(QString, lang);
    QFETCH(QString, ordner);
    QFETCH(bool, ohneDeutsch);
    QFETCH(QString, sprache);
    QFETCH(int, hoechstensBoxen);

    QProcessEnvironment umgebung = Grundumgebung();
    if (lang != QStringLiteral("-")) {
        umgebung.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        umgebung.insert(QStringLiteral("HOME"), Ordner("home"));
        umgebung.insert(QStringLiteral("LANG"), lang);
        umgebung.insert(QStringLiteral("LC_ALL"), lang);
    }
    const bool alsNiemand = ordner == QStringLiteral("schreibgeschuetzt") && geteuid() == 0;
    const QString programme =
        ohneDeutsch ? QStringLiteral("ohneDeutsch/") : QStringLiteral("programme/");
    const QString start = Ordner(programme + QStringLiteral("ui_robust_start"));
    const QString programm = Ordner(programme + QStringLiteral("Zifferkiste"));
    const QString arbeitsordner = Ordner(ordner);

    const TErgebnis e = Beobachten(start, umgebung, arbeitsordner, alsNiemand);
    QVERIFY2(Sauber(e), qPrintable(Bericht(e)));

    // The environment is the one the row names.
    QCOMPARE(e.Wert("Ordner beschreibbar"), ordner == QStringLiteral("schreibgeschuetzt")
                                                ? QStringLiteral("nein")
                                                : QStringLiteral("ja"));
    if (!sprache.isEmpty())
        QCOMPARE(e.Wert("Systemsprache"), sprache);
    if (ohneDeutsch)
        QCOMPARE(e.Wert("Uebersetzungen"), Ordner("keineUebersetzungen"));

    // The window came up with the template, which transfers, and "Beenden" ended the program.
    QVERIFY2(e.Werte("Box").size() <= hoechstensBoxen, qPrintable(e.Werte("Box").join(" | ")));
    QCOMPARE(e.Wert("Fenster"), QStringLiteral("Zifferkiste  -- nicht bereit --"));
    const QStringList zeilen = e.Werte("Zeile");
    QVERIFY2(zeilen.size() >= 4, qPrintable(zeilen.join(" | ")));
    QVERIFY2(zeilen[0].startsWith(QStringLiteral("// erstellt am ")) && zeilen[0].size() > 15,
             qPrintable(zeilen[0]));
    QCOMPARE(zeilen.mid(1, 3), (QStringList{"// von :", "", "end"}));
    QCOMPARE(e.Wert("Nach der Uebergabe"), QStringLiteral("Zifferkiste  -- bereit --"));
    // Both file dialogs opened and were cancelled; on the "Programme" folder where there is one.
    const QStringList dialoge = e.Werte("Dialog");
    QCOMPARE(dialoge.size(), 2);
    QVERIFY2(dialoge[0].startsWith("OD_Prog ") && dialoge[1].startsWith("SD_Prog "),
             qPrintable(dialoge.join(" | ")));
    if (QDir(arbeitsordner).exists(QStringLiteral("Programme")))
        for (const QString& d : dialoge)
            QCOMPARE(d.section(' ', 1), arbeitsordner + QStringLiteral("/Programme"));
    QCOMPARE(e.Wert("Ende"), QStringLiteral("0"));

    // The real program in the same environment: still running after its start, and ended
    // by the test's signal, not by a crash or an exit of its own.
    QProcess p;
    Vorbereiten(p, umgebung, arbeitsordner, alsNiemand);
    p.start(programm, {});
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    const bool vorzeitig = p.waitForFinished(1500);
    if (!vorzeitig) {
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
    }
    const QString fehler = QString::fromLocal8Bit(p.readAllStandardError()).right(3000);
    QVERIFY2(!vorzeitig, qPrintable(QStringLiteral("ended by itself, %1/%2:\n%3")
                                        .arg(int(p.exitStatus()))
                                        .arg(p.exitCode())
                                        .arg(fehler)));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QCOMPARE(p.exitCode(), SIGTERM);
}

void TUmgebungTest::BeendenImLauf_data() {
    QTest::addColumn<QString>("wann");
    QTest::newRow("im Lauf") << "lauf";
    QTest::newRow("in der Pause") << "pause";
    QTest::newRow("hinter der Info-Box") << "info";
}

// The whole program, with its message loop: "Beenden" during a full run ends the run, releases
// the machine and ends the program cleanly, without waiting out the pause.
void TUmgebungTest::BeendenImLauf() {
    QFETCH(QString, wann);
    QProcessEnvironment umgebung = Grundumgebung();
    umgebung.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    const TErgebnis e =
        Beobachten(Ordner("programme/ui_robust_start"), umgebung, Ordner("voll"), false, {wann});
    QVERIFY2(Sauber(e), qPrintable(Bericht(e)));
    QCOMPARE(e.Wert("Nach der Uebergabe"), QStringLiteral("Zifferkiste  -- bereit --"));
    if (wann == QStringLiteral("info"))
        QVERIFY(e.Wert("Box").startsWith(QStringLiteral("Zifferkiste")));
    else
        QVERIFY(e.Werte("Box").isEmpty());
    QVERIFY2(e.Wert("Lauf beendet nach ms").toInt() < 2000, qPrintable(Bericht(e)));
    QCOMPARE(e.Wert("Maschine"), QStringLiteral("freigegeben"));
    QCOMPARE(e.Wert("Ende"), QStringLiteral("0"));
}

void TUmgebungTest::cleanupTestCase() {
    // Writable again, so that the temporary folder can go.
    for (const char* o : {"schreibgeschuetzt", "schreibgeschuetzt/Programme"})
        QFile::setPermissions(Ordner(QString::fromLatin1(o)),
                              QFile::permissions(Ordner(QString::fromLatin1(o))) |
                                  QFileDevice::WriteOwner);
}

QTEST_GUILESS_MAIN(TUmgebungTest)
#include "ui_robust_umgebung.moc"
