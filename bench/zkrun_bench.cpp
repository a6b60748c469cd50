// Speed of the runner on a loop that never stores: the zkrun executable against a bare
// switch loop over the same three instructions. Prints steps per second of both and the ratio.
//   zkrun_bench [ZKRUN]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr std::int32_t Startwert = 60'000'000;

// The count-down as the machine runs it: c[1] = 1, then jzero/sub/goto until the accumulator is 0.
const char* const Programm = "cload 1\nstore 1\ncload 60000000\njzero 7\nsub 1\ngoto 4\nend\n";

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

} // namespace

int main(int argc, char** argv) {
    const std::string zkrun = argc > 1 ? argv[1] : ZKRUN_PFAD;
    const std::string datei = "/tmp/zkrun_bench_countdown.txt";
    std::ofstream(datei) << Programm;

    auto start = std::chrono::steady_clock::now();
    const std::string befehl =
        zkrun + " --json --max-schritte 1000000000 " + datei + " > /tmp/zkrun_bench.json";
    if (std::system(befehl.c_str()) != 0) {
        std::fprintf(stderr, "zkrun did not finish the program\n");
        return 1;
    }
    const double zkrunZeit = Sekunden(start);
    std::ifstream ergebnis("/tmp/zkrun_bench.json");
    const std::string json((std::istreambuf_iterator<char>(ergebnis)), {});
    const auto pos = json.find("\"schritte\":");
    const std::int64_t schritte = std::atoll(json.c_str() + pos + 11);

    std::int32_t akku = 0;
    start = std::chrono::steady_clock::now();
    const std::int64_t referenzSchritte = Referenz(Startwert, akku);
    const double referenzZeit = Sekunden(start);

    const double zkrunRate = static_cast<double>(schritte) / zkrunZeit;
    const double referenzRate = static_cast<double>(referenzSchritte) / referenzZeit;
    std::printf("zkrun: %lld steps in %.3f s = %.1f million steps/s (whole process)\n",
                static_cast<long long>(schritte), zkrunZeit, zkrunRate / 1e6);
    std::printf("reference switch loop: %lld steps in %.3f s = %.1f million steps/s (akku %d)\n",
                static_cast<long long>(referenzSchritte), referenzZeit, referenzRate / 1e6, akku);
    std::printf("ratio: %.0f %%\n", 100.0 * zkrunRate / referenzRate);
    return 0;
}
