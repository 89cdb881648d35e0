// The chart record and the key header read from byte images built by hand, byte for byte, from
// the suite's layout tables, with a different value in every field: each accessor must find its
// own field, so no two offsets can be swapped and no field can be moved unnoticed. The images
// are made here, not by the program's writers, which could share a reader's mistake.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chartdata/ChartKeyHeader.h"
#include "chartdata/ChartRecord.h"

namespace rdisc::chartdata {
namespace {

// Little-endian writers of the image, one byte at a time.
template <std::size_t N>
void PutText(std::array<std::uint8_t, N>& image, std::size_t offset, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // at() throws when an offset and text run past the image, so a wrong table row fails the
        // test instead of writing elsewhere. Nothing is padded here; the values in the table fill
        // their fields.
        image.at(offset + i) = static_cast<std::uint8_t>(text[i]);
    }
}
template <std::size_t N>
void PutLittleEndian(std::array<std::uint8_t, N>& image, std::size_t offset, std::uint64_t bits,
                     std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        // Takes the lowest byte first, whatever the byte order of the machine. For 0x0109 in two
        // bytes, i = 0 stores 0x09 and i = 1 stores 0x01.
        image.at(offset + i) = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
    }
}
template <std::size_t N>
void PutInt16(std::array<std::uint8_t, N>& image, std::size_t offset, std::int16_t v) {
    // The cast keeps the two's complement bits of a negative value: -0x111F becomes 0xEEE1 and is
    // stored as E1 EE.
    PutLittleEndian(image, offset, static_cast<std::uint16_t>(v), 2);
}
template <std::size_t N>
void PutSingle(std::array<std::uint8_t, N>& image, std::size_t offset, float v) {
    // Copies the bit pattern, where a plain cast would convert the number. The value 10.625 has
    // the bits 0x412A0000 and is stored as 00 00 2A 41.
    PutLittleEndian(image, offset, std::bit_cast<std::uint32_t>(v), 4);
}
template <std::size_t N>
void PutDouble(std::array<std::uint8_t, N>& image, std::size_t offset, double v) {
    // The same for eight bytes: 1.0 has the bits 0x3FF0000000000000, so its last two bytes are F0
    // 3F.
    PutLittleEndian(image, offset, std::bit_cast<std::uint64_t>(v), 8);
}

// The text fields of the record: offset, width, and a value of exactly that width.
struct TextCase {
    const char* name;
    std::size_t offset;
    // Its length also serves as the field's width in the gap test, so a shorter value would show
    // up there as unowned bytes.
    std::string value;
    TextField field;
};
// The 16-bit fields: offset, a value whose two bytes differ from every other field's.
struct Int16Case {
    const char* name;
    std::size_t offset;
    // Unequal high and low bytes also expose a reader that takes them in the wrong order: 0x0109
    // would come back as 0x0901.
    std::int16_t value;
    Int16Field field;
};
struct DoubleCase {
    const char* name;
    std::size_t offset;
    double value;
    DoubleField field;
};

// Offsets and widths as the layout table gives them.
const std::vector<TextCase>& TextCases() {
    // Built once and shared by the tests. The order of the rows matters, because the accessor test
    // picks some of them by index.
    static const std::vector<TextCase> cases = {
        {"Name", 0, "Nname-abcdefghijklmnopq", field::kName},
        {"LastName", 23, "Llast-abcdefghijklmnopqrstuvw", field::kLastName},
        {"FirstName", 52, "Ffirst-abcdefghijklmnopqrst", field::kFirstName},
        {"DateText", 79, "Feb 03, 1904", field::kDateText},
        {"TimeText", 91, "05:06:07 PM EST", field::kTimeText},
        {"ZoneText", 106, "+05:00", field::kZoneText},
        {"LongText", 112, "122W25'01\"", field::kLongText},
        {"LatText", 122, "37N47'02\"", field::kLatText},
        {"Place", 131, "Pplace-abcdefghijklm", field::kPlace},
        {"HouseSystemName", 153, "Hhouse-abcdefghijklm", field::kHouseSystemName},
        {"BodyMask", 223, "10110011100011110000111110000011", field::kBodyMask},
        {"Notes", 3391, "Nnotes-" + std::string(43, 'x'), field::kNotes},
        {"Options", 3441, "012345678901", field::kOptions},
        {"FlagsA", 3457, "FLAGS-A", field::kFlagsA},
        {"FlagsB", 3464, "FLAGS-B", field::kFlagsB},
    };
    return cases;
}

