/*
 * Checks the lookup tables, the body mask, the splitting of names and the stored form of records
 * and key headers. Most tests run a table of cases through one function, with inputs at and beyond
 * its limits beside the ordinary ones. The last three set fields through the public types and then
 * look at single bytes, which ties the accessors to the offsets of the file format.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chartdata/BodyMask.h"
#include "chartdata/ChartKeyHeader.h"
#include "chartdata/ReferenceTables.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::chartdata {
namespace {

TEST(ReferenceTables, AyanamsaTable) {
    // Names and values from the suite's ayanamsa table, values negative as stored.
    struct Case {
        const char* name;
        int index;
        const char* expectedName;
        double expectedValue;
    } cases[] = {
        {"first row", 0, "Fagan/Bradley", -23.3439306},
        {"Lahiri", 2, "Lahiri", -22.46047},
        {"last valued row", 9, "Shill Pond", -19.17717},
        {"user row has a name and no value", 10, "User Ayanamsa", 0.0},
        {"past the table", 11, "", 0.0},
        {"negative index", -1, "", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An index outside the table gives an empty name and 0.0 instead of an error. Row 10 also
        // has the value 0.0, so the name is what tells the two apart.
        const Ayanamsa a = LookupAyanamsa(c.index);
        EXPECT_EQ(a.name, c.expectedName);
        EXPECT_EQ(a.value, c.expectedValue);
    }
}

TEST(ReferenceTables, HouseSystemTable) {
    struct Case {
        int code;
        const char* expected;
    } cases[] = {
        {1, "Meridian"},
        {9, "Placidus"},
        {11, "Aries Houses"},
        {12, ""},
        {13, "Vedic Equal"},
        {15, "Sign=House"},
        {0, ""},
        {16, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Unknown codes give an empty name. Code 12 is a hole within the range, so a check of the
        // lowest and highest code would not be enough.
        EXPECT_EQ(LookupHouseSystem(c.code), c.expected);
    }
}

TEST(BodyMask, BuildFromOptionString) {
    // Positions 1-16 always; digit 2 -> 18-21, 3 -> 17, 4 -> 22, 5 -> 23-30; 31-32 never.
    struct Case {
        const char* name;
        const char* options;
        const char* mask;
        int count;
    } cases[] = {
        {"plain", "000000000000", "11111111111111110000000000000000", 16},
        {"all extras", "011110000000", "11111111111111111111111111111100", 30},
        {"asteroids only", "010000000000", "11111111111111110111100000000000", 20},
        {"Chiron only", "001000000000", "11111111111111111000000000000000", 17},
        {"TransPluto only", "000100000000", "11111111111111110000010000000000", 17},
        {"Uranians only", "000010000000", "11111111111111110000001111111100", 24},
        {"sidereal digit ignored", "900000000000", "11111111111111110000000000000000", 16},
        {"short string", "01", "11111111111111110111100000000000", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For "010000000000" the second digit adds positions 18 to 21 to the fixed 16, so the
        // count is 20 while position 17 stays 0. A string that ends early, such as "01", has its
        // absent digits taken as off.
        const BodySelection sel = BuildBodyMask(c.options);
        EXPECT_EQ(sel.mask, c.mask);
        // Equals the number of ones in the mask; with all extras that is 16 + 1 + 4 + 1 + 8 = 30.
        EXPECT_EQ(sel.count, c.count);
    }
}

TEST(BodyMask, BitStringConversions) {
    struct Case {
        const char* name;
        const char* text;
        std::int32_t mask;
        const char* bits;
    } cases[] = {
        {"bit 0 is character 1", "0000", 1, "1000"},
        {"length follows text", "000000", 0b100110, "011001"},
        {"empty text gives 32", "", 3, "11000000000000000000000000000000"},
        {"sign bit is character 32", "00000000000000000000000000000000", INT32_MIN,
         "00000000000000000000000000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text gives the length alone, and its characters are not looked at. The mask 0b100110
        // has bits 1, 2 and 5 set, which become characters 2, 3 and 6 of "011001".
        EXPECT_EQ(LongToBitString(c.text, c.mask), c.bits);
        EXPECT_EQ(BitStringToLong(c.bits), c.mask);
    }
    // A longer text is cut to 32 characters, one for each bit of the mask.
    EXPECT_EQ(LongToBitString(std::string(40, '0'), -1), std::string(32, '1'));
    EXPECT_EQ(BitStringToLong("1x1"), 0b101) << "other characters leave the bit clear";
    EXPECT_EQ(BitStringToLong(std::string(32, '0') + "1111"), 0) << "characters past 32 ignored";
}

TEST(SplitPersonName, Forms) {
    struct Case {
        const char* name;
        const char* full;
        const char* first;
        const char* last;
    } cases[] = {
        {"comma form", "Doe,Jane", "Jane", "Doe"},
        {"comma form with blanks", "  Doe , Jane Ann ", "Jane Ann", "Doe"},
        {"first comma wins", "Doe,Jane,Jr", "Jane,Jr", "Doe"},
        {"blank form", "Jane Doe Smith", "Jane", "Doe Smith"},
        {"single word", "Cher", "", "Cher"},
        {"empty", "   ", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a comma, the last name stands before it and the rest is the first name. Without
        // one, the first blank divides them, and a single word counts as the last name. Outer
        // blanks are dropped in both forms.
        const PersonName n = SplitPersonName(c.full);
        EXPECT_EQ(n.first, c.first);
        EXPECT_EQ(n.last, c.last);
    }
}

TEST(ChartRecord, TextFieldsAreCutToTheirWidths) {
    ChartRecord r;
    // At 36 characters it is longer than all three name fields, which are 23, 29 and 27 wide.
    const std::string longName = "Abcdefghijklmnopqrstuvwxyz0123456789";
    r.SetName(longName);
    r.SetLastName(longName);
    r.SetFirstName(longName);
    EXPECT_EQ(r.Name(), longName.substr(0, 23));
    EXPECT_EQ(r.LastName(), longName.substr(0, 29));
    EXPECT_EQ(r.FirstName(), longName.substr(0, 27));
    // FirstName covers bytes 52 to 78, so an overlong copy would first spill into byte 79.
    EXPECT_EQ(r.bytes[79], 0) << "the field after FirstName is untouched";
    r.SetPlace("Oslo");
    // Short text is filled up with blanks to the width of 20, and reading does not trim them.
    EXPECT_EQ(r.Place(), "Oslo" + std::string(16, ' '));
}

TEST(ChartRecord, FieldsLieAtTheirOffsets) {
    ChartRecord r;
    r.SetRecordNo(0x0102);
    r.SetCoord(31, 2, 3, 1.0);  // last double of the record's positions: 255 + 96*31 + 64 + 24
    // Low byte first: 0x0102 is stored as 02 01.
    EXPECT_EQ(r.bytes[3485], 0x02);
    EXPECT_EQ(r.bytes[3486], 0x01);
    // The double starts at 3319, so its eighth byte is 3326, and 1.0 has 0x3F as its highest byte.
    EXPECT_EQ(r.bytes[3326], 0x3F) << "high byte of 1.0 ends just before CalcOption1";
    r.SetCusp(12, 1.0F);
    EXPECT_EQ(r.bytes[220], 0x3F) << "high byte of cusp 12 ends just before BodyCount";
}

TEST(ChartKeyHeader, BytesRoundTrip) {
    ChartKeyHeader h;
    h.ChartCount = 3;
    h.KeyTitle = "Title";
    h.RecordLength = 3497;
    h.NameLength = 40;
    h.ChartNo[0] = 7;
    // The arrays have 101 entries, so 100 is the last index.
    h.ChartNo[100] = -2;
    h.Indent[100] = 1;
    h.LiveRecord = 12;
    h.Selected = 2;
    const auto bytes = h.ToBytes();
    // Offsets of the key header: ChartCount 0, RecordLength 102, ChartNo 106, Indent 308,
    // LiveRecord 510, Selected 512.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[102], 0xA9);
    EXPECT_EQ(bytes[103], 0x0D);
    EXPECT_EQ(bytes[106], 7);
    // ChartNo[100] lies at 106 + 200 = 306, and -2 is 0xFFFE, stored as FE FF. In the same way
    // Indent[100] lies at 308 + 200 = 508.
    EXPECT_EQ(bytes[306], 0xFE);
    EXPECT_EQ(bytes[307], 0xFF);
    EXPECT_EQ(bytes[508], 1);
    EXPECT_EQ(bytes[510], 12);
    EXPECT_EQ(bytes[512], 2);
    const ChartKeyHeader back = ChartKeyHeader::FromBytes(bytes);
    // Bytes are compared because the fields are not all equal: the title comes back padded to 100
    // characters.
    EXPECT_EQ(back.ToBytes(), bytes);
    EXPECT_EQ(back.KeyTitle, "Title" + std::string(95, ' '));
    EXPECT_EQ(back.ChartNo[100], -2);
}

}  // namespace
}  // namespace rdisc::chartdata
