/*
 * Turns the quoted, comma-separated zone file into fixed-column text entries and answers lookups
 * by cutting columns out of those entries. Loading passes the file text through a field reader,
 * four fields to a record, and the entry builder lays each record out with the two number
 * formatters. The lookups rely on the same column positions, so a change to the entry layout or to
 * a formatter's width must be made in both places. Writing goes the other way, from records
 * straight to the file.
 */
#include "chartdata/ZoneTable.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>

#include "chartdata/ChartState.h"
#include "chartdata/Messages.h"
#include "chartdata/OutsideFile.h"
#include "chartdata/Reporter.h"
#include "chartdata/SuitePath.h"
#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

// Reads the fields of a comma-separated file as the suite writes it: texts in double quotes,
// numbers bare, fields separated by commas or line ends.
class FieldReader {
public:
    explicit FieldReader(std::string text) : m_text(std::move(text)) {}

    // True when only blanks and line ends remain.
    bool AtEnd() const {
        // 0x1A is the DOS end-of-file character, so a trailing one does not count as another
        // field. A comma is not skipped here and still announces a field.
        return m_text.find_first_not_of(" \t\r\n\x1A", m_pos) == std::string::npos;
    }

    // Returns the next field, or nothing when the file has ended.
    std::optional<std::string> Next() {
        // The end test does not move the position, so a blank line between records comes back as
        // one empty field.
        if (AtEnd()) return std::nullopt;
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
        std::string field;
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            // A quoted field may hold commas and line ends. Without a closing quote it takes the
            // rest of the text.
            const std::size_t close = m_text.find('"', m_pos + 1);
            const std::size_t end = close == std::string::npos ? m_text.size() : close;
            field = m_text.substr(m_pos + 1, end - m_pos - 1);
            m_pos = close == std::string::npos ? m_text.size() : close + 1;
            // Drops whatever stands between the closing quote and the next comma or line end, so
            // it cannot become a field of its own.
            SkipToDelimiter();
        } else {
            const std::size_t end = m_text.find_first_of(",\r\n", m_pos);
            field = TrimBlanks(m_text.substr(m_pos, end == std::string::npos ? end : end - m_pos));
            m_pos = end == std::string::npos ? m_text.size() : end;
        }
        ConsumeDelimiter();
        return field;
    }

private:
    void SkipToDelimiter() {
        const std::size_t end = m_text.find_first_of(",\r\n", m_pos);
        m_pos = end == std::string::npos ? m_text.size() : end;
    }
    // Takes CR LF as one delimiter; stepping over the CR alone would leave the LF to be read as an
    // extra empty field.
    void ConsumeDelimiter() {
        if (m_pos >= m_text.size()) return;
        if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') {
            ++m_pos;
        }
        ++m_pos;
    }

    std::string m_text;
    std::size_t m_pos = 0;
};

// Characters `from` (0-based) of `s`, at most `n` of them; "" beyond the end.
std::string Columns(std::string_view s, std::size_t from, std::size_t n) {
    // The test is needed because substr throws when the start lies beyond the end.
    return from < s.size() ? std::string(s.substr(from, n)) : std::string();
}

// Uses to_chars for the shortest text that reads back as the same double, with a point whatever
// the locale: 75.0 gives "75", 5.3 gives "5.3".
std::string NumberText(double x) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

void Report(Reporter& reporter, std::string_view error, const std::filesystem::path& path) {
    reporter.ShowMessage(std::string(error) + "\r" + path.string());
}

}  // namespace

// Names that are not given repeat the standard name: "EST,EDT" yields EST, EDT and EST, and "GMT"
// yields GMT three times. The lookups find their columns only when each name has three characters.
std::string BuildZoneEntry(const ZoneRecord& record) {
    const std::string& abbr = record.abbreviations;
    const std::string standard = abbr.substr(0, 3);
    std::string daylight = standard;
    std::string third = standard;
    const std::size_t comma1 = abbr.find(',');
    if (comma1 != std::string::npos) {
        daylight = Columns(abbr, comma1 + 1, 3);
        const std::size_t comma2 = abbr.find(',', comma1 + 1);
        if (comma2 != std::string::npos) third = Columns(abbr, comma2 + 1, 3);
    }
    return standard + "  " + FormatZoneOffset(record.offset) + "  " + daylight + third +
           FormatMeridian(record.meridian) + record.description;
}

bool LoadZoneTable(ZoneTable& table, const std::filesystem::path& path, Reporter& reporter) {
    table.clear();
    std::string text;
    if (path.empty()) {
        Report(reporter, msg::kErrFileNotFound, path);
        return false;
    }
    if (auto err = ReadOutsideFile(path, kZoneFileLimit, text)) {
        Report(reporter, err->description, path);
        return false;
    }
    FieldReader reader(std::move(text));
    while (!reader.AtEnd()) {
        const std::optional<std::string> description = reader.Next();
        // Only the description has been consumed at this point, so the loop resumes with the very
        // next field. This is how blank lines are passed over.
        if (!description || TrimBlanks(*description).empty()) continue;
        const std::optional<std::string> abbreviations = reader.Next();
        const std::optional<std::string> meridian = reader.Next();
        const std::optional<std::string> offset = reader.Next();
        // Testing the last field is enough: once the text has ended, each further read gives
        // nothing, so a present offset means the two fields before it are present too.
        if (!offset) {
            Report(reporter, msg::kErrPastEnd, path);
            return false;
        }
        table.push_back(BuildZoneEntry(
            {*description, *abbreviations, NumericValue(*meridian), NumericValue(*offset)}));
    }
    return true;
}

