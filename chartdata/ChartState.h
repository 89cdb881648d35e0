#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "chartdata/ChartKeyHeader.h"
#include "chartdata/ChartRecord.h"
#include "chartdata/ChartTexts.h"
#include "chartdata/FileReports.h"
#include "chartdata/GlyphFont.h"
#include "chartdata/WheelPrefs.h"
#include "chartdata/ZoneTable.h"

namespace rdisc::chartdata {

// The chart data the program keeps for the whole run: the six chart slots, the chart defaults
// and the other values the readers, builders and the window share. One object per program;
// tests make a fresh one. Further process-wide chart values are added here as fields.
struct ChartState {
    // The program folder, under which every suite file name is resolved.
    std::filesystem::path programFolder;

    // Chart slots 0-5: 0 the chosen chart, 4 the rectification copy, 5 the live chart.
    std::array<ChartRecord, kSlotCount> Charts{};
    // The slot the window shows. The drawing routines are handed the slot or record they draw
    // and never read this.
    int gCurrentChart = 0;
    // Per slot, the bodies its last calculation asked for and could not compute (bit b = body b):
    // their record values are the zeros the calculation leaves, not positions, so no wheel shows
    // them. 0 for a chart read from the current-charts file or not yet computed; whoever copies a
    // slot's record copies this with it (CopySlot).
    std::array<std::uint32_t, kSlotCount> uncomputedBodies{};
    // Per slot, true while it holds a chart read from the current-charts file, so that its
    // RecordNo names that chart's own record; a chart built from texts (a chart the suite sends,
    // today's chart) is none of the current charts, whatever RecordNo it carried over.
    std::array<bool, kSlotCount> isCurrentChart{};

    // Copies slot `from` over slot `to` (0-5), the record and what belongs to it.
    void CopySlot(int from, int to) {
        const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
        Charts[t] = Charts[f];
        uncomputedBodies[t] = uncomputedBodies[f];
        isCurrentChart[t] = isCurrentChart[f];
    }

    // The texts of the chart last built from texts: those of the last "rshow" command the suite
    // link ran, or of the last today's chart. 0 name, 1 date, 2 time, 3 zone, 4 longitude,
    // 5 latitude, 6 place; 7-8 the two parts of a today's chart's name (date, year). The builders
    // take their texts as arguments; this is what they were last given.
    std::array<std::string, 9> gChartFields{};
    // Records `texts` as elements 0-6 of gChartFields.
    void RecordChartTexts(const ChartTexts& texts) {
        gChartFields[0] = texts.name;
        gChartFields[1] = texts.date;
        gChartFields[2] = texts.time;
        gChartFields[3] = texts.zone;
        gChartFields[4] = texts.longitude;
        gChartFields[5] = texts.latitude;
        gChartFields[6] = texts.place;
    }
    // House system code, defaults code and option string (14 characters) of the user defaults.
    std::string gChartDefaults = std::string("\x08\x00", 2) + "000000000000";

    // Set while the program changes list selections itself, so list handlers ignore the change.
    bool gSuppressEvents = false;

    // The key-file header last read; its LiveRecord tells where the live chart is written.
    ChartKeyHeader gKeyHeader{};
    // The current-charts file "QRCHARTS.TMP" and the key file "QRCHTKEY.TMP", resolved under
    // programFolder; set at start-up and again by the readers before use.
    std::filesystem::path gChartsPath;
    std::filesystem::path gKeyPath;
    // The failures of the live chart writer reported in this live session (each message text
    // once), so a failure is not shown again at every tick; the live mode clears it when it
    // starts.
    std::set<std::string> gLiveWriteReports;
    // The problems reported about files read again and again (the current place of the live
    // chart), so each is shown once per state of its file.
    FileReports gFileReports;

    // Places, zones, defaults and the symbol font (read once at start-up):
    // the zone table of "TZONES3.SEQ" (its size is the zone count),
    ZoneTable gZoneTable;
    // the wheel display preferences of "USER\USER.DFL",
    WheelPrefs gWheelPrefs;
    // the symbol-font face names and glyph code bases of "DezizIVI.ini".
    GlyphFont gGlyphFont;
};

}  // namespace rdisc::chartdata
