// SPDX-License-Identifier: GPL-3.0-or-later
// Program files and printing on the real window: load, save and print through the buttons and
// menu items, with the dialogs answered by script and the files in a folder of the test's own.

#include "UQtDialoge.h"
#include "USkriptDialoge.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString Geaendert = QStringLiteral("Das Programm wurde geändert. Änderungen speichern?");

QStringList Zeilen(const TF_Haupt& h) {
    QStringList z;
    for (int i = 0; i < h.RE_Editor->Zeilenzahl(); ++i)
        z << QString::fromStdString(h.RE_Editor->Zeile(i));
    return z;
}

QList<int> Nummern(const TF_Haupt& h) {
    QList<int> n;
    for (const auto& z : h.RE_Zeilen->Nummern())
        n << z.Nummer;
    return n;
}

// The program as if typed: a change that counts as unsaved.
void Tippen(TFenster& f, const QString& text) {
    f.Programm(text);
    f.Haupt.RE_Editor->document()->setModified(true);
}

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

QList<TBox::TArt> Arten(const TSkriptDialoge& d) {
    QList<TBox::TArt> a;
    for (const TBox& b : d.Boxen)
        a << b.Art;
    return a;
}

// The folder where the print queue leaves its PDF files.
const QString PdfOrdner = QStringLiteral("/tmp/zk-pdf");

struct TPdfWort {
    int Seite;
    double X0, Y0, X1, Y1;
    QString Text;
};

struct TPdf {
    int Seiten = 0;
    double Breite = 0, Hoehe = 0;
    QList<TPdfWort> Woerter;
};

// The words of a PDF with their boxes, through pdftotext; the text is normalised (NFKC),
// since pdftotext may give "fi" as a ligature.
TPdf PdfLesen(const QString& pfad) {
    TPdf pdf;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pfad, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return pdf;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression seite(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wort(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString& teil : html.split(QStringLiteral("</page>"))) {
        const auto s = seite.match(teil);
        if (!s.hasMatch())
            continue;
        ++pdf.Seiten;
        pdf.Breite = s.captured(1).toDouble();
        pdf.Hoehe = s.captured(2).toDouble();
        for (auto it = wort.globalMatch(teil); it.hasNext();) {
            const auto w = it.next();
            QString text = w.captured(5);
            text.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            pdf.Woerter.append({pdf.Seiten, w.captured(1).toDouble(), w.captured(2).toDouble(),
                                w.captured(3).toDouble(), w.captured(4).toDouble(),
                                text.normalized(QString::NormalizationForm_KC)});
        }
    }
    return pdf;
}

using TStand = QHash<QString, QPair<qint64, qint64>>; // name -> modification time, size

TStand Ordnerstand(const QString& ordner) {
    TStand stand;
    for (const QFileInfo& i : QDir(ordner).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        stand.insert(i.fileName(), {i.lastModified().toMSecsSinceEpoch(), i.size()});
    return stand;
}

// The PDF file that appeared or changed since `vorher`, once it is complete; empty after the
// time is up.
QString NeuesPdf(const QString& ordner, const TStand& vorher, int sekunden) {
    QElapsedTimer uhr;
    uhr.start();
    QString kandidat;
    qint64 groesse = -1;
    while (uhr.elapsed() < sekunden * 1000) {
        QTest::qWait(300);
        const TStand jetzt = Ordnerstand(ordner);
        for (auto it = jetzt.cbegin(); it != jetzt.cend(); ++it)
            if (!vorher.contains(it.key()) || vorher.value(it.key()) != it.value())
                kandidat = it.key();
        if (kandidat.isEmpty())
            continue;
        const qint64 g = jetzt.value(kandidat).second;
        // Complete: its size held still for one poll and pdftotext reads it.
        if (g > 0 && g == groesse && PdfLesen(QDir(ordner).filePath(kandidat)).Seiten > 0)
            return QDir(ordner).filePath(kandidat);
        groesse = g;
    }
    return {};
}

QStringList Woerter(const QStringList& zeilen) {
    return zeilen.join(QLatin1Char(' '))
        .normalized(QString::NormalizationForm_KC)
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

class TDateienTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void Rundreise_data();
    void Rundreise();
    void Laden_data();
    void Laden();
    void LadenAbgebrochen();
    void Ladefehler_data();
    void Ladefehler();
    void Speicherfehler_data();
    void Speicherfehler();
    void SpeichernBeiVollerPlatte();
    void FrageVorDemLaden_data();
    void FrageVorDemLaden();
    void AktuellerDateiname();
    void Ersetzen_data();
    void Ersetzen();
    void EchteDateidialoge_data();
    void EchteDateidialoge();
    void EchterDruckdialog();
    void Drucken_data();
    void Drucken();
    void OhneStandarddrucker();

private:
    QString Pfad(const QString& name) const { return Ordner->filePath(name); }
    // Saves the window's program under `pfad` through the save button.
    void Speichern(TFenster& f, const QString& pfad);
    void Laden(TFenster& f, const QString& pfad);

    std::unique_ptr<QTemporaryDir> Ordner;
    QString Vorher;
};

void TDateienTest::init() {
    Ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(Ordner->isValid());
    QVERIFY(QDir(Ordner->path()).mkdir(QStringLiteral("Programme")));
    Vorher = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Ordner->path()));
}

