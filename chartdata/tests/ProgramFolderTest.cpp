/*
 * Checks how the folder with the suite's chart files is chosen from the command line, the
 * environment, the executable's place and a remembered setting, and how that setting is stored.
 * The fixture builds small folder trees under a temporary folder, which the choice and storage
 * tests share. The choice is tested first with candidates handed in directly, then through
 * FindProgramFolder, which collects them from the process itself. UserFolders supplies the
 * configuration path under which RememberFolder and ReadRememberedFolder meet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "chartdata/ProgramFolder.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/ScopedEnv.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders too, so a test can touch a file deep in a tree that does not exist
// yet. A file already there is overwritten with the single "x".
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

using testsupport::ScopedEnv;

// Missing() is only a path and is not created by SetUp, unlike Empty(), which exists but holds
// nothing. Tests use the pair to tell "no such folder" from "no suite files".
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Touch(Suite() / "QRCHARTS.TMP");
        Touch(Suite() / "QRCHTKEY.TMP");
        // The suite's Windows names are found without regard to letter case.
        Touch(Other() / "qrcharts.tmp");
        // The spelling differs from the upper-case names in Suite(), which on a case-sensitive
        // file system is found only by a search that ignores case.
        Touch(Other() / "QrChtKey.Tmp");
        Touch(Half() / "QRCHARTS.TMP");
        fs::create_directories(Empty());
    }
    fs::path Suite() const { return m_temp.Path() / "suite"; }
    fs::path Other() const { return m_temp.Path() / "other"; }
    fs::path Half() const { return m_temp.Path() / "half"; }  // the charts file only
    fs::path Empty() const { return m_temp.Path() / "empty"; }
    fs::path Missing() const { return m_temp.Path() / "missing"; }

    testsupport::TempFolder m_temp;
};

TEST_F(ProgramFolderTest, HoldsSuiteFilesWantsBothChartFiles) {
    EXPECT_TRUE(HoldsSuiteFiles(Suite()));
    EXPECT_TRUE(HoldsSuiteFiles(Other())) << "names in another letter case";
    EXPECT_FALSE(HoldsSuiteFiles(Half())) << "no key file";
    EXPECT_FALSE(HoldsSuiteFiles(Empty()));
    EXPECT_FALSE(HoldsSuiteFiles(Missing()));
    // An empty path must not be taken for the current folder.
    EXPECT_FALSE(HoldsSuiteFiles({}));
}

// The candidates are listed as command line, environment, remembered, executable, yet the
// executable's folder is preferred to the remembered one when both hold the files. The first two
// are taken as told, without looking for files; the last two are checked and passed over if either
// chart file is absent.
TEST_F(ProgramFolderTest, ChoosesInOrderAndSkipsFoldersWithoutTheSuitesFiles) {
    struct Case {
        const char* name;
        FolderCandidates candidates;
        fs::path expected;
        FolderSource source;
    } cases[] = {
        {"the command line wins, even without charts",
         {Empty(), Suite(), Suite(), Suite()},
         Empty(),
         FolderSource::CommandLine},
        {"then the environment, even a folder that does not exist",
         {{}, Missing(), Suite(), Suite()},
         Missing(),
         FolderSource::Environment},
        {"then the executable's folder with the suite's files, before the remembered one",
         {{}, {}, Other(), Suite()},
         Suite(),
         FolderSource::Executable},
        {"then the remembered folder",
         {{}, {}, Other(), Empty()},
         Other(),
         FolderSource::Remembered},
        {"a remembered folder without the files is passed over",
         {{}, {}, Half(), Suite()},
         Suite(),
         FolderSource::Executable},
        {"a remembered folder that is gone is passed over",
         {{}, {}, Missing(), Other()},
         Other(),
         FolderSource::Executable},
        {"an executable folder without the files gives none",
         {{}, {}, Empty(), Empty()},
         {},
         FolderSource::None},
        {"nothing at all gives none", {}, {}, FolderSource::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderChoice got = ChooseProgramFolder(c.candidates);
        EXPECT_EQ(got.folder, c.expected);
        EXPECT_EQ(got.source, c.source);
        // Told() separates a folder the user named for this run from one the program found by
        // itself.
        EXPECT_EQ(got.Told(),
                  c.source == FolderSource::CommandLine || c.source == FolderSource::Environment);
    }
}

// "some" need not exist: "some/.." is dropped from the path, and the rest is placed under the
// current folder.
TEST_F(ProgramFolderTest, ARelativeFolderIsMadeAbsolute) {
    const FolderChoice got = ChooseProgramFolder({"some/../charts", {}, {}, {}});
    EXPECT_EQ(got.folder, fs::current_path() / "charts");
}

// A variable that is empty or holds a relative path counts as unset and falls back to the default
// under HOME. Without HOME there is no fallback, and the folder stays empty.
TEST(UserFolders, FollowTheXdgRules) {
    struct Case {
        const char* name;
        const char* home;
        const char* config;
        const char* data;
        fs::path expectedConfig;
        fs::path expectedData;
    } cases[] = {
        {"both set", "/home/u", "/cfg", "/dat", "/cfg", "/dat"},
        {"unset: under HOME", "/home/u", nullptr, nullptr, "/home/u/.config",
         "/home/u/.local/share"},
        {"empty: under HOME", "/home/u", "", "", "/home/u/.config", "/home/u/.local/share"},
        {"relative values are ignored", "/home/u", "cfg", "./dat", "/home/u/.config",
         "/home/u/.local/share"},
        {"no HOME, XDG set", nullptr, "/cfg", "/dat", "/cfg", "/dat"},
        {"no HOME, nothing set", nullptr, nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserFolders got = UserFoldersFrom(c.home, c.config, c.data);
        EXPECT_EQ(got.configHome, c.expectedConfig);
        EXPECT_EQ(got.dataHome, c.expectedData);
    }
    const UserFolders user = UserFoldersFrom("/home/u", nullptr, nullptr);
    EXPECT_EQ(RememberedFolderFile(user), "/home/u/.config/rdisc/rdisc.conf");
    EXPECT_EQ(DemoFolderPath(user), "/home/u/.local/share/rdisc/demo");
    // With no base folder the result must be empty too; appending to an empty path would give a
    // relative "rdisc/rdisc.conf" in whatever folder is current.
    EXPECT_EQ(RememberedFolderFile({}), fs::path());
    EXPECT_EQ(DemoFolderPath({}), fs::path());
}

TEST_F(ProgramFolderTest, RemembersTheLastChoice) {
    const UserFolders user{m_temp.Path() / "config", m_temp.Path() / "data"};
    EXPECT_EQ(ReadRememberedFolder(user), fs::path()) << "nothing kept yet";
    // The configuration folder does not exist at this point, so RememberFolder has to create it.
    ASSERT_TRUE(RememberFolder(user, Suite()));
    EXPECT_EQ(ReadRememberedFolder(user), Suite());
    // The "=" inside the name shows that the stored line must be split at its first "=" only.
    const std::string spaced = (m_temp.Path() / "a folder with spaces, and = too").string();
    ASSERT_TRUE(RememberFolder(user, spaced));
    EXPECT_EQ(ReadRememberedFolder(user), fs::path(spaced)) << "the later choice replaces it";
    // No partly written ".part" file may stay beside the setting after a successful save.
    EXPECT_FALSE(fs::exists(RememberedFolderFile(user).string() + ".part"));

    // The setting is one line of text, so a name with a line break would read back cut short. It
    // is refused before the stored choice is touched.
    EXPECT_FALSE(RememberFolder(user, m_temp.Path() / "two\nlines"));
    EXPECT_EQ(ReadRememberedFolder(user), fs::path(spaced)) << "a refused name keeps the old one";
    EXPECT_FALSE(RememberFolder({}, Suite())) << "no configuration folder";

    // A configuration folder that is a file cannot take the settings.
    Touch(m_temp.Path() / "blocked");
    EXPECT_FALSE(RememberFolder({m_temp.Path() / "blocked", {}}, Suite()));
}

TEST_F(ProgramFolderTest, ReadsTheFolderLineOfAFileWrittenByHand) {
    const UserFolders user{m_temp.Path() / "config", {}};
    // Touch is called for the parent folders it makes; the stream below then replaces its "x".
    Touch(RememberedFolderFile(user));
    std::ofstream(RememberedFolderFile(user), std::ios::binary)
        << "# kept by RDisc\r\n[RDisc]\r\nFolder=" << Other().string() << "\r\n";
    EXPECT_EQ(ReadRememberedFolder(user), Other()) << "Windows line ends too";
}

// Reading is bounded, so a folder line is found at the start of the file but not behind a line of
// 1048576 characters. In the second case the answer is empty, as if nothing had been remembered.
TEST_F(ProgramFolderTest, OnlyTheStartOfAHugeConfigurationFileIsRead) {
    const UserFolders user{m_temp.Path() / "config", {}};
    Touch(RememberedFolderFile(user));
    const std::string folderLine = "Folder=" + Other().string() + "\n";
    const std::string longLine(std::size_t{1} << 20, 'x');
    struct Case {
        const char* name;
        std::string text;
        fs::path expected;
    } cases[] = {
        {"the folder line before a megabyte line", "[RDisc]\n" + folderLine + longLine, Other()},
        {"the folder line after it is never reached",
         "[RDisc]\n" + longLine + "\n" + folderLine,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(RememberedFolderFile(user), std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(ReadRememberedFolder(user), c.expected);
    }
}

TEST_F(ProgramFolderTest, FindProgramFolderReadsTheEnvironment) {
    const fs::path config = m_temp.Path() / "config";
    ASSERT_TRUE(RememberFolder({config, {}}, Other()));
    // Points the lookup at the test's own configuration, so the real settings of whoever runs the
    // tests neither decide the result nor get changed.
    const ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
    {
        const ScopedEnv env("RDISC_FOLDER", Empty().c_str());
        const FolderChoice got = FindProgramFolder({}, nullptr);
        EXPECT_EQ(got.source, FolderSource::Environment);
        EXPECT_EQ(got.folder, Empty());
        EXPECT_EQ(FindProgramFolder(Suite(), nullptr).folder, Suite()) << "--folder first";
    }
    // RDISC_FOLDER has to be absent here, or a value from the surrounding shell would win over the
    // remembered folder.
    const ScopedEnv env("RDISC_FOLDER", nullptr);
    const FolderChoice got = FindProgramFolder({}, nullptr);
    // This also relies on the test program's own folder holding no chart files, because the
    // executable's folder would otherwise go first.
    EXPECT_EQ(got.source, FolderSource::Remembered);
    EXPECT_EQ(got.folder, Other());
    EXPECT_EQ(ExecutableFolder(nullptr), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace rdisc::chartdata
