#include "demo/DemoFolderFiles.h"

#include <system_error>

#include "chartdata/IniFile.h"
#include "chartdata/KeyFileWriter.h"
#include "chartdata/Places.h"
#include "chartdata/SuiteFiles.h"
#include "chartdata/SuitePath.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/WheelPrefs.h"
#include "chartdata/ZoneTable.h"
#include "demo/DemoFolderCharts.h"
#include "demo/DemoFolderZones.h"
#include "render/AspectFile.h"
#include "render/Colours.h"

namespace rdisc::demo {
namespace {

namespace fs = std::filesystem;

// Placidus (code 9) as the defaults' first character.
constexpr char kDemoHouseSystem = 9;

// The set of hard aspects: conjunction, opposition, square and the two eighth-harmonic
// aspects, with the orbs the standard set gives them.
render::AspectSet HardAspectSet() {
    render::AspectSet hard;
    hard.Title = "Hard Aspects";
    for (const auto& def : render::StandardAspectSet().defs) {
        // Picks by abbreviation, so the copies keep the order and the orbs of the standard set; an
        // abbreviation that set lacks is simply left out.
        if (def.Abbrev == "CNJ" || def.Abbrev == "OPP" || def.Abbrev == "SQR" ||
            def.Abbrev == "SSQ" || def.Abbrev == "SQQ") {
            hard.defs.push_back(def);
        }
    }
    return hard;
}

// Each row is section, key, value. Returns true only if every row was written.
bool WriteIniValues(const fs::path& file, const std::vector<std::array<const char*, 3>>& values) {
    bool ok = true;
    for (const auto& [section, key, value] : values) {
        // The write stands left of &&, so the remaining values are still written after one has
        // failed; with the operands swapped, the first failure would skip the rest.
        ok = chartdata::WriteIniString(section, key, value, file) && ok;
    }
    return ok;
}

// The color scheme named here is the file that WriteDemoSettingsFiles saves into the same folder,
// so the two names must change together.
bool WriteSuiteIni(const fs::path& file) {
    return WriteIniValues(file, {
                                    {"Vantor Window", "Title", "Van*Tor"},
                                    {"Color Options", "Color Scheme File", "DEFAULT.CKY"},
                                    {"Color Options", "No Colors", "0"},
                                    {"Color Options", "Aspect Lines", "1"},
                                    {"Color Options", "Planets in Wheel", "0"},
                                    {"Color Options", "Planets on Circle", "0"},
                                    {"Color Options", "Signs in Cusps", "0"},
                                    {"Color Options", "Signs in Rings", "1"},
                                    {"Color Options", "Signs in Positons", "0"},
                                    {"Color Options", "Accent Colors", "0"},
                                });
}

bool WriteGlyphFontIni(const fs::path& file) {
    // The program's built-in symbol font settings, written out so they can be edited.
    return WriteIniValues(file, {
                                    {"Astrofont", "Fontname", "AstroQRN"},
                                    {"Astrofont", "Bitmap Fonts", "0"},
                                    {"Character Set", "Aries", "145"},
                                    {"Character Set", "Moon", "161"},
                                    {"Character Set", "Conjunction", "194"},
                                    {"Character Set", "PLPluto", "192"},
                                    {"Character Set", "Retrograde", "209"},
                                    {"Character Set", "Degree", "210"},
                                });
}

bool WriteDemoPlace(const fs::path& file) {
    // Greenwich, in the zone the computer's clock keeps, so the live chart shows the present.
    const LocalZone zone = ComputerLocalZone();
    chartdata::CurrentPlace place;
    // Name and offset come from one LocalZone and so describe the same moment: a daylight name
    // goes with the daylight offset, as in "EDT" with "+04:00".
    place.zoneAbbrev = zone.name;
    place.zoneOffset = zone.offset;
    place.longText = "000W00'00\"";
    place.latText = "51N28'38\"";
    place.placeName = "GREENWICH, ENGLAND";
    return chartdata::WriteCurrentPlace(file, place);
}

// The program's own settings of a new demo folder: not kept on top, so the demo leaves the
// desktop usable, and no window place yet, so the first start opens centred on most of the
// screen. A settings file already there is the user's and stays as it is.
bool WriteDemoProgramIni(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) return true;
    return chartdata::WriteIniStrings(file, {{"Rdisc", "Keep on Top", "0"}}) == std::nullopt;
}

// Notes the suite's file `windowsName` among the failed ones unless `ok`, named without its
// leading separator ("USER\\USER.DFL").
void Note(std::vector<std::string>& failed, bool ok, std::string_view windowsName) {
    if (!ok) failed.emplace_back(windowsName.substr(windowsName.rfind('\\', 0) == 0 ? 1 : 0));
}

// The file `windowsName` of the suite under `folder`, as the demo writes it.
fs::path InFolder(const fs::path& folder, std::string_view windowsName) {
    return folder / chartdata::SuiteRelativePath(windowsName);
}

}  // namespace

