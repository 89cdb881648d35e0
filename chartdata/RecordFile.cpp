#include "chartdata/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "chartdata/Messages.h"

namespace rdisc::chartdata {
namespace {

constexpr int kLockAttempts = 25;
constexpr auto kLockRetryDelay = std::chrono::milliseconds(10);

IoError FromErrno(int err) { return {DescribeErrno(err), err}; }

// Takes (or, with F_UNLCK, drops) a lock on `length` bytes from `offset`; length 0 = to the end.
std::optional<IoError> Lock(int fd, short type, off_t offset, off_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return std::nullopt;
        const int err = errno;
        // Without lock support (some network and FUSE file systems) the file is used as it is.
        if (err == EINVAL || err == ENOLCK || err == EOPNOTSUPP) return std::nullopt;
        if (err != EAGAIN && err != EACCES && err != EINTR) return FromErrno(err);
        std::this_thread::sleep_for(kLockRetryDelay);
    }
    return IoError{std::string(msg::kErrPermissionDenied), EAGAIN};
}

void Unlock(int fd, off_t offset, off_t length) {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    fcntl(fd, F_OFD_SETLK, &fl);
}

off_t RecordOffset(int recordNo) {
    return static_cast<off_t>(recordNo - 1) * static_cast<off_t>(kRecordSize);
}

std::optional<IoError> ReadFully(int fd, std::uint8_t* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FromErrno(errno);
        if (n == 0) return IoError{std::string(msg::kErrPastEnd), 0};
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

std::optional<IoError> WriteFully(int fd, const std::uint8_t* data, std::size_t size,
                                  off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return FromErrno(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

// Reserves the blocks of a write past the end without changing the length, so that a full disk
// is found before any byte is written.
std::optional<IoError> ReserveSpace(int fd, off_t offset, off_t length) {
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length) == 0) return std::nullopt;
    const int err = errno;
    if (err == EOPNOTSUPP || err == ENOSYS || err == EINVAL) return std::nullopt;
    return FromErrno(err);
}

}  // namespace

std::string ReadingErrorText(std::string_view description, const std::filesystem::path& file) {
    std::string text(description);
    text += '\n';
    text += msg::kReadingUpper;
    text += file.string();
    return text;
}

std::string DescribeErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return std::string(msg::kErrFileNotFound);
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return std::string(msg::kErrPermissionDenied);
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return std::string(msg::kErrDiskFull);
        case EIO:
            return std::string(msg::kErrDeviceIo);
        case EMFILE:
        case ENFILE:
            return std::string(msg::kErrTooManyFiles);
        case EISDIR:
            return std::string(msg::kErrPathAccess);
        default:
            return std::strerror(err);
    }
}

RecordFile::~RecordFile() { Close(); }

std::optional<IoError> RecordFile::Open(const std::filesystem::path& path, bool writable) {
    Close();
    // Not blocking, so a FIFO in the file's place is refused below instead of waiting for a
    // writer for ever; on a regular file the flag changes nothing.
    const int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FromErrno(errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FromErrno(EISDIR);
    }
    m_fd = fd;
    return std::nullopt;
}

std::optional<IoError> RecordFile::Close() {
    if (m_fd < 0) return std::nullopt;
    const int result = ::close(m_fd);
    m_fd = -1;
    if (result != 0 && errno != EINTR) return FromErrno(errno);
    return std::nullopt;
}

std::uint64_t RecordFile::Size() const {
    struct stat st {};
    if (m_fd < 0 || fstat(m_fd, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<IoError> RecordFile::ReadRecord(int recordNo, ChartRecord& out) {
    if (recordNo < 1) return IoError{std::string(msg::kErrBadRecordNumber), 0};
    const off_t offset = RecordOffset(recordNo);
    const auto length = static_cast<off_t>(kRecordSize);
    if (auto err = Lock(m_fd, F_RDLCK, offset, length)) return err;
    ChartRecord buffer;
    auto err = ReadFully(m_fd, buffer.bytes.data(), kRecordSize, offset);
    Unlock(m_fd, offset, length);
    if (err) return err;
    out = buffer;
    return std::nullopt;
}

std::optional<IoError> RecordFile::WriteRecord(int recordNo, const ChartRecord& record) {
    if (recordNo < 1) return IoError{std::string(msg::kErrBadRecordNumber), 0};
    const off_t offset = RecordOffset(recordNo);
    const auto length = static_cast<off_t>(kRecordSize);
    if (auto err = Lock(m_fd, F_WRLCK, offset, length)) return err;
    const auto oldSize = static_cast<off_t>(Size());
    std::optional<IoError> err;
    // A record may lengthen the file by itself only: one further out would leave a hole of
    // records that never were, and a damaged record number could grow the file by megabytes.
    if (offset > oldSize) err = IoError{std::string(msg::kErrBadRecordNumber), 0};
    if (!err && offset + length > oldSize) err = ReserveSpace(m_fd, offset, length);
    if (!err) err = WriteFully(m_fd, record.bytes.data(), kRecordSize, offset);
    // A write that failed half-way past the old end is cut back to the old length; the write's
    // own error is the one reported even if that fails too.
    if (err && static_cast<off_t>(Size()) > oldSize) {
        [[maybe_unused]] const int cut = ftruncate(m_fd, oldSize);
    }
    Unlock(m_fd, offset, length);
    return err;
}

std::optional<IoError> RecordFile::ReadAll(std::vector<std::uint8_t>& out, std::size_t limit) {
    if (auto err = Lock(m_fd, F_RDLCK, 0, 0)) return err;
    std::vector<std::uint8_t> data(std::min<std::size_t>(static_cast<std::size_t>(Size()), limit));
    auto err = ReadFully(m_fd, data.data(), data.size(), 0);
    Unlock(m_fd, 0, 0);
    if (err) return err;
    out = std::move(data);
    return std::nullopt;
}

}  // namespace rdisc::chartdata