void TDateienTest::cleanup() {
    QDir::setCurrent(Vorher);
    Ordner.reset();
}

void TDateienTest::Speichern(TFenster& f, const QString& pfad) {
    f.Dialoge.Dateien = {pfad};
    f.Klick(f.Haupt.BB_speichern);
}

void TDateienTest::Laden(TFenster& f, const QString& pfad) {
    f.Dialoge.Dateien = {pfad};
    f.Klick(f.Haupt.BB_Laden);
}

void TDateienTest::Rundreise_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Vorlage") << QString(); // the new-program template as it stands
    QTest::newRow("leere letzte Zeilen") << "cload 1\nend\n\n\n";
    QTest::newRow("ohne Zeilenende am Schluss") << "cload 1\n\nend";
    QTest::newRow("nur eine Leerzeile") << "\n";
    QTest::newRow("leer") << "";
    QTest::newRow("Umlaute, Tabs, Blanks am Ende")
        << "// Größe ändern: ÄÖÜäöüß €\n\tcload 1 \t\n  end  \n";
    QTest::newRow("RTF-Zeichen und ausserhalb cp1252")
        << "// {x} \\par \\\\ \\'e4 → ≠ 😀 \u2028mitten\nend\n";
}

// Saving and loading again gives the same lines and the same numbers in the gutter.
void TDateienTest::Rundreise() {
    QFETCH(QString, text);
    TFenster f;
    if (QTest::currentDataTag() != QLatin1String("Vorlage"))
        f.Programm(text);
    const QStringList zeilen = Zeilen(f.Haupt);
    const QList<int> nummern = Nummern(f.Haupt);
    const QString datei = Pfad(QStringLiteral("Programme/p.zkp"));
    Speichern(f, datei);
    QVERIFY(Lesen(datei).startsWith("{\\rtf1"));

    f.Klick(f.Haupt.BB_neu);
    f.Dialoge.Dateien = {datei};
    f.Haupt.Code_laden->trigger();
    QCOMPARE(Arten(f.Dialoge), (QList<TBox::TArt>{TBox::Speichern, TBox::Oeffnen}));
    QCOMPARE(Zeilen(f.Haupt), zeilen);
    QCOMPARE(Nummern(f.Haupt), nummern);
    // Every line comes with its own line break: after them one empty block.
    QCOMPARE(f.Haupt.RE_Editor->document()->blockCount(), zeilen.size() + 1);
    QVERIFY(f.Haupt.RE_Editor->document()->lastBlock().text().isEmpty());
    // A loaded program counts as unchanged: New asks nothing.
    f.Klick(f.Haupt.BB_neu);
    QCOMPARE(f.Dialoge.Boxen.size(), 2);
}

