#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "chartdata/LittleEndian.h"

namespace rdisc::chartdata {

// Size in bytes of one chart record, in memory and as one record of the current-charts file.
inline constexpr std::size_t kRecordSize = 3497;
// Number of chart slots the program keeps (0 chosen chart, 4 rectification, 5 live chart).
inline constexpr int kSlotCount = 6;
// Number of body positions a record holds (body numbers 0-31).
inline constexpr int kBodyCount = 32;

// A fixed-width single-byte text field of a record.
struct TextField {
    std::size_t offset;
    std::size_t width;
};
// A 16-bit little-endian integer field of a record.
struct Int16Field {
    std::size_t offset;
};
// A 64-bit little-endian IEEE double field of a record.
struct DoubleField {
    std::size_t offset;
};

// The offsets of every field of the chart record; the layout is the suite's file format.
namespace field {
inline constexpr TextField kName{0, 23};
inline constexpr TextField kLastName{23, 29};
inline constexpr TextField kFirstName{52, 27};
inline constexpr TextField kDateText{79, 12};
inline constexpr TextField kTimeText{91, 15};
inline constexpr TextField kZoneText{106, 6};
inline constexpr TextField kLongText{112, 10};
inline constexpr TextField kLatText{122, 9};
inline constexpr TextField kPlace{131, 20};
inline constexpr Int16Field kHouseSystem{151};
inline constexpr TextField kHouseSystemName{153, 20};
inline constexpr std::size_t kCuspOffset = 173;  // Single[12], cusp 1 first
inline constexpr Int16Field kBodyCount{221};
inline constexpr TextField kBodyMask{223, 32};
inline constexpr std::size_t kBodyOffset = 255;  // BodyPos[32] of 96 bytes
inline constexpr std::size_t kBodyPosSize = 96;
inline constexpr std::size_t kCoord4Size = 32;
inline constexpr Int16Field kCalcOption1{3327};
inline constexpr Int16Field kCalcOption2{3329};
inline constexpr Int16Field kGeoLatitude{3331};
inline constexpr DoubleField kSidereal{3333};
inline constexpr DoubleField kAngleTime{3341};
inline constexpr DoubleField kAngle6{3349};
inline constexpr DoubleField kAngle7{3357};
inline constexpr DoubleField kObliquity{3365};
inline constexpr DoubleField kJD1900{3373};
inline constexpr Int16Field kAyanamsaIndex{3381};
inline constexpr DoubleField kAyanamsa{3383};
inline constexpr TextField kNotes{3391, 50};
inline constexpr TextField kOptions{3441, 12};
inline constexpr Int16Field kDefaultsCode{3453};
inline constexpr Int16Field kReserved1{3455};
inline constexpr TextField kFlagsA{3457, 7};
inline constexpr TextField kFlagsB{3464, 7};
inline constexpr Int16Field kReserved2{3471};
inline constexpr Int16Field kReserved3{3473};
inline constexpr Int16Field kReserved4{3475};
inline constexpr DoubleField kReserved5{3477};
inline constexpr Int16Field kRecordNo{3485};
inline constexpr Int16Field kReserved6{3487};
inline constexpr Int16Field kReserved7{3489};
inline constexpr Int16Field kReserved8{3491};
inline constexpr Int16Field kReserved9{3493};
inline constexpr Int16Field kReserved10{3495};
}  // namespace field

// One chart: the exact 3497-byte image of a record of the current-charts file, with typed
// access to its fields. Every byte a routine does not set keeps its value, so a record read and
// written back is byte-identical. Text is single-byte Windows-1252, never converted here.
class ChartRecord {
public:
    std::array<std::uint8_t, kRecordSize> bytes{};

