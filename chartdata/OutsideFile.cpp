#include "chartdata/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "chartdata/Messages.h"

namespace rdisc::chartdata {
namespace {

// An open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Reads up to `count` bytes of the regular file `path` into `out`.
std::optional<IoError> ReadUpTo(const std::filesystem::path& path, std::size_t count,
                                std::string& out) {
    // Not blocking: a FIFO opens at once and is then refused as not a regular file.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return IoError{DescribeErrno(errno), errno};
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0) return IoError{DescribeErrno(errno), errno};
    if (!S_ISREG(st.st_mode)) return IoError{std::string(msg::kErrNotRegularFile), 0};
    std::string data;
    // The size may change while the file is read: the loop, not the size, decides.
    data.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), count));
    std::size_t done = 0;
    for (;;) {
        if (done == data.size()) {
            if (done >= count) break;
            data.resize(std::min(count, done + 4096));
        }
        const ssize_t n = ::read(fd.Get(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return IoError{DescribeErrno(errno), errno};
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    out = std::move(data);
    return std::nullopt;
}

}  // namespace

std::string TooLargeDescription(std::size_t limit) {
    return std::string(msg::kErrTooLargePrefix) + std::to_string(limit) +
           std::string(msg::kErrBytesSuffix);
}

std::optional<IoError> ReadOutsideFile(const std::filesystem::path& path, std::size_t limit,
                                       std::string& out) {
    std::string data;
    // One byte more than the limit tells a file of exactly `limit` bytes from a longer one.
    if (auto err = ReadUpTo(path, limit + 1, data)) return err;
    if (data.size() > limit) return IoError{TooLargeDescription(limit), EFBIG};
    out = std::move(data);
    return std::nullopt;
}

std::optional<IoError> ReadOutsideFilePrefix(const std::filesystem::path& path, std::size_t count,
                                             std::string& out) {
    return ReadUpTo(path, count, out);
}

}  // namespace rdisc::chartdata
