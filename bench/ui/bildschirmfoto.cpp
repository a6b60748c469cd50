// SPDX-License-Identifier: GPL-3.0-or-later
// The README's picture of the window: an example program loaded with the window's own load
// command, transferred and run in full, the window saved as PNG.
//
//   bildschirmfoto PROGRAMM BILD
//
// QT_SCALE_FACTOR enlarges it as the projector action of the menu entry does; the picture
// then has that many more pixels.

#include "UHaupt.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <cstdio>

namespace {

// Answers every box with its safe choice and the open dialog with the program to show.
class TSkript final : public IDialoge {
public:
    explicit TSkript(QString programm) : Programm(std::move(programm)) {}
    void Meldung(const QString& text) override { Gemeldet(text); }
    void Fehler(const QString& text) override { Gemeldet(text); }
    TAntwort Frage(const QString&) override { return TAntwort::Nein; }
    bool JaNein(const QString&) override { return false; }
    std::optional<QString> DateiOeffnen(const TDateiDialog&) override { return Programm; }
    std::optional<QString> DateiSpeichern(const TDateiDialog&) override { return std::nullopt; }
    bool Drucken(QPrinter&) override { return false; }

    bool Fehlerfrei = true;

private:
    void Gemeldet(const QString& text) {
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(text));
        Fehlerfrei = false;
    }
    QString Programm;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: bildschirmfoto PROGRAMM BILD\n");
        return 1;
    }
    TSkript dialoge(QString::fromLocal8Bit(argv[1]));
    TF_Haupt h(dialoge);
    h.show();
    QCoreApplication::processEvents();

    h.BB_Laden->click();
    h.SB_Uebergabe->click();
    h.Scroll_wait->setValue(h.Scroll_wait->minimum());
    h.SB_Run->click();
    QCoreApplication::processEvents();
    if (!dialoge.Fehlerfrei)
        return 1;

    const QImage bild = h.grab().toImage();
    if (!bild.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "%s: nicht gespeichert\n", argv[2]);
        return 1;
    }
    std::printf("%s: %dx%d\n", argv[2], bild.width(), bild.height());
    return 0;
}
