#include "chartdata/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "chartdata/IniFile.h"
#include "chartdata/SuitePath.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWindowSection = "RDisc Window";
// The options section is written "Rdisc" and read "RDisc": the same section to a profile.
constexpr std::string_view kOptionsSectionSave = "Rdisc";
constexpr std::string_view kOptionsSectionLoad = "RDisc";
constexpr std::string_view kLiveSection = "Hora*Loop";
constexpr std::string_view kSuiteWindowSection = "Vantor Window";
constexpr float kDefaultInterval = 10.0F;
// Stored numbers beyond this are clamped before rounding, so no conversion overflows.
constexpr double kLargestStored = 1e9;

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

// Reads an integer setting: the leading number rounded to the nearest whole number, halves to
// the even neighbour.
int ProfileInteger(std::string_view text) {
    const double v = std::clamp(ProfileNumber(text), -kLargestStored, kLargestStored);
    return static_cast<int>(std::lrint(v));
}

// The shortest text that reads back as `v`: a value read as "12.3" is written "12.3".
std::string NumberText(float v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

void ReadWindow(const fs::path& ini, int screenWidth, int screenHeight, Settings& s) {
    s.left = ProfileInteger(ReadIniString(kWindowSection, "Left", ini));
    s.top = ProfileInteger(ReadIniString(kWindowSection, "Top", ini));
    s.width = ProfileInteger(ReadIniString(kWindowSection, "Width", ini));
    s.height = ProfileInteger(ReadIniString(kWindowSection, "Height", ini));
    s.placeStored = !ReadIniString(kWindowSection, "Width", ini).empty() ||
                    !ReadIniString(kWindowSection, "Height", ini).empty();
    if (s.left < 0 || s.left > screenWidth) s.left = 0;
    if (s.top < 0 || s.top > screenHeight) s.top = 0;
    // A negative size would make no window at all: it counts as missing, like 0.
    if (s.width <= 0 || s.width > screenWidth) s.width = screenWidth;
    if (s.height <= 0 || s.height > screenHeight) s.height = screenHeight;
}

}  // namespace

int PixelsToTwips(int pixels, double dotsPerInch) {
    if (!(dotsPerInch > 0.0)) return pixels;
    const double twips = static_cast<double>(pixels) * kTwipsPerInch / dotsPerInch;
    return static_cast<int>(std::lrint(std::clamp(twips, -kLargestStored, kLargestStored)));
}

int TwipsToPixels(int twips, double dotsPerInch) {
    if (!(dotsPerInch > 0.0)) return twips;
    return static_cast<int>(std::lrint(static_cast<double>(twips) * dotsPerInch / kTwipsPerInch));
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

Settings LoadSettings(const fs::path& folder, int screenWidth, int screenHeight, int styleCount) {
    const fs::path ini = SettingsPath(folder);
    Settings s;
    ReadWindow(ini, screenWidth, screenHeight, s);
    const int style = ProfileInteger(ReadIniString(kOptionsSectionLoad, "Wheel Style", ini));
    s.styleIndex =
        style < 0 || style >= styleCount ? StyleIndex::Standard : static_cast<StyleIndex>(style);
    // The empty-value defaults apply to an empty text only; a stored 0 stays 0.
    const std::string keepOnTop = ReadIniString(kOptionsSectionLoad, "Keep on Top", ini);
    // Any value but 0 is on: the options menu turns the switch with 1 - value, which must reach 0.
    s.keepOnTop = keepOnTop.empty() || ProfileInteger(keepOnTop) != 0 ? 1 : 0;
    const std::string longForm = ReadIniString(kOptionsSectionLoad, "Rectify Long Form", ini);
    s.rectifyLongForm = longForm.empty() ? 0 : ProfileInteger(longForm);
    // Clamped first, so that no stored number is beyond what a Single holds.
    s.hloopInterval =
        static_cast<float>(std::clamp(ProfileNumber(ReadIniString(kLiveSection, "Interval", ini)),
                                      -kLargestStored, kLargestStored));
    if (s.hloopInterval == 0.0F) s.hloopInterval = kDefaultInterval;
    return s;
}

std::optional<IoError> SaveSettings(const fs::path& folder, const Settings& settings,
                                    fs::path* replacedLink) {
    std::vector<IniEntry> entries = {
        {std::string(kWindowSection), "Left", std::to_string(settings.left)},
        {std::string(kWindowSection), "Top", std::to_string(settings.top)},
        {std::string(kWindowSection), "Width", std::to_string(settings.width)},
        {std::string(kWindowSection), "Height", std::to_string(settings.height)},
    };
    if (settings.styleIndex != StyleIndex::Dial) {
        entries.push_back({std::string(kOptionsSectionSave), "Wheel Style",
                           std::to_string(static_cast<int>(settings.styleIndex))});
    }
    entries.push_back(
        {std::string(kOptionsSectionSave), "Keep on Top", std::to_string(settings.keepOnTop)});
    entries.push_back({std::string(kOptionsSectionSave), "Rectify Long Form",
                       std::to_string(settings.rectifyLongForm)});
    entries.push_back({std::string(kLiveSection), "Interval", NumberText(settings.hloopInterval)});
    // One replacement of the whole file: either every value is stored or the file stays as it was.
    return WriteIniStrings(SettingsPath(folder), entries, replacedLink);
}

fs::path SettingsPath(const fs::path& folder) { return ResolveSuitePath(folder, kSettingsFile); }

std::string GetSuiteTitle(const fs::path& folder) {
    const fs::path ini = ResolveSuitePath(folder, kSuiteSettingsFile);
    std::string title = ReadIniString(kSuiteWindowSection, "Title", ini);
    return title.empty() ? std::string(kDefaultSuiteTitle) : title;
}

}  // namespace rdisc::chartdata
