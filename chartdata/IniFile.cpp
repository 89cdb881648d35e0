#include "chartdata/IniFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "chartdata/OutsideFile.h"
#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotUsed = "Not Used";
constexpr std::size_t kReadBufferSize = 255;

// Profile numbers beyond this are clamped before rounding, so no conversion overflows.
constexpr double kLargestRounded = 1e9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsFrom(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// Returns the length of the number at the start of `s`, 0 when there is none.
std::size_t NumberLength(std::string_view s) {
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    const std::size_t intEnd = DigitsFrom(s, i);
    std::size_t end = intEnd;
    bool digits = intEnd > i;
    if (end < s.size() && s[end] == '.') {
        const std::size_t fracEnd = DigitsFrom(s, end + 1);
        digits = digits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!digits) return 0;
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (const std::size_t expEnd = DigitsFrom(s, e); expEnd > e) end = expEnd;
    }
    return end;
}

// One line of the file: its text without the line ending, and the ending as it stood.
struct Line {
    std::string text;
    std::string ending;
};

// INI names and values lose blanks and tabs at both ends.
std::string_view Trim(std::string_view s) { return TrimView(s, kBlankOrTab); }

// The UTF-8 byte-order mark some editors put at the start of a file: not part of the first line,
// and written back where it stood.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A file's text without its byte-order mark, and the mark (empty when it had none).
struct IniText {
    std::string mark;
    std::string text;
};

IniText SplitMark(std::string content) {
    IniText t;
    if (content.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        t.mark = kByteOrderMark;
        content.erase(0, kByteOrderMark.size());
    }
    t.text = std::move(content);
    return t;
}

std::vector<Line> SplitLines(const std::string& content) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        const auto nl = content.find('\n', pos);
        const std::size_t end = nl == std::string::npos ? content.size() : nl;
        Line line{content.substr(pos, end - pos), nl == std::string::npos ? "" : "\n"};
        // Only "\r\n" ends a line; a lone "\r" at the very end is text, so a new section is
        // never appended to it on the same line, where the reader would not find it.
        if (nl != std::string::npos && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending.insert(0, "\r");
        }
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

// Returns the section named by a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::string_view inner = t.substr(1);
    return Trim(inner.substr(0, inner.find(']')));
}

// Returns the key of a line inside a section, or nothing for a blank or comment line.
std::optional<std::string_view> KeyName(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';') return std::nullopt;
    return Trim(t.substr(0, t.find('=')));
}

std::string ValueOf(std::string_view text) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view v = Trim(text.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
}

// Where a section lies in the file: its header line and the line after its last non-blank line.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].text);
        if (!name || !EqualsIgnoringCase(*name, section)) continue;
        SectionSpan span{i, i + 1};
        for (std::size_t j = i + 1; j < lines.size() && !SectionName(lines[j].text); ++j) {
            if (!Trim(lines[j].text).empty()) span.end = j + 1;
        }
        return span;
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, SectionSpan span,
                                   std::string_view key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto name = KeyName(lines[i].text);
        if (name && EqualsIgnoringCase(*name, key)) return i;
    }
    return std::nullopt;
}

std::string LineEnding(const std::string& content) {
    if (content.find("\r\n") != std::string::npos) return "\r\n";
    if (content.find('\n') != std::string::npos) return "\n";
    return "\r\n";
}

void PutValue(std::vector<Line>& lines, std::string_view section, std::string_view key,
              std::string_view value, const std::string& eol) {
    const std::string entry = std::string(Trim(key)) + "=" + std::string(value);
    const auto span = FindSection(lines, section);
    if (!span) {
        if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = eol;
        lines.push_back({"[" + std::string(Trim(section)) + "]", eol});
        lines.push_back({entry, eol});
        return;
    }
    if (const auto at = FindKey(lines, *span, key)) {
        lines[*at].text = std::string(*KeyName(lines[*at].text)) + "=" + std::string(value);
        return;
    }
    if (lines[span->end - 1].ending.empty()) lines[span->end - 1].ending = eol;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(span->end), Line{entry, eol});
}

