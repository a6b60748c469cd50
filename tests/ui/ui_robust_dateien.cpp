// SPDX-License-Identifier: GPL-3.0-or-later
// File faults the program-file tests leave out: a save onto a small disk that fills up or has
// no inode left (a tmpfs of the test's own, in a mount namespace of its own, so nothing stays
// mounted), a save and a load without the rights (as another user when the test runs as
// root, for whom no permission holds), a file that vanishes after it was chosen, and files
// that are no regular files, also as the help text. Each fault shows its error box and changes
// nothing.

#include "UHilfe.h"
#include "USkriptDialoge.h"
#include "UStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cerrno>
#include <memory>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Niemand = 65534;

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

bool Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() && f.flush();
}

// Fills the disk the folder is on to its last byte.
void Auffuellen(const QString& ordner) {
    QFile f(QDir(ordner).filePath(QStringLiteral("fueller")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size()) {
    }
    for (int i = 0; i < 4096 && f.write("x", 1) == 1; ++i) {
    }
}

// For root, no permission holds: the user becomes one without rights for a while. The real
// user changes too, as Qt asks access(2), which goes by it; root stays the saved user, so the
// rights come back.
class TAlsNiemand {
public:
    TAlsNiemand() {
        if (geteuid() == 0)
            Aktiv = setresgid(Niemand, Niemand, 0) == 0 && setresuid(Niemand, Niemand, 0) == 0;
    }
    ~TAlsNiemand() {
        if (Aktiv && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            qFatal("Rechte nicht zurückerhalten");
    }
    TAlsNiemand(const TAlsNiemand&) = delete;
    TAlsNiemand& operator=(const TAlsNiemand&) = delete;

private:
    bool Aktiv = false;
};

struct TZustand {
    QString Text, Titel, Befehl;
    bool Geaendert, Uebergeben;
    QStringList Dateien;
};

} // namespace

class TDateifehlerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void Speichern_data();
    void Speichern();
    void Laden_data();
    void Laden();
    void Hilfe_data();
    void Hilfe();

private:
    TZustand Zustand(const TFenster& f) const {
        return {f.Haupt.RE_Editor->toPlainText(),
                f.Haupt.windowTitle(),
                f.Haupt.L_Befehl->text(),
                f.Haupt.RE_Editor->document()->isModified(),
                f.Haupt.Maschinenobjekt()->IstUebergeben(),
                QDir(Ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)};
    }
    bool EigenerNamensraum = false;
    std::unique_ptr<QTemporaryDir> Basis;
    QString Ordner; // where the files of a case live
    QString Vorher = QDir::currentPath();
};

