// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <memory>

class IDialoge;
class QCoreApplication;
class QTranslator;
class TF_Haupt;
class TF_Hilfe;

// Loads Qt's German translation, whatever the user's locale, so that Qt's own dialogs and
// buttons speak German too. Returns whether it was found.
bool DeutschLaden(QCoreApplication& anwendung, QTranslator& uebersetzer);

// The application's two windows in their order: the main window, shown, then the hidden help
// window, so that an error loading the explanation appears over the main window. F_Haupt and
// F_Hilfe name them while this object lives.
class TStart {
public:
    explicit TStart(IDialoge& dialoge);
    ~TStart();
    TStart(const TStart&) = delete;
    TStart& operator=(const TStart&) = delete;

    TF_Haupt& Haupt() const { return *Haupt_; }
    TF_Hilfe& Hilfe() const { return *Hilfe_; }

private:
    std::unique_ptr<TF_Haupt> Haupt_;
    std::unique_ptr<TF_Hilfe> Hilfe_;
};

// The application's main program after the application object exists: the windows, then the
// message loop. argumente: the command line that Qt left, without the program's name.
int Hauptprogramm(const QStringList& argumente);