const std::vector<Int16Case>& Int16Cases() {
    // All the values are positive except the last, which shows that the sign survives as well.
    static const std::vector<Int16Case> cases = {
        {"HouseSystem", 151, 0x0109, field::kHouseSystem},
        {"BodyCount", 221, 0x021E, field::kBodyCount},
        {"CalcOption1", 3327, 0x0331, field::kCalcOption1},
        {"CalcOption2", 3329, 0x0442, field::kCalcOption2},
        {"GeoLatitude", 3331, 0x0553, field::kGeoLatitude},
        {"AyanamsaIndex", 3381, 0x0664, field::kAyanamsaIndex},
        {"DefaultsCode", 3453, 0x0775, field::kDefaultsCode},
        {"Reserved1", 3455, 0x0886, field::kReserved1},
        {"Reserved2", 3471, 0x0997, field::kReserved2},
        {"Reserved3", 3473, 0x0AA8, field::kReserved3},
        {"Reserved4", 3475, 0x0BB9, field::kReserved4},
        {"RecordNo", 3485, 0x0CCA, field::kRecordNo},
        {"Reserved6", 3487, 0x0DDB, field::kReserved6},
        {"Reserved7", 3489, 0x0EEC, field::kReserved7},
        {"Reserved8", 3491, 0x0FFD, field::kReserved8},
        {"Reserved9", 3493, 0x100E, field::kReserved9},
        {"Reserved10", 3495, -0x111F, field::kReserved10},
    };
    return cases;
}

const std::vector<DoubleCase>& DoubleCases() {
    // Fractions such as 0.409091 have no exact binary form, yet they can be compared for equality
    // because the same eight bytes go in and come out.
    static const std::vector<DoubleCase> cases = {
        {"Sidereal", 3333, 1.0, field::kSidereal},
        {"AngleTime", 3341, 63.828125, field::kAngleTime},
        {"Angle6", 3349, -23.8515625, field::kAngle6},
        {"Angle7", 3357, 281.150390625, field::kAngle7},
        {"Obliquity", 3365, 0.409091, field::kObliquity},
        {"JD1900", 3373, 33969.25, field::kJD1900},
        {"Ayanamsa", 3383, -22.46047, field::kAyanamsa},
        {"Reserved5", 3477, 7.0e-3, field::kReserved5},
    };
    return cases;
}

// The value of body b, set s, component c, and of cusp h: different for every place.
double CoordValue(int b, int s, int c) { return 1000.0 * b + 100.0 * s + c + 0.25; }
// Halves and eighths are exact in a Single, so the cusps can be compared without a tolerance: cusp
// 1 is 10.625 and cusp 12 is 126.125.
float CuspValue(int h) { return 10.5F * static_cast<float>(h) + 0.125F; }

// The whole 3497-byte image, laid out from the table above.
std::array<std::uint8_t, kRecordSize> HandBuiltRecord() {
    // The braces set all bytes to zero first, so a field left out of the tables would read as
    // zeros and not as chance content.
    std::array<std::uint8_t, kRecordSize> image{};
    for (const TextCase& c : TextCases()) PutText(image, c.offset, c.value);
    for (const Int16Case& c : Int16Cases()) PutInt16(image, c.offset, c.value);
    for (const DoubleCase& c : DoubleCases()) PutDouble(image, c.offset, c.value);
    // Cusps are numbered from 1 but stored from the start of the array, hence h - 1. Cusp 12
    // begins at 173 + 44 = 217 and ends at 220, just before BodyCount at 221.
    for (int h = 1; h <= 12; ++h) PutSingle(image, 173 + 4 * (h - 1), CuspValue(h));
    for (int b = 0; b < 32; ++b) {
        for (int s = 0; s < 3; ++s) {
            for (int c = 0; c < 4; ++c) {
                // A body takes 96 bytes, which is three sets of four doubles, and a set takes 32.
                // The last value, for b = 31, s = 2 and c = 3, lies at 255 + 2976 + 64 + 24 = 3319
                // and holds 31203.25.
                PutDouble(image, 255 + 96 * b + 32 * s + 8 * c, CoordValue(b, s, c));
            }
        }
    }
    return image;
}

