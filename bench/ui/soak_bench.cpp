// SPDX-License-Identifier: GPL-3.0-or-later
// Soak: the real main window (offscreen) runs an endless loop that stores on every other step,
// at pause 0, for a given time (default 60 s). Every 10 s it prints the steps per second of the
// interval, the trace rows and the peak memory; at the end it checks:
//
//   rss:    peak resident memory (VmHWM) stays under 400 MB
//   tempo:  steps/s of the last interval is at least half of the first
//   grenze: each time the trace fills up, the run stops with the trace-full message
//
// A run stopped by the full trace is transferred anew and run again, so that the whole time is
// spent running, and filling the trace repeatedly shows whether memory comes back.
//
//   soak_bench [seconds]

#include "UHaupt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Takt = 10; // seconds between two reports
constexpr double RssGrenzeMb = 400.0;
constexpr std::int32_t Protokollgrenze = 10'000'000;
const QString Voll = QStringLiteral("Das Speicherprotokoll ist voll (10000000 Zeilen).\r"
                                    "Programm wird abgebrochen.");

// Every other step stores, and each stored row differs from the one above.
const QString Programm = QStringLiteral("cload 0\nstore 1\ncadd 1\nstore 2\ngoto 2\n");

class TMerker final : public IDialoge {
public:
    QStringList Texte;
    void Meldung(const QString& t) override { Texte << t; }
    void Fehler(const QString& t) override { Texte << QStringLiteral("Fehler: ") + t; }
    TAntwort Frage(const QString& t) override {
        Texte << t;
        return TAntwort::Nein;
    }
    bool JaNein(const QString& t) override {
        Texte << t;
        return false;
    }
    std::optional<QString> DateiOeffnen(const TDateiDialog&) override { return std::nullopt; }
    std::optional<QString> DateiSpeichern(const TDateiDialog&) override { return std::nullopt; }
    bool Drucken(QPrinter&) override { return false; }
};

// A "Vm...: <n> kB" line of /proc/self/status, in MB.
double Speicher(const char* feld) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // A /proc file has no size: read it whole rather than test for its end.
    const QByteArray name = QByteArray(feld) + ':';
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(name))
            return zeile.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void Uebergeben(TF_Haupt& h) {
    h.RE_Editor->setPlainText(Programm);
    h.SB_Uebergabe->click();
    if (!h.Maschinenobjekt()->IstUebergeben()) {
        std::fprintf(stderr, "Programm nicht uebergeben\n");
        std::exit(2);
    }
}

