// rdisc-tool chart: builds a chart from the suite's text forms, computes it and prints every
// body's place, the cusps and the angle values.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <optional>
#include <system_error>
#include <utility>

#include "calc/ChartCalc.h"
#include "calc/SkyLib.h"
#include "chartdata/ChartBuilders.h"
#include "chartdata/JulianDate.h"
#include "chartdata/PositionText.h"
#include "chartdata/ReferenceTables.h"
#include "chartdata/SuitePath.h"
#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"
#include "chartdata/Windows1252.h"
#include "chartdata/ZoneTable.h"
#include "demo/DemoFolderZones.h"
#include "render/Bodies.h"
#include "tools/ChartValue.h"
#include "tools/Command.h"
#include "tools/CommandLine.h"
#include "tools/DumpTree.h"
#include "tools/HouseSystems.h"
#include "tools/StderrReporter.h"
#include "tools/ToolFolder.h"

namespace rdisc::tools {
namespace {

namespace field = chartdata::field;
namespace fs = std::filesystem;

// The command's words and options; the help lists the house systems from the suite's table.
CommandSyntax ChartSyntax() {
    return {
        "chart",
        "usage: rdisc-tool chart [--house CODE|NAME] [--options DIGITS] [--json] [--folder DIR]\n"
        "                        NAME DATE TIME ZONE LONGITUDE LATITUDE PLACE\n",
        "Computes a chart from the suite's text forms and prints every body's position, the\n"
        "house cusps and the angles.\n"
        "\n"
        "  NAME       the chart's name\n"
        "  DATE       \"Jan 01, 1993\" or 1/1/1993; a year keeps its sign (\"Mar 15,-1500\");\n"
        "             dates before 15 October 1582 are of the Julian calendar\n"
        "  TIME       \"10:30:00 PM\" or 22:30; 24:00 is the midnight that ends DATE\n"
        "  ZONE       a zone name (EST, CET, GMT), an offset (+05:00, west of Greenwich\n"
        "             positive), LMT for the local mean time of LONGITUDE or LAT for its\n"
        "             local apparent time (the Sun's time, by the equation of time); names\n"
        "             and offsets of the program folder's zone table, else of a built-in one\n"
        "  LONGITUDE  122W25'00 (0-180 degrees east or west)\n"
        "  LATITUDE   37N47'00 (0-90 degrees north or south)\n"
        "  PLACE      the place's name\n"
        "\n"
        "options:\n"
        "  --house CODE|NAME  the house system, by code or name (default " +
            std::to_string(kDefaultHouseSystem) + " " + HouseSystemKey(kDefaultHouseSystem) +
            "):\n" + HouseSystemTable("                       ") +
            "  --options DIGITS   the suite's 12 option digits (default 000000000000)\n"
            "  --json             print the chart as JSON\n" +
            std::string(kFolderHelp) +
            "  -h, --help         print this help and exit\n"
            "\n"
            "The ephemeris files are looked for in the program folder's ephem folder, then in the\n"
            "system's.\n"
            "\n"
            "Exit status: 0 when the chart was computed, 1 when one of the seven texts does not\n"
            "read or the folder cannot be used, 2 on a wrong use (a wrong number of words, an\n"
            "unknown option or value, or a DATE or TIME the suite would read as another moment:\n"
            "\"12:00:30.5\", \"12h30\", \"Jan 1.5, 2000\", \"Jan 01, 1e3\", an empty TIME).\n",
        {"house", "options", "folder"},
        {"json"},
        {},
    };
}

// A text that could not be read, with the field it belongs to.
struct FieldError {
    std::string field;
    std::string message;
    bool wrongUse = false;  // a text the suite's reader would take for another moment
};

bool IsDigitChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetterChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Returns why the suite's forgiving time reader would take `text` for another moment than it
// says, or nothing when it reads as written: a clock of hours with optional minutes and seconds
// ("10", "10:30", "10:30:00"), an optional AM or PM, then optionally zone words and an offset
// ("EST", "+05:00"). A fraction of a second, a letter inside the clock, a clock that does not
// start with a digit and an empty text are refused: the reader would take a fraction for a zone
// offset, stop a number at its first letter, or read midnight.
std::optional<std::string> StrictTimeFault(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (i >= n || text[i] != ':') break;
            ++i;
        }
        const std::size_t start = i;
        while (i < n && IsDigitChar(text[i])) ++i;
        const std::size_t digits = i - start;
        if (digits == 0 || digits > 2 || (part > 0 && digits != 2)) {
            return std::string("the clock is written hh, hh:mm or hh:mm:ss");
        }
    }
    if (i < n && text[i] != ' ') return std::string("the clock is written hh, hh:mm or hh:mm:ss");
    // The words after the clock: AM or PM, zone names, a signed offset hh:mm.
    while (i < n) {
        while (i < n && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < n && text[i] != ' ') ++i;
        const std::string word = text.substr(start, i - start);
        if (word.empty()) break;
        const bool name = std::all_of(word.begin(), word.end(),
                                      [](char c) { return IsLetterChar(c) || IsDigitChar(c); }) &&
                          IsLetterChar(word[0]);
        const bool offset = (word[0] == '+' || word[0] == '-') && word.size() >= 2 &&
                            std::all_of(word.begin() + 1, word.end(),
                                        [](char c) { return IsDigitChar(c) || c == ':'; });
        const bool zoneWithDigits = word == "11D" || word == "11W";
        if (!name && !offset && !zoneWithDigits) {
            return "\"" + word + "\" is neither AM, PM, a zone name nor an offset like +05:00";
        }
    }
    return std::nullopt;
}

