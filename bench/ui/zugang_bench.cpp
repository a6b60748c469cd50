// SPDX-License-Identifier: GPL-3.0-or-later
// A full run on the real window (offscreen) with and without assistive technology listening:
// the trace grid's table interface must not slow a run. Runs of a storing loop, 20 million
// steps (4 million trace rows) each, taken in turns. Prints one figure a line:
//
//   ohne_ms:      milliseconds per million steps, accessibility off (no screen reader)
//   mit_ms:       the same with accessibility on and an update handler taking every event
//                 and reading the newest row's cells at each change of rows, as a screen
//                 reader following the trace would
//   verhaeltnis:  mit_ms over ohne_ms
//   ereignisse:   the grid's events per run while on (model changes: one per frame's batch)
//   zeilen:       trace rows added per run

#include "UHaupt.h"
#include "UStummeDialoge.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cstdio>

namespace {

// Stores every 5th step; endless (its jzero leads back into the loop).
const char* const Speicherschleife = "cload 1\nstore 2\ncload 4000000\nstore 1\nload 1\nsub 2\n"
                                     "store 1\njzero 9\ngoto 5\nend\n";
constexpr std::int64_t SchritteJeLauf = 20'000'000;

long Ereignisse = 0;
QObject* Gitter = nullptr;

// Counts the grid's events and, for a change of rows, reads the newest row's cells in sight,
// as a screen reader following the trace would.
void Zaehlen(QAccessibleEvent* e) {
    if (e->object() != Gitter)
        return;
    ++Ereignisse;
    if (e->type() != QAccessible::TableModelChanged)
        return;
    QAccessibleTableInterface* tabelle = e->accessibleInterface()->tableInterface();
    for (int s = 0; s < 16; ++s)
        if (QAccessibleInterface* zelle = tabelle->cellAt(tabelle->rowCount() - 1, s))
            zelle->text(QAccessible::Name);
}

void Aktiv(bool aktiv) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(aktiv);
}

struct TLauf {
    double Schritte = 0;
    double Sekunden = 0;
    long Zeilen = 0;
};

TLauf Laufen(TF_Haupt& h) {
    h.RE_Editor->setPlainText(QString::fromLatin1(Speicherschleife));
    h.SB_Uebergabe->click();
    if (!h.Maschinenobjekt()->IstUebergeben()) {
        std::fprintf(stderr, "Programm nicht uebergeben\n");
        std::exit(1);
    }
    const long zeilen = h.Protokoll().Zeilenzahl();
    const std::int64_t vorher = h.VollaufSchritte();
    QTimer fuehler;
    QObject::connect(&fuehler, &QTimer::timeout, [&] {
        if (h.VollaufSchritte() - vorher >= SchritteJeLauf)
            h.SB_Stop->click();
    });
    fuehler.start(1);
    QElapsedTimer uhr;
    uhr.start();
    h.SB_Run->click();
    const double sekunden = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
    return {static_cast<double>(h.VollaufSchritte() - vorher), sekunden,
            h.Protokoll().Zeilenzahl() - zeilen};
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    if (!QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        std::fprintf(stderr, "Die Plattform hat keine Zugänglichkeit\n");
        return 1;
    }
    TStummeDialoge dialoge;
    TF_Haupt h(dialoge);
    h.show();
    QCoreApplication::processEvents();
    Gitter = h.SG_Daten;
    const QAccessible::UpdateHandler vorher = QAccessible::installUpdateHandler(Zaehlen);

    constexpr int Laeufe = 7;
    TLauf ohne, mit;
    long zeilen = 0;
    Laufen(h); // warms up: the first run pays for memory the later ones reuse
    for (int i = 0; i < 2 * Laeufe; ++i) {
        // In turns, each kind first every other time.
        const bool an = (i % 2 == 0) == (i / 2 % 2 == 0);
        Aktiv(an);
        const TLauf l = Laufen(h);
        Aktiv(false);
        TLauf& summe = an ? mit : ohne;
        summe.Schritte += l.Schritte;
        summe.Sekunden += l.Sekunden;
        if (an)
            zeilen += l.Zeilen;
    }
    QAccessible::installUpdateHandler(vorher);
    const double msOhne = ohne.Sekunden * 1e9 / ohne.Schritte;
    const double msMit = mit.Sekunden * 1e9 / mit.Schritte;
    std::printf("ohne_ms: %.2f\n", msOhne);
    std::printf("mit_ms: %.2f\n", msMit);
    std::printf("verhaeltnis: %.3f\n", msMit / msOhne);
    std::printf("ereignisse: %.1f\n", static_cast<double>(Ereignisse) / Laeufe);
    std::printf("zeilen: %.0f\n", static_cast<double>(zeilen) / Laeufe);
    return dialoge.Boxen == 0 ? 0 : 1;
}
