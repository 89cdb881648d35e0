/*
 * Fills a slot of the chart state with what is known before the positions are calculated, either
 * from texts handed in or from a clock moment at the current place. Both routes store the texts,
 * cut the user defaults by character position into a house system and option digits, and derive
 * the ayanamsa and the body mask from those digits. The clock route first lays down preset texts,
 * lets the current place overwrite them, and then writes the moment in that place's zone. The same
 * moment conversion yields the clock text for a live chart.
 */
#include "chartdata/ChartBuilders.h"

#include <algorithm>
#include <ctime>

#include "chartdata/BodyMask.h"
#include "chartdata/ChartState.h"
#include "chartdata/JulianDate.h"
#include "chartdata/Places.h"
#include "chartdata/ReferenceTables.h"
#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

// Character `position` (from 1) of the chart defaults text; a text cut short reads as code 0.
char DefaultsChar(std::string_view defaults, std::size_t position) {
    // Positions start at 1; a position of 0 would pass this test and index before the text.
    return position <= defaults.size() ? defaults[position - 1] : '\0';
}

// Going through unsigned char keeps codes above 127 positive where char is signed.
int CharCode(char c) { return static_cast<unsigned char>(c); }

// Characters `from` (1-based) of `text`, at most `n` of them; "" beyond the end.
std::string Chars(std::string_view text, std::size_t from, std::size_t n) {
    // The length test matters because substr throws when its start lies beyond the end. With
    // "ABCDE", from 3 and n 12 give "CDE".
    return from <= text.size() ? std::string(text.substr(from - 1, n)) : std::string();
}

std::int16_t OptionNumber(std::string_view options, std::size_t from, std::size_t n) {
    // With options "000000001200", from 9 and n 2 read "12" and give 12.
    return static_cast<std::int16_t>(RoundHalfEven(NumericValue(Chars(options, from, n))));
}

ChartRecord* SlotOf(ChartState& state, int slot) {
    // Both builders index the per-slot arrays of the state only after this check, so a slot out of
    // range leaves the state untouched.
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    return &state.Charts[static_cast<std::size_t>(slot)];
}

void StoreTexts(ChartRecord& chart, const ChartTexts& texts) {
    chart.SetName(texts.name);
    chart.SetDateText(texts.date);
    chart.SetTimeText(texts.time);
    chart.SetZoneText(texts.zone);
    chart.SetLongText(texts.longitude);
    chart.SetLatText(texts.latitude);
    chart.SetPlace(texts.place);
}

void StoreBodySelection(ChartRecord& chart) {
    // The mask comes from the options already in the record, so SetOptions must have run before.
    const BodySelection selection = BuildBodyMask(chart.Options());
    chart.SetBodyMask(selection.mask);
    chart.SetBodyCount(static_cast<std::int16_t>(selection.count));
}

// The texts of a today's chart, with the two parts of its name.
struct TodayTexts {
    ChartTexts texts;
    // These two parts stay as they are when the clock moment cannot be written as texts.
    std::string nameDate = "Today's ";
    std::string nameYear = "Chart";
};

// The chart texts of a today's chart before the current place and the clock are read.
TodayTexts PresetTodayTexts() {
    TodayTexts today;
    ChartTexts& t = today.texts;
    t.name = "Chart,Today's";
    t.name.resize(23, ' ');
    // The clock takes the first 11 characters, so a later overwrite of those leaves " GMT" in
    // place.
    t.date = "Jan 01, 1993";
    t.time = "00:00:00 AM GMT";
    t.zone = "+00:00";
    t.longitude = "000W00'00\"";
    t.latitude = "00N00'00\"";
    t.place = "No Place";
    t.place.resize(20, ' ');
    return today;
}

// Puts the date and time of the clock moment into the chart texts, in the zone the current place
// gave them: the zone abbreviation of the time text (characters 12-15) and the zone text stay.
// The live chart's time field: the clock in its first characters, then the zone's name.
constexpr std::size_t kClockWidth = 11;

void PutClockIntoTexts(TodayTexts& today, const UtcClock& now, const ZoneTable& zones,
                       const ApparentTime& apparent) {
    ChartTexts& t = today.texts;
    // Zone, time text and longitude must already be those of the current place, since the
    // conversion depends on them.
    const double longitude = ParseAngleText(t.longitude, AngleKind::Longitude);
    const DateTimeText local =
        MomentTextsOf(JulianDateOf(now), t.time, t.zone, longitude, zones, apparent);
    // On failure the date, time and name keep the values they had on entry.
    if (local.error) return;
    t.date = local.date;
    // "Jan 01, 1993" gives the parts "Jan 01" and "1993" and the name "1993,Jan 01". Without a
    // comma the whole date becomes the first part and the year is empty.
    const std::size_t comma = local.date.find(',');
    today.nameDate = local.date.substr(0, comma);
    today.nameYear = comma == std::string::npos ? "" : TrimBlanks(local.date.substr(comma + 1));
    t.name = today.nameYear + "," + today.nameDate;
    if (t.time.size() < kClockWidth) t.time.resize(kClockWidth, ' ');
    t.time.replace(0, kClockWidth, local.time);
}

}  // namespace

