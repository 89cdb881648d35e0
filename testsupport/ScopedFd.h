#pragma once

#include <unistd.h>

namespace rdisc::testsupport {

// An open file descriptor, closed when the object goes (through a failed ASSERT too); a
// negative descriptor (a failed open) is left alone.
struct ScopedFd {
    explicit ScopedFd(int f) : fd(f) {}
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    ~ScopedFd() {
        if (fd >= 0) ::close(fd);
    }
    const int fd;
};

}  // namespace rdisc::testsupport
