#include "UBeamer.h"
#include "UStart.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The factor must be in the environment before the application object reads it.
    if (BeamerVerlangt(argc, argv))
        BeamerFaktorSetzen(argc, argv);
    QApplication anwendung(argc, argv);
    return Hauptprogramm();
}