void TDateienTest::Laden_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QStringList>("zeilen");
    QTest::newRow("Text LF") << QByteArray("cload 1\nend\n") << QStringList{"cload 1", "end"};
    QTest::newRow("Text CR und CR LF, leere Zeilen")
        << QByteArray("a\rb\r\n\r\nc") << QStringList{"a", "b", "", "c"};
    QTest::newRow("Text cp1252") << QByteArray("// Gr\xf6\xdf"
                                               "e\n")
                                 << QStringList{"// Größe"};
    QTest::newRow("leere Datei") << QByteArray() << QStringList{};
    QTest::newRow("RTF eines Textprogramms")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\info{\\title T}}"
               "\\pard\\plain\\f0\\fs20 cload 5\\par {\\b store} 1\\line end\\par\\pard\\par}")
        << QStringList{"cload 5", "store 1", "end", ""};
}

// A file from elsewhere loads as its lines, one editor line each, numbered from 1.
void TDateienTest::Laden() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, zeilen);
    TFenster f;
    f.Klick(f.Haupt.SB_Uebergabe);
    QCOMPARE(f.Titel(), Status("bereit"));
    Schreiben(Pfad(QStringLiteral("fremd.txt")), inhalt);
    Laden(f, Pfad(QStringLiteral("fremd.txt")));
    QCOMPARE(Arten(f.Dialoge), QList<TBox::TArt>{TBox::Oeffnen});
    QCOMPARE(Zeilen(f.Haupt), zeilen);
    QList<int> eins_bis_n;
    for (int i = 1; i <= zeilen.size(); ++i)
        eins_bis_n << i;
    QCOMPARE(Nummern(f.Haupt), eins_bis_n);
    QCOMPARE(f.Titel(), Status("nicht bereit"));
    QVERIFY(!f.Haupt.Maschinenobjekt()->IstUebergeben());
    QCOMPARE(f.Haupt.L_Befehl->text(), QString()); // the reset display
}

void TDateienTest::LadenAbgebrochen() {
    TFenster f;
    f.Programm(QStringLiteral("cload 7\nend\n"));
    f.Haupt.RE_Editor->document()->setModified(false);
    f.Klick(f.Haupt.SB_Uebergabe);
    f.Klick(f.Haupt.SB_Schritt);
    QCOMPARE(f.Haupt.E_Akku->text(), QString());
    QCOMPARE(f.Titel(), Status("arbeitet"));
    f.Haupt.Code_laden->trigger(); // no name: cancelled
    QCOMPARE(Arten(f.Dialoge), QList<TBox::TArt>{TBox::Oeffnen});
    QCOMPARE(f.Titel(), Status("nicht bereit"));
    QVERIFY(!f.Haupt.Maschinenobjekt()->IstUebergeben());
    QCOMPARE(f.Haupt.RE_Editor->toPlainText(), QStringLiteral("cload 7\nend\n"));
}

void TDateienTest::Ladefehler_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("inhalt"); // "<ordner>" makes a folder, "<fehlt>" nothing
    QTest::addColumn<QString>("meldung");   // %1 is the chosen path
    QTest::newRow("fehlt") << "nichtda.zkp" << QByteArray("<fehlt>")
                           << "Datei %1 kann nicht geöffnet werden.";
    QTest::newRow("Ordner") << "ordner.zkp" << QByteArray("<ordner>")
                            << "Datei %1 kann nicht geöffnet werden.";
    QTest::newRow("Binärdatei") << "bild.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << "Das Laden des Streams ist mißlungen.";
    QTest::newRow("RTF zu tief verschachtelt")
        << "tief.zkp" << QByteArray("{\\rtf1 ") + QByteArray(5000, '{') + "x"
        << "Das Laden des Streams ist mißlungen.";
}