void TDateifehlerTest::initTestCase() {
    // Mounts made from here on are seen by this process only and go with it.
    EigenerNamensraum =
        unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void TDateifehlerTest::init() {
    Basis = std::make_unique<QTemporaryDir>();
    QVERIFY(Basis->isValid());
    // The other user must reach the folder of the case.
    QVERIFY(chmod(QFile::encodeName(Basis->path()).constData(), 0755) == 0);
    Ordner = Basis->filePath(QStringLiteral("dateien"));
    QVERIFY(QDir().mkdir(Ordner));
}

void TDateifehlerTest::cleanup() {
    QDir::setCurrent(Vorher);
    chmod(QFile::encodeName(Ordner).constData(), 0755);
    umount2(QFile::encodeName(Ordner).constData(), MNT_DETACH);
    Basis.reset();
}

void TDateifehlerTest::Speichern_data() {
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QString>("meldung"); // %1 is the chosen path
    const QString erstellen = QStringLiteral("Datei %1 kann nicht erstellt werden.");
    const QString schreiben = QStringLiteral("Das Speichern des Streams ist mißlungen.");
    // The new program needs more room than is left; the old file is small.
    QTest::newRow("Platte fast voll") << "fast voll" << schreiben;
    QTest::newRow("Platte ganz voll") << "voll" << schreiben;
    QTest::newRow("keine Inodes mehr") << "inodes" << erstellen;
    QTest::newRow("Ordner schreibgeschuetzt") << "ordner" << erstellen;
    QTest::newRow("Datei schreibgeschuetzt") << "datei" << erstellen;
}

// The save fails: its error box, the old file whole, no stray file beside it, and the
// window as it was (the text still counts as changed).
void TDateifehlerTest::Speichern() {
    QFETCH(QString, fehler);
    QFETCH(QString, meldung);
    const QString pfad = QDir(Ordner).filePath(QStringLiteral("p.zkp"));
    const QByteArray alt = "{\\rtf1 cload 1\\par end\\par}";

    const bool platte = fehler == "fast voll" || fehler == "voll" || fehler == "inodes";
    if (platte) {
        if (!EigenerNamensraum)
            QSKIP("kein eigener Mount-Namensraum (nur als root)");
        // Two inodes: the folder itself and the old file.
        const QByteArray optionen =
            fehler == "inodes" ? "size=1m,nr_inodes=2,mode=0777" : "size=64k,mode=0777";
        QVERIFY2(mount("tmpfs", QFile::encodeName(Ordner).constData(), "tmpfs", 0,
                       optionen.constData()) == 0,
                 strerror(errno));
    }
    QVERIFY(Schreiben(pfad, alt));
    if (fehler == "voll")
        Auffuellen(Ordner);
    if (fehler == "fast voll") {
        Auffuellen(Ordner);
        QVERIFY(QFile::resize(QDir(Ordner).filePath(QStringLiteral("fueller")),
                              QFileInfo(QDir(Ordner).filePath(QStringLiteral("fueller"))).size() -
                                  16 * 1024));
    }
    if (fehler == "ordner")
        QVERIFY(chmod(QFile::encodeName(Ordner).constData(), 0555) == 0);
    if (fehler == "datei") {
        QVERIFY(chmod(QFile::encodeName(Ordner).constData(), 0777) == 0);
        QVERIFY(chmod(QFile::encodeName(pfad).constData(), 0444) == 0);
    }

    TFenster f;
    QString gross;
    // About 100 KB as RTF, within the 999 lines a program may have.
    for (int i = 0; i < 900; ++i)
        gross += QStringLiteral("// Zeile %1 eines langen Programms, mit so viel Text, dass "
                                "die Datei nicht mehr auf die Platte passt\n")
                     .arg(i);
    f.Programm(gross + QStringLiteral("cload 1\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Haupt.RE_Editor->document()->setModified(true); // typed, not saved
    const TZustand vorher = Zustand(f);
    QVERIFY(vorher.Geaendert && vorher.Uebergeben);

    f.Dialoge.Dateien = {pfad};
    f.Dialoge.JaNeinAntworten = {true}; // replace the file that is not the current one
    {
        std::optional<TAlsNiemand> niemand;
        if (fehler == "ordner" || fehler == "datei")
            niemand.emplace();
        f.Klick(f.Haupt.BB_speichern);
    }
    QCOMPARE(f.Dialoge.Boxen.constLast().Art, TBox::Fehler);
    QCOMPARE(f.Dialoge.Boxen.constLast().Text, meldung.arg(pfad));
    QCOMPARE(Lesen(pfad), alt);
    const TZustand nachher = Zustand(f);
    QCOMPARE(nachher.Dateien, vorher.Dateien);
    QCOMPARE(nachher.Text, vorher.Text);
    QCOMPARE(nachher.Titel, vorher.Titel);
    QCOMPARE(nachher.Befehl, vorher.Befehl);
    QVERIFY(nachher.Geaendert);
    QVERIFY(nachher.Uebergeben);
}

void TDateifehlerTest::Laden_data() {
    QTest::addColumn<QString>("fehler");
    QTest::newRow("ohne Leserecht") << "leserecht";
    QTest::newRow("nach der Wahl verschwunden") << "verschwunden";
    QTest::newRow("nach der Wahl ein Ordner") << "ordner";
    QTest::newRow("Geraetedatei ohne Ende") << "geraet";
    QTest::newRow("Pipe ohne Schreiber") << "pipe";
}

// The load fails: "cannot be opened" with the chosen name, and the text, the machine and the
// caption stay as they were.
void TDateifehlerTest::Laden() {
    QFETCH(QString, fehler);
    QString pfad = QDir(Ordner).filePath(QStringLiteral("p.zkp"));
    QVERIFY(Schreiben(pfad, "cload 9\nend\n"));
    if (fehler == "leserecht")
        QVERIFY(chmod(QFile::encodeName(pfad).constData(), 0) == 0);
    if (fehler == "geraet")
        pfad = QStringLiteral("/dev/zero");
    if (fehler == "pipe") {
        pfad = QDir(Ordner).filePath(QStringLiteral("pipe.zkp"));
        QVERIFY(mkfifo(QFile::encodeName(pfad).constData(), 0666) == 0);
    }

    TFenster f;
    f.Programm(QStringLiteral("cload 3\nend\n"));
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Haupt.RE_Editor->document()->setModified(false);
    const TZustand vorher = Zustand(f);
    // The file goes, or turns into a folder, while the dialog is open.
    f.Dialoge.BeiBox = [&](const TBox& b) {
        if (b.Art != TBox::Oeffnen)
            return;
        if (fehler == "verschwunden" || fehler == "ordner")
            QVERIFY(QFile::remove(pfad));
        if (fehler == "ordner")
            QVERIFY(QDir().mkdir(pfad));
    };
    f.Dialoge.Dateien = {pfad};
    {
        std::optional<TAlsNiemand> niemand;
        if (fehler == "leserecht")
            niemand.emplace();
        f.Klick(f.Haupt.BB_Laden);
    }
    QCOMPARE(f.Dialoge.Boxen.size(), 2);
    QCOMPARE(f.Dialoge.Boxen[1].Art, TBox::Fehler);
    QCOMPARE(f.Dialoge.Boxen[1].Text,
             QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(pfad));
    const TZustand nachher = Zustand(f);
    QCOMPARE(nachher.Text, vorher.Text);
    QCOMPARE(nachher.Titel, vorher.Titel);
    QCOMPARE(nachher.Befehl, vorher.Befehl);
    QCOMPARE(nachher.Geaendert, vorher.Geaendert);
    QVERIFY(nachher.Uebergeben);
}

void TDateifehlerTest::Hilfe_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("Pipe ohne Schreiber") << "pipe";
    QTest::newRow("Verweis auf eine Geraetedatei ohne Ende") << "geraet";
}

// The help text at start is neither waited for nor read without end: the start shows its
// error box and goes on with an empty help window.
void TDateifehlerTest::Hilfe() {
    QFETCH(QString, art);
    QVERIFY(QDir::setCurrent(Ordner));
    const QByteArray name = "befehlserklaerung.txt";
    if (art == "pipe")
        QVERIFY(mkfifo(name.constData(), 0666) == 0);
    else
        QVERIFY(symlink("/dev/zero", name.constData()) == 0);
    TSkriptDialoge dialoge;
    const TStart start(dialoge);
    QCOMPARE(dialoge.Boxen.size(), 1);
    QCOMPARE(dialoge.Boxen[0].Art, TBox::Fehler);
    QCOMPARE(dialoge.Boxen[0].Text,
             QStringLiteral("Datei befehlserklaerung.txt kann nicht geöffnet werden."));
    QVERIFY(start.Hilfe().RE_Hilfe->toPlainText().isEmpty());
    QVERIFY(start.Haupt().isVisible());
}

QTEST_MAIN(TDateifehlerTest)
#include "ui_robust_dateien.moc"