// An open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    // Closes the descriptor; returns the errno of a failed close, 0 when it worked.
    int Close() {
        if (m_fd < 0) return 0;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result != 0 && errno != EINTR ? errno : 0;
    }

private:
    int m_fd;
};

IoError ErrnoError(int err) { return {DescribeErrno(err), err}; }

std::optional<IoError> WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return ErrnoError(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

// Writes `content` to the new file `temp` (with the permissions `mode`) and makes sure it is on
// the disk.
std::optional<IoError> WriteNewFile(const fs::path& temp, const std::string& content, mode_t mode) {
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.Get() < 0) return ErrnoError(errno);
    // The creation mode is narrowed by the umask; an existing file keeps its own permissions.
    if (fchmod(fd.Get(), mode) != 0) return ErrnoError(errno);
    if (auto err = WriteAll(fd.Get(), content)) return err;
    if (fsync(fd.Get()) != 0) return ErrnoError(errno);
    if (const int err = fd.Close()) return ErrnoError(err);
    return std::nullopt;
}

constexpr std::string_view kTempSuffix = ".rdisc-tmp";

// Returns the temporary file of `target` that process `pid` writes: "<name>.<pid>.rdisc-tmp".
fs::path TemporaryOf(const fs::path& target, long pid) {
    fs::path temp = target;
    temp += "." + std::to_string(pid) + std::string(kTempSuffix);
    return temp;
}

// Returns the process id in the name of a temporary file of `target`, or -1 when `name` is not
// one.
long TemporaryPid(const std::string& name, const std::string& targetName) {
    const std::string suffix(kTempSuffix);
    if (name.size() <= targetName.size() + 1 + suffix.size() ||
        name.compare(0, targetName.size() + 1, targetName + ".") != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    const std::string digits =
        name.substr(targetName.size() + 1, name.size() - targetName.size() - 1 - suffix.size());
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stol(digits);
}

// Removes the temporary files of `target` left by writers that were killed before their rename:
// those of this process and of processes that no longer run. A running writer's file is its own.
void RemoveStaleTemporaries(const fs::path& target) {
    const std::string targetName = target.filename().string();
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const long pid = TemporaryPid(it->path().filename().string(), targetName);
        if (pid <= 0) continue;
        const bool running =
            pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (!running) ::unlink(it->path().c_str());
    }
}

// Returns true when `path` lies inside `folder` (both absolute and free of links).
bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

// Returns the file a write of `file` replaces: `file` itself, or where its link points when that
// lies inside the folder that holds the link. A link to a place outside it is replaced by a file
// of its own (`leftLink` is then where it pointed).
fs::path WriteTarget(const fs::path& file, fs::path& leftLink) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return file;
    // The link is followed by hand, so that a link to a file not yet made is followed too.
    fs::path pointed = fs::read_symlink(file, ec);
    if (ec) return file;
    if (pointed.is_relative()) pointed = file.parent_path() / pointed;
    fs::path resolved = fs::weakly_canonical(pointed, ec);
    if (ec) return file;
    const fs::path folder =
        fs::canonical(file.parent_path().empty() ? "." : file.parent_path(), ec);
    if (!ec && Inside(resolved, folder)) return resolved;
    leftLink = resolved;
    return file;
}

// Replaces `file` by a file holding `content`, or changes nothing: the new text goes to a
// temporary file beside it, which is renamed over the old one only once it is complete on the
// disk. A link into the file's own folder is kept and its target replaced; see WriteTarget.
std::optional<IoError> ReplaceFile(const fs::path& file, const std::string& content,
                                   fs::path& leftLink) {
    const fs::path target = WriteTarget(file, leftLink);
    mode_t mode = 0666;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    RemoveStaleTemporaries(target);
    const fs::path temp = TemporaryOf(target, ::getpid());
    auto err = WriteNewFile(temp, content, mode);
    if (!err && ::rename(temp.c_str(), target.c_str()) != 0) err = ErrnoError(errno);
    if (err) {
        ::unlink(temp.c_str());
        leftLink.clear();
        return err;
    }
    // The rename itself is made durable with the folder.
    const Fd folder(::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) fsync(folder.Get());
    return std::nullopt;
}