// Returns why the suite's forgiving date reader would take `text` for another date than it says,
// or nothing when it reads as written: a month word or number, a day and a year, apart by blanks,
// commas, slashes, backslashes or hyphens ("Jan 01, 1993", "1/1/1993", "01-05-1993"); a number may
// carry a sign ("Mar 15,-1500"), a month word a full stop ("Jan. 01"). A full stop or a letter
// inside a number ("1.5", "1e3") and more or fewer than three items are refused: the reader
// would split the number into two items or stop at the letter.
std::optional<std::string> StrictDateFault(const std::string& text) {
    const auto separator = [](char c) { return c == ' ' || c == ',' || c == '/' || c == '\\'; };
    int items = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        if (IsLetterChar(text[i])) {
            while (i < n && IsLetterChar(text[i])) ++i;
            if (i < n && text[i] == '.') ++i;  // "Jan."
        } else {
            if (text[i] == '+' || text[i] == '-') ++i;
            const std::size_t digits = i;
            while (i < n && IsDigitChar(text[i])) ++i;
            if (i == digits) return "\"" + text.substr(start, i + 1 - start) + "\" is no number";
        }
        // An item ends at a separator, at the end, or at a hyphen between items ("01-05-1993").
        if (i < n && !separator(text[i]) &&
            !(text[i] == '-' && i + 1 < n && !separator(text[i + 1]))) {
            std::size_t end = i;
            while (end < n && !separator(text[end])) ++end;
            return "\"" + text.substr(start, end - start) + "\" is neither a number nor a month";
        }
        if (i < n && text[i] == '-') ++i;
        ++items;
    }
    if (items != 3) return std::string("a date has a month, a day and a year");
    return std::nullopt;
}

// The canonical angle text of a longitude or latitude, or why the text gives none.
struct AngleText {
    std::optional<std::string> text;  // "122W25'00" plus a double quote, "37N47'00" plus one
    bool outOfRange = false;          // the form reads, the degrees, minutes or seconds do not
};

// Reads a longitude or latitude written with its hemisphere letter and up to three numbers.
AngleText CanonicalAngle(const std::string& text, bool latitude) {
    const char positive = latitude ? 'N' : 'W', negative = latitude ? 'S' : 'E';
    const int maxDegrees = latitude ? 90 : 180;
    char letter = 0;
    std::vector<long> numbers(1, -1);
    for (char raw : text) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (std::isdigit(static_cast<unsigned char>(c))) {
            long& n = numbers.back();
            n = (n < 0 ? 0 : n) * 10 + (c - '0');
            if (n > 999) return {std::nullopt, true};
        } else if ((c == positive || c == negative) && letter == 0 && numbers.size() == 1) {
            letter = c;
            numbers.push_back(-1);
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '+') {
            return {};
        } else if (numbers.back() >= 0 && numbers.size() > 1) {
            numbers.push_back(-1);  // a separator: ' " ° blank
        }
    }
    if (letter == 0 || numbers[0] < 0) return {};
    while (numbers.size() < 3) numbers.push_back(0);
    if (numbers.size() > 3 && numbers[3] >= 0) return {};
    const long d = numbers[0], m = std::max(numbers[1], 0L), s = std::max(numbers[2], 0L);
    if (d > maxDegrees || m > 59 || s > 59 || (d == maxDegrees && (m > 0 || s > 0))) {
        return {std::nullopt, true};
    }
    char out[16];
    std::snprintf(out, sizeof out, latitude ? "%02ld%c%02ld'%02ld\"" : "%03ld%c%02ld'%02ld\"",
                  d % 1000, letter, m % 100, s % 100);
    return {std::string(out), false};
}

