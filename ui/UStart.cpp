// SPDX-License-Identifier: GPL-3.0-or-later
#include "UStart.h"

#include "UAufruf.h"
#include "UBilder.h"
#include "UHaupt.h"
#include "UHilfe.h"
#include "UQtDialoge.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

// Brings the application up: Hauptprogramm loads the translation, reads the arguments, and either
// ends with 1 on an error or builds TStart and enters the event loop. TStart owns both windows and
// publishes them through F_Haupt and F_Hilfe.
bool DeutschLaden(QCoreApplication& anwendung, QTranslator& uebersetzer) {
    if (!uebersetzer.load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return anwendung.installTranslator(&uebersetzer);
}

TStart::TStart(IDialoge& dialoge) {
    Haupt_ = std::make_unique<TF_Haupt>(dialoge);
    dialoge.SetFenster(Haupt_.get());
    F_Haupt = Haupt_.get();
    Haupt_->show();
    Hilfe_ = std::make_unique<TF_Hilfe>(dialoge);
    F_Hilfe = Hilfe_.get();
}

TStart::~TStart() {
    // The globals are cleared first, so code that runs while the windows are destroyed finds null,
    // not a dying window.
    F_Hilfe = nullptr;
    F_Haupt = nullptr;
    Hilfe_.reset();
    Haupt_.reset();
}

int Hauptprogramm(const QStringList& argumente) {
    // installTranslator takes no ownership, so the translator lives here until the event loop has
    // ended.
    QTranslator deutsch;
    DeutschLaden(*QCoreApplication::instance(), deutsch);
    QApplication::setWindowIcon(Programmsymbol());
    const TAufruf aufruf = AufrufLesen(argumente);
    if (!aufruf.Fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(aufruf.Fehler));
        return 1;
    }
    if (!aufruf.Meldung.isEmpty()) {
        // The starter's message, for a user who started from the menu and sees no terminal.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zifferkiste"), aufruf.Meldung);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
    TQtDialoge dialoge;
    // Declared after dialoge, so the windows are destroyed before the dialogs they were given.
    TStart start(dialoge);
    // Once the window is up, so that a failed read shows its box over it.
    if (!aufruf.Datei.isEmpty())
        QTimer::singleShot(0, &start.Haupt(), [&start, datei = aufruf.Datei] {
            start.Haupt().ProgrammOeffnen(datei);
        });
    return QApplication::exec();
}
