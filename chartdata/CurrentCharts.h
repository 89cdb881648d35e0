#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chartdata/ChartList.h"
#include "chartdata/ChartState.h"
#include "chartdata/Reporter.h"

namespace rdisc::chartdata {

// The suite's current charts: the current-charts file "QRCHARTS.TMP" (records of 3497 bytes,
// numbered from 1, no header) and the key file "QRCHTKEY.TMP" (a 514-byte header and one 40-byte
// name entry per chart), both in the program folder. Every routine opens a file, does one read
// or write, and closes it again, so the suite may change the files between calls; each access
// holds a byte-range lock on exactly what it touches (see RecordFile.h). Neither file is ever
// created; a write changes exactly the 3497 bytes of its record. Failures are reported through
// the Reporter once and returned as values; nothing throws.

// Number of characters of a list entry before the record number.
inline constexpr std::size_t kListEntryNameWidth = 50;

// Result of filling the chart list from the key file.
struct ListReadResult {
    int count = 0;         // ChartCount of the header read (0 when none was read)
    int recordLength = 0;  // RecordLength of the header read
    bool ok = false;       // true when the list was filled and its entry selected
};

// Result of writing the live chart.
enum class LiveWriteResult {
    Written,       // slot 5 is in record LiveRecord
    NoLiveRecord,  // LiveRecord is 0 or less, or beyond the record after the file's last:
                   // nothing was written
    Failed,        // the write failed and was reported
};

// Sets gChartsPath and gKeyPath from the program folder; every routine below does so first, so
// the paths always follow programFolder.
void SetChartPaths(ChartState& state);

// Returns the chart-list text of a key entry: the 40-character `name`, after four blanks when
// `indent` is nonzero, padded or cut to 50 characters, then `chartNo` in decimal after one blank
// (or after "-" when negative); so the record number starts at character 51.
std::string ListEntryText(std::string_view name, std::int16_t chartNo, std::int16_t indent);

// Fills `list` from the key file and selects the suite's selected entry; reads the header into
// gKeyHeader. A missing key file returns ok = false silently with the list untouched; a header
// with ChartCount 0, NameLength other than 40 or RecordLength other than 3497 reports "Can't Load
// Current Charts"; a read error reports its description, the key path and "in InputDay:ListRead ".
// A Selected outside the list reports "Invalid property value" the same way and selects the first
// entry (gKeyHeader.Selected becomes 0; the file is not changed).
ListReadResult ListRead(ChartState& state, ChartList& list, Reporter& reporter);

// Start-up entry: sets the paths, fills `list`, checks the current-charts file against the key
// file and loads the selected chart (record 1 when its ChartNo is 0) into slot 0. Every failure
// is reported with the title "Can't Reuse Charts" (except the silent missing key file) and
// returns false; a record count that differs from ChartCount is reported after the load.
bool ReuseCharts(ChartState& state, ChartList& list, Reporter& reporter);

// Loads record `recordNo` (from 1) of the current-charts file into slot `slot` (0-5). Returns
// true when loaded; a failure is reported as the error, "reading " and the path, and leaves the
// slot unchanged.
bool ReadChart(ChartState& state, Reporter& reporter, int slot, int recordNo);

// Writes slot `slot` (0-5) over its own record, number RecordNo of the slot. Returns true when
// written; a failure is reported as the error, "updating " and the path.
bool UpdateChart(ChartState& state, Reporter& reporter, int slot);

// Writes slot 5 over record LiveRecord of gKeyHeader; the record directly after the file's last
// lengthens the file by one record. A LiveRecord of 0 or less, or one further out, writes nothing
// and gives "Bad record number"; every failure is reported as the error, "updating " and the
// path, each text only once while it is in gLiveWriteReports (the live mode clears that when it
// starts), so a timer calling this every few seconds does not show the same box again.
LiveWriteResult WriteLiveChart(ChartState& state, Reporter& reporter);

}  // namespace rdisc::chartdata
