// Writes the seed corpus of every fuzz target into DIR/<target>/, made by the project's own
// writers and fixture builders: fuzz_seeds DIR.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "chartdata/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "testsupport/ChartFixtures.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Seed(const fs::path& dir, const std::string& target, const std::string& name,
          const std::string& bytes) {
    fs::create_directories(dir / target);
    std::ofstream(dir / target / name, std::ios::binary) << bytes;
}

void SeedChartsFiles(const fs::path& dir, const fs::path& work) {
    using namespace rdisc;
    std::vector<chartdata::ChartRecord> records;
    std::vector<chartdata::KeyEntry> entries;
    for (int i = 1; i <= 3; ++i) {
        testsupport::ChartSpec spec;
        spec.recordNo = static_cast<std::int16_t>(i);
        records.push_back(testsupport::MakeChartRecord(spec));
        entries.push_back({"Chart " + std::to_string(i), static_cast<std::int16_t>(i),
                           static_cast<std::int16_t>(i == 2)});
    }
    testsupport::WriteChartsFolder(work, records, entries, 1, 3);
    Seed(dir, "fuzz_charts_files", "three-charts",
         ReadAll(work / "QRCHTKEY.TMP") + std::string(fuzz::kFileMarker) +
             ReadAll(work / "QRCHARTS.TMP"));
}

void SeedIni(const fs::path& dir, const fs::path& work) {
    using namespace rdisc;
    const fs::path ini = work / "seed.ini";
    chartdata::WriteIniString("RDisc Window", "Left", "120", ini);
    chartdata::WriteIniString("RDisc", "Wheel Style", "2", ini);
    chartdata::WriteIniString("Hora*Loop", "Interval", "30", ini);
    Seed(dir, "fuzz_ini", "settings", "RDisc|Wheel Style\n" + ReadAll(ini));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds DIR\n";
        return 1;
    }
    const fs::path dir = argv[1];
    const fs::path work = fs::temp_directory_path() / "rdisc-fuzz-seeds";
    fs::remove_all(work);
    fs::create_directories(work);
    SeedChartsFiles(dir, work);
    SeedIni(dir, work);
    fs::remove_all(work);
    return 0;
}
