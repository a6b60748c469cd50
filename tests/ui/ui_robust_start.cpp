// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as main.cpp makes it, watched from inside: once the main window is up,
// it reports what a user would see, opens the file dialogs and leaves by "Beenden". Boxes and
// dialogs shown on the way are reported and closed. ui_robust_umgebung runs it in odd environments;
// each line of output is "key: value".

#include "UHaupt.h"
#include "UStart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

namespace {

void Ausgabe(const char* schluessel, const QString& wert) {
    std::printf("%s: %s\n", schluessel, wert.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    // With an argument the window instead runs an endless program and is closed during the
    // run: "lauf" at pause 0, "pause" during a pause of 2500 ms, "info" behind the info box.
    const QString schliessen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    // What the environment is, so that the test can tell it got the one it asked for.
    {
        QTemporaryFile probe(QDir::current().filePath(QStringLiteral("probe-XXXXXX")));
        Ausgabe("Ordner beschreibbar", probe.open() ? "ja" : "nein");
    }
    Ausgabe("Systemsprache", QLocale::system().name());
    Ausgabe("Uebersetzungen", QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    // Boxes are watched by a timer of their own, so that one opened by the window's
    // commands below is seen as well.
    QElapsedTimer seitBox;
    QTimer boxen;
    QObject::connect(&boxen, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seitBox.start();
        if (const auto* box = qobject_cast<QMessageBox*>(modal))
            Ausgabe("Box", box->text());
        else if (const auto* datei = qobject_cast<QFileDialog*>(modal))
            Ausgabe("Dialog",
                    datei->objectName() + QLatin1Char(' ') + datei->directory().absolutePath());
        else
            Ausgabe("Fenster offen", QString::fromLatin1(modal->metaObject()->className()));
        // Behind the info box of the run, the window is closed.
        if (schliessen == QStringLiteral("info") && F_Haupt &&
            modal->windowTitle() == QStringLiteral("Info"))
            F_Haupt->Beenden->trigger();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    boxen.start(50);

    QTimer fenster;
    QObject::connect(&fenster, &QTimer::timeout, [&] {
        // A box shown at start runs its own loop before the application's; the window is
        // looked at only a while after the last box, when that loop has surely returned.
        if (QApplication::activeModalWidget() || (seitBox.isValid() && seitBox.elapsed() < 300) ||
            !F_Haupt || !F_Haupt->isVisible())
            return;
        fenster.stop();
        Ausgabe("Fenster", F_Haupt->windowTitle());
        const QTextDocument* text = F_Haupt->RE_Editor->document();
        for (QTextBlock b = text->begin(); b.isValid(); b = b.next())
            Ausgabe("Zeile", b.text());
        // The template, dated in the environment's format, must still be a valid program.
        F_Haupt->Prog_Uebergabe->trigger();
        Ausgabe("Nach der Uebergabe", F_Haupt->windowTitle());
        if (schliessen.isEmpty()) {
            // The file dialogs open on the "Programme" folder, which need not exist.
            F_Haupt->Code_laden->trigger();
            F_Haupt->Code_speichern->trigger();
            F_Haupt->Beenden->trigger();
            return;
        }
        F_Haupt->RE_Editor->setPlainText(QStringLiteral("cload 0\nstore 1\ncadd 1\ngoto 2\n"));
        F_Haupt->RE_Editor->document()->setModified(false);
        F_Haupt->SB_Uebergabe->click();
        F_Haupt->Scroll_wait->setValue(schliessen == QStringLiteral("pause") ? 2500 : 0);
        QTimer::singleShot(200, F_Haupt, [schliessen] {
            if (schliessen == QStringLiteral("info"))
                F_Haupt->SB_info->click();
            else
                F_Haupt->Beenden->trigger();
        });
        QElapsedTimer lauf;
        lauf.start();
        F_Haupt->SB_Run->click();
        Ausgabe("Lauf beendet nach ms", QString::number(lauf.elapsed()));
        Ausgabe("Maschine", F_Haupt->Maschinenobjekt() ? "da" : "freigegeben");
    });
    fenster.start(50);
    // A start that never shows the window must not hang the test.
    QTimer::singleShot(20000, [] {
        Ausgabe("Zeitueberschreitung", QStringLiteral("Fenster nicht erschienen"));
        std::_Exit(3);
    });

    const int ergebnis = Hauptprogramm({});
    Ausgabe("Ende", QString::number(ergebnis));
    return ergebnis;
}
