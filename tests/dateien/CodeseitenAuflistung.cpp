// SPDX-License-Identifier: GPL-3.0-or-later
// Lists what TCodepages makes of every byte, and of every pair that starts with a byte that is
// no character on its own, and which characters give one byte back, for the code pages named
// on the command line. codeseiten_pruefen.py writes the same list from Python's codecs.
//
//   codeseiten_auflistung 1252 932 ...
//
// Lines:  seite <n>
//         b <byte> <code points>          NachUtf8 of that byte
//         p <lead><trail> <code points>   NachUtf8 of the pair
//         e <code point> <byte>           EinzelByte
// all in upper-case hex.

#include "UCodepage.h"
#include "UUtf8.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Prints what the bytes read as and returns it.
std::string Zeichen(TCodepages& codepages, int seite, std::string_view bytes) {
    std::string utf8;
    codepages.NachUtf8(seite, bytes, utf8);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::printf(" %04X", static_cast<unsigned>(Utf8Naechstes(utf8, pos)));
    }
    std::putchar('\n');
    return utf8;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CODEPAGE...\n", argv[0]);
        return 2;
    }
    TCodepages codepages;
    for (int i = 1; i < argc; ++i) {
        const int seite = std::atoi(argv[i]);
        std::printf("seite %d\n", seite);
        for (int b = 0; b < 256; ++b) {
            const std::string einzeln(1, static_cast<char>(b));
            std::printf("b %02X", static_cast<unsigned>(b));
            if (Zeichen(codepages, seite, einzeln) != "\xEF\xBF\xBD") {
                continue;
            }
            for (int t = 0; t < 256; ++t) {
                std::printf("p %02X%02X", static_cast<unsigned>(b), static_cast<unsigned>(t));
                Zeichen(codepages, seite, einzeln + static_cast<char>(t));
            }
        }
        for (char32_t z = 0; z <= 0x10FFFF; ++z) {
            if (const auto byte = codepages.EinzelByte(seite, z)) {
                std::printf("e %04X %02X\n", static_cast<unsigned>(z),
                            static_cast<unsigned>(*byte));
            }
        }
    }
    return 0;
}
