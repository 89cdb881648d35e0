/*
 * Checks how Windows-style names from the suite become paths below a given folder.
 * SuiteRelativePath only converts the spelling, while ResolveSuitePath looks on the disk and takes
 * over the case of what it finds there. A refused name comes back as an empty path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "chartdata/SuitePath.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

// The demo writes the suite's files under the names the readers look for.
TEST(SuitePath, ANewFileTakesItsWindowsNameAsSpelled) {
    // The leading separator is dropped; kept, it would make the path absolute and lead out of the
    // folder it is joined to.
    EXPECT_EQ(SuiteRelativePath("\\USER\\USER.DFL"), fs::path("USER") / "USER.DFL");
    EXPECT_EQ(SuiteRelativePath("CURPLACE.QPL"), fs::path("CURPLACE.QPL"));
    EXPECT_EQ(SuiteRelativePath("\\RDISC.INI"), fs::path("RDISC.INI"));
}

// Components are matched one by one: in "\USER\NEW.INI" the folder takes its disk spelling "User",
// and the missing file keeps its own.
TEST(SuitePath, ResolvesWindowsNamesWithoutRegardToCase) {
    testsupport::TempFolder folder;
    fs::create_directories(folder.Path() / "User");
    std::ofstream(folder.Path() / "User" / "Aspects.bin") << "x";
    std::ofstream(folder.Path() / "vantor.ini") << "x";
    struct Case {
        const char* name;
        const char* windowsName;
        fs::path expected;  // relative to the folder; empty = refused
    } cases[] = {
        {"leading separator, mixed case", "\\USER\\ASPECTS.BIN", "User/Aspects.bin"},
        {"lower case", "\\user\\aspects.bin", "User/Aspects.bin"},
        {"no leading separator", "Vantor.Ini", "vantor.ini"},
        {"forward slashes too", "/USER/aspects.BIN", "User/Aspects.bin"},
        {"missing file kept as written", "\\USER\\NEW.INI", "User/NEW.INI"},
        {"missing folder kept as written", "\\ephem\\SEPL_18.SE1", "ephem/SEPL_18.SE1"},
        {"doubled and dot components", "\\.\\user\\\\aspects.bin", "User/Aspects.bin"},
        {"parent folder refused", "\\user\\..\\..\\etc\\passwd", ""},
        {"drive refused", "C:\\VANTOR\\USER.DFL", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path got = ResolveSuitePath(folder.Path(), c.windowsName);
        // Refusal needs its own branch, because joining an empty path to the folder gives the
        // folder and not an empty path.
        EXPECT_EQ(got, c.expected.empty() ? fs::path() : folder.Path() / c.expected);
    }
}

// Both files can exist side by side only where the file system tells case apart. "RDISC.INI" comes
// first in name order because capitals sort before small letters.
TEST(SuitePath, ExactNameWinsOverOtherCases) {
    testsupport::TempFolder folder;
    std::ofstream(folder.Path() / "RDISC.INI") << "a";
    std::ofstream(folder.Path() / "rdisc.ini") << "b";
    EXPECT_EQ(ResolveSuitePath(folder.Path(), "\\rdisc.ini"), folder.Path() / "rdisc.ini");
    EXPECT_EQ(ResolveSuitePath(folder.Path(), "\\Rdisc.Ini"), folder.Path() / "RDISC.INI")
        << "the first match in name order";
}

}  // namespace
}  // namespace rdisc::chartdata
