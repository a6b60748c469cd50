#include "UStart.h"

#include "UBilder.h"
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

TStart::TStart(IDialoge& dialoge) {
    Haupt_ = std::make_unique<TF_Haupt>(dialoge);
    dialoge.SetFenster(Haupt_.get());
    F_Haupt = Haupt_.get();
    Haupt_->show();
    Hilfe_ = std::make_unique<TF_Hilfe>(dialoge);
    F_Hilfe = Hilfe_.get();
}

TStart::~TStart() {
    F_Hilfe = nullptr;
    F_Haupt = nullptr;
    Hilfe_.reset();
    Haupt_.reset();
}

int Hauptprogramm() {
    QTranslator deutsch;
    DeutschLaden(*QCoreApplication::instance(), deutsch);
    QApplication::setWindowIcon(Programmsymbol());
    TQtDialoge dialoge;
    TStart start(dialoge);
    return QApplication::exec();
}
