#include "chartdata/Places.h"

#include <fstream>

#include "chartdata/ChartState.h"
#include "chartdata/ChartTexts.h"
#include "chartdata/Messages.h"
#include "chartdata/OutsideFile.h"
#include "chartdata/Reporter.h"
#include "chartdata/SuitePath.h"
#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

// Field widths of the current place file, in file order.
constexpr std::size_t kZoneAbbrevWidth = 3;
constexpr std::size_t kZoneOffsetWidth = 6;
constexpr std::size_t kLongWidth = 10;
constexpr std::size_t kLatWidth = 9;
constexpr std::size_t kPlaceWidth = 20;

// Separators between the words of a place name.
constexpr std::string_view kPlaceSeparators{" _-`',;:()?\t\"\0", 14};
// Words that stay upper case when they occur anywhere inside this text (state codes such as NY,
// Roman numerals, single letters).
constexpr std::string_view kKeepUpper = "TV WWIII IXIII IVIII NYC Nyc";

std::string Fixed(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Puts the zone abbreviation over characters 13-15 of the time text, which is padded first so
// that a short text cannot be written past its end.
void PutZoneAbbrev(std::string& timeText, std::string_view abbrev) {
    constexpr std::size_t kAbbrevAt = 12;
    if (timeText.size() < kAbbrevAt + kZoneAbbrevWidth) {
        timeText.resize(kAbbrevAt + kZoneAbbrevWidth, ' ');
    }
    timeText.replace(kAbbrevAt, kZoneAbbrevWidth, abbrev);
}

bool HasLowerAscii(std::string_view s) {
    for (const char c : s) {
        if (c >= 'a' && c <= 'z') return true;
    }
    return false;
}

// Puts a blank after each full stop that runs into a word, as in ST.LOUIS, within the first 21
// characters.
void SpaceFullStops(std::string& s) {
    constexpr std::size_t kSpacedStopLimit = 22;  // 1-based positions below this one
    for (std::size_t p = 0; p < s.size(); ++p) {
        if (s[p] != '.') continue;
        const char next = p + 1 < s.size() ? s[p + 1] : '\0';
        const bool joined = next != ' ' && !(next >= '0' && next <= '9');
        if (joined && p + 1 < kSpacedStopLimit) s.insert(p + 1, 1, ' ');
    }
}

// Closes up the first comma: "YORK , NY" becomes "YORK,NY".
void CloseUpFirstComma(std::string& s) {
    const std::size_t comma = s.find(',');
    if (comma == std::string::npos) return;
    if (comma + 1 < s.size() && s[comma + 1] == ' ') s.erase(comma + 1, 1);
    if (comma > 0 && s[comma - 1] == ' ') s.erase(comma - 1, 1);
}

std::string Capitalised(std::string_view word) {
    return std::string(word.substr(0, 1)) + LowerCase(word.substr(1));
}

}  // namespace

bool ReadCurrentPlace(ChartState& state, ChartTexts& texts, Reporter& reporter) {
    const std::filesystem::path path = ResolveSuitePath(state.programFolder, kCurrentPlaceFile);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return false;
    // The live chart reads the place at every recalculation: a problem is shown once per state
    // of the file.
    const auto report = [&](const std::string& text) {
        if (state.gFileReports.ShouldReport(path, text)) reporter.ShowMessage(text);
        return false;
    };
    std::string bytes;
    if (auto err = ReadOutsideFilePrefix(path, kCurrentPlaceSize, bytes)) {
        return report(err->description + "\r");
    }
    std::size_t at = 0;
    auto field = [&bytes, &at](std::size_t width) -> std::optional<std::string> {
        if (at + width > bytes.size()) return std::nullopt;
        std::string text = bytes.substr(at, width);
        at += width;
        return text;
    };
    bool whole = false;
    if (auto abbrev = field(kZoneAbbrevWidth)) {
        PutZoneAbbrev(texts.time, *abbrev);
        if (auto offset = field(kZoneOffsetWidth)) {
            texts.zone = *offset;
            if (auto lon = field(kLongWidth)) {
                texts.longitude = *lon;
                if (auto lat = field(kLatWidth)) {
                    texts.latitude = *lat;
                    if (auto place = field(kPlaceWidth)) {
                        texts.place = *place;
                        whole = true;
                    }
                }
            }
        }
    }
    if (!whole) return report(std::string(msg::kErrPastEnd) + "\r");
    state.gFileReports.Forget(path);
    texts.place = ProperCasePlace(texts.place);
    return true;
}

bool WriteCurrentPlace(const std::filesystem::path& path, const CurrentPlace& place) {
    const std::string bytes = Fixed(place.zoneAbbrev, kZoneAbbrevWidth) +
                              Fixed(place.zoneOffset, kZoneOffsetWidth) +
                              Fixed(place.longText, kLongWidth) + Fixed(place.latText, kLatWidth) +
                              Fixed(place.placeName, kPlaceWidth);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

std::string ProperCasePlace(std::string_view text) {
    if (HasLowerAscii(text)) return std::string(text);
    std::string s(text);
    SpaceFullStops(s);
    CloseUpFirstComma(s);
    bool first = true;
    std::size_t at = 0;
    while (true) {
        const std::size_t begin = s.find_first_not_of(kPlaceSeparators, at);
        if (begin == std::string::npos) break;
        std::size_t end = s.find_first_of(kPlaceSeparators, begin);
        if (end == std::string::npos) end = s.size();
        const std::string word = s.substr(begin, end - begin);
        const bool keep = !first && kKeepUpper.find(word) != std::string_view::npos;
        if (!keep) s.replace(begin, word.size(), Capitalised(word));
        first = false;
        at = end;
    }
    return s;
}

std::string NextWord(WordScan& scan, std::string_view text, std::string_view separators) {
    if (!text.empty()) {
        scan.text = std::string(text);
        scan.position = 0;
    }
    const std::size_t begin = scan.text.find_first_not_of(separators, scan.position);
    if (begin == std::string::npos) {
        scan.position = scan.text.size();
        return "";
    }
    std::size_t end = scan.text.find_first_of(separators, begin);
    if (end == std::string::npos) end = scan.text.size();
    scan.position = end;
    return scan.text.substr(begin, end - begin);
}

}  // namespace rdisc::chartdata
