/*
 * Checks reading and writing of INI files against exact file text. Reading tests put a hand-made
 * file in a temporary folder and look up keys in it. Writing tests compare the whole file
 * afterwards, so a change to any unrelated line, blank or line ending shows up, and some read the
 * value back as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "chartdata/IniFile.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" and "\n" exactly as given. The temporary stream closes at the end of
// the statement, so the file is complete when Put returns.
void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The first match wins at both levels: "left=999" does not override 120, and the second [rdisc
// window] is not merged, so its Width is not found. A missing key, section or file reads as an
// empty string, just like a key with no value.
TEST(IniFile, ReadsWithProfileSemantics) {
    testsupport::TempFolder folder;
    const fs::path ini = folder.Path() / "t.ini";
    Put(ini,
        "; comment=1\r\n"
        "[RDisc Window]\r\n"
        "  Left =  120  \r\n"
        "; Height=5\r\n"
        "Top=\r\n"
        "Title=\"Quoted Title\"\r\n"
        "Stale=Not Used here\r\n"
        "left=999\r\n"
        "[ Hora*Loop ]\n"
        "Interval=2.5\n"
        "[rdisc window]\r\n"
        "Width=5\r\n");
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"trimmed key and value", "RDisc Window", "Left", "120"},
        {"case of section and key", "rdisc WINDOW", "LEFT", "120"},
        {"empty value", "RDisc Window", "Top", ""},
        {"quotes removed", "RDisc Window", "Title", "Quoted Title"},
        {"value beginning Not Used reads empty", "RDisc Window", "Stale", ""},
        {"commented key is missing", "RDisc Window", "Height", ""},
        {"missing section", "Nowhere", "Left", ""},
        {"section name trimmed, LF endings", "Hora*Loop", "Interval", "2.5"},
        {"first section of a name only", "RDisc Window", "Width", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadIniString(c.section, c.key, ini), c.expected);
    }
    EXPECT_EQ(ReadIniString("a", "b", folder.Path() / "none.ini"), "") << "missing file";
}

TEST(IniFile, ReadsThroughA255CharacterBuffer) {
    testsupport::TempFolder folder;
    const fs::path ini = folder.Path() / "t.ini";
    Put(ini, "[s]\r\nk=" + std::string(300, 'v') + "\r\n");
    EXPECT_EQ(ReadIniString("s", "k", ini), std::string(254, 'v')) << "254 + terminator";
}

// The cases build on each other, because the file is created once and each expected text includes
// the earlier edits. Their order therefore matters. A replaced line loses its blanks, so "  LEFT =
// 1 " becomes "LEFT=7", but "x = y" in the other section stays as it was. A new key goes before
// the blank line that ends its section.
TEST(IniFile, WriteKeepsEveryOtherLine) {
    testsupport::TempFolder folder;
    const fs::path ini = folder.Path() / "t.ini";
    const std::string head = "; keep me\r\n[RDisc Window]\r\n  LEFT = 1 \r\nTop=2\r\n\r\n";
    const std::string tail = "[Other]\r\nx = y\r\n";
    Put(ini, head + tail);
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    } cases[] = {
        {"replace keeps the key's spelling", "rdisc window", "left", "7",
         "; keep me\r\n[RDisc Window]\r\nLEFT=7\r\nTop=2\r\n\r\n" + tail},
        {"new key after the section's last line", "RDisc Window", "Width", "9",
         "; keep me\r\n[RDisc Window]\r\nLEFT=7\r\nTop=2\r\nWidth=9\r\n\r\n" + tail},
        {"new section at the end", "Hora*Loop", "Interval", "10",
         "; keep me\r\n[RDisc Window]\r\nLEFT=7\r\nTop=2\r\nWidth=9\r\n\r\n" + tail +
             "[Hora*Loop]\r\nInterval=10\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WriteIniString(c.section, c.key, c.value, ini));
        EXPECT_EQ(testsupport::ReadFileText(ini), c.expected);
        EXPECT_EQ(ReadIniString(c.section, c.key, ini), c.value);
    }
}

TEST(IniFile, WriteCreatesTheFileAndFollowsItsLineEndings) {
    testsupport::TempFolder folder;
    const fs::path fresh = folder.Path() / "new.ini";
    EXPECT_TRUE(WriteIniString("Rdisc", "Keep on Top", "1", fresh));
    // A new file gets "\r\n" line endings.
    EXPECT_EQ(testsupport::ReadFileText(fresh), "[Rdisc]\r\nKeep on Top=1\r\n");
    const fs::path unix = folder.Path() / "unix.ini";
    // The last line has no line ending, so the writer must add one before the new key, or the
    // result would be "k=1j=2". It uses "\n" because the file does.
    Put(unix, "[a]\nk=1");
    EXPECT_TRUE(WriteIniString("a", "j", "2", unix));
    EXPECT_EQ(testsupport::ReadFileText(unix), "[a]\nk=1\nj=2\n");
    // The folder "no" does not exist. The writer reports failure and does not create it.
    EXPECT_FALSE(WriteIniString("a", "k", "1", folder.Path() / "no" / "such.ini"));
}

TEST(IniFile, AValueWrittenAfterALoneCarriageReturnReadsBack) {
    // Found by fuzzing: a file ending in "\r" without "\n" got the new section on its last line.
    testsupport::TempFolder folder;
    const fs::path file = folder.Path() / "cr.ini";
    Put(file, "x=1\n0s\r");
    EXPECT_TRUE(WriteIniString("RDisc", "Wheel Style", "3", file));
    // Reading back is the real check: a section header that shares a line with "0s" would not be
    // recognised, and the result would be empty.
    EXPECT_EQ(ReadIniString("RDisc", "Wheel Style", file), "3");
}

}  // namespace
}  // namespace rdisc::chartdata
