// SPDX-License-Identifier: GPL-3.0-or-later
#include "ELadefehler.h"
#include "UProgrammLader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

// While KnappAb is set, every allocation of that size or more fails, as when memory runs out.
namespace {
thread_local std::size_t KnappAb = 0;
}

void* operator new(std::size_t groesse) {
    if (KnappAb != 0 && groesse >= KnappAb)
        throw std::bad_alloc();
    if (void* p = std::malloc(groesse != 0 ? groesse : 1))
        return p;
    throw std::bad_alloc();
}

// The pair of the operator new above; GCC takes free() after new for a mistake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

const char* const Oeffnen = "Datei %s kann nicht geöffnet werden";
const char* const Laden = "Das Laden des Streams ist mißlungen";

struct TFall {
    const char* Name;
    // Makes the case's file in the given folder; the path to load, or "" where the case cannot
    // be made.
    std::string (*Anlegen)(const std::string& ordner);
    const char* Meldung;             // nullptr: the file loads; %s is the path
    std::vector<std::string> Zeilen; // the lines when it loads
    std::size_t Grenze = GroessteProgrammdatei;
};

void PrintTo(const TFall& fall, std::ostream* os) {
    *os << fall.Name;
}

std::string Datei(const std::string& ordner, const std::string& inhalt) {
    const std::string pfad = ordner + "/p.zkp";
    std::ofstream aus(pfad, std::ios::binary);
    if (!(aus << inhalt).flush())
        ADD_FAILURE() << "kann " << pfad << " nicht schreiben";
    return pfad;
}

void Pruefen(bool gelungen, const char* was) {
    if (!gelungen)
        ADD_FAILURE() << was << ": " << std::strerror(errno);
}

std::string Textdatei(const std::string& ordner) {
    return Datei(ordner, "cload 5\r\nend\n");
}

class Lader : public testing::TestWithParam<TFall> {
protected:
    void SetUp() override {
        std::string muster = (std::filesystem::temp_directory_path() / "laderXXXXXX").string();
        ASSERT_NE(mkdtemp(muster.data()), nullptr) << std::strerror(errno);
        Ordner = muster;
    }
    void TearDown() override {
        if (!Ordner.empty())
            std::filesystem::remove_all(Ordner);
    }
    std::string Ordner;
};

TEST_P(Lader, GibtZeilenOderDieMeldung) {
    const TFall& fall = GetParam();
    const std::string pfad = fall.Anlegen(Ordner);
    if (HasFailure())
        return;
    if (pfad.empty())
        GTEST_SKIP() << "hier nicht herzustellen";
    if (!fall.Meldung) {
        EXPECT_EQ(ProgrammdateiLaden(pfad, fall.Grenze), fall.Zeilen);
        return;
    }
    std::string meldung = fall.Meldung;
    if (const auto stelle = meldung.find("%s"); stelle != std::string::npos)
        meldung.replace(stelle, 2, pfad);
    meldung.resize(std::strlen(meldung.c_str())); // what() ends at a NUL in the name
    try {
        const std::vector<std::string> zeilen = ProgrammdateiLaden(pfad, fall.Grenze);
        ADD_FAILURE() << "geladen: " << testing::PrintToString(zeilen);
    } catch (const ELadefehler& e) {
        EXPECT_EQ(e.what(), meldung);
    }
}