bool LoadZoneTable(ChartState& state, Reporter& reporter) {
    return LoadZoneTable(state.gZoneTable, ResolveSuitePath(state.programFolder, kZoneFile),
                         reporter);
}

bool WriteZoneTable(const std::filesystem::path& path, const std::vector<ZoneRecord>& records) {
    // Binary mode keeps the CR LF pairs exactly as written below.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const ZoneRecord& r : records) {
        out << '"' << r.description << "\",\"" << r.abbreviations << "\"," << NumberText(r.meridian)
            << ',' << NumberText(r.offset) << "\r\n";
    }
    // Closing flushes the buffered output, so a write error may show only now; the stream is
    // therefore tested after it.
    out.close();
    return !out.fail();
}

ZoneByName FindZoneByName(const ZoneTable& table, std::string_view name) {
    ZoneByName out;
    if (name.empty()) return out;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string& entry = table[i];
        const std::string offset = Columns(entry, 5, 6);
        // All names of one entry are tried before the next entry, so an earlier entry's daylight
        // name beats a later entry's standard name.
        if (name == Columns(entry, 0, 3)) {
            out.offset = offset;
            out.kind = kZoneStandard;
            out.index = static_cast<int>(i);
            return out;
        }
        const bool daylight = name == Columns(entry, 13, 3);
        const bool third = name == Columns(entry, 16, 3);
        if (daylight || third) {
            // Daylight and third names run one hour ahead of the standard offset.
            const long long h = RoundHalfEven(NumericValue(Columns(offset, 0, 3)) - 1.0);
            // "+05:00" gives 5 - 1 = 4 and thus "+04:00"; "+00:00" gives "-01:00". The minutes are
            // carried over as text.
            out.offset = std::string(h < 0 ? "-" : "+") + TwoDigits(std::llabs(h)) +
                         Columns(offset, 3, std::string::npos);
            // A name that stands in both columns counts as the third name.
            out.kind = third ? kZoneThird : kZoneDaylight;
            out.index = static_cast<int>(i);
            return out;
        }
    }
    return out;
}

// A `kind` other than daylight or third gives the standard name. An empty or unknown offset leaves
// the name empty and the index at -1.
ZoneByOffset FindZoneByOffset(const ZoneTable& table, std::string_view offset, int kind) {
    ZoneByOffset out;
    if (offset.empty()) return out;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string& entry = table[i];
        if (offset != Columns(entry, 5, 6)) continue;
        out.name = kind == kZoneDaylight ? Columns(entry, 13, 3)
                   : kind == kZoneThird  ? Columns(entry, 16, 3)
                                         : Columns(entry, 0, 3);
        out.index = static_cast<int>(i);
        return out;
    }
    return out;
}

// Bound of the magnitudes the formatters take: a damaged zone file may hold any number, and the
// whole and fractional parts must both stay inside the integer range.
constexpr double kFormatLimit = 1e9;

std::string FormatZoneOffset(double x) {
    // Infinity and NaN are replaced by 0 before the integer casts, which would be undefined for
    // them.
    const double a = std::isfinite(x) ? std::fmin(std::fabs(x), kFormatLimit) : 0.0;
    const long long h = static_cast<long long>(std::floor(a));
    // The digits after the point are minutes, not a fraction of an hour.
    const long long m = RoundHalfEven((a - static_cast<double>(h)) * 100.0);
    return std::string(x >= 0 ? "+" : "-") + TwoDigits(h) + ":" + TwoDigits(m);
}

std::string FormatMeridian(double x) {
    const double a = std::isfinite(x) ? std::fmin(std::fabs(x), kFormatLimit) : 0.0;
    const long long d = static_cast<long long>(std::floor(a));
    // The 0.01 makes up for binary fractions: 75.3 leaves slightly less than 30 minutes, which a
    // bare floor would turn into 29.
    const auto m = static_cast<long long>(std::floor((a - static_cast<double>(d)) * 100.0 + 0.01));
    std::string degrees = std::to_string(d);
    if (degrees.size() < 3) degrees.insert(0, 3 - degrees.size(), '0');
    // The degree sign is one Windows-1252 byte, so it fills exactly one column. The entry is
    // therefore not UTF-8 text.
    return degrees + "\xB0" + (x >= 0 ? "W" : "E") + " " + TwoDigits(m) + "'";
}

}  // namespace rdisc::chartdata
