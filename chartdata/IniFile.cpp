#include "chartdata/IniFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotUsed = "Not Used";
constexpr std::size_t kReadBufferSize = 255;

// One line of the file: its text without the line ending, and the ending as it stood.
struct Line {
    std::string text;
    std::string ending;
};

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

std::string_view Trim(std::string_view s) {
    const auto begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    const auto end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

bool WriteFileContent(const fs::path& file, const std::string& content) {
    // Replace through a temporary file so a failed write never leaves half a file; when the
    // folder refuses a new file, fall back to rewriting the file in place.
    fs::path temp = file;
    temp += ".rdisc-tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out && out.write(content.data(), static_cast<std::streamsize>(content.size())) &&
            out.flush()) {
            out.close();
            std::error_code ec;
            fs::rename(temp, file, ec);
            if (!ec) return true;
        }
    }
    std::error_code ignored;
    fs::remove(temp, ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    return out && out.write(content.data(), static_cast<std::streamsize>(content.size())) &&
           out.flush();
}

}  // namespace

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue, std::size_t bufferSize,
                             const fs::path& file) {
    std::string result(defaultValue);
    if (const auto content = ReadWholeFile(file)) {
        const std::vector<Line> lines = SplitLines(*content);
        if (const auto span = FindSection(lines, section)) {
            if (const auto at = FindKey(lines, *span, key)) result = ValueOf(lines[*at].text);
        }
    }
    const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
    if (result.size() > room) result.resize(room);
    return result;
}

std::string ReadIniString(std::string_view section, std::string_view key, const fs::path& file) {
    std::string value = GetProfileString(section, key, kNotUsed, kReadBufferSize, file);
    if (value.compare(0, kNotUsed.size(), kNotUsed) == 0) return {};
    return value;
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const fs::path& file) {
    const std::string content = ReadWholeFile(file).value_or("");
    std::vector<Line> lines = SplitLines(content);
    PutValue(lines, section, key, value, LineEnding(content));
    std::string out;
    for (const Line& line : lines) out += line.text + line.ending;
    return WriteFileContent(file, out);
}

}  // namespace rdisc::chartdata
