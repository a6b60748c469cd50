#include "UStart.h"

#include "UHaupt.h"
#include "UHilfe.h"
#include "UQtDialoge.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool DeutschLaden(QCoreApplication& anwendung, QTranslator& uebersetzer) {
    if (!uebersetzer.load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return anwendung.installTranslator(&uebersetzer);
}

int Hauptprogramm() {
    QTranslator deutsch;
    DeutschLaden(*QCoreApplication::instance(), deutsch);

    TQtDialoge dialoge;
    TF_Haupt haupt(dialoge);
    dialoge.SetFenster(&haupt);
    F_Haupt = &haupt;
    haupt.show();

    TF_Hilfe hilfe;
    F_Hilfe = &hilfe;

    const int ergebnis = QApplication::exec();
    F_Hilfe = nullptr;
    F_Haupt = nullptr;
    return ergebnis;
}
