// Files that other programs write: a FIFO, a device or a runaway file in their place must neither
// hang the program nor fill its memory, and a settings file is replaced only by a complete one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "chartdata/ChartState.h"
#include "chartdata/IniFile.h"
#include "chartdata/OutsideFile.h"
#include "chartdata/Places.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/ZoneTable.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;
using testsupport::RecordingReporter;

// Binary mode keeps "\r\n" and NUL bytes as given. The temporary stream is closed at the end of
// the statement, so the file is complete when Put returns. Open errors are not reported: a folder
// still standing at the path would leave nothing written, so callers clear it first.
void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Ends the test process after `seconds`, so a read that blocks for ever fails the test instead of
// hanging the run.
class Deadline {
public:
    // SIGALRM is not handled here, so its default action ends the process. A process has a single
    // alarm, so a second Deadline alive at the same time would replace the first.
    explicit Deadline(unsigned seconds) { alarm(seconds); }
    // Cancels the pending alarm; left running, it would kill whichever test came next.
    ~Deadline() { alarm(0); }
    // A copy's destructor would cancel the alarm while the original still relied on it.
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

// One budget covers a test's whole loop over the standins, not a single read.
constexpr unsigned kDeadlineSeconds = 20;

// The kinds of things that can stand where a file is expected.
enum class Standin { Fifo, DevZero, Folder };

// A plain open for reading waits on a FIFO that has no writer, and /dev/zero delivers bytes
// without end, so the two threaten a reader in different ways. remove_all takes away a link itself
// and not what it points to, which lets the same path be used for one kind after another. A failed
// ASSERT leaves only this helper; the calling test goes on.
void MakeStandin(const fs::path& path, Standin kind) {
    fs::remove_all(path);
    switch (kind) {
        case Standin::Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            break;
        case Standin::DevZero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Standin::Folder:
            fs::create_directory(path);
            break;
    }
}

struct StandinCase {
    const char* name;
    Standin kind;
};
constexpr StandinCase kStandins[] = {
    {"a FIFO", Standin::Fifo},
    {"a link to /dev/zero", Standin::DevZero},
    {"a folder", Standin::Folder},
};

// The bound is inclusive: 10 bytes pass a limit of 10, 11 do not. On an error the output string
// must keep its former content, which is why it starts out as "unchanged".
TEST(OutsideFile, ReadsRegularFilesUpToTheirBound) {
    testsupport::TempFolder folder;
    const fs::path file = folder.Path() / "f.bin";
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t limit;
        const char* error;  // nullptr: read whole
    } cases[] = {
        {"empty", 0, 10, nullptr},
        {"below the bound", 9, 10, nullptr},
        {"exactly the bound", 10, 10, nullptr},
        {"one byte over", 11, 10, "File too large (over 10 bytes)"},
        {"far over", 100000, 4096, "File too large (over 4096 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes(c.size, 'x');
        Put(file, bytes);
        std::string out = "unchanged";
        const auto err = ReadOutsideFile(file, c.limit, out);
        if (c.error == nullptr) {
            ASSERT_FALSE(err) << err->description;
            EXPECT_EQ(out, bytes);
        } else {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->description, c.error);
            EXPECT_EQ(out, "unchanged");
        }
    }
    // The file still holds the 100000 bytes of the last table row, so a prefix read has to succeed
    // where a whole read with a small limit is refused.
    std::string prefix;
    ASSERT_FALSE(ReadOutsideFilePrefix(file, 48, prefix));
    EXPECT_EQ(prefix, std::string(48, 'x')) << "a prefix of a long file";
    std::string none;
    const auto missing = ReadOutsideFile(folder.Path() / "none", 10, none);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->description, "File not found");
}

