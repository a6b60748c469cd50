// SPDX-License-Identifier: GPL-3.0-or-later
#include "UBeamer.h"

#include "UDialoge.h"
#include "UHaupt.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's window never shows a box; it is only measured.
class TStilleDialoge final : public IDialoge {
public:
    void Meldung(const QString&) override {}
    void Fehler(const QString&) override {}
    TAntwort Frage(const QString&) override { return TAntwort::Abbrechen; }
    bool JaNein(const QString&) override { return false; }
    std::optional<QString> DateiOeffnen(const TDateiDialog&) override { return std::nullopt; }
    std::optional<QString> DateiSpeichern(const TDateiDialog&) override { return std::nullopt; }
    bool Drucken(QPrinter&) override { return false; }
};

// A screen that does not answer must not keep the program from starting.
constexpr auto Geduld = std::chrono::seconds(15);

// In the child: writes "available-width available-height window-width window-height" of the
// primary screen and the unshown main window to `ziel`, and ends.
[[noreturn]] void Messen(int argc, char** argv, int ziel) {
    // Without a display Qt aborts here: no core file for that, and no second copy of Qt's
    // message, which the program itself prints next when it tries the same.
    const rlimit keinKern{0, 0};
    setrlimit(RLIMIT_CORE, &keinKern);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const int nichts = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nichts >= 0)
        dup2(nichts, STDERR_FILENO);

    QApplication anwendung(argc, argv);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        TStilleDialoge dialoge;
        const TF_Haupt fenster(dialoge);
        const QSize frei = s->availableGeometry().size();
        const QSize groesse = fenster.size();
        char text[64];
        const int laenge = std::snprintf(text, sizeof text, "%d %d %d %d\n", frei.width(),
                                         frei.height(), groesse.width(), groesse.height());
        if (write(ziel, text, static_cast<size_t>(laenge)) != laenge)
            _exit(1);
    }
    // No teardown: nothing of this process is needed any more.
    _exit(0);
}

// The child's answer, or nothing when it failed or took too long.
bool Fragen(int argc, char** argv, QSize& frei, QSize& fenster) {
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t kind = fork();
    if (kind < 0) {
        close(rohr[0]);
        close(rohr[1]);
        return false;
    }
    if (kind == 0) {
        close(rohr[0]);
        Messen(argc, argv, rohr[1]);
    }
    close(rohr[1]);

    std::string antwort;
    const auto ende = std::chrono::steady_clock::now() + Geduld;
    bool fertig = false;
    while (!fertig) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
            ende - std::chrono::steady_clock::now());
        if (rest.count() <= 0)
            break;
        pollfd warten{rohr[0], POLLIN, 0};
        const int bereit = poll(&warten, 1, static_cast<int>(rest.count()));
        if (bereit < 0 && errno == EINTR)
            continue;
        if (bereit <= 0)
            break;
        char stueck[64];
        const ssize_t n = read(rohr[0], stueck, sizeof stueck);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fertig = true;
        else
            antwort.append(stueck, static_cast<size_t>(n));
    }
    close(rohr[0]);
    if (!fertig)
        kill(kind, SIGKILL);
    int status = 0;
    while (waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    if (!fertig || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;

    int fb = 0, fh = 0, gb = 0, gh = 0;
    if (std::sscanf(antwort.c_str(), "%d %d %d %d", &fb, &fh, &gb, &gh) != 4 || gb <= 0 || gh <= 0)
        return false;
    frei = QSize(fb, fh);
    fenster = QSize(gb, gh);
    return true;
}

} // namespace

double BeamerFaktor(QSize verfuegbar, QSize fenster, QMargins rahmen) {
    if (fenster.width() <= 0 || fenster.height() <= 0)
        return 1;
    // In whole steps, so that an exact fit is not lost to rounding.
    const long long breit =
        (static_cast<long long>(verfuegbar.width()) - rahmen.left() - rahmen.right()) *
        BeamerStufenJeEins / fenster.width();
    const long long hoch =
        (static_cast<long long>(verfuegbar.height()) - rahmen.top() - rahmen.bottom()) *
        BeamerStufenJeEins / fenster.height();
    const long long stufen = std::max<long long>(std::min(breit, hoch), BeamerStufenJeEins);
    return static_cast<double>(stufen) / BeamerStufenJeEins;
}

bool BeamerVerlangt(int& argc, char** argv) {
    bool verlangt = false;
    int ziel = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--beamer") == 0)
            verlangt = true;
        else
            argv[ziel++] = argv[i];
    }
    argc = ziel;
    argv[argc] = nullptr;
    return verlangt;
}

void BeamerFaktorSetzen(int argc, char** argv) {
    // A factor of the user's own counts as today.
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        return;
    QSize frei, fenster;
    if (!Fragen(argc, argv, frei, fenster)) {
        std::fputs("zifferkiste: Die Bildschirmgröße ließ sich nicht ermitteln; das Fenster "
                   "erscheint in normaler Größe.\n",
                   stderr);
        return;
    }
    char faktor[32];
    std::snprintf(faktor, sizeof faktor, "%.2f", BeamerFaktor(frei, fenster));
    setenv("QT_SCALE_FACTOR", faktor, 1);
}

double Skalierung() {
    bool gelesen = false;
    const double faktor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&gelesen);
    return gelesen && faktor > 0 ? faktor : 1;
}
