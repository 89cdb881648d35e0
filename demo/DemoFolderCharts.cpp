/*
 * Builds the demo folder's chart records and the key entries that list them. A fixed table of
 * events runs through field filling and calculation one at a time in slot 0, and each finished
 * record is stored along with an entry carrying its number. One chart state and one calculation
 * state serve the whole run, so whatever differs between charts is set again each round. A live
 * chart, made in slot 5 with the caller's defaults, comes last.
 */
#include "demo/DemoFolderCharts.h"

#include <cstdio>

#include "calc/ChartCalc.h"
#include "chartdata/ChartBuilders.h"
#include "chartdata/ChartState.h"
#include "chartdata/ReferenceTables.h"
#include "demo/DemoFolderZones.h"

namespace rdisc::demo {
namespace {

// Width of the name part of a key entry; the date follows it.
constexpr int kEntryNameWidth = 26;

// A shorter name is padded to 26 characters so that the dates line up. A longer one is not cut but
// pushes its date to the right, and the whole entry ends at 63 characters, the buffer less its
// NUL.
std::string KeyEntryText(const std::string& name, const std::string& date) {
    char out[64];
    std::snprintf(out, sizeof out, "%-*s%s", kEntryNameWidth, name.c_str(), date.c_str());
    return out;
}

std::string Quoted(const char* angle) { return std::string(angle) + "\""; }

}  // namespace

// The position in this list fixes the record number, so inserting an event renumbers those after
// it. Zone offsets are the hours to add to local time, hence negative east of Greenwich.
std::vector<DemoChart> DemoCharts() {
    // Times are the published local times of each event; house systems vary on purpose.
    return {
        {"Moon Landing", "Jul 20, 1969", "03:17:40 PM CDT", "+05:00", Quoted("095W05'00"),
         Quoted("29N33'00"), "Houston,TX", 9, "000000000000", false},
        {"Apollo 11 Launch", "Jul 16, 1969", "09:32:00 AM EDT", "+04:00", Quoted("080W36'15"),
         Quoted("28N36'29"), "Cape Canaveral,FL", 4, "000000000000", true},
        {"Berlin Wall Opening", "Nov 09, 1989", "06:53:00 PM CET", "-01:00", Quoted("013E24'00"),
         Quoted("52N31'00"), "Berlin", 6, "000000000000", false},
        {"Sputnik 1 Launch", "Oct 04, 1957", "10:28:34 PM MSK", "-03:00", Quoted("063E18'00"),
         Quoted("45N55'00"), "Baikonur", 2, "000000000000", false},
        {"First Powered Flight", "Dec 17, 1903", "10:35:00 AM EST", "+05:00", Quoted("075W40'00"),
         Quoted("36N01'00"), "Kitty Hawk,NC", 8, "000000000000", false},
        {"Indian Independence", "Aug 15, 1947", "12:00:00 AM IST", "-05:30", Quoted("077E13'00"),
         Quoted("28N37'00"), "New Delhi", 15, "100000000200", false},
        {"Hubble Launch", "Apr 24, 1990", "08:33:51 AM EDT", "+04:00", Quoted("080W36'15"),
         Quoted("28N36'29"), "Cape Canaveral,FL", 1, "011110000000", false},
        {"Tokyo Olympics Opening", "Oct 10, 1964", "02:00:00 PM JST", "-09:00", Quoted("139E45'00"),
         Quoted("35N41'00"), "Tokyo", 3, "000000100000", false},
        {"Titanic Sinking", "Apr 15, 1912", "02:20:00 AM LMT", "+03:20", Quoted("049W57'00"),
         Quoted("41N44'00"), "North Atlantic", 5, "000000000000", false},
        {"Millennium Midnight", "Jan 01, 2000", "12:00:00 AM GMT", "+00:00", Quoted("000W00'00"),
         Quoted("51N28'38"), "Greenwich", 11, "000000000000", false},
        {"Solstice 2024", "Jun 20, 2024", "04:51:00 PM EDT", "+04:00", Quoted("074W00'21"),
         Quoted("40N42'46"), "New York,NY", 10, "000000000000", false},
        {"Seed Vault Opening", "Feb 26, 2008", "12:00:00 PM CET", "-01:00", Quoted("015E38'00"),
         Quoted("78N13'00"), "Longyearbyen", 9, "000000000000", false},
        {"Krakatoa Eruption", "Aug 27, 1883", "10:02:00 AM LMT", "-07:00", Quoted("105E25'23"),
         Quoted("06S06'07"), "Sunda Strait", 13, "000000000000", false},
    };
}

DemoChartFiles BuildDemoChartFiles(const std::filesystem::path& folder,
                                   const std::string& chartDefaults,
                                   chartdata::Reporter& reporter) {
    DemoChartFiles files;
    calc::CalcState calc;
    chartdata::ChartState state;
    state.programFolder = folder;
    state.gZoneTable = DemoZoneTable();
    for (const DemoChart& c : DemoCharts()) {
        // The defaults are raw bytes: the house system as a number and not a digit, a zero byte,
        // then the twelve option characters. The zero is added by count because a C string literal
        // would end at it.
        state.gChartDefaults =
            std::string(1, static_cast<char>(c.houseSystem)) + std::string(1, '\0') + c.options;
        // The slot is reused, so it starts from an empty record and nothing of the previous event
        // can stay behind.
        state.Charts[0] = chartdata::ChartRecord{};
        const chartdata::ChartTexts texts{c.name,     c.date,    c.time, c.zone,
                                          c.longText, c.latText, c.place};
        chartdata::FillChartFromFields(state, 0, texts);
        auto& rec = state.Charts[0];
        // Numbers count from 1 and are taken before the record is added: the first event gets 1,
        // and after the 13 events the live chart gets 14.
        rec.SetRecordNo(static_cast<std::int16_t>(files.records.size() + 1));
        calc::CalcChart(state, calc, 0, reporter);
        // The vector receives a copy, so the number and the calculated values have to be in the
        // record by now; later changes to the slot would not reach it.
        files.records.push_back(rec);
        files.entries.push_back({KeyEntryText(c.name, c.date), rec.RecordNo(),
                                 static_cast<std::int16_t>(c.indented ? 1 : 0)});
    }
    // The live chart's record: today's chart at the current place, as the live mode writes it.
    state.gChartDefaults = chartDefaults;
    state.Charts[5] = chartdata::ChartRecord{};
    calc::CalcLiveChart(state, calc, reporter);
    files.liveRecord = static_cast<std::int16_t>(files.records.size() + 1);
    state.Charts[5].SetRecordNo(files.liveRecord);
    files.records.push_back(state.Charts[5]);
    files.entries.push_back({KeyEntryText("Hora*Loop Live Chart", ""), files.liveRecord, 0});
    return files;
}

}  // namespace rdisc::demo