// Both entry points are tried, because a prefix read of 48 bytes from /dev/zero would otherwise
// succeed and look like a good file.
TEST(OutsideFile, RefusesAnythingButARegularFileWithoutWaiting) {
    testsupport::TempFolder folder;
    const fs::path path = folder.Path() / "x";
    const Deadline deadline(kDeadlineSeconds);
    for (const StandinCase& c : kStandins) {
        SCOPED_TRACE(c.name);
        MakeStandin(path, c.kind);
        std::string out;
        const auto whole = ReadOutsideFile(path, 1 << 20, out);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->description, "Not a regular file");
        const auto prefix = ReadOutsideFilePrefix(path, 48, out);
        ASSERT_TRUE(prefix);
        EXPECT_EQ(prefix->description, "Not a regular file");
    }
}

// Every reader of the suite's files: a standin is reported with its path and read as nothing.
TEST(OutsideFile, TheSuiteFileReadersReportAStandinAndCarryOn) {
    testsupport::TempFolder folder;
    fs::create_directory(folder.Path() / "USER");
    const Deadline deadline(kDeadlineSeconds);
    for (const StandinCase& c : kStandins) {
        SCOPED_TRACE(c.name);
        // A new state and reporter for each kind keep the list of boxes below to the three readers
        // of this round.
        ChartState state;
        state.programFolder = folder.Path();
        RecordingReporter reporter;

        MakeStandin(folder.Path() / "TZONES3.SEQ", c.kind);
        EXPECT_FALSE(LoadZoneTable(state, reporter));
        EXPECT_TRUE(state.gZoneTable.empty());
        MakeStandin(folder.Path() / "USER" / "USER.DFL", c.kind);
        EXPECT_FALSE(ReadUserDefaults(state, reporter));
        MakeStandin(folder.Path() / "CURPLACE.QPL", c.kind);
        ChartTexts texts;
        // A failed read must leave the place text as it was, so that a chart on display does not
        // lose it.
        texts.place = "Kept";
        EXPECT_FALSE(ReadCurrentPlace(state, texts, reporter));
        EXPECT_EQ(texts.place, "Kept");

        const auto zones = (folder.Path() / "TZONES3.SEQ").string();
        const auto defaults = (folder.Path() / "USER" / "USER.DFL").string();
        // The boxes come in the order of the calls above. The zone table and the defaults put the
        // path after the carriage return, while the current place's text ends there.
        EXPECT_EQ(reporter.boxes, (std::vector<RecordingReporter::Box>{
                                      {"Not a regular file\r" + zones, "", false},
                                      {"Not a regular file\r" + defaults, "", false},
                                      {"Not a regular file\r", "", false},
                                  }));
    }
}

// One byte over the limit must be enough for a refusal, and the message names the limit itself,
// 1048576 or 196614 bytes, not the size found.
TEST(OutsideFile, TheSuiteFileReadersRefuseFilesLargerThanAnyOfTheirKind) {
    testsupport::TempFolder folder;
    fs::create_directory(folder.Path() / "USER");
    ChartState state;
    state.programFolder = folder.Path();
    RecordingReporter reporter;
    Put(folder.Path() / "TZONES3.SEQ", std::string(kZoneFileLimit + 1, ','));
    EXPECT_FALSE(LoadZoneTable(state, reporter));
    Put(folder.Path() / "USER" / "USER.DFL", std::string(kUserDefaultsLimit + 1, '\0'));
    EXPECT_FALSE(ReadUserDefaults(state, reporter));
    ASSERT_EQ(reporter.boxes.size(), 2U);
    EXPECT_EQ(reporter.boxes[0].text,
              "File too large (over 1048576 bytes)\r" + (folder.Path() / "TZONES3.SEQ").string());
    EXPECT_EQ(reporter.boxes[1].text, "File too large (over 196614 bytes)\r" +
                                          (folder.Path() / "USER" / "USER.DFL").string());
}

