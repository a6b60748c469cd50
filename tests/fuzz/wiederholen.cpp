// SPDX-License-Identifier: GPL-3.0-or-later
// Replays files through a fuzz target, for builds without libFuzzer: every seed and every
// former finding becomes a regression test.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Passes each regular file named on the command line, or found below a directory named there, to
// the fuzz target linked with this program. A broken rule in the target aborts the process, so the
// final count is printed only when the files went through.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

int main(int argc, char** argv) {
    int dateien = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path pfad(argv[i]);
        if (!std::filesystem::exists(pfad))
            continue;
        auto einspielen = [&](const std::filesystem::path& datei) {
            std::ifstream ein(datei, std::ios::binary);
            // Binary mode keeps CR LF and other bytes as they are; the empty braces stand for the
            // end-of-stream iterator.
            const std::string inhalt((std::istreambuf_iterator<char>(ein)), {});
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inhalt.data()),
                                   inhalt.size());
            ++dateien;
        };
        if (std::filesystem::is_directory(pfad)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(pfad))
                if (e.is_regular_file())
                    einspielen(e.path());
        } else {
            einspielen(pfad);
        }
    }
    std::printf("%d files replayed\n", dateien);
    // Replaying nothing counts as failure, so mistyped paths, which are skipped above, cannot pass
    // for success.
    return dateien > 0 ? 0 : 1;
}
