// Full runs at pause 0 on the real main window (offscreen): how many machine steps a second
// the run makes, and how often the window is repainted meanwhile.
//
//   store:   a loop that stores on (almost) every step
//   nostore: a loop that never stores
//   after1M: the store loop once the trace holds 1,000,000 rows
//   frames:  the fewest repaints of the window seen in any whole second of the three runs

#include "UHaupt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr int Sekunden = 3;

class TStumm final : public IDialoge {
public:
    int Boxen = 0;
    void Meldung(const QString& t) override { Melden(t); }
    void Fehler(const QString& t) override { Melden(t); }
    TAntwort Frage(const QString& t) override {
        Melden(t);
        return TAntwort::Nein;
    }
    bool JaNein(const QString& t) override {
        Melden(t);
        return false;
    }
    std::optional<QString> DateiOeffnen(const TDateiDialog&) override { return std::nullopt; }
    std::optional<QString> DateiSpeichern(const TDateiDialog&) override { return std::nullopt; }
    bool Drucken(QPrinter&) override { return false; }

private:
    void Melden(const QString& t) {
        ++Boxen;
        std::fprintf(stderr, "Box: %s\n", qPrintable(t));
    }
};

// Counts the repaint passes of the window: each one starts with an update request.
class TBildzaehler final : public QObject {
public:
    long Anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest)
            ++Anzahl;
        return false;
    }
};

QString Speicherschleife() {
    // 996 stores and one addition per pass of the loop.
    QString p = QStringLiteral("cload 0\n");
    for (int n = 1; n <= 996; ++n)
        p += QStringLiteral("store %1\n").arg(n);
    p += QStringLiteral("cadd 1\ngoto 2\n");
    return p;
}

struct TErgebnis {
    double SchritteJeSekunde;
    long WenigsteBilder;
};

// Runs the transferred program in full for a few seconds and measures.
TErgebnis Messen(TF_Haupt& h, TBildzaehler& bilder) {
    std::vector<long> jeSekunde;
    long bisher = bilder.Anzahl;
    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        jeSekunde.push_back(bilder.Anzahl - bisher);
        bisher = bilder.Anzahl;
        if (static_cast<int>(jeSekunde.size()) == Sekunden)
            h.SB_Stop->click();
    });
    takt.start(1000);

    const std::int64_t vorher = h.VollaufSchritte();
    QElapsedTimer uhr;
    uhr.start();
    h.SB_Run->click();
    const double sekunden = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
    takt.stop();
    const double schritte = static_cast<double>(h.VollaufSchritte() - vorher);
    const long wenigste =
        jeSekunde.empty() ? 0 : *std::min_element(jeSekunde.begin(), jeSekunde.end());
    return {schritte / sekunden, wenigste};
}

void Uebergeben(TF_Haupt& h, const QString& programm) {
    h.RE_Editor->setPlainText(programm);
    h.SB_Uebergabe->click();
    if (!h.Maschinenobjekt()->IstUebergeben()) {
        std::fprintf(stderr, "Programm nicht uebergeben\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    TStumm dialoge;
    TF_Haupt h(dialoge);
    h.show();
    QCoreApplication::processEvents();
    TBildzaehler bilder;
    h.installEventFilter(&bilder);

    long wenigsteBilder = std::numeric_limits<long>::max();

    Uebergeben(h, Speicherschleife());
    const TErgebnis store = Messen(h, bilder);
    wenigsteBilder = std::min(wenigsteBilder, store.WenigsteBilder);
    std::printf("store: %.0f\n", store.SchritteJeSekunde);
    std::fflush(stdout);

    Uebergeben(h, QStringLiteral("cload 0\ncadd 1\ngoto 2\n"));
    const TErgebnis nostore = Messen(h, bilder);
    wenigsteBilder = std::min(wenigsteBilder, nostore.WenigsteBilder);
    std::printf("nostore: %.0f\n", nostore.SchritteJeSekunde);
    std::fflush(stdout);

    // Fill the trace to a million rows first, then measure the same loop going on.
    Uebergeben(h, Speicherschleife());
    QTimer voll;
    QObject::connect(&voll, &QTimer::timeout, [&] {
        if (h.Protokoll().Zeilenzahl() > 1'000'000)
            h.SB_Stop->click();
    });
    voll.start(5);
    h.SB_Run->click();
    voll.stop();
    const TErgebnis after1M = Messen(h, bilder);
    wenigsteBilder = std::min(wenigsteBilder, after1M.WenigsteBilder);
    std::printf("after1M: %.0f\n", after1M.SchritteJeSekunde);
    std::printf("frames: %ld\n", wenigsteBilder);
    std::fprintf(stderr, "trace rows at the end: %d\n", h.Protokoll().Zeilenzahl());
    return dialoge.Boxen == 0 ? 0 : 1;
}