// The file goes through four states: cut at 20 characters, cut at 30, whole, and cut at 30 again.
// The box count after each shows when a problem counts as new.
TEST(OutsideFile, ATooShortCurrentPlaceIsReportedOncePerStateOfTheFile) {
    testsupport::TempFolder folder;
    ChartState state;
    state.programFolder = folder.Path();
    RecordingReporter reporter;
    ChartTexts texts;
    const fs::path place = folder.Path() / "CURPLACE.QPL";
    const std::string whole = "CST+06:00087W39'00\"41N51'00\"CHICAGO, IL         ";
    Put(place, whole.substr(0, 20));
    // The live chart reads the place at every recalculation.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ReadCurrentPlace(state, texts, reporter));
    EXPECT_EQ(reporter.boxes.size(), 1U) << "shown once for the file as it is";
    Put(place, whole.substr(0, 30));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ReadCurrentPlace(state, texts, reporter));
    EXPECT_EQ(reporter.boxes.size(), 2U) << "again once the file changed";
    Put(place, whole);
    EXPECT_TRUE(ReadCurrentPlace(state, texts, reporter));
    // This is the same 30-character text that was already reported. It is shown again only because
    // a good read came in between, so success has to clear what was remembered.
    Put(place, whole.substr(0, 30));
    EXPECT_FALSE(ReadCurrentPlace(state, texts, reporter));
    EXPECT_EQ(reporter.boxes.size(), 3U) << "after a good read the next problem is new";
    for (const auto& box : reporter.boxes) EXPECT_EQ(box.text, "Input past end of file\r");
}

// If the mark were taken as part of the first line, "[RDisc Window]" would not match, and a write
// would append a second section of that name at the end.
TEST(IniFileSafety, AByteOrderMarkIsReadPastAndKept) {
    testsupport::TempFolder folder;
    const fs::path ini = folder.Path() / "RDISC.INI";
    const std::string bom = "\xEF\xBB\xBF";
    Put(ini, bom + "[RDisc Window]\r\nLeft=120\r\n[Astrofont]\r\nFontname=Symbols\r\n");
    EXPECT_EQ(ReadIniString("RDisc Window", "Left", ini), "120") << "the first section";
    EXPECT_EQ(ReadIniString("Astrofont", "Fontname", ini), "Symbols");
    EXPECT_TRUE(WriteIniString("RDisc Window", "Left", "7", ini));
    // Top is a new key, so it must go into the existing section, after Left and before the next
    // header.
    EXPECT_TRUE(WriteIniString("RDisc Window", "Top", "9", ini));
    EXPECT_EQ(testsupport::ReadFileText(ini), bom +
                                                  "[RDisc Window]\r\nLeft=7\r\nTop=9\r\n"
                                                  "[Astrofont]\r\nFontname=Symbols\r\n")
        << "the mark stays first and no second section is appended";
    const fs::path plain = folder.Path() / "plain.ini";
    EXPECT_TRUE(WriteIniString("a", "k", "1", plain));
    EXPECT_EQ(testsupport::ReadFileText(plain), "[a]\r\nk=1\r\n") << "no mark on a new file";
}

TEST(IniFileSafety, AStandinOrOversizedFileReadsAsMissingAndIsNeverReplaced) {
    testsupport::TempFolder folder;
    const fs::path ini = folder.Path() / "Vantor.Ini";
    const Deadline deadline(kDeadlineSeconds);
    for (const StandinCase& c : kStandins) {
        SCOPED_TRACE(c.name);
        MakeStandin(ini, c.kind);
        EXPECT_EQ(ReadIniString("Vantor Window", "Title", ini), "");
        // ReadIniString gives "" for an unusable file just as for a missing value; IniFileProblem
        // is what tells the two apart.
        const auto problem = IniFileProblem(ini);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->description, "Not a regular file");
        // WriteIniStrings returns an error, empty on success, whereas WriteIniString returns true
        // on success. The same EXPECT_TRUE therefore means opposite things for the two.
        const auto err = WriteIniStrings(ini, {{"Vantor Window", "Title", "X"}});
        ASSERT_TRUE(err);
        EXPECT_EQ(err->description, "Not a regular file");
        EXPECT_FALSE(fs::is_regular_file(ini)) << "left as it was";
    }
    // The last standin was a folder, which would keep Put from creating the file.
    fs::remove_all(ini);
    // The wanted entry stands at the very start, so an empty answer shows that an oversized file
    // is refused as a whole and not read up to the limit.
    const std::string big = "[Vantor Window]\r\nTitle=Big\r\n" + std::string(kIniFileLimit, ';');
    Put(ini, big);
    EXPECT_EQ(ReadIniString("Vantor Window", "Title", ini), "");
    ASSERT_TRUE(IniFileProblem(ini));
    EXPECT_EQ(IniFileProblem(ini)->description, "File too large (over 65536 bytes)");
    EXPECT_TRUE(WriteIniStrings(ini, {{"Vantor Window", "Title", "X"}}));
    EXPECT_EQ(testsupport::ReadFileText(ini), big);
    EXPECT_FALSE(IniFileProblem(folder.Path() / "missing.ini")) << "a missing file is no problem";
}