TEST(RecordLayout, TheWidthsOfTheTableFillTheRecordWithoutAGap) {
    // Every byte belongs to exactly one field: the layout has no padding and no overlap.
    std::array<int, kRecordSize> owners{};
    const auto own = [&](std::size_t offset, std::size_t width) {
        // Counts how many fields claim a byte. A field that reaches past the record makes at()
        // throw, which fails the test.
        for (std::size_t i = 0; i < width; ++i) ++owners.at(offset + i);
    };
    // Text takes 279 bytes, the 16-bit fields 34, the doubles 64, the cusps 48 and the bodies
    // 3072, together 3497.
    for (const TextCase& c : TextCases()) own(c.offset, c.value.size());
    for (const Int16Case& c : Int16Cases()) own(c.offset, 2);
    for (const DoubleCase& c : DoubleCases()) own(c.offset, 8);
    own(173, 48);                    // Cusp, Single[12]
    own(255, std::size_t{96} * 32);  // Body, BodyPos[32]
    for (std::size_t i = 0; i < kRecordSize; ++i) {
        SCOPED_TRACE(i);
        // Zero means a gap and two an overlap. The sum of the widths alone would not tell, since a
        // gap and an overlap of equal size cancel out.
        EXPECT_EQ(owners[i], 1);
    }
}

TEST(RecordLayout, EveryAccessorReadsItsOwnFieldOfAHandBuiltRecord) {
    ChartRecord r;
    // Put in as raw bytes, past the setters, so a setter and a getter that share a wrong offset
    // cannot hide it from each other.
    r.bytes = HandBuiltRecord();
    for (const TextCase& c : TextCases()) {
        SCOPED_TRACE(c.name);
        // The values fill their fields, so the comparison does not depend on how Text treats
        // padding.
        EXPECT_EQ(r.Text(c.field), c.value);
    }
    for (const Int16Case& c : Int16Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.Int16(c.field), c.value);
    }
    for (const DoubleCase& c : DoubleCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.Double(c.field), c.value);
    }
    for (int h = 1; h <= 12; ++h) EXPECT_EQ(r.Cusp(h), CuspValue(h)) << "cusp " << h;
    for (int b = 0; b < 32; ++b) {
        for (int s = 0; s < 3; ++s) {
            for (int c = 0; c < 4; ++c) {
                // Exact, since the values end in a quarter. The set adds at most 200 and the
                // component at most 3, so no two places hold the same number.
                EXPECT_EQ(r.Coord(b, s, c), CoordValue(b, s, c)) << b << "/" << s << "/" << c;
            }
        }
    }
    // The named accessors read the same fields.
    EXPECT_EQ(r.Name(), TextCases()[0].value);
    // The indices 0, 1, 2 and 11 are rows of TextCases. A row inserted before Notes would shift
    // them and make these lines compare the wrong fields.
    EXPECT_EQ(r.LastName(), TextCases()[1].value);
    EXPECT_EQ(r.FirstName(), TextCases()[2].value);
    EXPECT_EQ(r.DateText(), "Feb 03, 1904");
    EXPECT_EQ(r.TimeText(), "05:06:07 PM EST");
    EXPECT_EQ(r.ZoneText(), "+05:00");
    EXPECT_EQ(r.LongText(), "122W25'01\"");
    EXPECT_EQ(r.LatText(), "37N47'02\"");
    EXPECT_EQ(r.Place(), "Pplace-abcdefghijklm");
    EXPECT_EQ(r.HouseSystemName(), "Hhouse-abcdefghijklm");
    EXPECT_EQ(r.BodyMask(), "10110011100011110000111110000011");
    EXPECT_EQ(r.Notes(), TextCases()[11].value);
    EXPECT_EQ(r.Options(), "012345678901");
    EXPECT_EQ(r.HouseSystem(), 0x0109);
    EXPECT_EQ(r.BodyCount(), 0x021E);
    EXPECT_EQ(r.GeoLatitude(), 0x0553);
    EXPECT_EQ(r.AyanamsaIndex(), 0x0664);
    EXPECT_EQ(r.RecordNo(), 0x0CCA);
    EXPECT_EQ(r.Sidereal(), 1.0);
    EXPECT_EQ(r.Obliquity(), 0.409091);
    EXPECT_EQ(r.JD1900(), 33969.25);
    EXPECT_EQ(r.Ayanamsa(), -22.46047);
}

