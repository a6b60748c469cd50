// SPDX-License-Identifier: GPL-3.0-or-later
// Full runs at pause 0 on the real main window (offscreen) against the same programs run by
// the run controller without a window, all in one process so that the ratios hold on a busy
// machine. Prints one figure a line:
//
//   store:          window steps/s on a loop that stores every 5th step
//   nostore:        window steps/s on a loop that never stores
//   after1M:        window steps/s on the store loop once the trace holds 1,000,000 rows
//   runner_store:   the store loop through the run controller with in-memory views
//   runner_nostore: the loop without stores, the same way
//   frames:         the fewest repaints of the window in any whole second of the window runs
//   latency_ms:     the longest gap between two event passes during the window runs
//   longest_pass_ms: the longest event pass itself (repaints of the window included)
//   rueck_ms:       one step back in the window after a full run of 100,000,000 steps
//   rueck_store_ms: one step back after the store loop has filled 8,000,000 trace rows
//   sicherungen_mb: memory the checkpoints for stepping back hold after those 100,000,000 steps
//   mit_sicherungen: runner steps/s with checkpoints over steps/s without (both loops, runs
//                   taken in turns)
//
// The trace holds at most 10,000,000 rows, so each store figure adds up five runs from a new
// transfer, each stopped before the trace is full: steps of all five over their time.

#include "UHaupt.h"
#include "ULaufsteuerung.h"
#include "UMaschineImSpeicher.h"
#include "UStummeDialoge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Stores every 5th step; endless (its jzero leads back into the loop), so it fills the trace.
const char* const Speicherschleife = "cload 1\nstore 2\ncload 4000000\nstore 1\nload 1\nsub 2\n"
                                     "store 1\njzero 9\ngoto 5\nend\n";
const char* const Zaehlschleife = "cload 0\ncadd 1\ngoto 2\n";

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

struct TMessung {
    long WenigsteBilder = std::numeric_limits<long>::max();
};

struct TRate {
    double Schritte = 0;
    double Sekunden = 0;
    double JeSekunde() const { return Sekunden > 0 ? Schritte / Sekunden : 0; }
};

// Runs the transferred program until stopp() says so or the time is up.
template <class F>
TRate Messen(TF_Haupt& h, TBildzaehler& bilder, TMessung& m, int millisekunden, F stopp) {
    std::vector<long> jeSekunde;
    long bisher = bilder.Anzahl;
    QElapsedTimer uhr;
    QTimer sekunde;
    QObject::connect(&sekunde, &QTimer::timeout, [&] {
        jeSekunde.push_back(bilder.Anzahl - bisher);
        bisher = bilder.Anzahl;
    });
    QTimer fuehler;
    QObject::connect(&fuehler, &QTimer::timeout, [&] {
        if (uhr.elapsed() >= millisekunden || stopp())
            h.SB_Stop->click();
    });
    sekunde.setTimerType(Qt::PreciseTimer);
    sekunde.start(1000);
    fuehler.start(5);

    const std::int64_t vorher = h.VollaufSchritte();
    uhr.start();
    h.SB_Run->click();
    const double sekunden = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
    sekunde.stop();
    fuehler.stop();
    for (const long b : jeSekunde)
        m.WenigsteBilder = std::min(m.WenigsteBilder, b);
    return {static_cast<double>(h.VollaufSchritte() - vorher), sekunden};
}

void Uebergeben(TF_Haupt& h, const char* programm) {
    h.RE_Editor->setPlainText(QString::fromLatin1(programm));
    h.SB_Uebergabe->click();
    if (!h.Maschinenobjekt()->IstUebergeben()) {
        std::fprintf(stderr, "Programm nicht uebergeben\n");
        std::exit(1);
    }
}

// The same program through the run controller with views in memory, no window.
TRate OhneFenster(const char* programm, std::int64_t schritte, bool sicherungen = true) {
    TMaschineImSpeicher m;
    m.Maschine.SetRueckschritte(sicherungen);
    std::vector<std::string> zeilen;
    for (const char* p = programm; *p;) {
        const char* ende = std::strchr(p, '\n');
        zeilen.emplace_back(p, ende);
        p = ende + 1;
    }
    m.Uebergeben(zeilen);
    TLaufsteuerung steuerung(m.Maschine);
    QElapsedTimer uhr;
    uhr.start();
    steuerung.Vollauf(nullptr, schritte);
    const double sekunden = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
    return {static_cast<double>(steuerung.SchritteDesLaufs()), sekunden};
}