    // Returns the whole fixed-width text field, padding included.
    std::string Text(TextField f) const {
        return std::string(reinterpret_cast<const char*>(bytes.data() + f.offset), f.width);
    }
    // Stores `text` padded on the right with blanks, or cut, to the field's width.
    void SetText(TextField f, std::string_view text) {
        for (std::size_t i = 0; i < f.width; ++i) {
            bytes[f.offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
        }
    }
    std::int16_t Int16(Int16Field f) const { return GetInt16Le(bytes.data() + f.offset); }
    void SetInt16(Int16Field f, std::int16_t v) { PutInt16Le(bytes.data() + f.offset, v); }
    double Double(DoubleField f) const { return Load<double>(f.offset); }
    void SetDouble(DoubleField f, double v) { Store(f.offset, v); }

    // Cusp longitude of house `house` (1-12), degrees.
    float Cusp(int house) const { return Load<float>(CuspAt(house)); }
    void SetCusp(int house, float v) { Store(CuspAt(house), v); }

    // Component `c` (0-3) of coordinate set `set` (0-2) of body `body` (0-31).
    double Coord(int body, int set, int c) const { return Load<double>(CoordAt(body, set, c)); }
    void SetCoord(int body, int set, int c, double v) { Store(CoordAt(body, set, c), v); }

    // Named accessors of the most used fields.
    std::string Name() const { return Text(field::kName); }
    std::string LastName() const { return Text(field::kLastName); }
    std::string FirstName() const { return Text(field::kFirstName); }
    std::string DateText() const { return Text(field::kDateText); }
    std::string TimeText() const { return Text(field::kTimeText); }
    std::string ZoneText() const { return Text(field::kZoneText); }
    std::string LongText() const { return Text(field::kLongText); }
    std::string LatText() const { return Text(field::kLatText); }
    std::string Place() const { return Text(field::kPlace); }
    std::string HouseSystemName() const { return Text(field::kHouseSystemName); }
    std::string BodyMask() const { return Text(field::kBodyMask); }
    std::string Notes() const { return Text(field::kNotes); }
    std::string Options() const { return Text(field::kOptions); }
    std::int16_t HouseSystem() const { return Int16(field::kHouseSystem); }
    std::int16_t BodyCount() const { return Int16(field::kBodyCount); }
    std::int16_t RecordNo() const { return Int16(field::kRecordNo); }
    std::int16_t GeoLatitude() const { return Int16(field::kGeoLatitude); }
    std::int16_t AyanamsaIndex() const { return Int16(field::kAyanamsaIndex); }
    double JD1900() const { return Double(field::kJD1900); }
    double Sidereal() const { return Double(field::kSidereal); }
    double Ayanamsa() const { return Double(field::kAyanamsa); }
    double Obliquity() const { return Double(field::kObliquity); }

    void SetName(std::string_view v) { SetText(field::kName, v); }
    void SetLastName(std::string_view v) { SetText(field::kLastName, v); }
    void SetFirstName(std::string_view v) { SetText(field::kFirstName, v); }
    void SetDateText(std::string_view v) { SetText(field::kDateText, v); }
    void SetTimeText(std::string_view v) { SetText(field::kTimeText, v); }
    void SetZoneText(std::string_view v) { SetText(field::kZoneText, v); }
    void SetLongText(std::string_view v) { SetText(field::kLongText, v); }
    void SetLatText(std::string_view v) { SetText(field::kLatText, v); }
    void SetPlace(std::string_view v) { SetText(field::kPlace, v); }
    void SetHouseSystemName(std::string_view v) { SetText(field::kHouseSystemName, v); }
    void SetBodyMask(std::string_view v) { SetText(field::kBodyMask, v); }
    void SetNotes(std::string_view v) { SetText(field::kNotes, v); }
    void SetOptions(std::string_view v) { SetText(field::kOptions, v); }
    void SetHouseSystem(std::int16_t v) { SetInt16(field::kHouseSystem, v); }
    void SetBodyCount(std::int16_t v) { SetInt16(field::kBodyCount, v); }
    void SetRecordNo(std::int16_t v) { SetInt16(field::kRecordNo, v); }
    void SetJD1900(double v) { SetDouble(field::kJD1900, v); }

    friend bool operator==(const ChartRecord&, const ChartRecord&) = default;

private:
    static std::size_t CuspAt(int house) {
        return field::kCuspOffset + 4 * static_cast<std::size_t>(house - 1);
    }
    static std::size_t CoordAt(int body, int set, int c) {
        return field::kBodyOffset + field::kBodyPosSize * static_cast<std::size_t>(body) +
               field::kCoord4Size * static_cast<std::size_t>(set) + 8 * static_cast<std::size_t>(c);
    }
    // The program runs on little-endian machines only (x86-64, arm64), so the file's
    // little-endian numbers are copied as they stand.
    template <typename T>
    T Load(std::size_t offset) const {
        T v;
        std::memcpy(&v, bytes.data() + offset, sizeof v);
        return v;
    }
    template <typename T>
    void Store(std::size_t offset, T v) {
        std::memcpy(bytes.data() + offset, &v, sizeof v);
    }
};

static_assert(sizeof(ChartRecord) == kRecordSize);
static_assert(std::endian::native == std::endian::little, "the suite's files are little-endian");

}  // namespace rdisc::chartdata