// The counterpart of the reading test: both are held against the same image, so getters and
// setters are each checked without the other's help.
TEST(RecordLayout, TheSettersWriteTheHandBuiltImage) {
    ChartRecord r;
    // The tables, the cusps and the bodies cover the whole record, so what a new ChartRecord holds
    // beforehand does not matter to the result.
    for (const TextCase& c : TextCases()) r.SetText(c.field, c.value);
    for (const Int16Case& c : Int16Cases()) r.SetInt16(c.field, c.value);
    for (const DoubleCase& c : DoubleCases()) r.SetDouble(c.field, c.value);
    for (int h = 1; h <= 12; ++h) r.SetCusp(h, CuspValue(h));
    for (int b = 0; b < 32; ++b) {
        for (int s = 0; s < 3; ++s) {
            for (int c = 0; c < 4; ++c) r.SetCoord(b, s, c, CoordValue(b, s, c));
        }
    }
    const auto image = HandBuiltRecord();
    for (std::size_t i = 0; i < kRecordSize; ++i) {
        // Stops at the first wrong byte, since one misplaced field could otherwise report a long
        // run of failures. The byte number leads back to the field through the offsets in the
        // tables.
        ASSERT_EQ(r.bytes[i], image[i]) << "byte " << i;
    }
}

// The key header: ChartCount 0, KeyTitle 2 (100), RecordLength 102, NameLength 104,
// ChartNo[101] 106, Indent[101] 308, LiveRecord 510, Selected 512; 514 bytes.
std::array<std::uint8_t, kKeyHeaderSize> HandBuiltKeyHeader() {
    // The widths add up to 2 + 100 + 2 + 2 + 202 + 202 + 2 + 2 = 514 bytes.
    std::array<std::uint8_t, kKeyHeaderSize> image{};
    PutInt16(image, 0, 0x0123);
    // Seven characters, 92 fillers and the "!" make exactly 100. The closing mark at byte 101 is
    // lost if the title is read one byte short.
    PutText(image, 2, "Ktitle-" + std::string(92, 't') + "!");
    PutInt16(image, 102, 0x0DA9);  // 3497
    PutInt16(image, 104, 0x0028);  // 40
    // One array counts up from 0x0200 to 0x0264 and the other down from 0x0500 to 0x049C. The
    // ranges do not meet, so an index or an array taken for another gives a wrong value.
    // ChartNo[100] lies at 306, right before Indent at 308.
    for (int i = 0; i < 101; ++i) {
        PutInt16(image, 106 + 2 * static_cast<std::size_t>(i),
                 static_cast<std::int16_t>(0x0200 + i));
        PutInt16(image, 308 + 2 * static_cast<std::size_t>(i),
                 static_cast<std::int16_t>(0x0500 - i));
    }
    PutInt16(image, 510, 0x0A0B);
    // Negative, so the sign of the last field is checked too.
    PutInt16(image, 512, -0x0C0D);
    return image;
}

TEST(KeyHeaderLayout, EveryFieldIsReadFromItsOffsetAndWrittenBack) {
    const auto image = HandBuiltKeyHeader();
    const ChartKeyHeader h = ChartKeyHeader::FromBytes(image);
    EXPECT_EQ(h.ChartCount, 0x0123);
    EXPECT_EQ(h.KeyTitle, "Ktitle-" + std::string(92, 't') + "!");
    EXPECT_EQ(h.RecordLength, 3497);
    EXPECT_EQ(h.NameLength, 40);
    for (std::size_t i = 0; i < 101; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.ChartNo[i], static_cast<std::int16_t>(0x0200 + i));
        EXPECT_EQ(h.Indent[i], static_cast<std::int16_t>(0x0500 - i));
    }
    EXPECT_EQ(h.LiveRecord, 0x0A0B);
    EXPECT_EQ(h.Selected, -0x0C0D);
    // Checks the writer against the image over all 514 bytes. The field checks above are still
    // needed, because a reader and a writer with two fields swapped alike would pass this line.
    EXPECT_EQ(h.ToBytes(), image);
}

}  // namespace
}  // namespace rdisc::chartdata