// A failed read keeps the text, the machine and the caption; the chosen name is current.
void TDateienTest::Ladefehler() {
    QFETCH(QString, name);
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    const QString pfad = Pfad(name);
    if (inhalt == "<ordner>")
        QVERIFY(QDir().mkdir(pfad));
    else if (inhalt != "<fehlt>")
        Schreiben(pfad, inhalt);
    TFenster f;
    const QString text = QStringLiteral("cload 3\nend\n");
    f.Programm(text);
    f.Klick(f.Haupt.SB_Uebergabe);
    Laden(f, pfad);
    QCOMPARE(Arten(f.Dialoge), (QList<TBox::TArt>{TBox::Oeffnen, TBox::Fehler}));
    QCOMPARE(f.Dialoge.Boxen[1].Text, meldung.contains("%1") ? meldung.arg(pfad) : meldung);
    QCOMPARE(f.Haupt.RE_Editor->toPlainText(), text);
    QCOMPARE(f.Titel(), Status("bereit"));
    QVERIFY(f.Haupt.Maschinenobjekt()->IstUebergeben());
    // The next dialogs offer the name that failed.
    f.Klick(f.Haupt.BB_speichern);
    f.Klick(f.Haupt.BB_Laden);
    QCOMPARE(f.Dialoge.Boxen.size(), 4);
    QCOMPARE(f.Dialoge.Boxen[2].Text, pfad);
    QCOMPARE(f.Dialoge.Boxen[3].Text, pfad);
}

void TDateienTest::Speicherfehler_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("art"); // 0 no folder, 1 the name is a folder, 2 write-protected folder
    QTest::newRow("Ordner fehlt") << "fehlt/p.zkp" << 0;
    QTest::newRow("Name ist ein Ordner") << "ordner" << 1;
    QTest::newRow("Ordner schreibgeschuetzt") << "nurlesen/p.zkp" << 2;
}

