// SPDX-License-Identifier: GPL-3.0-or-later
// The run controller's batches, natively: a program run as a page runs it (Starten, then Weiter
// with one batch of about StapelNs per call, the views as the window keeps them), in steps per
// second. web/messung/messung.mjs sets it beside the same run in the browser.
//   stapel_bench PROGRAMMDATEI [GRENZE]
// Prints one JSON line: {"schritte", "sekunden", "aufrufe", "ende"}.

#include "ULaufsteuerung.h"
#include "UMaschineImSpeicher.h"
#include "UProgrammLader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: stapel_bench PROGRAMMDATEI [GRENZE]\n");
        return 1;
    }
    TMaschineImSpeicher m;
    m.Gitter.HerkunftFuehren();
    try {
        m.Uebergeben(ProgrammdateiLaden(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stapel_bench: %s\n", e.what());
        return 1;
    }
    TLaufsteuerung steuerung(m.Maschine);
    const std::int64_t grenze = argc > 2 ? std::atoll(argv[2]) : TLaufsteuerung::OhneGrenze;
    const auto anfang = std::chrono::steady_clock::now();
    std::optional<TLaufende> ende = steuerung.Starten(grenze);
    long long aufrufe = 0;
    while (!ende) {
        ende = steuerung.Weiter(TLaufsteuerung::OhneGrenze, 0);
        ++aufrufe;
    }
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    std::printf("{\"schritte\":%lld,\"sekunden\":%.6f,\"aufrufe\":%lld,\"ende\":%d}\n",
                static_cast<long long>(steuerung.SchritteDesLaufs()), sekunden, aufrufe,
                static_cast<int>(*ende));
    return 0;
}
