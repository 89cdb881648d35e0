// The window's plain logic, without a window: live-mode timing and clock, menu texts, the record
// number of a chart list entry, and the dial's point and midpoint geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/DialMath.h"
#include "shell/HLoopLogic.h"
#include "shell/MenuModel.h"
#include "shell/Widgets.h"

namespace rdisc::shell {
namespace {

constexpr double kAngleTolerance = 1e-6;  // degrees; the formulas are exact up to rounding
// asin(0.999999999) falls 0.00256 degrees short of 90.
constexpr double kAlmostOneTolerance = 0.003;

TEST(HLoopLogic, IntervalListMapsBothWays) {
    struct Case {
        float seconds;
        int index;  // -1: above the last entry, the list stays as it is
    };
    // The list's rows: 10, 30, 60, 180, 300, 600 and 900 seconds; the first row of at least
    // the interval is selected.
    const Case cases[] = {{0, 0},   {10, 0},  {10.5F, 1}, {30, 1},  {45, 2},
                          {180, 3}, {301, 5}, {900, 6},   {901, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto index = IntervalIndex(c.seconds);
        EXPECT_EQ(index.value_or(-1), c.index);
    }
    EXPECT_EQ(IntervalSeconds(3).value_or(0), 180.0F);
    EXPECT_FALSE(IntervalSeconds(7).has_value());
    EXPECT_FALSE(IntervalSeconds(-1).has_value());
}

TEST(HLoopLogic, RecalculationIsDueStrictlyAfterTheIntervalAndAcrossMidnight) {
    struct Case {
        const char* name;
        float now, last, interval;
        bool due;
    };
    const Case cases[] = {
        {"tenth second", 1010, 1000, 10, false},
        {"eleventh second", 1011, 1000, 10, true},
        {"just after midnight", 5, 86395, 10, false},
        {"past midnight by more than the interval", 20, 86395, 10, true},
        {"clock label click path: long ago", 50000, 100, 900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecalcDue(c.now, c.last, c.interval), c.due);
    }
}

TEST(HLoopLogic, ClockShowsTwelveHourTimeWithLowerCaseMarker) {
    EXPECT_EQ(FormatClock(0, 5, 9), "12:05:09 am");
    EXPECT_EQ(FormatClock(11, 59, 59), "11:59:59 am");
    EXPECT_EQ(FormatClock(12, 0, 0), "12:00:00 pm");
    EXPECT_EQ(FormatClock(23, 1, 2), "11:01:02 pm");
}

TEST(MenuModel, RecordNumberStartsAtCharacter51) {
    const std::string name(50, 'x');
    EXPECT_EQ(RecordNumberOfEntry(name + " 12"), 12);
    EXPECT_EQ(RecordNumberOfEntry(name + "-3"), -3);
    EXPECT_EQ(RecordNumberOfEntry(name), 0);  // nothing from character 51 on reads as 0
    EXPECT_EQ(RecordNumberOfEntry(name + " abc"), 0);
}

TEST(Widgets, WindowTextsReadBackTheUndefinedBytesAsQuestionMarks) {
    // Code points: Unicode's mapping table of code page 1252; the five bytes it leaves undefined
    // show as their own control characters but read back as "?", unlike the D-Bus texts.
    struct Case {
        const char* name;
        std::string bytes;
        QString unicode;
        std::string readBack;
    };
    const Case cases[] = {
        {"ascii", "Doe,Jane", QStringLiteral("Doe,Jane"), "Doe,Jane"},
        {"latin-1 range", "12\xB0 Caf\xE9", QStringLiteral("12\u00b0 Caf\u00e9"), "12\xB0 Caf\xE9"},
        {"high codes", "\x80\x93\x9F", QStringLiteral("\u20ac\u201c\u0178"), "\x80\x93\x9F"},
        {"undefined bytes", "\x81\x8D\x8F\x90\x9D",
         QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D), "?????"},
        {"other C1 control", "", QString(QChar(0x80)), "?"},
        {"outside the code page", "", QStringLiteral("\u263f\u0416"), "??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) {
            EXPECT_EQ(FromAnsi(c.bytes), c.unicode);
        }
        EXPECT_EQ(ToAnsi(c.unicode), c.readBack);
    }
}

TEST(DialMath, PointToPolarInvertsTheWheelAngleConvention) {
    struct Case {
        int x, y;
        double angle;  // 0 at the left, 90 at the bottom, 180 right, 270 top
    };
    const Case cases[] = {{-100, 0, 0},   {0, 100, 90},  {100, 0, 180},
                          {0, -100, 270}, {-50, 50, 45}, {50, -50, 225}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const Polar p = PointToPolar(200 + c.x, 200 + c.y, 200, 200);
        // The arcsine is taken with 0.999999999 in place of 1, a few thousandths of a degree short.
        EXPECT_NEAR(p.angle, c.angle, kAlmostOneTolerance);
        EXPECT_NEAR(p.distance, std::hypot(c.x, c.y), kAngleTolerance);
    }
}

TEST(DialMath, MidpointTakesTheShorterArc) {
    struct Case {
        double a, b, modulus, mid;
    };
    const Case cases[] = {{10, 20, 90, 15},  {80, 10, 90, 0},   {85, 15, 90, 5},
                          {350, 20, 360, 5}, {0, 45, 90, 22.5}, {10, 30, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(Midpoint(c.a, c.b, c.modulus), c.mid, kAngleTolerance);
    }
}

TEST(DialMath, DialValueOfAngleStartsAtTheTop) {
    EXPECT_NEAR(DialValueOfAngle(270, 90), 0, kAngleTolerance);
    EXPECT_NEAR(DialValueOfAngle(0, 90), 22.5, kAngleTolerance);
    EXPECT_NEAR(DialValueOfAngle(90, 90), 45, kAngleTolerance);  // 4 × 45 = 180 from the top
    EXPECT_NEAR(WrapDial(-1.0 / 60, 90), 90 - 1.0 / 60, kAngleTolerance);
}

TEST(DialMath, MouseKeyAndLabelPlacement) {
    EXPECT_EQ(MouseKey(1, false, false, false), "1000");
    EXPECT_EQ(MouseKey(2, false, true, false), "2010");
    EXPECT_EQ(MouseKey(1, false, false, true), "1001");
    // Past the window's middle the label flips to the left and up of the point.
    const LabelPos near = PlaceLabel(10, 20, 100, 17, 600, 400);
    EXPECT_EQ(near.left, 10);
    EXPECT_EQ(near.top, 20);
    const LabelPos far = PlaceLabel(500, 300, 100, 17, 600, 400);
    EXPECT_EQ(far.left, 400);
    EXPECT_EQ(far.top, 283);
}

}  // namespace
}  // namespace rdisc::shell