// A file that cannot be created gives the message with the chosen name; an old file there
// stays as it was.
void TDateienTest::Speicherfehler() {
    QFETCH(QString, name);
    QFETCH(int, art);
    const QString pfad = Pfad(name);
    if (art == 1)
        QVERIFY(QDir().mkdir(pfad));
    if (art == 2) {
        if (geteuid() == 0)
            QSKIP("Für root ist kein Ordner schreibgeschützt");
        QVERIFY(QDir().mkdir(Pfad(QStringLiteral("nurlesen"))));
        Schreiben(pfad, "alt");
        QVERIFY(QFile::setPermissions(Pfad(QStringLiteral("nurlesen")),
                                      QFile::ReadOwner | QFile::ExeOwner));
    }
    TFenster f;
    Tippen(f, QStringLiteral("cload 1\nend\n"));
    f.Dialoge.JaNeinAntworten = {true};
    Speichern(f, pfad);
    QCOMPARE(f.Dialoge.Boxen.constLast().Art, TBox::Fehler);
    QCOMPARE(f.Dialoge.Boxen.constLast().Text,
             QStringLiteral("Datei %1 kann nicht erstellt werden.").arg(pfad));
    if (art == 2) {
        QCOMPARE(Lesen(pfad), QByteArray("alt"));
        QFile::setPermissions(Pfad(QStringLiteral("nurlesen")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Not saved: the text still counts as changed.
    QVERIFY(f.Haupt.RE_Editor->document()->isModified());
}

// A write that fails part-way (here at a file-size limit, as on a full disk) gives the
// stream message and leaves the old file whole.
void TDateienTest::SpeichernBeiVollerPlatte() {
    const QString pfad = Pfad(QStringLiteral("p.zkp"));
    Schreiben(pfad, "{\\rtf1 alt\\par}");
    TFenster f;
    QString gross;
    for (int i = 0; i < 20000; ++i)
        gross += QStringLiteral("// Zeile %1 mit etwas Text\n").arg(i);
    Laden(f, pfad); // makes it the current file: no question before replacing it
    Tippen(f, gross);

    rlimit alt{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &alt), 0);
    rlimit eng = alt;
    eng.rlim_cur = 64 * 1024;
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
    Speichern(f, pfad);
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, signal);

    QCOMPARE(Arten(f.Dialoge), (QList<TBox::TArt>{TBox::Oeffnen, TBox::Speichern, TBox::Fehler}));
    QCOMPARE(f.Dialoge.Boxen[2].Text, QStringLiteral("Das Speichern des Streams ist mißlungen."));
    QCOMPARE(Lesen(pfad), QByteArray("{\\rtf1 alt\\par}"));
    QCOMPARE(QDir(Ordner->path()).entryList(QDir::Files), QStringList{"p.zkp"});
    QVERIFY(f.Haupt.RE_Editor->document()->isModified());
    // Without the limit the same save goes through.
    Speichern(f, pfad);
    QCOMPARE(f.Dialoge.Boxen.size(), 4);
    QVERIFY(Lesen(pfad).size() > 64 * 1024);
}

void TDateienTest::FrageVorDemLaden_data() {
    QTest::addColumn<bool>("geaendert");
    QTest::addColumn<int>("antwort");         // -1: no question expected
    QTest::addColumn<QStringList>("dateien"); // the names chosen, in order; "" cancels
    QTest::addColumn<QList<int>>("boxen");    // the kinds of boxes expected, in order
    QTest::addColumn<bool>("gespeichert");
    QTest::addColumn<bool>("geladen");
    using A = IDialoge::TAntwort;
    const int F = TBox::Frage, S = TBox::Speichern, O = TBox::Oeffnen;
    QTest::newRow("unveraendert") << false << -1 << QStringList{"b.zkp"} << QList<int>{O} << false
                                  << true;
    QTest::newRow("Ja: speichern, dann laden")
        << true << int(A::Ja) << QStringList{"neu.zkp", "b.zkp"} << QList<int>{F, S, O} << true
        << true;
    QTest::newRow("Ja, Speichern abgebrochen")
        << true << int(A::Ja) << QStringList{""} << QList<int>{F, S} << false << false;
    QTest::newRow("Nein: verwerfen")
        << true << int(A::Nein) << QStringList{"b.zkp"} << QList<int>{F, O} << false << true;
    QTest::newRow("Abbrechen") << true << int(A::Abbrechen) << QStringList{"b.zkp"} << QList<int>{F}
                               << false << false;
}

void TDateienTest::FrageVorDemLaden() {
    QFETCH(bool, geaendert);
    QFETCH(int, antwort);
    QFETCH(QStringList, dateien);
    QFETCH(QList<int>, boxen);
    QFETCH(bool, gespeichert);
    QFETCH(bool, geladen);
    Schreiben(Pfad(QStringLiteral("b.zkp")), "cload 2\nend\n");
    TFenster f;
    const QString text = QStringLiteral("cload 1\nend\n");
    f.Programm(text);
    f.Haupt.RE_Editor->document()->setModified(geaendert);
    f.Klick(f.Haupt.SB_Uebergabe);
    if (antwort >= 0)
        f.Dialoge.Antworten = {IDialoge::TAntwort(antwort)};
    for (const QString& d : dateien)
        f.Dialoge.Dateien << (d.isEmpty() ? QString() : Pfad(d));
    f.Klick(f.Haupt.BB_Laden);

    QList<int> ist;
    for (const TBox& b : f.Dialoge.Boxen)
        ist << b.Art;
    QCOMPARE(ist, boxen);
    if (antwort >= 0)
        QCOMPARE(f.Dialoge.Boxen[0].Text, Geaendert);
    QCOMPARE(QFile::exists(Pfad(QStringLiteral("neu.zkp"))), gespeichert);
    if (gespeichert)
        QVERIFY(Lesen(Pfad(QStringLiteral("neu.zkp"))).contains("cload 1\\par"));
    QCOMPARE(f.Haupt.RE_Editor->toPlainText(), geladen ? QStringLiteral("cload 2\nend\n") : text);
    // A cancelled command leaves the machine as it was.
    QCOMPARE(f.Titel(), Status(geladen ? "nicht bereit" : "bereit"));
}

// The current program file name: empty after New, the chosen name after a load (also one that
// failed) and after a save; both dialogs open with it, in the folder "Programme".
void TDateienTest::AktuellerDateiname() {
    const QString a = Pfad(QStringLiteral("Programme/a.zkp"));
    const QString b = Pfad(QStringLiteral("Programme/b.zkp"));
    Schreiben(a, "cload 1\n");
    TFenster f;
    f.Dialoge.Dateien = {QString(), a, QString(), b, QString(), QString(), QString()};
    f.Klick(f.Haupt.BB_speichern); // cancelled
    f.Klick(f.Haupt.BB_Laden);
    f.Klick(f.Haupt.BB_speichern); // cancelled
    f.Klick(f.Haupt.BB_speichern); // saves b, which is new
    f.Klick(f.Haupt.BB_Laden);     // cancelled
    f.Haupt.Code_Neu->trigger();
    f.Haupt.Code_speichern->trigger(); // cancelled
    f.Haupt.Code_laden->trigger();     // cancelled
    QStringList namen;
    for (const TBox& box : f.Dialoge.Boxen)
        namen << box.Text;
    QCOMPARE(namen, (QStringList{"", "", a, a, b, "", ""}));
    QVERIFY(QFile::exists(b));
    for (const TDateiDialog& d : f.Dialoge.Dateidialoge) {
        QCOMPARE(d.Verzeichnis, QDir::current().filePath(QStringLiteral("Programme")));
        QCOMPARE(d.Filter, QStringLiteral("Zifferkistenprogramm (*.zkp *)"));
        QCOMPARE(d.Endung, QStringLiteral("zkp"));
    }
}

void TDateienTest::Ersetzen_data() {
    QTest::addColumn<bool>("geladen");   // the existing file was loaded first
    QTest::addColumn<QList<bool>>("ja"); // answers to the question
    QTest::addColumn<int>("fragen");
    QTest::addColumn<bool>("ersetzt");
    QTest::newRow("fremde Datei, Ja") << false << QList<bool>{true} << 1 << true;
    QTest::newRow("fremde Datei, Nein, dann abgebrochen")
        << false << QList<bool>{false} << 1 << false;
    QTest::newRow("fremde Datei, Nein, Nein, Ja")
        << false << QList<bool>{false, false, true} << 3 << true;
    QTest::newRow("aktuelle Datei") << true << QList<bool>{} << 0 << true;
}

// Replacing another existing file is confirmed first; "Nein" returns to the dialog with that
// name. The current program file is replaced without a question.
void TDateienTest::Ersetzen() {
    QFETCH(bool, geladen);
    QFETCH(QList<bool>, ja);
    QFETCH(int, fragen);
    QFETCH(bool, ersetzt);
    const QString pfad = Pfad(QStringLiteral("Programme/alt.zkp"));
    Schreiben(pfad, "cload 9\n");
    TFenster f;
    if (geladen)
        Laden(f, pfad);
    Tippen(f, QStringLiteral("cload 4\nend\n"));
    f.Dialoge.Boxen.clear();
    f.Dialoge.JaNeinAntworten = ja;
    f.Dialoge.Dateien = QList<QString>(ja.size() + 1, pfad);
    if (!ja.isEmpty() && !ja.last())
        f.Dialoge.Dateien.last() = QString(); // the user gives up in the dialog
    f.Klick(f.Haupt.BB_speichern);

    int gefragt = 0;
    for (int i = 0; i < f.Dialoge.Boxen.size(); ++i) {
        const TBox& b = f.Dialoge.Boxen[i];
        if (b.Art == TBox::JaNein) {
            ++gefragt;
            QCOMPARE(b.Text, QStringLiteral("Die Datei %1 existiert bereits. Ersetzen?").arg(pfad));
        } else {
            QCOMPARE(b.Art, TBox::Speichern);
            // The dialog opens again with the name that was not replaced.
            QCOMPARE(b.Text, i == 0 && !geladen ? QString() : pfad);
        }
    }
    QCOMPARE(gefragt, fragen);
    QCOMPARE(Lesen(pfad).contains("cload 4"), ersetzt);
    QCOMPARE(f.Haupt.RE_Editor->document()->isModified(), !ersetzt);
}

void TDateienTest::EchteDateidialoge_data() {
    QTest::addColumn<bool>("oeffnen");
    QTest::newRow("Oeffnen") << true;
    QTest::newRow("Speichern") << false;
}

// The real dialogs: named, in the folder "Programme", one filter that lists every file, and a
// typed name without extension gets ".zkp". The open dialog takes a name that does not exist
// (the load reports it), and the save dialog does not ask before replacing (the command does).
void TDateienTest::EchteDateidialoge() {
    QFETCH(bool, oeffnen);
    const QString ordner = QDir::current().filePath(QStringLiteral("Programme"));
    Schreiben(QDir(ordner).filePath(QStringLiteral("da.zkp")), "x");
    QWidget fenster;
    fenster.show();
    TQtDialoge dialoge(&fenster);
    const TDateiDialog d{ordner, QString(), QStringLiteral("Zifferkistenprogramm (*.zkp *)"),
                         QStringLiteral("zkp")};
    QString name, endung, verzeichnis;
    QStringList filter, warnungen;
    bool gesehen = false;
    QTimer wache;
    connect(&wache, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warnungen << box->text();
            box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (gesehen) { // it stayed open: give up
                dialog->reject();
                return;
            }
            gesehen = true;
            name = dialog->objectName();
            endung = dialog->defaultSuffix();
            verzeichnis = dialog->directory().absolutePath();
            filter = dialog->nameFilters();
            // Typed into the name field, as a user would.
            auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(feld);
            feld->setText(oeffnen ? QStringLiteral("fehlt") : QStringLiteral("da"));
            // Queued, so that a box it may open is seen on a later tick.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    wache.start(50);
    const std::optional<QString> gewaehlt =
        oeffnen ? dialoge.DateiOeffnen(d) : dialoge.DateiSpeichern(d);
    QCOMPARE(name, oeffnen ? QStringLiteral("OD_Prog") : QStringLiteral("SD_Prog"));
    QCOMPARE(verzeichnis, ordner);
    QCOMPARE(filter, QStringList{d.Filter});
    QCOMPARE(endung, QStringLiteral("zkp"));
    QCOMPARE(warnungen, QStringList{});
    QCOMPARE(
        gewaehlt.value_or(QStringLiteral("<abgebrochen>")),
        QDir(ordner).filePath(oeffnen ? QStringLiteral("fehlt.zkp") : QStringLiteral("da.zkp")));
}

// The real print dialog on the default printer: printer and copies only; cancelled, nothing
// is printed.
void TDateienTest::EchterDruckdialog() {
    QWidget fenster;
    fenster.show();
    TQtDialoge dialoge(&fenster);
    QPrinter drucker;
    QString name;
    QAbstractPrintDialog::PrintDialogOptions optionen;
    QTimer wache;
    connect(&wache, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            name = dialog->objectName();
            optionen = dialog->options();
            dialog->reject();
        }
    });
    wache.start(50);
    QVERIFY(!dialoge.Drucken(drucker));
    QCOMPARE(name, QStringLiteral("PrintDialog"));
    QVERIFY(!(optionen &
              (QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintSelection |
               QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage)));
}

