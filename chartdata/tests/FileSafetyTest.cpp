// The suite's current-charts file must never be damaged: records written by the live mode and by
// an accepted rectification replace exactly their own 3497 bytes, while another process (the
// suite) reads and writes other records of the same file under the same locking rule, and a
// write that fails leaves every other record as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chartdata/CurrentCharts.h"
#include "chartdata/KeyFileWriter.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::chartdata {
namespace {

constexpr int kRecords = 100;
constexpr int kLiveRecord = 50;       // written by the live chart writer
constexpr int kRectifiedRecord = 10;  // written back by an accepted rectification
constexpr int kPeerFirst = 20;        // records 20-29 belong to the other process
constexpr int kPeerLast = 29;
constexpr int kWrites = 2000;

// Returns record `recordNo` in version `version`: every byte follows from the two numbers, so a
// record mixed from two writes is recognised. The version sits in the first four bytes and the
// record number in its RecordNo field.
ChartRecord Versioned(int recordNo, std::uint32_t version) {
    ChartRecord r;
    std::uint32_t x = version * 2654435761u + static_cast<std::uint32_t>(recordNo) * 40503u + 1u;
    for (auto& b : r.bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    for (int i = 0; i < 4; ++i)
        r.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(version >> (8 * i));
    r.SetRecordNo(static_cast<std::int16_t>(recordNo));
    return r;
}

// True when `r` is some whole version of record `recordNo`.
bool IsWhole(const ChartRecord& r, int recordNo) {
    std::uint32_t version = 0;
    for (int i = 0; i < 4; ++i)
        version |= static_cast<std::uint32_t>(r.bytes[static_cast<std::size_t>(i)]) << (8 * i);
    return r == Versioned(recordNo, version);
}

class FileSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ChartRecord> records;
        std::vector<KeyEntry> entries;
        for (int n = 1; n <= kRecords; ++n) {
            records.push_back(Versioned(n, 0));
            entries.push_back({"Chart " + std::to_string(n), static_cast<std::int16_t>(n), 0});
        }
        ASSERT_TRUE(testsupport::WriteChartsFolder(m_folder.Path(), records, entries, 0,
                                                   static_cast<std::int16_t>(kLiveRecord)));
        m_state.programFolder = m_folder.Path();
        testsupport::RecordingChartList list;
        ASSERT_TRUE(ReuseCharts(m_state, list, m_reporter));
        m_original = testsupport::ReadFileBytes(m_state.gChartsPath);
        ASSERT_EQ(m_original.size(), kRecords * kRecordSize);
    }

    // Returns the bytes of record `recordNo` in `file`.
    static std::vector<std::uint8_t> RecordBytes(const std::vector<std::uint8_t>& file,
                                                 int recordNo) {
        const auto start = file.begin() + static_cast<std::ptrdiff_t>((recordNo - 1) * kRecordSize);
        return {start, start + static_cast<std::ptrdiff_t>(kRecordSize)};
    }

    testsupport::TempFolder m_folder;
    ChartState m_state;
    testsupport::RecordingReporter m_reporter;
    std::vector<std::uint8_t> m_original;
};

// The other process: rewrites its own records and checks that every record it reads, its own
// and the live one, is whole. Exits with 0 when all was well.
[[noreturn]] void RunPeer(const ChartState& parentState) {
    ChartState state;
    state.programFolder = parentState.programFolder;
    SetChartPaths(state);
    testsupport::RecordingReporter reporter;
    int faults = 0;
    for (std::uint32_t v = 1; v <= kWrites; ++v) {
        const int own = kPeerFirst + static_cast<int>(v % (kPeerLast - kPeerFirst + 1));
        state.Charts[0] = Versioned(own, v);
        if (!UpdateChart(state, reporter, 0)) ++faults;
        if (!ReadChart(state, reporter, 1, own) || !IsWhole(state.Charts[1], own)) ++faults;
        if (!ReadChart(state, reporter, 2, kLiveRecord) || !IsWhole(state.Charts[2], kLiveRecord)) {
            ++faults;
        }
    }
    _exit(faults == 0 && reporter.boxes.empty() ? 0 : 1);
}

TEST_F(FileSafetyTest, ConcurrentWritersChangeOnlyTheirOwnRecords) {
    const pid_t peer = fork();
    ASSERT_GE(peer, 0);
    if (peer == 0) RunPeer(m_state);

    for (std::uint32_t v = 1; v <= kWrites; ++v) {
        m_state.Charts[5] = Versioned(kLiveRecord, v);
        ASSERT_EQ(WriteLiveChart(m_state, m_reporter), LiveWriteResult::Written);
        m_state.Charts[0] = Versioned(kRectifiedRecord, v);
        ASSERT_TRUE(UpdateChart(m_state, m_reporter, 0));
        ASSERT_TRUE(ReadChart(m_state, m_reporter, 3, kPeerFirst));
        ASSERT_TRUE(IsWhole(m_state.Charts[3], kPeerFirst));
    }
    int status = 0;
    ASSERT_EQ(waitpid(peer, &status, 0), peer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process saw a fault";
    EXPECT_TRUE(m_reporter.boxes.empty());

    const auto after = testsupport::ReadFileBytes(m_state.gChartsPath);
    ASSERT_EQ(after.size(), m_original.size());
    for (int n = 1; n <= kRecords; ++n) {
        SCOPED_TRACE(n);
        ChartRecord r;
        const auto bytes = RecordBytes(after, n);
        std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
        if (n == kLiveRecord || n == kRectifiedRecord) {
            EXPECT_EQ(r, Versioned(n, kWrites));
        } else if (n >= kPeerFirst && n <= kPeerLast) {
            EXPECT_TRUE(IsWhole(r, n));
        } else {
            EXPECT_EQ(bytes, RecordBytes(m_original, n));
        }
    }
}

// Runs `write` in a child process whose files may not grow beyond the current-charts file's
// present size (as `ulimit -f` would set it). Returns the child's verdict: 0 when the write failed
// and reported one "updating" message, 1 when it failed without that message, 2 when it claimed
// success.
int WriteUnderSizeLimit(ChartState& state, bool (*write)(ChartState&, Reporter&)) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(kRecords * kRecordSize),
                           static_cast<rlim_t>(kRecords * kRecordSize)};
        setrlimit(RLIMIT_FSIZE, &limit);
        testsupport::RecordingReporter reporter;
        const bool written = write(state, reporter);
        if (written) _exit(2);
        _exit(reporter.boxes.size() == 1 &&
                      reporter.boxes[0].text.find("updating ") != std::string::npos
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileSafetyTest, FailedWritePastTheSizeLimitIsReportedAndChangesNothing) {
    struct Case {
        const char* name;
        bool (*write)(ChartState&, Reporter&);
    };
    const Case cases[] = {
        {"live chart past the end",
         [](ChartState& s, Reporter& r) {
             s.gKeyHeader.LiveRecord = kRecords + 1;
             s.Charts[5] = Versioned(kRecords + 1, 7);
             return WriteLiveChart(s, r) == LiveWriteResult::Written;
         }},
        {"rectified chart past the end",
         [](ChartState& s, Reporter& r) {
             s.Charts[0] = Versioned(kRecords + 1, 7);
             return UpdateChart(s, r, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteUnderSizeLimit(m_state, c.write), 0);
        EXPECT_EQ(testsupport::ReadFileBytes(m_state.gChartsPath), m_original);
    }
}

}  // namespace
}  // namespace rdisc::chartdata