// Reads an INI file for a change: its text, an empty text when it does not exist, or the error
// that forbids replacing it.
std::optional<IoError> ReadForChange(const fs::path& file, IniText& out) {
    std::string content;
    if (auto err = ReadOutsideFile(file, kIniFileLimit, content)) {
        if (err->number != ENOENT) return err;
        content.clear();
    }
    out = SplitMark(std::move(content));
    return std::nullopt;
}

std::optional<std::string> ReadIniFile(const fs::path& file) {
    std::string content;
    if (ReadOutsideFile(file, kIniFileLimit, content)) return std::nullopt;
    return SplitMark(std::move(content)).text;
}

}  // namespace

struct IniProfile::Lines {
    std::vector<Line> lines;
};

IniProfile::IniProfile(const fs::path& file) {
    if (const auto content = ReadIniFile(file)) {
        m_lines = std::make_unique<const Lines>(Lines{SplitLines(*content)});
    }
}

IniProfile::~IniProfile() = default;

std::string IniProfile::GetString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue, std::size_t bufferSize) const {
    std::string result(defaultValue);
    if (m_lines) {
        const std::vector<Line>& lines = m_lines->lines;
        if (const auto span = FindSection(lines, section)) {
            if (const auto at = FindKey(lines, *span, key)) result = ValueOf(lines[*at].text);
        }
    }
    const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
    if (result.size() > room) result.resize(room);
    return result;
}

std::string IniProfile::Read(std::string_view section, std::string_view key) const {
    std::string value = GetString(section, key, kNotUsed, kReadBufferSize);
    if (value.compare(0, kNotUsed.size(), kNotUsed) == 0) return {};
    return value;
}

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue, std::size_t bufferSize,
                             const fs::path& file) {
    return IniProfile(file).GetString(section, key, defaultValue, bufferSize);
}

std::string ReadIniString(std::string_view section, std::string_view key, const fs::path& file) {
    return IniProfile(file).Read(section, key);
}

double ProfileNumber(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0.0;
    text.remove_prefix(start);
    const std::size_t length = NumberLength(text);
    if (length == 0) return 0.0;
    // from_chars takes no "+" sign and reads independently of the locale.
    const std::size_t skip = text[0] == '+' ? 1 : 0;
    double v = 0.0;
    const auto result = std::from_chars(text.data() + skip, text.data() + length, v);
    if (result.ec == std::errc::result_out_of_range)
        return text[skip] == '-' ? -HUGE_VAL : HUGE_VAL;
    return result.ec == std::errc() ? v : 0.0;
}

int RoundedProfileInteger(std::string_view text) {
    const double v = std::clamp(ProfileNumber(text), -kLargestRounded, kLargestRounded);
    return static_cast<int>(std::lrint(v));
}

std::int16_t DigitsProfileInteger(std::string_view text, std::int16_t defaultValue) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return defaultValue;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]) && digits < 7; ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
    }
    if (digits == 0) return defaultValue;
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return defaultValue;
    return static_cast<std::int16_t>(value);
}

std::optional<IoError> IniFileProblem(const fs::path& file) {
    std::string content;
    auto err = ReadOutsideFile(file, kIniFileLimit, content);
    if (err && err->number == ENOENT) return std::nullopt;
    return err;
}

std::optional<IoError> WriteIniStrings(const fs::path& file, const std::vector<IniEntry>& entries,
                                       fs::path* replacedLink) {
    if (replacedLink != nullptr) replacedLink->clear();
    if (file.empty()) return ErrnoError(ENOENT);
    IniText old;
    if (auto err = ReadForChange(file, old)) return err;
    std::vector<Line> lines = SplitLines(old.text);
    const std::string eol = LineEnding(old.text);
    for (const IniEntry& e : entries) PutValue(lines, e.section, e.key, e.value, eol);
    std::string out = old.mark;
    for (const Line& line : lines) out += line.text + line.ending;
    fs::path leftLink;
    auto err = ReplaceFile(file, out, leftLink);
    if (replacedLink != nullptr) *replacedLink = leftLink;
    return err;
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const fs::path& file) {
    return !WriteIniStrings(file, {{std::string(section), std::string(key), std::string(value)}});
}

}  // namespace rdisc::chartdata
