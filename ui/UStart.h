#pragma once

class QCoreApplication;
class QTranslator;

// Loads Qt's German translation, whatever the user's locale, so that Qt's own dialogs and
// buttons speak German too. Returns whether it was found.
bool DeutschLaden(QCoreApplication& anwendung, QTranslator& uebersetzer);

// The application's main program after the application object exists: the main window,
// then the hidden help window, then the message loop.
int Hauptprogramm();
