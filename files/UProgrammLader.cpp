// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProgrammLader.h"

#include "ELadefehler.h"
#include "UProgrammDatei.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TDeskriptor {
public:
    explicit TDeskriptor(int fd) : Fd(fd) {}
    ~TDeskriptor() { close(Fd); }
    TDeskriptor(const TDeskriptor&) = delete;
    TDeskriptor& operator=(const TDeskriptor&) = delete;
    const int Fd;
};

[[noreturn]] void NichtZuOeffnen(const std::string& pfad) {
    throw ELadefehler("Datei " + pfad + " kann nicht geöffnet werden");
}

// The whole content of a regular file, at most `grenze` bytes.
std::string Inhalt(const std::string& pfad, std::size_t grenze) {
    // A name with a NUL byte would name another file.
    if (pfad.find('\0') != std::string::npos)
        NichtZuOeffnen(pfad);
    // Anything but a regular file is refused by its name first as well: node's file system
    // (the web build's runner) opens without O_NONBLOCK, and would wait for a pipe's writer.
    struct stat vorab {};
    if (stat(pfad.c_str(), &vorab) == 0 && !S_ISREG(vorab.st_mode))
        NichtZuOeffnen(pfad);
    // Non-blocking, so that a pipe without a writer does not wait; no terminal becomes ours.
    const int fd = open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        NichtZuOeffnen(pfad);
    const TDeskriptor datei(fd);
    // The open file is checked, not the name, which may have changed in between.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        NichtZuOeffnen(pfad);
    if (static_cast<unsigned long long>(info.st_size) > grenze)
        throw ELadefehler();
    // A regular file is read to its end; EAGAIN would only cut it short.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw ELadefehler();

    std::string inhalt;
    inhalt.reserve(static_cast<std::size_t>(info.st_size));
    char puffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ELadefehler();
        if (n == 0)
            return inhalt;
        // Files under /proc and the like report size 0, and a file may grow while it is read.
        if (static_cast<std::size_t>(n) > grenze - inhalt.size())
            throw ELadefehler();
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
}

} // namespace

std::vector<std::string> ProgrammdateiLaden(const std::string& pfad, std::size_t grenze) {
    try {
        return ProgrammInhaltLaden(Inhalt(pfad, grenze), grenze);
    } catch (const std::bad_alloc&) {
        throw ELadefehler("Zu wenig Arbeitsspeicher");
    }
}

std::vector<std::string> ProgrammInhaltLaden(std::string_view inhalt, std::size_t grenze) {
    if (inhalt.size() > grenze)
        throw ELadefehler();
    try {
        return ProgrammLesen(inhalt);
    } catch (const std::bad_alloc&) {
        throw ELadefehler("Zu wenig Arbeitsspeicher");
    }
}