// clang-format off
const TFall Faelle[] = {
    {"Rtf", [](const std::string& o) {
         return Datei(o, "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 cload 5\\par Gr\\'f6\\'dfe\\par}");
     }, nullptr, {"cload 5", "Größe"}},
    {"Text", Textdatei, nullptr, {"cload 5", "end"}},
    {"Leer", [](const std::string& o) { return Datei(o, ""); }, nullptr, {}},
    {"Fehlt", [](const std::string& o) { return o + "/fehlt.zkp"; }, Oeffnen, {}},
    {"Ordner", [](const std::string& o) {
         Pruefen(mkdir((o + "/ordner.zkp").c_str(), 0755) == 0, "mkdir");
         return o + "/ordner.zkp";
     }, Oeffnen, {}},
    // Opening must not wait for a writer.
    {"PipeOhneSchreiber", [](const std::string& o) {
         Pruefen(mkfifo((o + "/pipe.zkp").c_str(), 0666) == 0, "mkfifo");
         return o + "/pipe.zkp";
     }, Oeffnen, {}},
    // A device that never ends.
    {"DevZero", [](const std::string&) { return "/dev/zero"s; }, Oeffnen, {}},
    {"Socket", [](const std::string& o) {
         const std::string pfad = o + "/socket.zkp";
         sockaddr_un adresse{};
         adresse.sun_family = AF_UNIX;
         Pruefen(pfad.size() < sizeof adresse.sun_path, "Pfad zu lang");
         pfad.copy(adresse.sun_path, sizeof adresse.sun_path - 1);
         const int s = socket(AF_UNIX, SOCK_STREAM, 0);
         Pruefen(bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0, "bind");
         close(s);
         return pfad;
     }, Oeffnen, {}},
    // The rest of the name would be lost on the way to the system: p.zkp must not load.
    {"NameMitNul", [](const std::string& o) { return Textdatei(o) + "\0x"s; }, Oeffnen, {}},
    // Permissions do not hold for root.
    {"OhneLeserecht", [](const std::string& o) {
         if (geteuid() == 0)
             return ""s;
         const std::string pfad = Textdatei(o);
         Pruefen(chmod(pfad.c_str(), 0) == 0, "chmod");
         return pfad;
     }, Oeffnen, {}},
    // Sparse: refused by its size, before anything is read.
    {"UeberDerGrenze", [](const std::string& o) {
         const std::string pfad = o + "/gross.zkp";
         const int fd = open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         Pruefen(fd >= 0 && ftruncate(fd, off_t(GroessteProgrammdatei) + 1) == 0, "ftruncate");
         close(fd);
         return pfad;
     }, Laden, {}},
    // A tebibyte, sparse: read, it would take minutes and all memory; refused, none of it.
    {"WeitUeberDerGrenze", [](const std::string& o) {
         const std::string pfad = o + "/riesig.zkp";
         const int fd = open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         const bool gross = fd >= 0 && ftruncate(fd, off_t(1) << 40) == 0;
         if (fd >= 0)
             close(fd);
         return gross ? pfad : ""s;
     }, Laden, {}},
    {"GenauDieGrenze", Textdatei, nullptr, {"cload 5", "end"}, 13},
    {"EinByteZuviel", Textdatei, Laden, {}, 12},
    // Reports size 0, so only the bytes read show that it is too large.
    {"GroesseNullAberZuGross", [](const std::string&) { return "/proc/sys/kernel/ostype"s; },
     Laden, {}, 5},
    {"GroesseNullGelesen", [](const std::string&) { return "/proc/sys/kernel/ostype"s; },
     nullptr, {"Linux"}},
    {"Binaer", [](const std::string& o) { return Datei(o, "load 1\n\0end\n"s); }, Laden, {}},
    // Reading at offset 0 of the own address space fails with EIO. Where the system answers
    // otherwise at the moment, there is no read error to show.
    {"Lesefehler", [](const std::string&) {
         const int fd = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
         char byte = 0;
         const bool eio = fd >= 0 && read(fd, &byte, 1) < 0 && errno == EIO;
         if (fd >= 0)
             close(fd);
         return eio ? "/proc/self/mem"s : ""s;
     }, Laden, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Dateien, Lader, testing::ValuesIn(Faelle),
                         [](const testing::TestParamInfo<TFall>& fall) { return fall.param.Name; });

TEST(LaderSpeicher, ZuWenigArbeitsspeicher) {
    const std::string pfad =
        (std::filesystem::temp_directory_path() / ("lader_speicher_" + std::to_string(getpid())))
            .string();
    {
        std::ofstream aus(pfad, std::ios::binary);
        for (int i = 0; i < 100'000; ++i)
            aus << "store 1\n";
        ASSERT_TRUE(aus.flush());
    }
    std::string meldung;
    KnappAb = 256 * 1024;
    try {
        ProgrammdateiLaden(pfad);
    } catch (const ELadefehler& e) {
        meldung = e.what();
    } catch (...) {
        meldung = "eine andere Ausnahme";
    }
    KnappAb = 0;
    std::filesystem::remove(pfad);
    EXPECT_EQ(meldung, "Zu wenig Arbeitsspeicher");
}

// Content in memory reads as the same content in a file: the same lines or the same message,
// with the same limit.
TEST(LaderInhalt, WieAusDerDatei) {
    const std::string ordner =
        (std::filesystem::temp_directory_path() / ("lader_inhalt_" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directory(ordner);
    const std::vector<std::pair<std::string, std::size_t>> inhalte = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 cload 5\\par Gr\\'f6\\'dfe\\par}",
         GroessteProgrammdatei},
        {"cload 5\r\nend\n", GroessteProgrammdatei},
        {"cload 5\r\nend\n", 13},
        {"cload 5\r\nend\n", 12},
        {"", GroessteProgrammdatei},
        {"load 1\n\0end\n"s, GroessteProgrammdatei},
        {"{\\rtf1 {", GroessteProgrammdatei},
    };
    auto ergebnis = [](auto laden) {
        try {
            return testing::PrintToString(laden());
        } catch (const ELadefehler& e) {
            return std::string(e.what());
        }
    };
    for (const auto& [inhalt, grenze] : inhalte) {
        const std::string pfad = Datei(ordner, inhalt);
        const std::size_t g = grenze;
        EXPECT_EQ(ergebnis([&] { return ProgrammInhaltLaden(inhalt, g); }),
                  ergebnis([&] { return ProgrammdateiLaden(pfad, g); }))
            << testing::PrintToString(inhalt) << " bis " << g;
    }
    std::filesystem::remove_all(ordner);
    EXPECT_EQ(ergebnis([] { return ProgrammInhaltLaden(std::string(13, 'x'), 12); }), Laden);
}

} // namespace