// Returns the message for an angle text that gives no angle.
std::string AngleError(const std::string& quoted, const AngleText& angle, bool latitude) {
    if (!angle.outOfRange)
        return quoted + (latitude ? " is not like 37N47'00" : " is not like 122W25'00");
    return quoted + " is out of range: " +
           (latitude ? "a latitude is 0-90 degrees north or south"
                     : "a longitude is 0-180 degrees east or west") +
           ", minutes and seconds 0-59";
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// The zone name and offset texts of the ZONE argument ("EST" gives "EST", "+05:00"); local mean
// time takes the offset of the chart's longitude text `longText`.
std::optional<std::pair<std::string, std::string>> ZoneParts(const std::string& zoneArg,
                                                             const std::string& longText,
                                                             const chartdata::ZoneTable& zones) {
    const std::string zone = Upper(zoneArg);
    // Local mean and apparent time are those of the chart's meridian; the offset written beside
    // them is the mean time's, apparent time adds the equation of time of the date.
    if (zone == "LMT" || zone == "LAT") {
        const double lon = chartdata::ParseAngleText(longText, chartdata::AngleKind::Longitude);
        return std::make_pair(zone, demo::OffsetText(lon / 15.0));
    }
    const auto normal = chartdata::NormalizeZoneText(zone, zones);
    const auto blank = normal.text.find(' ');
    if (normal.error || blank == std::string::npos) return std::nullopt;
    return std::make_pair(normal.text.substr(0, blank), normal.text.substr(blank + 1));
}

// Returns the stored date text of the day after `dateText` (a text NormalizeDateText wrote),
// keeping a signed year signed; nothing when that day cannot be written (year 0 or 10000).
std::optional<std::string> NextDateText(const std::string& dateText) {
    const chartdata::DateParts d = chartdata::ParseDate(dateText);
    if (d.error) return std::nullopt;
    // Counted through the Julian day, so that the day after Oct 4, 1582 is Oct 15, 1582.
    const chartdata::CalendarDate after =
        chartdata::JDToCalendarJG(chartdata::CalendarToJD(d.month, d.day, d.year) + 1.0);
    const int day = after.day, month = after.month;
    const long long year = after.year;
    constexpr std::size_t kYearStart = 7;  // "Jan 01,+1   ": the year's sign, or a blank
    const bool signedYear = dateText.size() > kYearStart &&
                            (dateText[kYearStart] == '+' || dateText[kYearStart] == '-');
    const std::string yearText = (signedYear && year > 0 ? "+" : "") + std::to_string(year);
    const auto next = chartdata::NormalizeDateText(std::to_string(month) + "/" +
                                                   std::to_string(day) + "/" + yearText);
    if (next.error) return std::nullopt;
    return next.text;
}

// Reads the seven words into `texts` in the record's forms, or returns the first field that does
// not read (`texts` is then unchanged). A zone written inside TIME wins over ZONE; "24:00" is
// 12 AM of the day after DATE.
std::optional<FieldError> ReadChartTexts(const std::vector<std::string>& words,
                                         const chartdata::ZoneTable& zones,
                                         chartdata::ChartTexts& texts) {
    const auto quoted = [](const std::string& w) { return "\"" + w + "\""; };
    const auto misread = [&](const char* field, const std::string& word, const std::string& why) {
        return FieldError{field, quoted(word) + " would be read as another moment: " + why, true};
    };
    if (auto why = StrictDateFault(words[1])) return misread("DATE", words[1], *why);
    if (auto why = StrictTimeFault(words[2])) return misread("TIME", words[2], *why);
    const auto date = chartdata::NormalizeDateText(words[1]);
    if (date.error)
        return FieldError{"DATE", quoted(words[1]) + " is not a date like Jan 01, 1993"};
    const AngleText longitudeText = CanonicalAngle(words[4], false);
    if (!longitudeText.text) {
        return FieldError{"LONGITUDE", AngleError(quoted(words[4]), longitudeText, false)};
    }
    const AngleText latitudeText = CanonicalAngle(words[5], true);
    if (!latitudeText.text) {
        return FieldError{"LATITUDE", AngleError(quoted(words[5]), latitudeText, true)};
    }
    const std::string& longitude = *longitudeText.text;
    const std::string& latitude = *latitudeText.text;
    const auto time = chartdata::NormalizeTimeText(words[2], zones);
    if (time.error || time.time.empty()) {
        return FieldError{"TIME", quoted(words[2]) + " is not a time like 10:30:00 PM"};
    }
    std::string day = date.text;
    if (time.nextDay) {
        const auto next = NextDateText(date.text);
        if (!next) {
            return FieldError{"TIME", quoted(words[2]) + " ends " + quoted(words[1]) +
                                          ", and the day after it cannot be written"};
        }
        day = *next;
    }
    const std::string timeZone = chartdata::TrimTrailingBlanks(time.zone);
    const auto zone = timeZone.empty() ? ZoneParts(words[3], longitude, zones)
                                       : ZoneParts(timeZone, longitude, zones);
    if (!zone) {
        return FieldError{"ZONE", quoted(words[3]) +
                                      " is neither a zone name nor an offset of the zone table "
                                      "(EST, +05:00, CET, -01:00, LMT)"};
    }
    texts = {words[0], day,     time.time + " " + zone->first, zone->second, longitude,
             latitude, words[6]};
    return std::nullopt;
}

// Sets gChartDefaults from --house (default Placidus) and --options.
std::optional<FieldError> SetChartDefaults(chartdata::ChartState& state, const CommandLine& line) {
    int house = kDefaultHouseSystem;
    if (auto h = line.Value("house")) {
        const auto code = ParseHouseSystem(*h);
        if (!code) {
            return FieldError{"--house", "\"" + *h +
                                             "\" is not a house system: a code or a name of "
                                             "'rdisc-tool chart --help'"};
        }
        house = *code;
    }
    const std::string options = line.Value("options").value_or("000000000000");
    if (options.size() != 12 || !AllDigits(options)) {
        return FieldError{"--options", "\"" + options + "\" is not 12 option digits"};
    }
    state.gChartDefaults =
        std::string(1, static_cast<char>(house)) + std::string(1, '\0') + options;
    return std::nullopt;
}

void PrintText(std::ostream& out, const chartdata::ChartRecord& r, bool porphyry,
               std::uint32_t uncomputed) {
    const auto u = [](const std::string& s) {
        return chartdata::Cp1252ToUtf8(chartdata::TrimTrailingBlanks(s));
    };
    out << u(r.Name()) << "  " << u(r.DateText()) << "  " << u(r.TimeText()) << "  zone "
        << u(r.ZoneText()) << "  " << u(r.LongText()) << " " << u(r.LatText()) << "  "
        << u(r.Place()) << "\n";
    char line[256];
    const std::string zodiac =
        r.Sidereal() != 0.0 ? "sidereal, ayanamsa " + std::to_string(-r.Double(field::kAngle6))
                            : std::string("tropical");
    std::snprintf(line, sizeof line,
                  "house system %d %s%s\nJD %.6f (JD1900 %.6f)  delta T %.2f s  obliquity %.6f  "
                  "ARMC %.6f  zodiac %s\n\n",
                  r.HouseSystem(), u(r.HouseSystemName()).c_str(),
                  porphyry ? " (no solution inside the polar circle: Porphyry cusps)" : "",
                  r.JD1900() + chartdata::kJD1900Epoch, r.JD1900(), r.Double(field::kAngleTime),
                  r.Obliquity() * 180.0 / std::numbers::pi, r.Double(field::kAngle7),
                  zodiac.c_str());
    out << line;
    out << "body           position        longitude   latitude   speed/day  R  distance"
           "   RA          decl.\n";
    for (int b = 0; b < kComputedBodies; ++b) {
        if (!Shown(r, uncomputed, b)) continue;
        std::snprintf(line, sizeof line,
                      "%-13s  %-14s  %10.6f  %9.6f  %10.6f  %s  %10.6f  %10.6f  %10.6f\n",
                      std::string(render::BodyName(b).name).c_str(),
                      chartdata::Cp1252ToUtf8(chartdata::PositionText(r.Coord(b, 1, 0), 1)).c_str(),
                      r.Coord(b, 1, 0), r.Coord(b, 1, 1), r.Coord(b, 1, 2),
                      r.Coord(b, 1, 2) < 0.0 ? "R" : " ", r.Coord(b, 1, 3), r.Coord(b, 2, 0),
                      r.Coord(b, 2, 1));
        out << line;
    }
    out << "\nhouse  position        longitude\n";
    for (int h = 1; h <= 12; ++h) {
        std::snprintf(line, sizeof line, "%5d  %-14s  %10.6f\n", h,
                      chartdata::Cp1252ToUtf8(chartdata::PositionText(r.Cusp(h), 1)).c_str(),
                      static_cast<double>(r.Cusp(h)));
        out << line;
    }
}

// Keeps the first message of a reader, up to its line break, for one line of its own.
class FirstMessage : public chartdata::Reporter {
public:
    void ShowMessage(std::string_view text, std::string_view) override {
        if (m_text.empty())
            m_text = chartdata::Cp1252ToUtf8(std::string(text.substr(0, text.find('\r'))));
    }
    bool AskYesNo(std::string_view text, std::string_view title) override {
        ShowMessage(text, title);
        return false;
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Takes the ephemeris path and the zone table from the program folder `choice`; the zone table
// is the built-in one when there is no folder or the folder has no zone file, as in a folder of
// ephemeris files only. Returns the fault when the folder's zone file cannot be read.
std::optional<std::string> UseProgramFolder(chartdata::ChartState& state,
                                            const chartdata::FolderChoice& choice) {
    // Without a folder the ephemeris files are looked for in the current folder first, as the
    // library does by default.
    state.programFolder = choice.source == chartdata::FolderSource::None ? "." : choice.folder;
    std::error_code ec;
    const auto zoneFile = chartdata::ResolveSuitePath(state.programFolder, chartdata::kZoneFile);
    if (choice.source == chartdata::FolderSource::None || !fs::exists(zoneFile, ec)) {
        state.gZoneTable = demo::DemoZoneTable();
        return std::nullopt;
    }
    FirstMessage message;
    if (!chartdata::LoadZoneTable(state, message)) return zoneFile.string() + ": " + message.Text();
    return std::nullopt;
}

int RunChart(const std::vector<std::string>& args) {
    CommandLine line(ChartSyntax());
    if (auto status = line.Parse(args)) return *status;
    if (line.Positional().size() != 7) {
        return line.UsageError("needs 7 words, " + std::to_string(line.Positional().size()) +
                               " given");
    }
    chartdata::ChartState state;
    // A wrong option is a wrong use of the command; a text that does not read is a fault of the
    // data given.
    if (auto bad = SetChartDefaults(state, line)) {
        return line.UsageError(bad->field + ": " + bad->message);
    }
    const ToolFolder folder = ChooseToolFolder(line);
    if (folder.error) {
        return folder.wrongUse ? line.UsageError(*folder.error) : line.Failure(*folder.error);
    }
    if (auto failure = UseProgramFolder(state, folder.choice)) return line.Failure(*failure);
    chartdata::ChartTexts texts;
    if (auto bad = ReadChartTexts(line.Positional(), state.gZoneTable, texts)) {
        const std::string message = bad->field + ": " + bad->message;
        return bad->wrongUse ? line.UsageError(message) : line.Failure(message);
    }
    chartdata::FillChartFromFields(state, 0, texts);
    calc::CalcState calc;
    StderrReporter reporter("chart", StderrReporter::Title::LeftOut, StderrReporter::Text::Utf8);
    calc::CalcChart(state, calc, 0, reporter);
    const auto& r = state.Charts[0];
    const std::uint32_t uncomputed = state.uncomputedBodies[0];
    if (uncomputed != 0) {
        std::string names;
        for (const std::string& name : UncomputedNames(uncomputed)) {
            names += (names.empty() ? "" : ", ") + name;
        }
        std::cerr << "rdisc-tool chart: the ephemeris could not compute " << names
                  << " for this date; they are left out\n";
    }
    const double lat = chartdata::ParseAngleText(r.LatText(), chartdata::AngleKind::Latitude);
    const bool porphyry = calc::HousesFallBackToPorphyry(r.HouseSystem(), lat, r.Obliquity());
    if (line.Has("json")) {
        ChartValue(r, porphyry, uncomputed).WriteJson(std::cout);
        std::cout << "\n";
    } else {
        PrintText(std::cout, r, porphyry, uncomputed);
    }
    return 0;
}

const CommandRegistrar kRegistrar("chart",
                                  "compute a chart from its texts: positions, cusps and angles",
                                  RunChart);

}  // namespace
}  // namespace rdisc::tools