TRate operator+(TRate a, TRate b) {
    return {a.Schritte + b.Schritte, a.Sekunden + b.Sekunden};
}

// One step back through the window's command, in milliseconds.
double Zurueck(TF_Haupt& h) {
    QElapsedTimer uhr;
    uhr.start();
    h.Schritt_zurueck->trigger();
    return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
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
    TBildzaehler bilder;
    h.installEventFilter(&bilder);
    TMessung m;
    TF_Haupt::TEreignismessung& gemessen = h.Ereignismessung();
    auto zeilen = [&] { return h.Protokoll().Zeilenzahl(); };

    constexpr int Laeufe = 5;
    TRate store;
    for (int i = 0; i < Laeufe; ++i) {
        Uebergeben(h, Speicherschleife);
        store = store + Messen(h, bilder, m, 3000, [&] { return zeilen() > 8'000'000; });
    }
    std::printf("store: %.0f\n", store.JeSekunde());
    std::fflush(stdout);
    {
        const TF_Haupt::TEreignismessung vorher = gemessen;
        Uebergeben(h, Speicherschleife);
        TMessung fuellen;
        Messen(h, bilder, fuellen, 120'000, [&] { return zeilen() > 8'000'000; });
        gemessen = vorher;
        std::printf("rueck_store_ms: %.2f\n", Zurueck(h));
    }

    Uebergeben(h, Zaehlschleife);
    std::printf("nostore: %.0f\n", Messen(h, bilder, m, 3000, [] { return false; }).JeSekunde());
    std::fflush(stdout);
    {
        const TF_Haupt::TEreignismessung vorher = gemessen;
        Uebergeben(h, Zaehlschleife);
        TMessung lang;
        const std::int64_t anfang = h.VollaufSchritte();
        Messen(h, bilder, lang, 120'000,
               [&] { return h.VollaufSchritte() - anfang >= 100'000'000; });
        gemessen = vorher;
        std::printf("rueck_schritte: %lld\n",
                    static_cast<long long>(h.Maschinenobjekt()->Schrittzahl()));
        std::printf("rueck_ms: %.2f\n", Zurueck(h));
        std::printf("sicherungen_mb: %.1f\n",
                    static_cast<double>(h.Maschinenobjekt()->SicherungsBytes()) / 1048576.0);
    }

    TRate after1M;
    for (int i = 0; i < Laeufe; ++i) {
        Uebergeben(h, Speicherschleife);
        TMessung fuellen;
        const TF_Haupt::TEreignismessung vorher = gemessen;
        Messen(h, bilder, fuellen, 60'000, [&] { return zeilen() > 1'000'000; });
        gemessen = vorher; // filling the trace is no part of the figures
        after1M = after1M + Messen(h, bilder, m, 3000, [&] { return zeilen() > 9'000'000; });
    }
    std::printf("after1M: %.0f\n", after1M.JeSekunde());

    TRate runnerStore;
    for (int i = 0; i < Laeufe; ++i)
        runnerStore = runnerStore + OhneFenster(Speicherschleife, 40'000'000);
    std::printf("runner_store: %.0f\n", runnerStore.JeSekunde());
    std::printf("runner_nostore: %.0f\n", OhneFenster(Zaehlschleife, 1'000'000'000).JeSekunde());
    TRate mit, ohne;
    for (int i = 0; i < 3; ++i) {
        mit = mit + OhneFenster(Zaehlschleife, 300'000'000, true);
        ohne = ohne + OhneFenster(Zaehlschleife, 300'000'000, false);
        mit = mit + OhneFenster(Speicherschleife, 20'000'000, true);
        ohne = ohne + OhneFenster(Speicherschleife, 20'000'000, false);
    }
    std::printf("mit_sicherungen: %.2f\n", mit.JeSekunde() / ohne.JeSekunde());
    std::printf("frames: %ld\n", m.WenigsteBilder);
    std::printf("latency_ms: %.2f\n", static_cast<double>(gemessen.LaengsteLuecke) / 1e6);
    std::printf("longest_pass_ms: %.2f\n", static_cast<double>(gemessen.LaengsterPass) / 1e6);
    return dialoge.Boxen == 0 ? 0 : 1;
}
