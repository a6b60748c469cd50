// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the runner, as whole zkrun processes:
//   - a loop that never stores, against a bare switch loop over the same three instructions
//     (steps per second of both and their ratio);
//   - a loop that stores every 5th step, until the trace is full (steps per second).
//   zkrun_bench [ZKRUN]

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::int32_t Startwert = 60'000'000;

// The count-down as the machine runs it: c[1] = 1, then jzero/sub/goto until the accumulator is 0.
const char* const Zaehlschleife = "cload 1\nstore 1\ncload 60000000\njzero 7\nsub 1\ngoto 4\nend\n";
// Stores every 5th step; its jzero leads back into the loop, so it runs until the trace is full.
const char* const Speicherschleife = "cload 1\nstore 2\ncload 4000000\nstore 1\nload 1\nsub 2\n"
                                     "store 1\njzero 9\ngoto 5\nend\n";

enum class Op : std::uint8_t { Jzero, Sub, Goto, End };
struct Befehl {
    Op op;
    std::int32_t k;
};

// The reference: the same loop with nothing around it but a switch.
std::int64_t Referenz(volatile std::int32_t startwert, std::int32_t& akkuEnde) {
    const Befehl prog[8] = {{Op::End, 0},   {Op::End, 0}, {Op::End, 0},  {Op::End, 0},
                            {Op::Jzero, 7}, {Op::Sub, 1}, {Op::Goto, 4}, {Op::End, 0}};
    std::int32_t zellen[2] = {0, 1};
    std::int32_t akku = startwert;
    std::int32_t bz = 4;
    std::int64_t schritte = 0;
    for (bool laeuft = true; laeuft;) {
        const Befehl b = prog[bz];
        ++schritte;
        switch (b.op) {
        case Op::Jzero:
            bz = akku == 0 ? b.k : bz + 1;
            break;
        case Op::Sub:
            akku = zellen[b.k] > akku ? 0 : akku - zellen[b.k];
            ++bz;
            break;
        case Op::Goto:
            bz = b.k;
            break;
        case Op::End:
            laeuft = false;
            break;
        }
    }
    akkuEnde = akku;
    return schritte;
}

double Sekunden(std::chrono::steady_clock::time_point seit) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - seit).count();
}

struct TLauf {
    std::int64_t Schritte;
    double Sekunden;
    std::string Status;
};

// Runs one program file through zkrun and reads its report.
TLauf Zkrun(const std::string& zkrun, const std::filesystem::path& ordner, const char* name,
            const char* programm) {
    const auto datei = ordner / (std::string(name) + ".txt");
    const auto bericht = ordner / (std::string(name) + ".json");
    std::ofstream(datei) << programm;
    const std::string befehl = zkrun + " --json --max-schritte 1000000000 '" + datei.string() +
                               "' > '" + bericht.string() + "'";
    const auto start = std::chrono::steady_clock::now();
    const int rueckgabe = std::system(befehl.c_str());
    const double dauer = Sekunden(start);
    std::ifstream ein(bericht);
    const nlohmann::json j = nlohmann::json::parse(ein, nullptr, false);
    if (rueckgabe == -1 || j.is_discarded() || !j.contains("schritte")) {
        std::fprintf(stderr, "zkrun gave no report for %s\n", name);
        std::exit(1);
    }
    return {j["schritte"].get<std::int64_t>(), dauer, j["status"].get<std::string>()};
}

} // namespace

int main(int argc, char** argv) {
    const std::string zkrun = argc > 1 ? argv[1] : ZKRUN_PFAD;
    std::string vorlage = (std::filesystem::temp_directory_path() / "zkrun_bench.XXXXXX").string();
    if (!mkdtemp(vorlage.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path ordner(vorlage);

    const TLauf zaehlen = Zkrun(zkrun, ordner, "zaehlschleife", Zaehlschleife);
    std::int32_t akku = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t referenzSchritte = Referenz(Startwert, akku);
    const double referenzZeit = Sekunden(start);
    const TLauf speichern = Zkrun(zkrun, ordner, "speicherschleife", Speicherschleife);
    std::filesystem::remove_all(ordner);

    const double zkrunRate = static_cast<double>(zaehlen.Schritte) / zaehlen.Sekunden;
    const double referenzRate = static_cast<double>(referenzSchritte) / referenzZeit;
    const double speicherRate = static_cast<double>(speichern.Schritte) / speichern.Sekunden;
    std::printf("zkrun: %lld steps in %.3f s = %.1f million steps/s (whole process, %s)\n",
                static_cast<long long>(zaehlen.Schritte), zaehlen.Sekunden, zkrunRate / 1e6,
                zaehlen.Status.c_str());
    std::printf("reference switch loop: %lld steps in %.3f s = %.1f million steps/s (akku %d)\n",
                static_cast<long long>(referenzSchritte), referenzZeit, referenzRate / 1e6, akku);
    std::printf("ratio: %.0f %%\n", 100.0 * zkrunRate / referenzRate);
    std::printf("zkrun store every 5th step: %lld steps in %.3f s = %.1f million steps/s (%s)\n",
                static_cast<long long>(speichern.Schritte), speichern.Sekunden, speicherRate / 1e6,
                speichern.Status.c_str());
    return 0;
}
