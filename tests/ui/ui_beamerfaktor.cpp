// SPDX-License-Identifier: GPL-3.0-or-later
// The projector mode before the application object: the factor is the largest step at which
// the window with its frame fits, never below 1; --beamer is taken out of the command line;
// QT_SCALE_FACTOR is set from the screen a child process finds, unless the user set it.
// Without an application object here, so that the child may be forked as in the program.

#include "UBeamer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <vector>

class TBeamerfaktorTest : public QObject {
    Q_OBJECT
private slots:
    void Faktor_data();
    void Faktor();
    void Argument_data();
    void Argument();
    void Setzen_data();
    void Setzen();
};

namespace {

// The main window, menu bar included (see ui_fenster).
constexpr QSize Fenster{792, 546};

} // namespace

void TBeamerfaktorTest::Faktor_data() {
    QTest::addColumn<QSize>("verfuegbar");
    QTest::addColumn<QSize>("fenster");
    QTest::addColumn<QMargins>("rahmen");
    QTest::addColumn<double>("faktor");

    const QMargins r = BeamerRahmen;
    // Each: the smaller of (width - 16) / 792 and (height - 48) / 546, down to 0.05.
    QTest::newRow("1024x768: die Breite begrenzt") << QSize(1024, 768) << Fenster << r << 1.25;
    QTest::newRow("1280x800: die Höhe begrenzt") << QSize(1280, 800) << Fenster << r << 1.35;
    QTest::newRow("1366x768") << QSize(1366, 768) << Fenster << r << 1.30;
    QTest::newRow("1366x728 über einer Leiste") << QSize(1366, 728) << Fenster << r << 1.20;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << Fenster << r << 1.85;
    QTest::newRow("3840x2160") << QSize(3840, 2160) << Fenster << r << 3.85;
    // 792 * 1.5 + 16 and 546 * 1.5 + 48: the exact fit is not lost to rounding.
    QTest::newRow("passt genau") << QSize(1204, 867) << Fenster << r << 1.5;
    QTest::newRow("ein Pixel zu schmal") << QSize(1203, 867) << Fenster << r << 1.45;
    QTest::newRow("ein Pixel zu niedrig") << QSize(1204, 866) << Fenster << r << 1.45;
    QTest::newRow("ohne Rahmen genau doppelt") << QSize(1584, 1092) << Fenster << QMargins() << 2.0;
    QTest::newRow("der Rahmen zählt unskaliert einmal")
        << QSize(1584, 1092) << Fenster << QMargins(1, 1, 0, 0) << 1.95;
    // Smaller screens than the window: never shrunk.
    QTest::newRow("800x600") << QSize(800, 600) << Fenster << r << 1.0;
    QTest::newRow("kleiner als der Rahmen") << QSize(10, 10) << Fenster << r << 1.0;
    QTest::newRow("leerer Bildschirm") << QSize(0, 0) << Fenster << r << 1.0;
    QTest::newRow("Fenster ohne Größe") << QSize(1920, 1080) << QSize() << r << 1.0;
}

void TBeamerfaktorTest::Faktor() {
    QFETCH(QSize, verfuegbar);
    QFETCH(QSize, fenster);
    QFETCH(QMargins, rahmen);
    QFETCH(double, faktor);
    QCOMPARE(BeamerFaktor(verfuegbar, fenster, rahmen), faktor);
}

void TBeamerfaktorTest::Argument_data() {
    QTest::addColumn<QStringList>("vorher");
    QTest::addColumn<bool>("verlangt");
    QTest::addColumn<QStringList>("nachher");

    QTest::newRow("allein") << QStringList{"zk", "--beamer"} << true << QStringList{"zk"};
    QTest::newRow("ohne") << QStringList{"zk"} << false << QStringList{"zk"};
    QTest::newRow("zwischen Qts Argumenten")
        << QStringList{"zk", "-platform", "xcb", "--beamer", "-style", "Fusion"} << true
        << QStringList{"zk", "-platform", "xcb", "-style", "Fusion"};
    QTest::newRow("zweimal") << QStringList{"zk", "--beamer", "--beamer"} << true
                             << QStringList{"zk"};
    QTest::newRow("nur ähnlich") << QStringList{"zk", "--beamer=2", "-beamer", "beamer"} << false
                                 << QStringList{"zk", "--beamer=2", "-beamer", "beamer"};
    // The program's name is not an option, whatever it is called.
    QTest::newRow("Programmname") << QStringList{"--beamer"} << false << QStringList{"--beamer"};
}

void TBeamerfaktorTest::Argument() {
    QFETCH(QStringList, vorher);
    QFETCH(bool, verlangt);
    QFETCH(QStringList, nachher);

    std::vector<QByteArray> texte;
    for (const QString& a : vorher)
        texte.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : texte)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(vorher.size());

    QCOMPARE(BeamerVerlangt(argc, argv.data()), verlangt);
    QStringList rest;
    for (int i = 0; i < argc; ++i)
        rest << QString::fromLocal8Bit(argv[static_cast<size_t>(i)]);
    QCOMPARE(rest, nachher);
    QCOMPARE(argv[static_cast<size_t>(argc)], nullptr);
}

void TBeamerfaktorTest::Setzen_data() {
    QTest::addColumn<QSize>("bildschirm");   // empty: no display at all
    QTest::addColumn<QByteArray>("vorgabe"); // QT_SCALE_FACTOR before; null: not set
    QTest::addColumn<QByteArray>("danach");  // null: not set

    QTest::newRow("großer Bildschirm") << QSize(1920, 1080) << QByteArray() << QByteArray("1.85");
    QTest::newRow("Bildschirm des Beamers")
        << QSize(1280, 800) << QByteArray() << QByteArray("1.35");
    QTest::newRow("kleiner Bildschirm") << QSize(800, 600) << QByteArray() << QByteArray("1.00");
    QTest::newRow("Faktor des Nutzers")
        << QSize(1920, 1080) << QByteArray("1.1") << QByteArray("1.1");
    QTest::newRow("leerer Faktor zählt nicht")
        << QSize(1920, 1080) << QByteArray("") << QByteArray("1.85");
    QTest::newRow("kein Bildschirm") << QSize() << QByteArray() << QByteArray();
}

void TBeamerfaktorTest::Setzen() {
    QFETCH(QSize, bildschirm);
    QFETCH(QByteArray, vorgabe);
    QFETCH(QByteArray, danach);

    // Qt's offscreen platform with one screen of that size, or X11 without a display.
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    if (bildschirm.isValid()) {
        const QString datei = ordner.filePath(QStringLiteral("bildschirm.json"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"screens": [{"name": "Beamer", "x": 0, "y": 0, "width": %1,)"
                               R"( "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                    .arg(bildschirm.width())
                    .arg(bildschirm.height())
                    .toUtf8());
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + datei.toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("DISPLAY");
    }
    if (vorgabe.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", vorgabe);

    char name[] = "zk";
    char* argv[] = {name, nullptr};
    BeamerFaktorSetzen(1, argv);
    const bool gesetzt = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    const QByteArray ergebnis = qgetenv("QT_SCALE_FACTOR");

    qunsetenv("QT_SCALE_FACTOR");
    if (platform.isNull())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", platform);
    if (!display.isNull())
        qputenv("DISPLAY", display);
    QCOMPARE(gesetzt, !danach.isNull());
    QCOMPARE(ergebnis, danach);
}

QTEST_APPLESS_MAIN(TBeamerfaktorTest)
#include "ui_beamerfaktor.moc"
