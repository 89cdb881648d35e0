// What odd files do to the running program: a settings file that cannot be replaced, a byte-order
// mark, a key file whose selection lies outside its list.
#include <sys/stat.h>

#include <fstream>

#include "chartdata/Tokenize.h"
#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

namespace fs = std::filesystem;

// Puts `value` as the little-endian 16-bit field at `offset` of `file`.
void PatchInt16(const fs::path& file, std::streamoff offset, std::int16_t value) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    const auto u = static_cast<std::uint16_t>(value);
    const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    f.write(bytes, 2);
}

std::string Text(const fs::path& file) { return testsupport::ReadFileText(file); }

TEST_F(WindowTest, ASelectionOutsideTheKeyFilesListStartsWithTheFirstChart) {
    // Selected is the 16-bit field at offset 512 of the key file's header.
    PatchInt16(folder.path() / "QRCHTKEY.TMP", 512, 7);
    const auto key = Text(folder.path() / "QRCHTKEY.TMP");
    const auto charts = Text(folder.path() / "QRCHARTS.TMP");
    ASSERT_TRUE(StartProgram()) << Boxes();
    const std::string text = "Invalid property value\nReading " +
                             (folder.path() / "QRCHTKEY.TMP").string() + "\nin InputDay:ListRead ";
    EXPECT_EQ(Boxes(), "[] " + text + "\n");
    EXPECT_EQ(W().lstCharts->currentRow(), 0);
    EXPECT_EQ(chartdata::TrimBlanks(Charts().Charts[0].Name()), "Doe,Jane");
    W().close();
    EXPECT_EQ(Text(folder.path() / "QRCHTKEY.TMP"), key) << "the suite's files stay untouched";
    EXPECT_EQ(Text(folder.path() / "QRCHARTS.TMP"), charts);
}

TEST_F(WindowTest, ASettingsFileWithAByteOrderMarkKeepsItsFirstSection) {
    const fs::path ini = folder.path() / "RDISC.INI";
    std::ofstream(ini, std::ios::binary)
        << "\xEF\xBB\xBF[RDisc Window]\r\nLeft=10\r\nTop=20\r\nWidth=640\r\nHeight=480\r\n";
    ASSERT_TRUE(StartProgram());
    W().close();
    program.reset();
    ASSERT_TRUE(StartProgram());
    W().close();
    const std::string text = Text(ini);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[RDisc Window]\r\n", 0), 0U) << text;
    EXPECT_EQ(text.find("[RDisc Window]", 10), std::string::npos) << "no second window section";
}

TEST_F(WindowTest, ASettingsFileThatCannotBeReplacedStaysAndIsReportedOnce) {
    // A FIFO in the settings file's place can be neither read nor replaced.
    const fs::path ini = folder.path() / "RDISC.INI";
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(Boxes(), "[] Not a regular file\nReading " + ini.string() + "\n");
    reporter.boxes.clear();
    W().close();
    program.reset();  // the end of the program saves nothing twice
    EXPECT_EQ(Boxes(), "[] Not a regular file\nupdating " + ini.string() + "\n");
    EXPECT_TRUE(fs::is_fifo(ini));
}

}  // namespace
}  // namespace rdisc::shell::test
