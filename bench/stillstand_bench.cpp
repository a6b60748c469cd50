// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the stand-still detector per step: alone, fed the states of a loop that counts
// the accumulator up (it never fires there, so every call does the whole search), and beside
// the machine's displayed single step, which it accompanies, with and without it.
//   stillstand_bench [steps]   (default 1,000,000 displayed steps; 100 times that alone)

#include "UMaschineImSpeicher.h"
#include "UStillstand.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

template <class F> double Sekunden(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Displayed steps of "cload 0 / cadd 1 / goto 2"; with a detector fed around each one.
double Schritte(std::int64_t n, TStillstand* stillstand) {
    TMaschineImSpeicher m;
    m.Uebergeben({"cload 0", "cadd 1", "goto 2"});
    const TProzessor& p = m.Maschine.Prozessor();
    const double s = Sekunden([&] {
        for (std::int64_t i = 0; i < n; ++i) {
            const TSchrittstand vorher = TSchrittstand::Von(p);
            const TBefehl befehl = p.GetBefehlsregister();
            m.Maschine.Schritt();
            if (stillstand)
                stillstand->Schritt(vorher, befehl, TSchrittstand::Von(p), m.Maschine.Daten());
        }
    });
    if (stillstand && stillstand->Befund()) {
        std::fprintf(stderr, "the count-up loop was reported: %s\n", stillstand->Text().c_str());
        std::exit(1);
    }
    return s;
}

// The accumulator's wrap-around, without signed overflow.
std::int32_t Plus1(std::int32_t a) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + 1u);
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t n = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
    if (n < 1) {
        std::fprintf(stderr, "usage: stillstand_bench [steps]\n");
        return 2;
    }

    const TDatenspeicher daten;
    const TBefehl cadd("cadd", 1);
    TStillstand allein;
    const std::int64_t nAllein = 100 * n;
    TSchrittstand stand{2, 0, 1};
    const double sAllein = Sekunden([&] {
        for (std::int64_t i = 0; i < nAllein; ++i) {
            const TSchrittstand nachher = stand.BZ == 2 ? TSchrittstand{3, Plus1(stand.Akku), 1}
                                                        : TSchrittstand{2, stand.Akku, 1};
            allein.Schritt(stand, cadd, nachher, daten);
            stand = nachher;
        }
    });
    if (allein.Befund()) {
        std::fprintf(stderr, "the count-up states were reported: %s\n", allein.Text().c_str());
        return 1;
    }

    TStillstand stillstand;
    const double ohne = Schritte(n, nullptr);
    const double mit = Schritte(n, &stillstand);

    std::printf("detector alone:          %.2f ns per step (%lld steps)\n", sAllein * 1e9 / nAllein,
                static_cast<long long>(nAllein));
    std::printf("displayed step:          %.1f ns per step without, %.1f ns with the detector "
                "(%lld steps)\n",
                ohne * 1e9 / n, mit * 1e9 / n, static_cast<long long>(n));
    std::printf("detector's share:        %.1f %%\n", (mit - ohne) / ohne * 100);
    return 0;
}
