// SPDX-License-Identifier: GPL-3.0-or-later
// Saves pictures of the main window with each of its marks, for the README and for review:
//
//   laufzeile.png      after a transfer and three single steps: the line that runs next and
//                      the line just executed, which the instruction display names
//   laufzeitfehler.png after a full run stopped by the istore error: the line in red
//   stillstand.png     a machine standing on an add on an empty cell, with the gutter's tooltip
//   syntax.png         lines the transfer would refuse, underlined and marked in the gutter
//   protokoll.png      a finished run: each row's changed cell highlighted, a row's tooltip
//   haltepunkt.png     a full run paused at a breakpoint, with the gutter's tooltip
//   haltepunkt_menue.png  the same, with the editor's context menu
//   eingaben.png       inputs set and a run made with them, the grid's corner mark's tooltip
//   aufgabe.png        the window of "Aufgabe prüfen" for an example task, one case failing
//
//   marken_bilder [ORDNER]     (default: the current folder)

#include "UAufgabe.h"
#include "UAufgabenfenster.h"
#include "UEingaben.h"
#include "UHaupt.h"
#include "UStummeDialoge.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <cstdio>

namespace {

// The window, with a tooltip's text drawn as a box near a point of it, as the user sees it.
void Speichern(TF_Haupt& h, const QString& datei, const QString& hinweis = {}, QPoint bei = {}) {
    QCoreApplication::processEvents();
    QImage bild = h.grab().toImage();
    if (!hinweis.isEmpty()) {
        QPainter p(&bild);
        p.setFont(h.font());
        const QRect text = p.boundingRect(QRect(bei, QSize(420, 200)), Qt::TextWordWrap, hinweis);
        const QRect kasten = text.adjusted(-4, -3, 4, 3);
        p.fillRect(kasten, QColor(255, 255, 225));
        p.setPen(Qt::black);
        p.drawRect(kasten);
        p.drawText(text, Qt::TextWordWrap, hinweis);
    }
    if (!bild.save(datei))
        std::fprintf(stderr, "%s: nicht gespeichert\n", qPrintable(datei));
    else
        std::printf("%s\n", qPrintable(datei));
}

void Programm(TF_Haupt& h, const char* text) {
    h.RE_Editor->setPlainText(QString::fromUtf8(text));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const QDir ordner(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    TStummeDialoge dialoge;
    TF_Haupt h(dialoge);
    h.show();
    QCoreApplication::processEvents();

    Programm(h, "// Summe 1 bis 5\ncload 5\nstore 1\ncload 0\nstore 2\nload 2\nadd 1\nstore 2\n"
                "load 1\ncsub 1\nstore 1\njzero 14\ngoto 6\nload 2\nend\n");
    h.SB_Uebergabe->click();
    for (int i = 0; i < 3; ++i)
        h.SB_Schritt->click();
    Speichern(h, ordner.filePath(QStringLiteral("laufzeile.png")));

    Programm(h, "cload 0\nstore 1\ncload 5\nistore 1\nend\n");
    h.SB_Uebergabe->click();
    h.SB_Run->click();
    Speichern(h, ordner.filePath(QStringLiteral("laufzeitfehler.png")));

    Programm(h, "cload 1\nstore 1\nadd 3\nend\n");
    h.SB_Uebergabe->click();
    for (int i = 0; i < 4; ++i)
        h.SB_Schritt->click();
    const auto nummern = h.RE_Zeilen->Nummern();
    const int oben = nummern.size() > 2 ? nummern[2].Oben : 0;
    Speichern(h, ordner.filePath(QStringLiteral("stillstand.png")), h.RE_Zeilen->Hinweis(oben + 3),
              h.RE_Zeilen->mapTo(&h, QPoint(20, oben + 20)));

    Programm(h, "cload 1\nstor 1\nload 5 \nLoad\t5\nend 0\n");
    h.SyntaxPruefen();
    const auto zeilen = h.RE_Zeilen->Nummern();
    const int zweite = zeilen.size() > 1 ? zeilen[1].Oben : 0;
    Speichern(h, ordner.filePath(QStringLiteral("syntax.png")), h.RE_Zeilen->Hinweis(zweite + 3),
              h.RE_Zeilen->mapTo(&h, QPoint(20, zweite + 20)));

    Programm(h, "cload 3\nstore 1\ncload 0\nstore 2\nload 2\nadd 1\nstore 2\nload 1\ncsub 1\n"
                "store 1\njzero 13\ngoto 5\nend\n");
    h.SB_Uebergabe->click();
    h.SB_Run->click();
    QAbstractItemView* g = h.SG_Daten;
    const QModelIndex zelle = g->model()->index(3, 1);
    const QPoint punkt = g->viewport()->mapTo(&h, g->visualRect(zelle).center());
    Speichern(h, ordner.filePath(QStringLiteral("protokoll.png")),
              zelle.data(Qt::ToolTipRole).toString(), punkt + QPoint(10, 10));

    h.RE_Editor->HaltepunktUmschalten(8);
    h.SB_Uebergabe->click();
    h.SB_Run->click();
    h.SB_Run->click();
    const auto leiste = h.RE_Zeilen->Nummern();
    const int neunte = leiste.size() > 8 ? leiste[8].Oben : 0;
    Speichern(h, ordner.filePath(QStringLiteral("haltepunkt.png")),
              h.RE_Zeilen->Hinweis(neunte + 3), h.RE_Zeilen->mapTo(&h, QPoint(20, neunte + 20)));
    QMenu menue;
    h.RE_Editor->Menueergaenzung(menue, 8);
    QString eintraege;
    for (QAction* a : menue.actions())
        if (!a->isSeparator())
            eintraege += a->text() + QLatin1Char('\n');
    Speichern(h, ordner.filePath(QStringLiteral("haltepunkt_menue.png")), eintraege.trimmed(),
              h.RE_Editor->mapTo(&h, QPoint(60, neunte + 10)));

    // Inputs: n = 10 in cell 1 for the example that reads it.
    h.ProgrammOeffnen(QStringLiteral("Programme/summe_eingabe.zkp"));
    h.EingabenSetzen(EingabenLesen("1=10"));
    h.SB_Uebergabe->click();
    h.SB_Run->click();
    const auto* marke = h.SG_Daten->findChild<QWidget*>(QStringLiteral("Eingabenmarke"));
    Speichern(h, ordner.filePath(QStringLiteral("eingaben.png")),
              marke ? marke->toolTip() : QString(),
              h.SG_Daten->mapTo(&h, QPoint(h.SG_Daten->width() - 200, 40)));

    // The task window, with a program that forgets the accumulator: one case fails.
    Programm(h, "cload 0\nstore 2\nload 1\njzero 11\nadd 2\nstore 2\nload 1\ncsub 1\n"
                "store 1\ngoto 3\nend\n");
    std::vector<std::string> programmzeilen;
    for (int i = 0; i < h.RE_Editor->Zeilenzahl(); ++i)
        programmzeilen.push_back(h.RE_Editor->Zeile(i));
    TF_Aufgabe aufgabe(AufgabeLesen("Aufgaben/summe_eingabe.json"), programmzeilen, nullptr);
    aufgabe.resize(640, 260);
    aufgabe.show();
    while (aufgabe.Prueft())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const QString datei = ordner.filePath(QStringLiteral("aufgabe.png"));
    if (aufgabe.grab().save(datei))
        std::printf("%s\n", qPrintable(datei));
    return 0;
}
