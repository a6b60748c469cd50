// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the contrast of every mark of the window as it is painted: colours are read from
// pictures of the real window (offscreen), not from the code's constants, so that a style or
// a painting order that hides an edge shows up here. WCAG's ratio; 3 : 1 is the least for a
// mark that is not text, 4.5 : 1 for text.
//
//   kontraste

#include "UHaupt.h"
#include "UStummeDialoge.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <cmath>
#include <cstdio>

namespace {

double Leuchtdichte(QColor c) {
    const auto kanal = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(c.red()) + 0.7152 * kanal(c.green()) + 0.0722 * kanal(c.blue());
}

double Kontrast(QColor a, QColor b) {
    const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixel of the widget's picture at a point of the widget.
QColor Punkt(QWidget& w, QPoint p) {
    return w.grab().toImage().pixelColor(p);
}

// The pixel farthest in contrast from `grund` inside the rectangle: a shape's or text's ink.
QColor Tinte(QWidget& w, const QRect& r, QColor grund) {
    const QImage bild = w.grab().toImage();
    QColor beste = grund;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (const QColor c = bild.pixelColor(x, y); Kontrast(c, grund) > Kontrast(beste, grund))
                beste = c;
    return beste;
}

int Zeilen = 0, Schwach = 0;
void Zeigen(const char* was, double wert, double mindestens) {
    ++Zeilen;
    const bool gut = wert >= mindestens;
    Schwach += gut ? 0 : 1;
    std::printf("  %-58s %5.2f : 1  (mindestens %.1f)%s\n", was, wert, mindestens,
                gut ? "" : "  ZU SCHWACH");
}

void Programm(TF_Haupt& h, const char* text) {
    h.RE_Editor->setPlainText(QString::fromUtf8(text));
}

// A line's band in the editor: fill, edge and text, against white.
void Band(TF_Haupt& h, int zeile, const char* name) {
    QCoreApplication::processEvents();
    TEditorfeld& e = *h.RE_Editor;
    QWidget& sicht = *e.viewport();
    const QTextBlock block = e.document()->findBlockByNumber(zeile);
    const int oben = e.OberkanteImSichtfeld(block);
    const int hoehe = e.fontMetrics().height();
    const int x = sicht.width() - 4; // right of the text
    const QColor fuellung = Punkt(sicht, {x, oben + hoehe / 2});
    const QColor kante = Punkt(sicht, {x, oben});
    const QColor weiss = Punkt(sicht, {x, sicht.height() - 4});
    const QColor text = Tinte(sicht, QRect(2, oben + 2, 40, hoehe - 4), fuellung);
    std::printf("%s (Band %s, Kante %s)\n", name, qPrintable(fuellung.name()),
                qPrintable(kante.name()));
    Zeigen("Band zu Weiß (Farbe allein)", Kontrast(fuellung, weiss), 1.0);
    Zeigen("Kante zu Band", Kontrast(kante, fuellung), 3.0);
    Zeigen("Kante zu Weiß", Kontrast(kante, weiss), 3.0);
    Zeigen("Text auf dem Band", Kontrast(text, fuellung), 4.5);
    // The gutter's shape on the band.
    QWidget& leiste = *h.RE_Zeilen;
    const int obenLeiste =
        oben + sicht.mapTo(h.RE_Zeilen->parentWidget(), QPoint(0, 0)).y() - leiste.y();
    const QColor bandLeiste = Punkt(leiste, {leiste.width() / 2, obenLeiste + hoehe / 2});
    const QColor form = Tinte(leiste, QRect(2, obenLeiste + 2, 9, hoehe - 4), bandLeiste);
    Zeigen("Form in der Zeilenleiste zum Band", Kontrast(form, bandLeiste), 3.0);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    TStummeDialoge dialoge;
    TF_Haupt h(dialoge);
    h.show();
    QCoreApplication::processEvents();

    Programm(h, "cload 5\nstore 1\ncload 7\nstore 2\nend\n");
    h.SB_Uebergabe->click();
    h.SB_Schritt->click();
    h.SB_Schritt->click();
    Band(h, 2, "Nächste Zeile");

    Programm(h, "cload 0\nstore 1\ncload 5\nistore 1\nend\n");
    h.SB_Uebergabe->click();
    h.SB_Run->click();
    Band(h, 3, "Laufzeitfehler");

    Programm(h, "cload 1\nstore 1\nadd 3\nend\n");
    h.SB_Uebergabe->click();
    for (int i = 0; i < 4; ++i)
        h.SB_Schritt->click();
    Band(h, 2, "Stillstand");

    // The trace grid: the changed cell, a selected cell, the current cell's frame.
    Programm(h, "cload 5\nstore 1\ncload 7\nstore 2\nend\n");
    h.SB_Uebergabe->click();
    h.SB_Run->click();
    QCoreApplication::processEvents();
    QAbstractItemView& gitter = *h.SG_Daten;
    QWidget& zellen = *gitter.viewport();
    const QModelIndex geaendert = gitter.model()->index(0, 0);
    // The grid line takes each cell's last pixel.
    const QRect r = gitter.visualRect(geaendert).adjusted(0, 0, -1, -1);
    const QColor gruen = Punkt(zellen, {r.right() - 3, r.center().y()});
    const QColor gruenKante = Punkt(zellen, {r.right(), r.center().y()});
    const QColor leer = Punkt(zellen, gitter.visualRect(gitter.model()->index(0, 5)).center());
    std::printf("Geänderte Zelle (%s, Kante %s)\n", qPrintable(gruen.name()),
                qPrintable(gruenKante.name()));
    Zeigen("Zelle zu Weiß (Farbe allein)", Kontrast(gruen, leer), 1.0);
    Zeigen("Kante zu Zelle", Kontrast(gruenKante, gruen), 3.0);
    Zeigen("Kante zu Weiß", Kontrast(gruenKante, leer), 3.0);
    Zeigen("Text in der Zelle", Kontrast(Tinte(zellen, r.adjusted(3, 3, -8, -3), gruen), gruen),
           4.5);

    gitter.setFocus();
    const QModelIndex gewaehlt = gitter.model()->index(1, 1);
    gitter.selectionModel()->setCurrentIndex(gewaehlt, QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
    const QRect g = gitter.visualRect(gewaehlt).adjusted(0, 0, -1, -1);
    const QColor auswahl = Punkt(zellen, {g.right() - 3, g.bottom() - 3});
    std::printf("Gewählte Zelle mit Fokus (%s)\n", qPrintable(auswahl.name()));
    Zeigen("Text der gewählten Zelle",
           Kontrast(Tinte(zellen, g.adjusted(3, 3, -8, -3), auswahl), auswahl), 4.5);
    const QColor aussen = Punkt(zellen, {g.left(), g.center().y()});
    const QColor innen = Punkt(zellen, {g.left() + 1, g.center().y()});
    const QColor neben = Punkt(zellen, gitter.visualRect(gitter.model()->index(1, 5)).center());
    Zeigen("Fokusrahmen außen zur leeren Zelle daneben", Kontrast(aussen, neben), 3.0);
    Zeigen("Fokusrahmen innen zur Auswahl", Kontrast(innen, auswahl), 3.0);

    h.Scroll_wait->setFocus();
    QCoreApplication::processEvents();
    QWidget& tafel = *h.Scroll_wait->parentWidget();
    const QRect s = h.Scroll_wait->geometry();
    const QColor rahmen = Punkt(tafel, {s.center().x(), s.top() - 1});
    const QColor flaeche = Punkt(tafel, {s.center().x(), s.top() - 4});
    std::printf("Pausenregler mit Fokus (Rahmen %s)\n", qPrintable(rahmen.name()));
    Zeigen("Rahmen zur Fläche", Kontrast(rahmen, flaeche), 3.0);

    std::printf("%d Werte, %d zu schwach\n", Zeilen, Schwach);
    return 0;
}