std::string LiveClockText(const ChartRecord& live, const UtcClock& now, const ZoneTable& zones,
                          const ApparentTime& apparent) {
    const std::string timeText = live.TimeText();
    const double longitude = ParseAngleText(live.LongText(), AngleKind::Longitude);
    const DateTimeText local =
        MomentTextsOf(JulianDateOf(now), timeText, live.ZoneText(), longitude, zones, apparent);
    if (local.error) return {};
    std::string text = local.time;
    if (timeText.size() > kClockWidth) {
        // A record never written holds NUL bytes there, not a zone's name.
        std::string zone = timeText.substr(kClockWidth);
        // The cast keeps bytes from 0x80 up in the zone's name; as negative chars they would count
        // as control characters and cut it short.
        zone.erase(std::find_if(zone.begin(), zone.end(),
                                [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }),
                   zone.end());
        // Trimming drops the blank between clock and zone, so exactly one is put back, and a blank
        // zone adds nothing.
        zone = TrimBlanks(zone);
        if (!zone.empty()) text += " " + zone;
    }
    return text;
}

UtcClock ReadUtcClock() {
    const std::time_t seconds = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The C library counts years from 1900 and months from 0, so 93 and 0 mean January 1993.
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

double JulianDateOf(const UtcClock& now) {
    // The time of day is added as a fraction of a day: 18:30:00 is 18.5 / 24, about 0.7708. The
    // 60.0 divisors keep the seconds from being lost to integer division.
    return CalendarToJD(now.month, now.day, now.year) +
           (now.hour + (now.minute + now.second / 60.0) / 60.0) / 24.0;
}

void FillChartFromFields(ChartState& state, int slot, const ChartTexts& texts) {
    ChartRecord* chart = SlotOf(state, slot);
    if (chart == nullptr) return;
    // These marks belong to the chart that held the slot before.
    state.uncomputedBodies[static_cast<std::size_t>(slot)] = 0;
    state.isCurrentChart[static_cast<std::size_t>(slot)] = false;
    const PersonName person = SplitPersonName(texts.name);
    StoreTexts(*chart, texts);
    chart->SetLastName(person.last);
    chart->SetFirstName(person.first);
    const int house = CharCode(DefaultsChar(state.gChartDefaults, 1));
    chart->SetHouseSystem(static_cast<std::int16_t>(house));
    chart->SetHouseSystemName(LookupHouseSystem(house));
    // Options begin at character 3 of the defaults, so option digit 1 is defaults character 3 and
    // digit 9 is character 11.
    chart->SetOptions(Chars(state.gChartDefaults, 3, std::string::npos));
    const std::string options = chart->Options();
    chart->SetDouble(field::kSidereal, NumericValue(Chars(options, 1, 1)));
    chart->SetInt16(field::kCalcOption1, OptionNumber(options, 6, 1));
    chart->SetInt16(field::kGeoLatitude, OptionNumber(options, 7, 1));
    chart->SetInt16(field::kCalcOption2, OptionNumber(options, 8, 1));
    chart->SetInt16(field::kAyanamsaIndex, OptionNumber(options, 9, 2));
    StoreBodySelection(*chart);
    // Zeroed so that no results of the slot's previous chart remain beside the new texts.
    for (const DoubleField f : {field::kAngleTime, field::kAngle6, field::kAngle7,
                                field::kObliquity, field::kJD1900, field::kReserved5}) {
        chart->SetDouble(f, 0.0);
    }
    // Looked up by the index stored above, so the index has to be set first.
    chart->SetDouble(field::kAyanamsa, LookupAyanamsa(chart->AyanamsaIndex()).value);
    chart->SetNotes("");
    for (const Int16Field f : {field::kReserved2, field::kReserved3, field::kReserved4}) {
        chart->SetInt16(f, 0);
    }
}

void BuildTodayChart(ChartState& state, int slot, const UtcClock& now, const ApparentTime& apparent,
                     Reporter& reporter) {
    ChartRecord* chart = SlotOf(state, slot);
    if (chart == nullptr) return;
    state.uncomputedBodies[static_cast<std::size_t>(slot)] = 0;
    state.isCurrentChart[static_cast<std::size_t>(slot)] = false;
    TodayTexts today = PresetTodayTexts();
    // Must come before the clock step, which converts the moment with the zone and longitude found
    // in these texts.
    ReadCurrentPlace(state, today.texts, reporter);
    PutClockIntoTexts(today, now, state.gZoneTable, apparent);
    state.RecordChartTexts(today.texts);
    // The two name parts are also kept separately, for example "Jan 01" and "1993".
    state.gChartFields[7] = today.nameDate;
    state.gChartFields[8] = today.nameYear;
    const std::string& defaults = state.gChartDefaults;
    StoreTexts(*chart, today.texts);
    chart->SetHouseSystem(static_cast<std::int16_t>(CharCode(DefaultsChar(defaults, 1))));
    // At most 12 option characters are taken here, whatever follows them in the defaults.
    chart->SetOptions(Chars(defaults, 3, 12));
    chart->SetInt16(field::kDefaultsCode,
                    static_cast<std::int16_t>(CharCode(DefaultsChar(defaults, 2))));
    chart->SetInt16(field::kReserved1, 0);
    chart->SetText(field::kFlagsA, "0000000");
    chart->SetText(field::kFlagsB, "0000000");
    const std::string options = chart->Options();
    chart->SetDouble(field::kSidereal, NumericValue(Chars(options, 1, 1)));
    chart->SetInt16(field::kAyanamsaIndex, OptionNumber(options, 9, 2));
    chart->SetDouble(field::kAyanamsa, LookupAyanamsa(chart->AyanamsaIndex()).value);
    for (const Int16Field f : {field::kReserved2, field::kReserved3, field::kReserved4,
                               field::kRecordNo, field::kReserved6, field::kReserved7,
                               field::kReserved8, field::kReserved9, field::kReserved10}) {
        chart->SetInt16(f, 0);
    }
    chart->SetDouble(field::kReserved5, 0.0);
    StoreBodySelection(*chart);
}

}  // namespace rdisc::chartdata
