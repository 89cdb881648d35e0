/*
 * Tests the small byte and text helpers: trimming, case folding, quoting, leading numbers, the
 * Windows-1252 mapping and 16-bit little-endian access. They work on single bytes, so the cases
 * gather at the edges where a signed char, an embedded NUL or a neighbouring code would change the
 * result. Where a helper has an inverse, the test runs both directions from the same row.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "chartdata/LittleEndian.h"
#include "chartdata/Tokenize.h"
#include "chartdata/Windows1252.h"

namespace rdisc::chartdata {
namespace {

TEST(TrimView, TakesAwayTheGivenBlanksAtTheEndsOnly) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view blanks;
        std::string_view both;      // TrimView
        std::string_view trailing;  // TrimEndView
    };
    // The set of blanks is the caller's choice: a tab survives trimming with kBlank but goes with
    // kBlankOrTab. Text made up only of blanks must become empty.
    const Case cases[] = {
        {"blanks both sides", "  Doe, Jane  ", kBlank, "Doe, Jane", "  Doe, Jane"},
        {"inner blanks stay", "a  b", kBlank, "a  b", "a  b"},
        {"all blanks", "    ", kBlank, "", ""},
        {"empty", "", kBlank, "", ""},
        {"tab is no blank of the records", "\tLeft \t", kBlank, "\tLeft \t", "\tLeft \t"},
        {"tab is one of the INI files", " \tLeft = 120\t ", kBlankOrTab, "Left = 120",
         " \tLeft = 120"},
        {"only tabs", "\t\t", kBlankOrTab, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrimView(c.text, c.blanks), c.both);
        EXPECT_EQ(TrimEndView(c.text, c.blanks), c.trailing);
    }
    EXPECT_EQ(TrimBlanks("  Jan 01, 1993 "), "Jan 01, 1993");
    EXPECT_EQ(TrimTrailingBlanks("  12:00:00 PM  "), "  12:00:00 PM");
}

TEST(EqualsIgnoringCase, FoldsOnlyTheLettersAToZ) {
    struct Case {
        const char* name;
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const Case cases[] = {
        {"same", "RDISC.INI", "RDISC.INI", true},
        {"other case", "Rdisc.ini", "rDISC.INI", true},
        {"other length", "USER", "USERS", false},
        {"other letter", "sepl_18.se1", "semo_18.se1", false},
        {"digits and signs as they are", "H1", "h1", true},
        // The neighbours of A-Z and a-z: '@' and '`', '[' and '{' differ by 32 but are no letters.
        {"no letters beside A-Z", "@[", "`{", false},
        // Windows-1252 letters beyond ASCII are compared as they are (É and é).
        {"bytes above 127 as they are", "\xC9", "\xE9", false},
        {"empty", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal);
        // The swapped call proves that folding is applied to both sides and not just to the first
        // argument.
        EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.equal);
    }
}

TEST(QuotedBytes, ShowsBytesOutsidePrintableAsciiAsHex) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string quoted;
    };
    // The control-byte case passes its length because the text starts with a NUL; taken as a plain
    // C string it would be empty and the case would test nothing.
    const Case cases[] = {
        {"printable as it is", "Sun 12", "\"Sun 12\""},
        {"empty", "", "\"\""},
        {"edges of printable ASCII", " ~", "\" ~\""},
        {"control bytes", std::string_view("\x00\x1F\x7F", 3), "\"\\x00\\x1F\\x7F\""},
        {"glyph codes above 127, upper-case hex", "A\xB0\xFF", "\"A\\xB0\\xFF\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuotedBytes(c.text), c.quoted);
    }
}

TEST(NumericValue, ReadsTheRecordNumberOfAListEntry) {
    // The chart list's record number column: one point at the most, then anything.
    struct Case {
        const char* text;
        double value;
    };
    // A second point or a second sign ends the number: "1.2.3" gives 1.2, while "--1" has no digit
    // after its first sign and gives 0.
    const Case cases[] = {{" 12", 12}, {"12.", 12}, {"1.2.3", 1.2}, {" +.5x", 0.5},
                          {"--1", 0},  {" .", 0},   {"7 8", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value);
    }
}

TEST(Windows1252, MapsEachByteToItsCodePointAndBack) {
    // Expected code points: Unicode's mapping table of code page 1252 (cp1252.txt); the five
    // bytes it leaves undefined keep their own value, as Windows converts them.
    struct Case {
        unsigned char byte;
        char32_t codePoint;
        bool undefined;
        const char* utf8;  // Cp1252ToUtf8 of the one byte
    };
    // The rows gather in 0x80 to 0x9F, where the code page departs from Latin-1; from 0xA0 on,
    // byte and code point are equal. An undefined byte is treated in two ways: as a code point it
    // keeps its value and can be mapped back, but as UTF-8 it becomes the replacement character
    // U+FFFD (EF BF BD), which no longer tells which byte it was.
    const Case cases[] = {
        {0x00, 0x0000, false, ""},  // checked separately: a NUL ends the C string
        {'A', U'A', false, "A"},
        {0x7F, 0x007F, false, "\x7F"},
        {0x80, 0x20AC, false, "\xE2\x82\xAC"},
        {0x81, 0x0081, true, "\xEF\xBF\xBD"},
        {0x8A, 0x0160, false, "\xC5\xA0"},
        {0x8D, 0x008D, true, "\xEF\xBF\xBD"},
        {0x8F, 0x008F, true, "\xEF\xBF\xBD"},
        {0x90, 0x0090, true, "\xEF\xBF\xBD"},
        {0x92, 0x2019, false, "\xE2\x80\x99"},
        {0x9D, 0x009D, true, "\xEF\xBF\xBD"},
        {0x9F, 0x0178, false, "\xC5\xB8"},
        {0xA0, 0x00A0, false, "\xC2\xA0"},
        {0xB0, 0x00B0, false, "\xC2\xB0"},
        {0xFF, 0x00FF, false, "\xC3\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.byte});
        EXPECT_EQ(Cp1252ToCodePoint(c.byte), c.codePoint);
        EXPECT_EQ(IsUndefinedInCp1252(c.byte), c.undefined);
        EXPECT_EQ(CodePointToCp1252(c.codePoint), std::optional<unsigned char>(c.byte));
        if (c.byte != 0) {
            EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
        }
    }
    // The explicit length keeps the bytes after the NUL in both strings, so the test shows that
    // conversion does not stop there.
    EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Cp1252ToUtf8("12\xB0 Caf\xE9"), "12\xC2\xB0 Caf\xC3\xA9");
}

TEST(Windows1252, EveryByteRoundTripsAndSoDoNoOtherCodePoints) {
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(CodePointToCp1252(Cp1252ToCodePoint(byte)), std::optional<unsigned char>(byte));
        if (IsUndefinedInCp1252(byte)) ++undefined;
    }
    EXPECT_EQ(undefined, 5);
    // The C1 controls whose bytes the code page gives to other characters, and characters
    // outside it.
    for (const char32_t codePoint :
         {U'\u0080', U'\u0092', U'\u009F', U'\u0100', U'\u263F', U'\u0416', U'\uFFFD'}) {
        SCOPED_TRACE(static_cast<std::uint32_t>(codePoint));
        // U+0080 has no byte because 0x80 already stands for the euro sign, U+20AC. Answering 0x80
        // here would give two characters the same byte and break the way back.
        EXPECT_EQ(CodePointToCp1252(codePoint), std::nullopt);
    }
}

TEST(LittleEndian, ReadsAndWritesLowByteFirst) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 2> bytes;
        std::uint16_t unsignedValue;
        std::int16_t signedValue;
    };
    // The low byte counts 1 and the high byte 256: A9 0D is 169 + 13 * 256 = 3497. With the top
    // bit set the signed reading is 65536 lower, so F3F3 is 62451 unsigned and -3085 signed.
    const Case cases[] = {
        {"zero", {0x00, 0x00}, 0, 0},
        {"low byte first", {0xA9, 0x0D}, 3497, 3497},
        {"high bit of the low byte", {0x80, 0x00}, 128, 128},
        {"largest positive", {0xFF, 0x7F}, 32767, 32767},
        {"smallest negative", {0x00, 0x80}, 32768, -32768},
        {"minus one", {0xFF, 0xFF}, 65535, -1},
        {"negative", {0xF3, 0xF3}, 0xF3F3, -0x0C0D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetUint16Le(c.bytes.data()), c.unsignedValue);
        EXPECT_EQ(GetInt16Le(c.bytes.data()), c.signedValue);
        // The same through char, as the text buffers hold them.
        const std::string text(reinterpret_cast<const char*>(c.bytes.data()), 2);
        // Where char is signed, the byte 0x80 is negative. If it were widened without going
        // through an unsigned type, 80 00 would read as -128 and not as 128.
        EXPECT_EQ(GetInt16Le(text.data()), c.signedValue);

        std::array<std::uint8_t, 2> written{};
        PutInt16Le(written.data(), c.signedValue);
        EXPECT_EQ(written, c.bytes);
        std::string writtenText(2, '\0');
        PutUint16Le(writtenText.data(), c.unsignedValue);
        EXPECT_EQ(writtenText, text);
    }
}

}  // namespace
}  // namespace rdisc::chartdata
