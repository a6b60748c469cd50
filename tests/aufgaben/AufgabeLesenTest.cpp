// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAufgabe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The message AufgabeLesen gives for the file, or "geladen: <title>".
std::string Ergebnis(const std::string& pfad) {
    try {
        return "geladen: " + AufgabeLesen(pfad).Titel;
    } catch (const EAufgabe& e) {
        return e.what();
    }
}

class AufgabeLesenTest : public testing::Test {
protected:
    void SetUp() override {
        std::string muster = (std::filesystem::temp_directory_path() / "aufgabeXXXXXX").string();
        ASSERT_NE(mkdtemp(muster.data()), nullptr) << std::strerror(errno);
        Ordner = muster;
    }
    void TearDown() override {
        if (!Ordner.empty())
            std::filesystem::remove_all(Ordner);
    }
    // A file of `groesse` zero bytes that takes no room on the disk; "" where the file system
    // has no such file.
    std::string Duenn(std::uint64_t groesse) const {
        const std::string pfad = Ordner + "/gross.json";
        const int fd = open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool gemacht = fd >= 0 && ftruncate(fd, off_t(groesse)) == 0;
        if (fd >= 0)
            close(fd);
        return gemacht ? pfad : "";
    }
    std::string Ordner;
};

const std::string ZuGross = " ist größer als 64 MiB";

// Above the limit a file is refused by its size: a tebibyte would otherwise be read for
// minutes. At the limit it is read, and its zeros are no JSON.
TEST_F(AufgabeLesenTest, GroesseVorDemLesen) {
    const struct {
        const char* Name;
        std::uint64_t Groesse;
        std::string Meldung; // after "Aufgabe <pfad>"
    } faelle[] = {
        {"EinByteZuviel", GroessteAufgabendatei + 1, ZuGross},
        {"EinTebibyte", std::uint64_t(1) << 40, ZuGross},
        {"GenauDieGrenze", GroessteAufgabendatei, " ist kein gültiges JSON (bei Zeichen 1)"},
    };
    for (const auto& fall : faelle) {
        const std::string pfad = Duenn(fall.Groesse);
        // Only a tebibyte may be more than the file system takes.
        if (pfad.empty()) {
            if (fall.Groesse <= GroessteAufgabendatei + 1)
                ADD_FAILURE() << fall.Name << ": " << std::strerror(errno);
            continue;
        }
        EXPECT_EQ(Ergebnis(pfad), "Aufgabe " + pfad + fall.Meldung) << fall.Name;
    }
}

TEST_F(AufgabeLesenTest, EineKleineAufgabe) {
    const std::string pfad = Ordner + "/klein.json";
    std::ofstream(pfad)
        << R"({"titel": "klein", "faelle": [{"name": "f", "erwartet": {"akku": 0}}]})";
    EXPECT_EQ(Ergebnis(pfad), "geladen: klein");
}

// The text a page hands over is held to the same limit as a file.
TEST(AufgabeAusJsonTest, TextUeberDerGrenze) {
    const std::string text(GroessteAufgabendatei + 1, ' ');
    try {
        AufgabeAusJson(text, "a.json");
        ADD_FAILURE() << "geladen";
    } catch (const EAufgabe& e) {
        EXPECT_EQ(std::string(e.what()), "Aufgabe a.json" + ZuGross);
    }
}

} // namespace
