#include "chartdata/CurrentCharts.h"

#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "chartdata/Messages.h"
#include "chartdata/RecordFile.h"
#include "chartdata/ScopedFlag.h"
#include "chartdata/SuiteFiles.h"
#include "chartdata/SuitePath.h"

namespace rdisc::chartdata {
namespace {

constexpr std::int16_t kExpectedRecordLength = static_cast<std::int16_t>(kRecordSize);
constexpr std::int16_t kExpectedNameLength = static_cast<std::int16_t>(kKeyEntrySize);
constexpr int kLiveSlot = 5;
// The key file's header and its 101 entries take 4,554 bytes; nothing beyond the entry after
// them is ever looked at, so a longer file is read only this far.
constexpr std::size_t kKeyFileReadLimit = 65536;

IoError Failure(std::string_view description) { return {std::string(description), 0}; }

std::string Describe(const IoError& err) {
    if (!err.description.empty()) return err.description;
    return std::string(msg::kErrorNumber) + " " + std::to_string(err.number);
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

// Adds the entries of the key file `bytes` to `list`; an entry past the end of the file or past
// the header's 101 record numbers is an error, after the entries before it were added.
std::optional<IoError> AddEntries(const std::vector<std::uint8_t>& bytes,
                                  const ChartKeyHeader& header, ChartList& list) {
    for (int i = 0; i < header.ChartCount; ++i) {
        const std::size_t at = kKeyHeaderSize + kKeyEntrySize * static_cast<std::size_t>(i);
        if (at + kKeyEntrySize > bytes.size()) return Failure(msg::kErrPastEnd);
        if (i >= kKeyEntrySlots) return Failure(msg::kErrSubscript);
        const std::string_view name(reinterpret_cast<const char*>(bytes.data() + at),
                                    kKeyEntrySize);
        const auto index = static_cast<std::size_t>(i);
        list.Add(ListEntryText(name, header.ChartNo[index], header.Indent[index]));
    }
    return std::nullopt;
}

void ReportListReadError(const ChartState& state, Reporter& reporter, const IoError& err) {
    reporter.ShowMessage(ReadingErrorText(Describe(err), state.gKeyPath) + "\n" +
                         std::string(msg::kInListRead));
}

// Steps 3-6 of filling the list; returns a read error for the caller to report.
std::optional<IoError> FillList(ChartState& state, ChartList& list, ListReadResult& result,
                                Reporter& reporter) {
    std::vector<std::uint8_t> bytes;
    {
        RecordFile file;
        if (auto err = file.Open(state.gKeyPath, false)) return err;
        if (auto err = file.ReadAll(bytes, kKeyFileReadLimit)) return err;
    }
    if (bytes.size() < kKeyHeaderSize) return Failure(msg::kErrPastEnd);
    state.gKeyHeader = ChartKeyHeader::FromBytes(
        std::span<const std::uint8_t, kKeyHeaderSize>(bytes.data(), kKeyHeaderSize));
    const ChartKeyHeader& header = state.gKeyHeader;
    result.count = header.ChartCount;
    result.recordLength = header.RecordLength;
    // A negative count lists nothing, as a count of 0 does: a damaged file, not an empty list
    // to select in.
    if (header.ChartCount <= 0 || header.NameLength != kExpectedNameLength ||
        header.RecordLength != kExpectedRecordLength) {
        reporter.ShowMessage(msg::kCantLoadCurrentCharts);
        return std::nullopt;
    }
    if (auto err = AddEntries(bytes, header, list)) return err;
    if (header.Selected < 0 || header.Selected >= list.Count()) {
        // The list box refuses an entry it does not have. The run goes on with the first chart
        // (only the header in memory changes; the suite's file stays as it is).
        ReportListReadError(state, reporter, Failure(msg::kErrInvalidProperty));
        state.gKeyHeader.Selected = 0;
    }
    list.Select(state.gKeyHeader.Selected);
    result.ok = true;
    return std::nullopt;
}

}  // namespace

void SetChartPaths(ChartState& state) {
    state.gChartsPath = ResolveSuitePath(state.programFolder, kCurrentChartsFile);
    state.gKeyPath = ResolveSuitePath(state.programFolder, kChartKeyFile);
}

std::string ListEntryText(std::string_view name, std::int16_t chartNo, std::int16_t indent) {
    std::string text = indent != 0 ? "    " : "";
    text += name;
    text.resize(kListEntryNameWidth, ' ');
    text += (chartNo < 0 ? "" : " ") + std::to_string(chartNo);
    return text;
}

ListReadResult ListRead(ChartState& state, ChartList& list, Reporter& reporter) {
    SetChartPaths(state);
    ListReadResult result;
    std::error_code ec;
    if (!std::filesystem::exists(state.gKeyPath, ec)) return result;
    // The list's own handlers ignore the filling; a caller that already suppresses them keeps
    // its flag after the read.
    ScopedFlag guard(state.gSuppressEvents);
    list.Clear();
    if (auto err = FillList(state, list, result, reporter)) {
        ReportListReadError(state, reporter, *err);
        result.ok = false;
    }
    return result;
}

bool ReuseCharts(ChartState& state, ChartList& list, Reporter& reporter) {
    SetChartPaths(state);
    const ListReadResult listed = ListRead(state, list, reporter);
    if (!listed.ok) return false;
    const auto report = [&](std::string_view m) {
        reporter.ShowMessage(ReadingErrorText(m, state.gChartsPath) + "\n",
                             msg::kCantReuseChartsTitle);
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::exists(state.gChartsPath, ec)) return report(msg::kFileNotFound);
    if (listed.recordLength != kExpectedRecordLength) return report(msg::kChartFormatMismatch);
    RecordFile file;
    if (auto err = file.Open(state.gChartsPath, false)) return report(Describe(*err));
    // The record count is the length over the record size rounded to the nearest whole number.
    const double records = static_cast<double>(file.Size()) / static_cast<double>(kRecordSize);
    const auto n = static_cast<long>(std::nearbyint(records));
    const int selected = state.gKeyHeader.Selected;
    if (selected < 0 || selected >= kKeyEntrySlots) return report(msg::kErrSubscript);
    int recordNo = state.gKeyHeader.ChartNo[static_cast<std::size_t>(selected)];
    if (recordNo == 0) recordNo = 1;
    if (auto err = file.ReadRecord(recordNo, state.Charts[0])) return report(Describe(*err));
    state.uncomputedBodies[0] = 0;  // the suite's own record: every position as it stored it
    state.isCurrentChart[0] = true;
    if (auto err = file.Close()) return report(Describe(*err));
    if (n != state.gKeyHeader.ChartCount) return report(msg::kFileDoesntMatchKey);
    return true;
}

bool ReadChart(ChartState& state, Reporter& reporter, int slot, int recordNo) {
    SetChartPaths(state);
    RecordFile file;
    std::optional<IoError> err;
    if (!ValidSlot(slot)) err = Failure(msg::kErrSubscript);
    if (!err) err = file.Open(state.gChartsPath, false);
    if (!err) err = file.ReadRecord(recordNo, state.Charts[static_cast<std::size_t>(slot)]);
    if (!err) {
        state.uncomputedBodies[static_cast<std::size_t>(slot)] = 0;
        state.isCurrentChart[static_cast<std::size_t>(slot)] = true;
    }
    if (!err) err = file.Close();
    if (!err) return true;
    reporter.ShowMessage(Describe(*err) + "\n" + std::string(msg::kReadingLower) +
                         state.gChartsPath.string());
    return false;
}

namespace {

std::optional<IoError> WriteSlot(const ChartState& state, int slot, int recordNo) {
    if (!ValidSlot(slot)) return Failure(msg::kErrSubscript);
    RecordFile file;
    if (auto err = file.Open(state.gChartsPath, true)) return err;
    if (auto err = file.WriteRecord(recordNo, state.Charts[static_cast<std::size_t>(slot)])) {
        return err;
    }
    return file.Close();
}

std::string UpdateErrorText(const ChartState& state, const IoError& err) {
    return Describe(err) + "\n" + std::string(msg::kUpdating) + state.gChartsPath.string();
}

void ReportUpdateError(const ChartState& state, Reporter& reporter, const IoError& err) {
    reporter.ShowMessage(UpdateErrorText(state, err));
}

}  // namespace

bool UpdateChart(ChartState& state, Reporter& reporter, int slot) {
    SetChartPaths(state);
    const int recordNo =
        ValidSlot(slot) ? state.Charts[static_cast<std::size_t>(slot)].RecordNo() : 0;
    if (auto err = WriteSlot(state, slot, recordNo)) {
        ReportUpdateError(state, reporter, *err);
        return false;
    }
    return true;
}

LiveWriteResult WriteLiveChart(ChartState& state, Reporter& reporter) {
    SetChartPaths(state);
    const int recordNo = state.gKeyHeader.LiveRecord;
    // No live record (0 or less), or one beyond the record after the file's last, is refused by
    // the record writer before anything is written.
    const std::optional<IoError> err =
        recordNo <= 0 ? Failure(msg::kErrBadRecordNumber) : WriteSlot(state, kLiveSlot, recordNo);
    if (!err) return LiveWriteResult::Written;
    // The live timer writes every few seconds: each failure is shown once per live session.
    const std::string text = UpdateErrorText(state, *err);
    if (state.gLiveWriteReports.insert(text).second) reporter.ShowMessage(text);
    return err->description == msg::kErrBadRecordNumber ? LiveWriteResult::NoLiveRecord
                                                        : LiveWriteResult::Failed;
}

}  // namespace rdisc::chartdata
