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
// Stored numbers beyond this are clamped, so no conversion overflows.
constexpr double kLargestStored = 1e9;

// The shortest text that reads back as `v`: a value read as "12.3" is written "12.3".
std::string NumberText(float v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

void ReadWindow(const IniProfile& ini, int screenWidth, int screenHeight, Settings& s) {
    const std::string width = ini.Read(kWindowSection, "Width");
    const std::string height = ini.Read(kWindowSection, "Height");
    s.left = RoundedProfileInteger(ini.Read(kWindowSection, "Left"));
    s.top = RoundedProfileInteger(ini.Read(kWindowSection, "Top"));
    s.width = RoundedProfileInteger(width);
    s.height = RoundedProfileInteger(height);
    s.placeStored = !width.empty() || !height.empty();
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

Settings LoadSettings(const fs::path& folder, int screenWidth, int screenHeight, int styleCount) {
    // One read of the file for every value.
    const IniProfile ini(SettingsPath(folder));
    Settings s;
    ReadWindow(ini, screenWidth, screenHeight, s);
    const int style = RoundedProfileInteger(ini.Read(kOptionsSectionLoad, "Wheel Style"));
    s.styleIndex =
        style < 0 || style >= styleCount ? StyleIndex::Standard : static_cast<StyleIndex>(style);
    // The empty-value defaults apply to an empty text only; a stored 0 stays 0.
    const std::string keepOnTop = ini.Read(kOptionsSectionLoad, "Keep on Top");
    // Any value but 0 is on: the options menu turns the switch with 1 - value, which must reach 0.
    s.keepOnTop = keepOnTop.empty() || RoundedProfileInteger(keepOnTop) != 0 ? 1 : 0;
    const std::string longForm = ini.Read(kOptionsSectionLoad, "Rectify Long Form");
    s.rectifyLongForm = longForm.empty() ? 0 : RoundedProfileInteger(longForm);
    // Clamped first, so that no stored number is beyond what a Single holds.
    s.hloopInterval = static_cast<float>(std::clamp(
        ProfileNumber(ini.Read(kLiveSection, "Interval")), -kLargestStored, kLargestStored));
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
