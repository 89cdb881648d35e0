/*
 * Checks how the current-charts file and its key file are listed, loaded and rewritten, and what
 * is reported when that fails. The fixture writes both files into a folder, a test damages or
 * changes them, and then calls the function under test with a shared state, a recording reporter
 * and a recording list. Results are judged by the return value, the recorded message boxes, the
 * chart slots and the bytes left on disk. Order matters for the live chart: the header in the
 * state must hold the live record number before WriteLiveChart runs, which ReuseCharts does from
 * the key file and one test does by hand.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "chartdata/CurrentCharts.h"
#include "chartdata/KeyFileWriter.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/ScopedFd.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;
using testsupport::ChartSpec;
using testsupport::MakeChartRecord;
using testsupport::ReadFileBytes;
using testsupport::ScopedFd;
using Box = testsupport::RecordingReporter::Box;

// Record i sits at index i - 1 and differs from its neighbours in name, number and date (record 1
// has 30001.0, record 2 has 30002.0), so loading the wrong record shows up in a comparison.
std::vector<ChartRecord> Records(int n) {
    std::vector<ChartRecord> records;
    for (int i = 1; i <= n; ++i) {
        ChartSpec fixture;
        fixture.name = "Person" + std::to_string(i);
        fixture.recordNo = static_cast<std::int16_t>(i);
        fixture.jd1900 = 30000.0 + i;
        fixture.markCarriedFields = true;
        records.push_back(MakeChartRecord(fixture));
    }
    return records;
}

// Entry i points to chart number i with no indent, which matches what Records builds. Tests
// overwrite single fields when list position and chart number have to differ.
std::vector<KeyEntry> Entries(int n) {
    std::vector<KeyEntry> entries;
    for (int i = 1; i <= n; ++i) {
        entries.push_back({"Person" + std::to_string(i), static_cast<std::int16_t>(i), 0});
    }
    return entries;
}

std::vector<std::string> Names(const std::vector<KeyEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
}

// Each test gets a new fixture object, so state, recorded boxes and list entries do not carry over
// between tests. Inside a test they do accumulate, which is why the loops clear the boxes before
// each case.
class CurrentCharts : public ::testing::Test {
protected:
    // Only the paths are set here and no file is written. The tests for a missing key file depend
    // on that.
    void SetUp() override {
        state.programFolder = folder.Path();
        SetChartPaths(state);
    }
    // The number of records and the entries are passed separately so that a test can make the two
    // files disagree. `selected` is a list index counted from 0, while `live` is a record number
    // counted from 1, with 0 for no live record.
    void WriteFolder(int records, const std::vector<KeyEntry>& entries, std::int16_t selected,
                     std::int16_t live = 0) {
        ASSERT_TRUE(testsupport::WriteChartsFolder(folder.Path(), Records(records), entries,
                                                   selected, live));
    }
    // Writes only the key file, with the header taken as given, so its fields may contradict the
    // names that follow. WriteKeyFile returns a value that tests false on success.
    void WriteKey(const ChartKeyHeader& header, const std::vector<std::string>& names) {
        ASSERT_FALSE(WriteKeyFile(state.gKeyPath, header, names));
    }
    std::string KeyPath() const { return state.gKeyPath.string(); }
    std::string ChartsPath() const { return state.gChartsPath.string(); }

    testsupport::TempFolder folder;
    ChartState state;
    testsupport::RecordingReporter reporter;
    testsupport::RecordingChartList list;
};

// The text is four spaces per indent level, then the name, padded or cut to 50 characters, then
// the number with a leading space or a minus sign. With indent 1 a 40-character name takes 4 + 40
// characters and 6 spaces of padding; with indent 5 it would take 20 + 40 = 60 and loses its last
// 10.
TEST_F(CurrentCharts, ListEntryTextPutsTheRecordNumberAtCharacter51) {
    // 8 characters plus 32 spaces make 40, the name length a key header must state for ListRead to
    // accept it.
    const std::string name = "Doe,Jane" + std::string(32, ' ');
    EXPECT_EQ(ListEntryText(name, 3, 0), name + std::string(10, ' ') + " 3");
    EXPECT_EQ(ListEntryText(name, 12, 1), "    " + name + std::string(6, ' ') + " 12");
    EXPECT_EQ(ListEntryText(name, -4, 0), name + std::string(10, ' ') + "-4");
    EXPECT_EQ(ListEntryText(std::string(40, 'x'), 7, 5).substr(50), " 7") << "cut to 50";
}

TEST_F(CurrentCharts, ListReadFillsAndSelects) {
    auto entries = Entries(3);
    entries[1].indent = 1;
    WriteFolder(3, entries, 2);
    // Set before the call to show that ListRead restores the flag to what it was and does not
    // simply clear it at the end.
    state.gSuppressEvents = true;
    const ListReadResult r = ListRead(state, list, reporter);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.recordLength, 3497);
    ASSERT_EQ(list.entries.size(), 3U);
    EXPECT_EQ(list.entries[0], ListEntryText("Person1", 1, 0));
    EXPECT_EQ(list.entries[1].substr(0, 11), "    Person2");
    EXPECT_EQ(list.entries[1].substr(50), " 2");
    // The selection is the header's index counted from 0, so 2 means the third entry.
    EXPECT_EQ(list.selected, 2);
    EXPECT_TRUE(state.gSuppressEvents) << "a caller that suppresses the handlers keeps its flag";
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST_F(CurrentCharts, ListReadWithoutKeyFileIsSilent) {
    // An entry left from before shows that a missing key file leaves the list alone, whereas a
    // refused header empties it.
    list.entries = {"kept"};
    const ListReadResult r = ListRead(state, list, reporter);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(list.entries, std::vector<std::string>{"kept"});
    EXPECT_TRUE(reporter.boxes.empty());
}

// Each case spoils one header field and keeps the others valid, so a refusal can only come from
// that field. The message is the same for the four cases and gives no cause.
TEST_F(CurrentCharts, ListReadRefusesBadHeaders) {
    struct Case {
        const char* name;
        std::int16_t count, nameLength, recordLength;
    } cases[] = {
        {"no charts", 0, 40, 3497},
        {"negative chart count", -1, 40, 3497},
        {"name length 30", 2, 30, 3497},
        {"record length 3496", 2, 40, 3496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartKeyHeader h = MakeKeyHeader(Entries(2), 0, 0);
        h.ChartCount = c.count;
        h.NameLength = c.nameLength;
        h.RecordLength = c.recordLength;
        WriteKey(h, {"a", "b"});
        list.entries = {"old"};
        reporter.boxes.clear();
        EXPECT_FALSE(ListRead(state, list, reporter).ok);
        EXPECT_TRUE(list.entries.empty());
        EXPECT_EQ(reporter.boxes, (std::vector<Box>{{"Can't Load Current Charts", "", false}}));
        // The event flag was off before the call and must be off after a refusal too, or the
        // caller's handlers would stay suppressed.
        EXPECT_FALSE(state.gSuppressEvents);
    }
}

TEST_F(CurrentCharts, ListReadErrorsGoThroughTheReadErrorMessage) {
    // The header holds 101 record numbers: a 102nd entry fails after the first 101 are listed.
    const auto many = Entries(105);
    ChartKeyHeader over = MakeKeyHeader(many, 0, 0);
    // A valid three-entry key file in memory; the last two cases cut it at different places.
    const auto shortKey = KeyFileBytes(MakeKeyHeader(Entries(3), 0, 0), Names(Entries(3)));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* description;
        std::size_t listed;
    } cases[] = {
        {"more than 101 entries", KeyFileBytes(over, Names(many)), "Subscript out of range", 101},
        {"entries cut short", {shortKey.begin(), shortKey.end() - 1}, "Input past end of file", 2},
        {"header cut short",
         {shortKey.begin(), shortKey.begin() + 300},
         "Input past end of file",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The bytes are written directly because the cut files cannot be expressed as a header
            // and a list of names.
            std::FILE* f = std::fopen(state.gKeyPath.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        reporter.boxes.clear();
        EXPECT_FALSE(ListRead(state, list, reporter).ok);
        // Entries read before the error stay listed. The test does not empty the list between
        // cases, so finding 2 after the case with 101 also shows that ListRead starts from an
        // empty list.
        EXPECT_EQ(list.entries.size(), c.listed);
        // The space after "ListRead" belongs to the message, and the comparison is exact.
        const std::string text =
            std::string(c.description) + "\nReading " + KeyPath() + "\nin InputDay:ListRead ";
        EXPECT_EQ(reporter.boxes, (std::vector<Box>{{text, "", false}}));
        EXPECT_FALSE(state.gSuppressEvents);
    }
}

TEST_F(CurrentCharts, ASelectionOutsideTheListIsReportedAndTheFirstChartLoaded) {
    // Valid indexes for three entries are 0 to 2, so 3 is the first one past the end; -32768 is
    // the lowest value the 16-bit field can hold.
    const std::int16_t outside[] = {3, 4, 100, -1, -32768};
    for (const std::int16_t selected : outside) {
        SCOPED_TRACE(selected);
        WriteFolder(3, Entries(3), selected);
        const auto keyBefore = ReadFileBytes(state.gKeyPath);
        const auto chartsBefore = ReadFileBytes(state.gChartsPath);
        reporter.boxes.clear();
        // Blanks the slot so that the chart loaded in the previous round cannot satisfy the check
        // below.
        state.Charts[0] = ChartRecord{};
        // A bad selection is reported yet still counts as success, because the first entry is
        // selected and its chart loaded instead.
        EXPECT_TRUE(ReuseCharts(state, list, reporter));
        const std::string text =
            "Invalid property value\nReading " + KeyPath() + "\nin InputDay:ListRead ";
        EXPECT_EQ(reporter.boxes, (std::vector<Box>{{text, "", false}}));
        EXPECT_EQ(list.entries.size(), 3U);
        EXPECT_EQ(list.selected, 0);
        EXPECT_EQ(state.Charts[0], Records(1)[0]) << "the first entry's chart";
        EXPECT_EQ(ReadFileBytes(state.gKeyPath), keyBefore) << "the files stay untouched";
        EXPECT_EQ(ReadFileBytes(state.gChartsPath), chartsBefore);
    }
}

TEST_F(CurrentCharts, ReuseChartsLoadsTheSelectedChart) {
    auto entries = Entries(3);
    // The second entry now points to record 3. Selecting index 1 must therefore load
    // Records(3)[2], which proves that the entry's chart number decides and not its place in the
    // list.
    entries[1].chartNo = 3;
    WriteFolder(3, entries, 1);
    // ReuseCharts has to work out the path again from the program folder; a path left empty would
    // make the load fail.
    state.gChartsPath.clear();
    EXPECT_TRUE(ReuseCharts(state, list, reporter));
    EXPECT_EQ(state.Charts[0], Records(3)[2]);
    EXPECT_EQ(state.gChartsPath, folder.Path() / "QRCHARTS.TMP");
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST_F(CurrentCharts, ReuseChartsReadsRecordOneForChartNumberZero) {
    auto entries = Entries(3);
    entries[2].chartNo = 0;
    WriteFolder(3, entries, 2);
    EXPECT_TRUE(ReuseCharts(state, list, reporter));
    EXPECT_EQ(state.Charts[0], Records(1)[0]);
}

// ReuseCharts returns false in each of these cases, but a count mismatch still loads the selected
// chart, while a missing file or an incomplete record leaves slot 0 as it was.
TEST_F(CurrentCharts, ReuseChartsReports) {
    const ChartRecord untouched = MakeChartRecord(ChartSpec{.name = "untouched"});
    struct Case {
        const char* name;
        int records;
        int entries;
        std::int16_t selected;
        std::uint64_t cutBytes;  // taken off the end of the current-charts file
        bool removeCharts;
        const char* message;
        bool loaded;  // slot 0 holds record `selected + 1` afterwards
    } cases[] = {
        {"10 records for 9 entries", 10, 9, 4, 0, false, "File doesn't match chart key.", true},
        {"missing current-charts file", 3, 3, 0, 0, true, "File Not Found.", false},
        {"selected record cut short", 3, 3, 2, 10, false, "Input past end of file", false},
        // The record count is the length in records rounded to the nearest whole number: a last
        // record short of 100 bytes still counts, one short of 3000 does not.
        {"a nearly whole last record counts", 10, 9, 4, 100, false, "File doesn't match chart key.",
         true},
        {"a last record short of most of its bytes does not", 10, 10, 4, 3000, false,
         "File doesn't match chart key.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes both files anew for each case, which undoes the removal or cut made by the case
        // before.
        WriteFolder(c.records, Entries(c.entries), c.selected);
        if (c.removeCharts) fs::remove(state.gChartsPath);
        if (c.cutBytes > 0) {
            fs::resize_file(state.gChartsPath, fs::file_size(state.gChartsPath) - c.cutBytes);
        }
        state.Charts[0] = untouched;
        reporter.boxes.clear();
        EXPECT_FALSE(ReuseCharts(state, list, reporter));
        // The wording is compared exactly: a missing file is "File Not Found." here but "File not
        // found" when a chart is updated.
        const std::string text = std::string(c.message) + "\nReading " + ChartsPath() + "\n";
        EXPECT_EQ(reporter.boxes, (std::vector<Box>{{text, "Can't Reuse Charts", false}}));
        EXPECT_EQ(state.Charts[0],
                  c.loaded ? Records(c.records)[static_cast<std::size_t>(c.selected)] : untouched);
    }
}

TEST_F(CurrentCharts, ReuseChartsIsSilentWithoutKeyFile) {
    EXPECT_FALSE(ReuseCharts(state, list, reporter));
    EXPECT_TRUE(reporter.boxes.empty());
}

// The arguments after the reporter are the slot and then the record number counted from 1. A
// failed read must leave slot 0 unchanged, and no read may alter the file.
TEST_F(CurrentCharts, ReadChartLoadsOrReportsAndKeepsTheSlot) {
    WriteFolder(3, Entries(3), 0);
    const auto before = ReadFileBytes(state.gChartsPath);
    state.uncomputedBodies[2] = 0xFFFF;  // left by a calculation of the chart shown before
    EXPECT_TRUE(ReadChart(state, reporter, 2, 3));
    EXPECT_EQ(state.Charts[2], Records(3)[2]);
    EXPECT_EQ(state.uncomputedBodies[2], 0U) << "the suite's record: every body as it stored it";
    EXPECT_TRUE(state.isCurrentChart[2]) << "its RecordNo names its own record";
    struct Case {
        const char* name;
        int slot;
        int recordNo;
        const char* description;
    } cases[] = {
        {"record 0", 0, 0, "Bad record number"},
        {"past the end", 0, 4, "Input past end of file"},
        {"no such slot", 6, 1, "Subscript out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reporter.boxes.clear();
        const ChartRecord slotBefore = state.Charts[0];
        EXPECT_FALSE(ReadChart(state, reporter, c.slot, c.recordNo));
        const std::string text = std::string(c.description) + "\nreading " + ChartsPath();
        EXPECT_EQ(reporter.boxes, (std::vector<Box>{{text, "", false}}));
        EXPECT_EQ(state.Charts[0], slotBefore);
    }
    EXPECT_EQ(ReadFileBytes(state.gChartsPath), before);
}

TEST_F(CurrentCharts, UpdateChartRewritesOnlyItsRecord) {
    WriteFolder(5, Entries(5), 0);
    const auto before = ReadFileBytes(state.gChartsPath);
    ASSERT_TRUE(ReadChart(state, reporter, 0, 3));
    EXPECT_TRUE(UpdateChart(state, reporter, 0));
    EXPECT_EQ(ReadFileBytes(state.gChartsPath), before) << "read and written back: byte-identical";
    // Filling the record also overwrites its number, which UpdateChart uses to find the place in
    // the file, so the number is set again before the write.
    state.Charts[0].bytes.fill(0xEE);
    state.Charts[0].SetRecordNo(3);
    EXPECT_TRUE(UpdateChart(state, reporter, 0));
    // Record 3 occupies bytes (3 - 1) * 3497 = 6994 to 3 * 3497 - 1 = 10490.
    auto expected = before;
    std::copy(state.Charts[0].bytes.begin(), state.Charts[0].bytes.end(), expected.begin() + 6994);
    EXPECT_EQ(ReadFileBytes(state.gChartsPath), expected);
    EXPECT_TRUE(reporter.boxes.empty());
}

// The boxes are not cleared between the two failures, so the final check covers both messages and
// their order.
TEST_F(CurrentCharts, UpdateChartReportsAndChangesNothing) {
    WriteFolder(2, Entries(2), 0);
    state.Charts[0] = MakeChartRecord(ChartSpec{.recordNo = 0});
    EXPECT_FALSE(UpdateChart(state, reporter, 0));
    fs::remove(state.gChartsPath);
    // A valid number makes the missing file the only possible cause of the second failure.
    state.Charts[0].SetRecordNo(1);
    EXPECT_FALSE(UpdateChart(state, reporter, 0));
    EXPECT_FALSE(fs::exists(state.gChartsPath)) << "the file is never created";
    EXPECT_EQ(reporter.boxes,
              (std::vector<Box>{{"Bad record number\nupdating " + ChartsPath(), "", false},
                                {"File not found\nupdating " + ChartsPath(), "", false}}));
}

TEST_F(CurrentCharts, UpdateChartOfAReadOnlyFileReportsPermissionDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    WriteFolder(2, Entries(2), 0);
    const auto before = ReadFileBytes(state.gChartsPath);
    // Leaves the owner read access only, so the update is denied while the test can still read the
    // bytes for its comparison.
    fs::permissions(state.gChartsPath, fs::perms::owner_read);
    state.Charts[0] = MakeChartRecord(ChartSpec{.recordNo = 1});
    EXPECT_FALSE(UpdateChart(state, reporter, 0));
    EXPECT_EQ(reporter.boxes,
              (std::vector<Box>{{"Permission denied\nupdating " + ChartsPath(), "", false}}));
    EXPECT_EQ(ReadFileBytes(state.gChartsPath), before);
}

TEST_F(CurrentCharts, WriteLiveChartWritesTheLiveRecord) {
    // Live record 11 is the one directly after the ten in the file, so writing it appends.
    WriteFolder(10, Entries(10), 0, 11);
    // Brings the live record number from the key file into the state, where WriteLiveChart looks
    // for it.
    ASSERT_TRUE(ReuseCharts(state, list, reporter));
    const auto before = ReadFileBytes(state.gChartsPath);
    state.Charts[5] = MakeChartRecord(ChartSpec{.name = "Live"});
    EXPECT_EQ(WriteLiveChart(state, reporter), LiveWriteResult::Written);
    const auto after = ReadFileBytes(state.gChartsPath);
    // This must stop the test on a wrong size, because the comparisons below read up to the end of
    // the eleventh record.
    ASSERT_EQ(after.size(), 11 * kRecordSize) << "writing past the end lengthens the file";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_TRUE(std::equal(state.Charts[5].bytes.begin(), state.Charts[5].bytes.end(),
                           after.begin() + 10 * kRecordSize));
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST_F(CurrentCharts, WriteLiveChartWithoutLiveRecordReportsOnce) {
    WriteFolder(2, Entries(2), 0, 0);
    ASSERT_TRUE(ReuseCharts(state, list, reporter));
    const auto before = ReadFileBytes(state.gChartsPath);
    EXPECT_EQ(WriteLiveChart(state, reporter), LiveWriteResult::NoLiveRecord);
    // The second call returns the same result but adds no box; a live chart is written repeatedly
    // and would otherwise repeat its message each time.
    EXPECT_EQ(WriteLiveChart(state, reporter), LiveWriteResult::NoLiveRecord);
    EXPECT_EQ(reporter.boxes,
              (std::vector<Box>{{"Bad record number\nupdating " + ChartsPath(), "", false}}));
    EXPECT_EQ(ReadFileBytes(state.gChartsPath), before);
}

TEST_F(CurrentCharts, WriteLiveChartFailureIsReportedOncePerLiveSession) {
    WriteFolder(2, Entries(2), 0, 3);
    ASSERT_TRUE(ReuseCharts(state, list, reporter));
    // Removed only after ReuseCharts has read it, so the failure arises in the write and not in
    // the loading.
    fs::remove(state.gChartsPath);
    EXPECT_EQ(WriteLiveChart(state, reporter), LiveWriteResult::Failed);
    EXPECT_EQ(WriteLiveChart(state, reporter), LiveWriteResult::Failed);
    const Box box{"File not found\nupdating " + ChartsPath(), "", false};
    EXPECT_EQ(reporter.boxes, (std::vector<Box>{box}));
    // This holds what has already been reported. Emptying it lets the same failure be shown once
    // more.
    state.gLiveWriteReports.clear();  // a new live session
    EXPECT_EQ(WriteLiveChart(state, reporter), LiveWriteResult::Failed);
    EXPECT_EQ(reporter.boxes, (std::vector<Box>{box, box}));
    EXPECT_FALSE(fs::exists(state.gChartsPath)) << "the file is never created";
}

// A record may be written only if it starts at or before the end of the file. Ten records take
// 34970 bytes: record 11 starts exactly there and is accepted, record 12 starts at 38467 and is
// refused. With 100 bytes cut off, the file ends at 34870, so record 11 is refused too, while
// record 10 starts at 31473 and fills the file up again.
TEST_F(CurrentCharts, ARecordBeyondTheOneAfterTheLastIsRefusedOnce) {
    struct Case {
        const char* name;
        std::int16_t liveRecord;
        std::uint64_t cutBytes;  // taken off the end of the 10-record file
        LiveWriteResult result;
    } cases[] = {
        {"the damaged live record of the suite", 32767, 0, LiveWriteResult::NoLiveRecord},
        {"one record too far", 12, 0, LiveWriteResult::NoLiveRecord},
        {"the record after the last", 11, 0, LiveWriteResult::Written},
        {"a cut last record, completed", 10, 100, LiveWriteResult::Written},
        // Its record would start past the end and leave a gap of bytes no one wrote.
        {"the record after a cut last one", 11, 100, LiveWriteResult::NoLiveRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFolder(10, Entries(10), 0, c.liveRecord);
        if (c.cutBytes > 0) {
            fs::resize_file(state.gChartsPath, fs::file_size(state.gChartsPath) - c.cutBytes);
        }
        // Set by hand because ReuseCharts is not called in this test.
        state.gKeyHeader.LiveRecord = c.liveRecord;
        // Without this, a refusal already reported by an earlier case would keep this case's
        // message from appearing.
        state.gLiveWriteReports.clear();
        reporter.boxes.clear();
        const auto before = ReadFileBytes(state.gChartsPath);
        state.Charts[5] = MakeChartRecord(ChartSpec{.name = "Live"});
        EXPECT_EQ(WriteLiveChart(state, reporter), c.result);
        EXPECT_EQ(WriteLiveChart(state, reporter), c.result);
        if (c.result == LiveWriteResult::Written) {
            EXPECT_TRUE(reporter.boxes.empty());
            // The second call rewrites the same record, so the size still ends with the live
            // record: 11 * 3497 = 38467, or 34970 for the completed tenth.
            EXPECT_EQ(fs::file_size(state.gChartsPath),
                      static_cast<std::uintmax_t>(c.liveRecord) * kRecordSize);
        } else {
            EXPECT_EQ(
                reporter.boxes,
                (std::vector<Box>{{"Bad record number\nupdating " + ChartsPath(), "", false}}))
                << "refused with a message, once";
            EXPECT_EQ(ReadFileBytes(state.gChartsPath), before) << "nothing is written";
        }
    }
    // A rectified chart is refused the same way.
    WriteFolder(10, Entries(10), 0);
    reporter.boxes.clear();
    const auto before = ReadFileBytes(state.gChartsPath);
    state.Charts[0] = MakeChartRecord(ChartSpec{.recordNo = 12});
    EXPECT_FALSE(UpdateChart(state, reporter, 0));
    EXPECT_EQ(reporter.boxes,
              (std::vector<Box>{{"Bad record number\nupdating " + ChartsPath(), "", false}}));
    EXPECT_EQ(ReadFileBytes(state.gChartsPath), before);
}

// Record 3 would start at byte 6994, which is also the limit, so not one byte of it fits. The
// limit applies to the child process alone, and the parent then checks the file.
TEST_F(CurrentCharts, AWriteThatDoesNotFitChangesNothing) {
    WriteFolder(2, Entries(2), 0, 3);
    ASSERT_TRUE(ReuseCharts(state, list, reporter));
    const auto before = ReadFileBytes(state.gChartsPath);
    // A child process whose file size limit is the file's present length stands for a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. When it is ignored, the write fails with an
        // error that the code can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{before.size(), before.size()};
        setrlimit(RLIMIT_FSIZE, &limit);
        const LiveWriteResult r = WriteLiveChart(state, reporter);
        const bool reported = reporter.boxes.size() == 1 &&
                              reporter.boxes[0].text == "Disk full\nupdating " + ChartsPath();
        // The child has its own copy of the state and reporter, so its verdict travels back as an
        // exit code. _exit leaves at once, without running the parent's remaining tests or cleanup
        // in the child.
        _exit(r == LiveWriteResult::Failed && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failure reported as Disk full";
    EXPECT_EQ(ReadFileBytes(state.gChartsPath), before);
}

TEST_F(CurrentCharts, ARecordLockedByTheSuiteIsReportedNotRead) {
    WriteFolder(3, Entries(3), 0);
    // Another open file description stands for the suite holding record 2 for writing.
    const ScopedFd suite(::open(state.gChartsPath.c_str(), O_RDWR));
    ASSERT_GE(suite.fd, 0);
    // Zeroed because F_OFD_SETLK requires l_pid to be 0.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // Record 2 covers bytes 3497 to 6993, so records 1 and 3 stay unlocked.
    fl.l_start = static_cast<off_t>(kRecordSize);
    fl.l_len = static_cast<off_t>(kRecordSize);
    // This kind of lock belongs to the open file description and not to the process, so it
    // conflicts with a read made by this same process. A traditional fcntl lock would not.
    ASSERT_EQ(fcntl(suite.fd, F_OFD_SETLK, &fl), 0);
    EXPECT_TRUE(ReadChart(state, reporter, 1, 1)) << "other records stay readable";
    EXPECT_FALSE(ReadChart(state, reporter, 1, 2));
    EXPECT_EQ(reporter.boxes,
              (std::vector<Box>{{"Permission denied\nreading " + ChartsPath(), "", false}}));
}

}  // namespace
}  // namespace rdisc::chartdata
