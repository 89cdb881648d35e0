// The window's plain logic, without a window: live-mode timing and clock, menu texts, the record
// number of a chart list entry, the window's Windows-1252 texts, the mouse action key and where the
// floating label goes.
#include <gtest/gtest.h>

#include "shell/ClickLogic.h"
#include "shell/HLoopLogic.h"
#include "shell/MenuModel.h"
#include "shell/ShownTexts.h"
#include "shell/Widgets.h"

namespace rdisc::shell {
namespace {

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

TEST(ClickLogic, MouseKey) {
    EXPECT_EQ(MouseKey(1, false, false, false), "1000");
    EXPECT_EQ(MouseKey(2, false, true, false), "2010");
    EXPECT_EQ(MouseKey(1, false, false, true), "1001");
}

bool Overlap(const LabelPos& p, int w, int h, const LabelAnchor& a) {
    return p.left < a.left + a.width && a.left < p.left + w && p.top < a.top + a.height &&
           a.top < p.top + h;
}

TEST(ClickLogic, TheClickLabelStandsBesideWhatWasClicked) {
    constexpr int kW = 100, kH = 17, kWinW = 600, kWinH = 400;
    struct Case {
        const char* name;
        LabelAnchor anchor;
        int x, y;  // the click, inside the anchor
        LabelPos expected;
    };
    const Case cases[] = {
        {"left half: right of the glyph", {50, 50, 20, 16}, 55, 52, {74, 52}},
        {"right half: left of the glyph", {500, 300, 20, 16}, 510, 310, {396, 293}},
        {"left half but no room on the right: on the left", {420, 50, 90, 16}, 250, 52, {316, 52}},
        {"no room on either side: above", {0, 200, 600, 16}, 300, 205, {250, 179}},
        {"no room beside nor above: below", {0, 0, 600, 16}, 300, 5, {250, 20}},
        {"low in the window: the label stays inside", {50, 390, 20, 10}, 55, 395, {74, 378}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelPos p = PlaceLabelBeside(c.anchor, c.x, c.y, kW, kH, kWinW, kWinH);
        EXPECT_EQ(p.left, c.expected.left);
        EXPECT_EQ(p.top, c.expected.top);
        EXPECT_FALSE(Overlap(p, kW, kH, c.anchor));
        EXPECT_GE(p.left, 0);
        EXPECT_LE(p.left + kW, kWinW);
        EXPECT_GE(p.top, 0);
        EXPECT_LE(p.top + kH, kWinH);
    }
}

}  // namespace
}  // namespace rdisc::shell

namespace rdisc::shell {
namespace {

// A year-first date goes into the month, day, year order of the suite's date reader; every other
// text is left for that reader to take or refuse.
TEST(ShownTexts, YearFirstDatesGoIntoTheSuitesOrder) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"ISO date", "2000-01-01", "01/01/2000"},
        {"single digits", "2000-1-31", "1/31/2000"},
        {"slashes", "1993/12/05", "12/05/1993"},
        {"dots, blanks around", " 1993.12.05 ", "12/05/1993"},
        {"the suite's own form", "Jan 01, 1993", "Jan 01, 1993"},
        {"month first", "01-02-2000", "01-02-2000"},
        {"two-digit year first", "00-01-01", "00-01-01"},
        {"mixed separators", "2000-01/01", "2000-01/01"},
        {"missing day", "2000-01", "2000-01"},
        {"trailing letter", "2000-01-01x", "2000-01-01x"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateInSuiteOrder(c.text), c.expected);
    }
}

}  // namespace
}  // namespace rdisc::shell