const char* Urteil(bool gut) {
    return gut ? "PASS" : "FAIL";
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const int sekunden = argc > 1 ? std::atoi(argv[1]) : 60;
    if (sekunden < 1) {
        std::fprintf(stderr, "Aufruf: soak_bench [Sekunden]\n");
        return 2;
    }

    TMerker dialoge;
    TF_Haupt h(dialoge);
    h.show();
    QCoreApplication::processEvents();

    std::printf("Lauf: %d s, Bericht alle %d s, Pause 0\n", sekunden, Takt);
    std::printf("%6s %12s %12s %10s %10s %6s\n", "t/s", "Schritte/s", "Zeilen", "VmRSS/MB",
                "VmHWM/MB", "voll");
    // The window before any run, for comparison.
    std::printf("%6.1f %12s %12d %10.1f %10.1f %6d\n", 0.0, "-", h.Protokoll().Zeilenzahl(),
                Speicher("VmRSS"), Speicher("VmHWM"), 0);
    std::fflush(stdout);

    QElapsedTimer uhr;
    uhr.start();
    std::vector<double> tempo;
    std::int64_t schritteVorher = 0;
    qint64 nsVorher = 0;
    int vollLaeufe = 0;
    bool ende = false;

    const auto berichten = [&] {
        const qint64 ns = uhr.nsecsElapsed();
        const std::int64_t schritte = h.VollaufSchritte();
        const double jeSekunde = static_cast<double>(schritte - schritteVorher) /
                                 (static_cast<double>(ns - nsVorher) / 1e9);
        tempo.push_back(jeSekunde);
        schritteVorher = schritte;
        nsVorher = ns;
        std::printf("%6.1f %12.0f %12d %10.1f %10.1f %6d\n", static_cast<double>(ns) / 1e9,
                    jeSekunde, h.Protokoll().Zeilenzahl(), Speicher("VmRSS"), Speicher("VmHWM"),
                    vollLaeufe);
        std::fflush(stdout);
    };
    const auto beenden = [&] {
        ende = true;
        h.SB_Stop->click();
    };
    QTimer bericht;
    bericht.setTimerType(Qt::PreciseTimer);
    QObject::connect(&bericht, &QTimer::timeout, [&] {
        berichten();
        if (uhr.nsecsElapsed() >= static_cast<qint64>(sekunden) * 1'000'000'000 - 5'000'000)
            beenden();
    });
    bericht.start(Takt * 1000);
    // A duration that is no multiple of the report interval ends on a timer of its own.
    QTimer schluss;
    schluss.setSingleShot(true);
    schluss.setTimerType(Qt::PreciseTimer);
    QObject::connect(&schluss, &QTimer::timeout, [&] {
        berichten();
        beenden();
    });
    if (sekunden % Takt != 0)
        schluss.start(sekunden * 1000);

    // The runs, until the time is up; every run that ends before must end on the full trace.
    bool grenzeGut = true;
    std::vector<double> fuellzeiten;
    while (!ende) {
        Uebergeben(h);
        const qsizetype boxenVorher = dialoge.Texte.size();
        const qint64 start = uhr.nsecsElapsed();
        h.SB_Run->click();
        if (ende && dialoge.Texte.size() == boxenVorher)
            break; // stopped by the clock
        ++vollLaeufe;
        fuellzeiten.push_back(static_cast<double>(uhr.nsecsElapsed() - start) / 1e9);
        const auto* m = h.Maschinenobjekt();
        const bool gut = dialoge.Texte.size() == boxenVorher + 1 &&
                         dialoge.Texte.constLast() == Voll && m->IstAbgebrochen() &&
                         m->Prozessor().GetProtokollzeilen() - 1 == Protokollgrenze &&
                         h.windowTitle() == QStringLiteral("Zifferkiste  -- abgebrochen --");
        if (!gut) {
            std::printf("Lauf %d endete anders: Zeilen %d, Titel \"%s\", Boxen:\n", vollLaeufe,
                        h.Protokoll().Zeilenzahl(), qPrintable(h.windowTitle()));
            for (qsizetype i = boxenVorher; i < dialoge.Texte.size(); ++i)
                std::printf("  %s\n", qPrintable(dialoge.Texte[i]));
            grenzeGut = false;
            break;
        }
    }
    bericht.stop();
    schluss.stop();

    const double spitze = Speicher("VmHWM");
    std::printf("\nSchritte insgesamt: %lld\n", static_cast<long long>(h.VollaufSchritte()));
    for (std::size_t i = 0; i < fuellzeiten.size(); ++i)
        std::printf("Protokoll voll nach %.1f s (Lauf %zu)\n", fuellzeiten[i], i + 1);

    const bool rssGut = spitze > 0 && spitze < RssGrenzeMb;
    std::printf("%s rss: Spitze %.1f MB (Grenze %.0f MB)\n", Urteil(rssGut), spitze, RssGrenzeMb);

    bool tempoGut = true;
    if (tempo.size() >= 2) {
        tempoGut = tempo.back() >= tempo.front() / 2;
        std::printf("%s tempo: erstes Intervall %.0f, letztes %.0f Schritte/s\n", Urteil(tempoGut),
                    tempo.front(), tempo.back());
    } else {
        std::printf("---- tempo: weniger als zwei Intervalle\n");
    }

    if (vollLaeufe == 0 && grenzeGut)
        std::printf("---- grenze: Protokollgrenze in %d s nicht erreicht\n", sekunden);
    else
        std::printf("%s grenze: %d Laeufe am vollen Protokoll beendet, mit der Meldung\n",
                    Urteil(grenzeGut), vollLaeufe);
    return rssGut && tempoGut && grenzeGut ? 0 : 1;
}
