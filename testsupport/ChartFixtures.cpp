/*
 * Builds chart records from a ChartSpec, writes them to disk as a charts folder and reads files
 * back for comparison. A test usually fills a ChartSpec, turns it into a record with
 * MakeChartRecord and hands the records with their key entries to WriteChartsFolder, often inside
 * a TempFolder. File errors are not thrown here: the writer returns false, the readers return
 * nothing, and TempFolder drops the error codes.
 */
#include "testsupport/ChartFixtures.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "chartdata/BodyMask.h"

namespace rdisc::testsupport {
namespace {

namespace fs = std::filesystem;
using chartdata::ChartRecord;
namespace field = chartdata::field;

// Gives the reserved integers different values, so that a field copied to the wrong place is
// noticed as well as one that is lost. The note is exactly 50 characters long, as many as the
// blanks it replaces.
void MarkCarriedFields(ChartRecord& r) {
    r.SetText(field::kNotes, "notes kept by the suite 0123456789 abcdefghijklmno");
    r.SetText(field::kFlagsA, "1010101");
    r.SetText(field::kFlagsB, "0101010");
    r.SetInt16(field::kDefaultsCode, 77);
    r.SetInt16(field::kCalcOption1, 3);
    r.SetInt16(field::kCalcOption2, 4);
    const chartdata::Int16Field reserved[] = {
        field::kReserved1, field::kReserved2, field::kReserved3,
        field::kReserved4, field::kReserved6, field::kReserved7,
        field::kReserved8, field::kReserved9, field::kReserved10};
    std::int16_t v = -101;
    // Counts down from -101 to -109 over the nine fields. kReserved5 is missing from the list
    // because it is a double and is set below.
    for (const auto f : reserved) r.SetInt16(f, v--);
    r.SetDouble(field::kReserved5, -1234.5);
    r.SetDouble(field::kAngleTime, 86400.25);
    r.SetDouble(field::kObliquity, 0.40909);
}

}  // namespace

std::array<double, chartdata::kBodyCount> ChartSpec::DefaultLongitudes() {
    std::array<double, chartdata::kBodyCount> lon{};
    // Gives 1.25, 11.75, 22.25 and so on. All are multiples of 0.25, which binary floating point
    // holds exactly, so tests may compare them for equality.
    for (std::size_t b = 0; b < lon.size(); ++b) lon[b] = 10.5 * static_cast<double>(b) + 1.25;
    return lon;
}

std::array<float, 12> ChartSpec::DefaultCusps() {
    std::array<float, 12> cusps{};
    // House 1 starts at 5 degrees and house 12 at 335, so no cusp wraps past 360.
    for (std::size_t h = 0; h < cusps.size(); ++h) cusps[h] = 30.0F * static_cast<float>(h) + 5.0F;
    return cusps;
}

ChartRecord MakeChartRecord(const ChartSpec& fixture) {
    ChartRecord r;
    r.SetName(fixture.name);
    r.SetLastName(fixture.lastName);
    r.SetFirstName(fixture.firstName);
    r.SetDateText(fixture.date);
    r.SetTimeText(fixture.time);
    r.SetZoneText(fixture.zone);
    r.SetLongText(fixture.longitude);
    r.SetLatText(fixture.latitude);
    r.SetPlace(fixture.place);
    r.SetHouseSystem(fixture.houseSystem);
    r.SetHouseSystemName(fixture.houseSystemName);
    // Mask and count come from the same call on the same option string that is stored below, so
    // the three agree in every record.
    const chartdata::BodySelection sel = chartdata::BuildBodyMask(fixture.options);
    r.SetBodyMask(sel.mask);
    r.SetBodyCount(static_cast<std::int16_t>(sel.count));
    r.SetOptions(fixture.options);
    r.SetNotes(std::string(50, ' '));
    // SetCusp counts houses from 1, the array from 0.
    for (int h = 1; h <= 12; ++h) r.SetCusp(h, fixture.cusps[static_cast<std::size_t>(h - 1)]);
    for (int b = 0; b < chartdata::kBodyCount; ++b) {
        r.SetCoord(b, 1, 0, fixture.longitudes[static_cast<std::size_t>(b)]);
    }
    r.SetJD1900(fixture.jd1900);
    r.SetRecordNo(fixture.recordNo);
    // Must come after SetNotes, whose blanks would otherwise overwrite the marked note.
    if (fixture.markCarriedFields) MarkCarriedFields(r);
    return r;
}

bool WriteChartsFolder(const fs::path& folder, const std::vector<ChartRecord>& records,
                       const std::vector<chartdata::KeyEntry>& entries, std::int16_t selected,
                       std::int16_t liveRecord) {
    // The names keep the order of `entries`, from which the header is made too, so the two parts
    // of the key file match.
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    const auto header = chartdata::MakeKeyHeader(entries, selected, liveRecord);
    // The writers' results convert to true on failure, hence the negations. If the charts file
    // fails, the key file is not written.
    return !chartdata::WriteChartsFile(folder / "QRCHARTS.TMP", records) &&
           !chartdata::WriteKeyFile(folder / "QRCHTKEY.TMP", header, names);
}

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path) {
    // Binary mode and stream buffer iterators deliver every byte, blanks and line ends included.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

std::string ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempFolder::TempFolder() {
    // The process id separates test programs running at once, the counter the folders within one
    // program; it is atomic so that threads can share it.
    static std::atomic<int> counter{0};
    const char* root = std::getenv("RDISC_TEST_TMP");
    std::error_code ec;
    const fs::path base =
        root != nullptr && *root != '\0' ? fs::path(root) : fs::temp_directory_path(ec);
    m_path = base / ("rdisc-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left, so the folder starts empty.
    fs::remove_all(m_path, ec);
    fs::create_directories(m_path, ec);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // A test may have taken away the folder's write permission, and without it the entries inside
    // could not be removed.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

}  // namespace rdisc::testsupport
