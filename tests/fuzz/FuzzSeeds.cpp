// Writes the seed corpus of every fuzz target into DIR/<target>/, made by the project's own
// writers and fixture builders: fuzz_seeds DIR.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "chartdata/IniFile.h"
#include "chartdata/Places.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/WheelPrefs.h"
#include "chartdata/ZoneTable.h"
#include "render/AspectFile.h"
#include "render/Colours.h"
#include "tests/fuzz/FuzzSupport.h"
#include "testsupport/ChartFixtures.h"

namespace fs = std::filesystem;
using rdisc::testsupport::ReadFileText;

namespace {

// Files land at dir/target/name, and a second call with the same target and name replaces the
// first file, so names must differ within a target.
void Seed(const fs::path& dir, const std::string& target, const std::string& name,
          const std::string& bytes) {
    fs::create_directories(dir / target);
    // Binary mode and a std::string keep NUL and newline bytes as they are. The temporary stream
    // closes at the end of the statement, so the file is complete on return.
    std::ofstream(dir / target / name, std::ios::binary) << bytes;
}

void SeedChartsFiles(const fs::path& dir, const fs::path& work) {
    using namespace rdisc;
    std::vector<chartdata::ChartRecord> records;
    std::vector<chartdata::KeyEntry> entries;
    for (int i = 1; i <= 3; ++i) {
        testsupport::ChartSpec fixture;
        fixture.recordNo = static_cast<std::int16_t>(i);
        records.push_back(testsupport::MakeChartRecord(fixture));
        // The last field is 1 for chart 2 and 0 for charts 1 and 3.
        entries.push_back({"Chart " + std::to_string(i), static_cast<std::int16_t>(i),
                           static_cast<std::int16_t>(i == 2)});
    }
    testsupport::WriteChartsFolder(work, records, entries, 1, 3);
    // The key file must come before the marker and the charts file after it, because
    // fuzz_charts_files takes the parts in that order.
    Seed(dir, "fuzz_charts_files", "three-charts",
         ReadFileText(work / "QRCHTKEY.TMP") + std::string(fuzz::kFileMarker) +
             ReadFileText(work / "QRCHARTS.TMP"));
}

void SeedIni(const fs::path& dir, const fs::path& work) {
    using namespace rdisc;
    const fs::path ini = work / "seed.ini";
    chartdata::WriteIniString("RDisc Window", "Left", "120", ini);
    chartdata::WriteIniString("RDisc", "Wheel Style", "2", ini);
    chartdata::WriteIniString("Hora*Loop", "Interval", "30", ini);
    // The added first line is not part of the INI file: fuzz_ini cuts it off and splits it at the
    // bar into section "RDisc" and key "Wheel Style". The space in that key makes IsPlainName
    // false, so the target's read-back check does not apply to this seed.
    Seed(dir, "fuzz_ini", "settings", "RDisc|Wheel Style\n" + ReadFileText(ini));
}

void SeedSuiteFiles(const fs::path& dir, const fs::path& work) {
    using namespace rdisc;
    chartdata::CurrentPlace place{"EST", "+05:00", "073W58'00\"", "40N45'00\"", "NEW YORK, NY"};
    chartdata::WriteCurrentPlace(work / "CURPLACE.QPL", place);
    chartdata::WriteZoneTable(work / "TZONES3.SEQ", {{"Eastern", "EST,EDT", 75.0, 5.0},
                                                     {"India", "IST", -82.3, -5.3},
                                                     {"Greenwich", "GMT,BST", 0.0, 0.0}});
    chartdata::WheelPrefs prefs;
    chartdata::SetDefaultWheelPrefs(prefs);
    // The explicit length 2 keeps the NUL that would otherwise end the literal. The digits stand
    // in a literal of their own, since a hex escape would swallow them. The text is 2 + 12 = 14
    // bytes.
    chartdata::WriteUserDefaults(work / "USER.DFL", std::string("\x09\x00", 2) + "011110000000",
                                 prefs);
    const std::string marker(fuzz::kFileMarker);
    // The target splits at the first marker and then splits the rest again, so the order must stay
    // place, zones, defaults.
    Seed(dir, "fuzz_suite_files", "all-three",
         ReadFileText(work / "CURPLACE.QPL") + marker + ReadFileText(work / "TZONES3.SEQ") +
             marker + ReadFileText(work / "USER.DFL"));
}

// The conjunction, square and opposition of the standard set, as a second set.
rdisc::render::AspectSet HardAspects() {
    rdisc::render::AspectSet set = rdisc::render::StandardAspectSet();
    set.Title = "Hard";
    // Exact float comparison works here because 0, 90 and 180 are represented exactly.
    std::erase_if(set.defs, [](const rdisc::render::AspectDef& d) {
        return d.Angle != 0.F && d.Angle != 90.F && d.Angle != 180.F;
    });
    return set;
}

void SeedRenderFiles(const fs::path& dir) {
    using namespace rdisc;
    // Two sets go into one file, while fuzz_aspects asks for set numbers 0 to 3, so it also asks
    // for more than the file holds.
    Seed(dir, "fuzz_aspects", "standard-and-hard",
         render::EncodeAspectFile({render::StandardAspectSet(), HardAspects()}));
    Seed(dir, "fuzz_colour_scheme", "demo", render::EncodeColorScheme(render::DemoColorScheme()));
    Seed(dir, "fuzz_sort_descriptor", "glyph-table", "$13,3\\0,0,0");
    Seed(dir, "fuzz_sort_descriptor", "singles", "!130,1");
}

void SeedTexts(const fs::path& dir, const fs::path& work) {
    using namespace rdisc;
    // An octal escape takes at most three digits, so "\260" is the single byte 0xB0, the Latin-1
    // degree sign, and "45" stays text.
    const char* texts[] = {"Jan 01, 1993", "3/15/93",     "00:00:00 AM GMT", "10:30 PM EST +05:00",
                           "+05:30",       "122W25'00\"", "40N45'00\"*",     "123\26045'30"};
    int n = 0;
    // The counter rises before use, giving text1 to text8.
    for (const char* t : texts) Seed(dir, "fuzz_text_formats", "text" + std::to_string(++n), t);
    Seed(dir, "fuzz_suite_message", "rshow",
         "RShow\\Moon Landing\\Jul 20, 1969\\08:17:40 PM GMT\\+00:00\\023E26'00\"\\"
         "00N41'00\"\\Mare Tranquillitatis");
    Seed(dir, "fuzz_suite_message", "short", "rshow\\Name\\Jan 01, 2000");
    // Charts in the zone "LAT" report while they are computed; "!" names add a second report.
    std::string flood;
    // Byte 0x1E separates messages, as fuzz_suite_reentry expects. The 40 commands include 14 "!"
    // names (0, 3, ... 39), and "rdisc ready" follows 6 of them (0, 7, ... 35), so 46 messages are
    // queued.
    for (int i = 0; i < 40; ++i) {
        if (i > 0) flood += '\x1e';
        flood += std::string(i % 3 == 0 ? "rshow\\!" : "rshow\\") + "Flood " + std::to_string(i) +
                 "\\Jan 01, 1993\\12:00:00 PM LAT\\+00:00\\000W00'00\"\\51N30'00\"\\X";
        if (i % 7 == 0) flood += "\x1erdisc ready";
    }
    Seed(dir, "fuzz_suite_reentry", "flood", flood);
    const fs::path ini = work / "DezizIVI.ini";
    chartdata::WriteIniString("Astrofont", "Fontname", "Symbols", ini);
    chartdata::WriteIniString("Character Set", "Aries", "97", ini);
    chartdata::WriteIniString("Character Set", "Moon", "65", ini);
    Seed(dir, "fuzz_glyph_font", "font", ReadFileText(ini));
    // Rows of 12 RGB pixels, 4 rows a call, split after row 2: a white ground with a line.
    std::string rows = "\x0b\x06\x02";
    for (int y = 0; y < 6; ++y) {
        // One black pixel per row moves right by one: in row 2, bytes 6 to 8 are zero. The 6 * 36
        // = 216 bytes hold pixels only, as the target adds the leading byte of each row itself.
        for (int x = 0; x < 36; ++x) rows += x / 3 == y ? '\0' : '\xff';
    }
    Seed(dir, "fuzz_row_deflate", "white-with-line", rows);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds DIR\n";
        return 1;
    }
    const fs::path dir = argv[1];
    const fs::path work = fs::temp_directory_path() / "rdisc-fuzz-seeds";
    // The folder name is fixed, so leftovers of an interrupted run are removed before the INI
    // writers could add to them.
    fs::remove_all(work);
    fs::create_directories(work);
    SeedChartsFiles(dir, work);
    SeedIni(dir, work);
    SeedSuiteFiles(dir, work);
    SeedRenderFiles(dir);
    SeedTexts(dir, work);
    fs::remove_all(work);
    return 0;
}