// Stores a 3000-character value in `ini` from a child process whose files may not grow beyond
// `limit` bytes (as a full disk would stop it). Returns true when the child's write reported
// success.
bool WriteUnderSizeLimit(const fs::path& ini, std::size_t limit) {
    // The size limit cannot be raised again by an ordinary process, so it is set in a child and
    // the test process keeps its own limits.
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ kills a process that exceeds the limit. Ignored, it turns the excess
        // into a failed write, which is the path to be tested.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        setrlimit(RLIMIT_FSIZE, &rl);
        // _exit skips the exit handlers and the stdio buffers inherited from the test process.
        // Status 1 stands for success, so a child that ends with 0 or is killed by a signal counts
        // as a failed write.
        _exit(WriteIniString("Rdisc", "Wheel Style", std::string(3000, 'v'), ini) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(IniFileSafety, AFullDiskLeavesTheOldFileByteForByte) {
    testsupport::TempFolder folder;
    const fs::path ini = folder.Path() / "RDISC.INI";
    // The old text is filled to roughly 4 KB and ends with a section of its own, so a cut anywhere
    // in the file would show.
    std::string old = "[RDisc Window]\r\nLeft=0\r\nTop=0\r\nWidth=800\r\nHeight=600\r\n";
    old += "[Rdisc]\r\nWheel Style=1\r\nKeep on Top=1\r\nRectify Long Form=1\r\n";
    old += "[Other]\r\n";
    while (old.size() < 4096 - 40) old += "Key" + std::to_string(old.size()) + "=value\r\n";
    old += "[Hora*Loop]\r\nInterval=10\r\n";
    Put(ini, old);
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The new text needs over 3000 characters for the value alone, so with 1000 bytes the write
    // must break off midway. Writing into the old file directly would already have damaged it by
    // then.
    EXPECT_FALSE(WriteUnderSizeLimit(ini, 1000));
    EXPECT_EQ(testsupport::ReadFileText(ini), old);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename(), "RDISC.INI") << "no temporary file is left";
    }
    EXPECT_TRUE(WriteUnderSizeLimit(ini, 1 << 20)) << "with room the write goes through";
    // Reading back gives at most 254 characters of a value, although 3000 were stored.
    EXPECT_EQ(ReadIniString("Rdisc", "Wheel Style", ini), std::string(254, 'v'));
    EXPECT_EQ(ReadIniString("Hora*Loop", "Interval", ini), "10");
    // A file newly created beside the old one would get default permissions, so the old ones have
    // to be carried over.
    EXPECT_EQ(fs::status(ini).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the new file keeps the old one's permissions";
}

// The target lies in a subfolder of the link's own folder. Renaming a new file over the link would
// turn it into a plain file and leave the target at k=1, so the write must follow the link first.
TEST(IniFileSafety, ALinkedSettingsFileStaysALink) {
    testsupport::TempFolder folder;
    fs::create_directory(folder.Path() / "real");
    const fs::path target = folder.Path() / "real" / "rdisc.ini";
    Put(target, "[a]\r\nk=1\r\n");
    const fs::path link = folder.Path() / "RDISC.INI";
    fs::create_symlink(target, link);
    EXPECT_TRUE(WriteIniString("a", "k", "2", link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testsupport::ReadFileText(target), "[a]\r\nk=2\r\n");
}

// A link that leaves the folder is cut: its settings are copied into a regular file in the link's
// place, with the change applied to the copy only. The `replaced` argument receives the old target
// on that one write and is emptied by the next.
TEST(IniFileSafety, ALinkOutsideItsFolderIsReplacedByAFileOfItsOwn) {
    testsupport::TempFolder outside, folder;
    const fs::path victim = outside.Path() / "victim";
    Put(victim, "[a]\r\nk=1\r\nmine=yes\r\n");
    struct Case {
        const char* name;
        fs::path target;  // where the link points
        bool relative;    // written as a relative link
    } cases[] = {
        {"an absolute link", victim, false},
        {"a relative link up and out", fs::relative(victim, folder.Path()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = folder.Path() / "RDISC.INI";
        // The previous row left a regular file here, and create_symlink fails if the name is
        // taken. On the first row there is nothing to remove, which is no error.
        fs::remove(link);
        fs::create_symlink(c.target, link);
        fs::path replaced;
        EXPECT_FALSE(WriteIniStrings(link, {{"a", "k", "2"}}, &replaced));
        EXPECT_EQ(replaced, fs::canonical(victim)) << "said once, with where it pointed";
        EXPECT_FALSE(fs::is_symlink(link));
        EXPECT_EQ(testsupport::ReadFileText(link), "[a]\r\nk=2\r\nmine=yes\r\n")
            << "the settings it held are kept";
        EXPECT_EQ(testsupport::ReadFileText(victim), "[a]\r\nk=1\r\nmine=yes\r\n")
            << "the file outside is left alone";
        EXPECT_FALSE(WriteIniStrings(link, {{"a", "k", "3"}}, &replaced));
        EXPECT_TRUE(replaced.empty()) << "the next write has nothing to say";
    }
    // A link to a place inside the folder is kept, also when the place is not there yet.
    const fs::path link = folder.Path() / "Inner.ini";
    // The link is made before "sub" exists and still points to no file at the write. Deciding
    // whether it stays inside the folder must therefore work without an existing target.
    fs::create_symlink("sub/inner.ini", link);
    fs::create_directory(folder.Path() / "sub");
    fs::path replaced;
    EXPECT_FALSE(WriteIniStrings(link, {{"a", "k", "1"}}, &replaced));
    EXPECT_TRUE(replaced.empty());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testsupport::ReadFileText(folder.Path() / "sub" / "inner.ini"), "[a]\r\nk=1\r\n");
}

TEST(IniFileSafety, TemporariesOfKilledWritersGoAtTheNextWrite) {
    testsupport::TempFolder folder;
    const fs::path ini = folder.Path() / "RDISC.INI";
    Put(ini, "[a]\r\nk=1\r\n");
    // A process id that runs no process: a child that has ended and been waited for.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    // Until it is waited for, an ended child remains as a zombie and its process id still counts
    // as in use.
    waitpid(gone, nullptr, 0);
    const std::string own = "RDISC.INI." + std::to_string(getpid()) + ".rdisc-tmp";
    const std::string dead = "RDISC.INI." + std::to_string(gone) + ".rdisc-tmp";
    const std::string running = "RDISC.INI.1.rdisc-tmp";  // init runs as long as we do
    // A leftover is removed only if its name is this settings file's name, a whole number and
    // ".rdisc-tmp", and the number is this process's own or that of no running process. The rows
    // kept each break one of these conditions: process 1 is running, "12x" is no number, and the
    // last two have another file name or another ending.
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {
        {own, true},
        {dead, true},
        {running, false},
        {"RDISC.INI.12x.rdisc-tmp", false},
        {"OTHER.INI." + std::to_string(gone) + ".rdisc-tmp", false},
        {"RDISC.INI." + std::to_string(gone) + ".tmp", false},
    };
    for (const Case& c : cases) Put(folder.Path() / c.name, "half");
    EXPECT_TRUE(WriteIniString("a", "k", "2", ini));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(folder.Path() / c.name), !c.removed);
    }
    EXPECT_EQ(testsupport::ReadFileText(ini), "[a]\r\nk=2\r\n");
}

}  // namespace
}  // namespace rdisc::chartdata