std::string DemoChartDefaults() {
    // The text has 14 characters: the house code as the character of value 9 (not the digit '9'),
    // a zero byte, then twelve '0' digits. The zero byte needs its own std::string, because a C
    // string literal would end at it and the byte would be lost.
    return std::string(1, kDemoHouseSystem) + std::string(1, '\0') + "000000000000";
}

std::vector<std::string> WriteDemoSettingsFiles(const fs::path& folder) {
    std::vector<std::string> failed;
    std::error_code ec;
    fs::create_directories(folder / "USER", ec);
    Note(failed,
         chartdata::WriteZoneTable(InFolder(folder, chartdata::kZoneFile), DemoZoneRecords()),
         chartdata::kZoneFile);
    Note(failed, WriteDemoPlace(InFolder(folder, chartdata::kCurrentPlaceFile)),
         chartdata::kCurrentPlaceFile);
    chartdata::WheelPrefs prefs;
    chartdata::SetDefaultWheelPrefs(prefs);
    Note(failed,
         chartdata::WriteUserDefaults(InFolder(folder, chartdata::kUserDefaultsFile),
                                      DemoChartDefaults(), prefs),
         chartdata::kUserDefaultsFile);
    const std::string aspects =
        render::EncodeAspectFile({render::StandardAspectSet(), HardAspectSet()});
    Note(failed, render::WriteAspectFileBytes(InFolder(folder, chartdata::kAspectFile), aspects),
         chartdata::kAspectFile);
    Note(failed,
         render::SaveColorScheme((folder / "DEFAULT.CKY").string(), render::DemoColorScheme()),
         "DEFAULT.CKY");
    Note(failed, WriteSuiteIni(InFolder(folder, chartdata::kSuiteSettingsFile)),
         chartdata::kSuiteSettingsFile);
    Note(failed, WriteGlyphFontIni(InFolder(folder, chartdata::kGlyphFontFile)),
         chartdata::kGlyphFontFile);
    Note(failed, WriteDemoProgramIni(InFolder(folder, chartdata::kSettingsFile)),
         chartdata::kSettingsFile);
    return failed;
}

std::vector<std::string> WriteDemoChartFiles(const fs::path& folder,
                                             chartdata::Reporter& reporter) {
    std::vector<std::string> failed;
    const DemoChartFiles files = BuildDemoChartFiles(folder, DemoChartDefaults(), reporter);
    Note(
        failed,
        !chartdata::WriteChartsFile(InFolder(folder, chartdata::kCurrentChartsFile), files.records),
        chartdata::kCurrentChartsFile);
    std::vector<std::string> names;
    for (const auto& e : files.entries) names.push_back(e.name);
    const auto header = chartdata::MakeKeyHeader(files.entries, 0, files.liveRecord);
    Note(failed,
         !chartdata::WriteKeyFile(InFolder(folder, chartdata::kChartKeyFile), header, names),
         chartdata::kChartKeyFile);
    return failed;
}

std::vector<std::string> WriteDemoFolder(const fs::path& folder, chartdata::Reporter& reporter) {
    // A failed settings file does not end the run: the charts are still attempted, and their
    // failures follow the settings failures in the list.
    std::vector<std::string> failed = WriteDemoSettingsFiles(folder);
    // The charts come last: the live chart reads the current place and defaults just written,
    // and a folder whose chart files exist is a complete one.
    for (auto& name : WriteDemoChartFiles(folder, reporter)) failed.push_back(std::move(name));
    return failed;
}

}  // namespace rdisc::demo