void TDateienTest::Drucken_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mindestens"); // pages
    QTest::addColumn<int>("hoechstens");
    QString lang = QStringLiteral("// Definition: eine fiktive Größe ändern, Übung für Schüler\n");
    lang += QStringLiteral("// ") + QStringLiteral("Wortkette ").repeated(40) + '\n';
    lang += QStringLiteral("\tTabulator\n");
    for (int i = 1; i <= 150; ++i)
        lang += QStringLiteral("cload %1\nstore %2\n").arg(i).arg(i + 100);
    lang += QStringLiteral("end\n");
    QTest::newRow("mehrere Seiten") << lang << 2 << 20;
    QTest::newRow("leer") << QString() << 1 << 1;
}

// Printing goes to the real default printer (a PDF queue): the PDF holds the program's text and
// nothing else, from the top-left corner of the printable area, broken at its width, page after
// page.
void TDateienTest::Drucken() {
    QFETCH(QString, text);
    QFETCH(int, mindestens);
    QFETCH(int, hoechstens);
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (standard.isNull())
        QSKIP("Kein Standarddrucker eingerichtet (scripts/cups_pdf.sh)");
    if (!QFileInfo(PdfOrdner).isDir())
        QSKIP("Kein Ausgabeordner der PDF-Druckwarteschlange");
    const TStand vorher = Ordnerstand(PdfOrdner);
    TFenster f;
    f.Programm(text);
    f.Dialoge.Druckt = true;
    f.Klick(f.Haupt.BB_drucken);
    QCOMPARE(Arten(f.Dialoge), QList<TBox::TArt>{TBox::Drucken});
    QCOMPARE(f.Dialoge.Boxen[0].Text, QStringLiteral("ZK-Programm"));

    const QString datei = NeuesPdf(PdfOrdner, vorher, 30);
    QVERIFY2(!datei.isEmpty(), "Kein neues PDF von der Druckwarteschlange");
    const TPdf pdf = PdfLesen(datei);
    QVERIFY2(pdf.Seiten >= mindestens && pdf.Seiten <= hoechstens,
             qPrintable(QString::number(pdf.Seiten)));
    QStringList woerter;
    for (const TPdfWort& w : pdf.Woerter)
        woerter << w.Text;
    QCOMPARE(woerter, Woerter(text.split(QLatin1Char('\n'))));

    // The printer's own border, in points.
    QPrinter drucker(standard);
    const QMarginsF rand = drucker.pageLayout().marginsPoints();
    const double tabweite = f.Haupt.RE_Editor->tabStopDistance() * 72 / 96;
    int seite = 0;
    double unten = 0;
    for (const TPdfWort& w : pdf.Woerter) {
        if (w.Seite != seite) {
            // A new page starts at the top-left corner; the one before it was full.
            if (seite > 0)
                QVERIFY2(unten > pdf.Hoehe - rand.bottom() - 30, qPrintable(w.Text));
            seite = w.Seite;
            QVERIFY2(w.X0 > rand.left() - 1 && w.X0 < rand.left() + 3 && w.Y0 > rand.top() - 1 &&
                         w.Y0 < rand.top() + 6,
                     qPrintable(QStringLiteral("%1 bei %2, %3").arg(w.Text).arg(w.X0).arg(w.Y0)));
        }
        // The tab stop lies where the editor has it, as far from the margin on paper.
        if (w.Text == QLatin1String("Tabulator"))
            QVERIFY2(qAbs(w.X0 - rand.left() - tabweite) < 2, qPrintable(QString::number(w.X0)));
        unten = w.Y1;
        QVERIFY2(w.X1 <= pdf.Breite - rand.right() + 1, qPrintable(w.Text));
    }
    QCOMPARE(seite, text.isEmpty() ? 0 : pdf.Seiten);
}

// With no default printer (CUPS unreachable) the error comes instead of the print dialog.
void TDateienTest::OhneStandarddrucker() {
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("Ein Standarddrucker ist eingerichtet");
    TFenster f;
    f.Dialoge.Druckt = true;
    f.Klick(f.Haupt.BB_drucken);
    QCOMPARE(Arten(f.Dialoge), QList<TBox::TArt>{TBox::Fehler});
    QCOMPARE(f.Dialoge.Boxen[0].Text,
             QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt."));
}

QTEST_MAIN(TDateienTest)
#include "ui_dateien.moc"
