// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProgrammDatei.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Files written by LibreOffice Writer 7.4 ("soffice --headless --convert-to rtf") from the
// documents in fixtures/quellen.

namespace {

// Loads RTF files from the fixture folder and compares the lines that ProgrammLesen finds with the
// expected ones. Each table row names a file and its lines; the test reads the whole file into
// memory and passes the bytes on, so only the parsing is under test and not the file loader.
struct TFall {
    const char* Datei;
    std::vector<std::string> Zeilen;
};

void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Datei;
}

class WriterDatei : public testing::TestWithParam<TFall> {};

TEST_P(WriterDatei, LiestDieAbsaetze) {
    std::ifstream ein(std::string(ZK_DATEIEN_FIXTURES "/") + GetParam().Datei, std::ios::binary);
    // Stops here with the file name, as an unreadable file would otherwise look like a parsing
    // error.
    ASSERT_TRUE(ein) << GetParam().Datei;
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    EXPECT_EQ(ProgrammLesen(inhalt.str()), GetParam().Zeilen);
}

// clang-format off
const TFall Faelle[] = {
    {"programm.rtf",
     {"// Summe von 1 bis 5", "cload 5", "store 1", "", "  load 2  ", "add 1", "store 2", "end"}},
    {"umlaute.rtf",
     {"// Größe über Maß", "// Ärger, Öl, Übel", "// Preis: 5 € – „gut“", "// Σ ≠ ∞ \U0001F600 中文",
      "load\t1", "end"}},
    {"tabelle.rtf",
     {"// vor der Tabelle", "cload 1", "// eins", "store 1", "load 1", "", "end"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(LibreOffice, WriterDatei, testing::ValuesIn(Faelle),
                         [](const testing::TestParamInfo<TFall>& fall) {
                             // Test names may not contain a dot, so "programm.rtf" runs as
                             // "programm".
                             const std::string datei = fall.param.Datei;
                             return datei.substr(0, datei.find('.'));
                         });

} // namespace
