// The rectification panel driven from the menu: stepping by time and by MC, redraw, reset and
// saving the rectified chart back to the suite.
#include <cmath>

#include "chartdata/JulianDate.h"
#include "shell/Messages.h"
#include "shell/tests/WindowFixture.h"
#include "suite/Messages.h"

namespace rdisc::shell::test {
namespace {

constexpr int kRectifyMenu = 3;
// A stored moment carries doubles of about 1e-11 days (a microsecond); steps are exact to that.
constexpr double kDayTolerance = 1e-9;
// The MC moved by the closed-form time shift lands on the new degree within this (degrees).
constexpr double kMcTolerance = 0.01;

class RectifyTest : public WindowTest {
protected:
    void Open() {
        ASSERT_TRUE(StartProgram());
        RunMenu(kRectifyMenu);
    }
    chartdata::ChartRecord& Work() { return Charts().Charts[kRectifySlot]; }
    void Step(bool forward) {
        QTest::mouseClick(W().fraRectify->cmdRect[forward ? 0 : 1], Qt::LeftButton);
    }
};

TEST_F(RectifyTest, OpeningCopiesTheShownChartIntoTheWorkingSlot) {
    Open();
    EXPECT_TRUE(W().fraRectify->isVisible());
    EXPECT_TRUE(S().gRectifyActive);
    EXPECT_EQ(Charts().gCurrentChart, kRectifySlot);
    EXPECT_EQ(Work(), Charts().Charts[0]);
    // Slot 0 holds the selected chart, the fixture's record 2 of Jan 01, 1993 at 0h.
    EXPECT_EQ(ToAnsi(W().fraRectify->lblRectData->text()), "Jan 01, 1993\r\n00:00:00 AM GMT");
    // Long form: GMT row and the Asc, Vtx and EQ rows.
    EXPECT_EQ(ToAnsi(W().fraRectify->lblR[0]->text()), "GMT");
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(W().fraRectify->txtRectify[i]->isVisible());
    EXPECT_EQ(W().fraRectify->height(), 257 + 72);
    EXPECT_EQ(ToAnsi(W().fraRectify->lblDgrMin[0]->text()), "Hour");
}

TEST_F(RectifyTest, StepsMoveTheMomentByTheChosenUnit) {
    Open();
    const double start = Work().JD1900();
    struct Case {
        const char* name;
        int unit;
        bool forward;
        double days;  // change of the moment
    };
    const Case cases[] = {
        {"hour forward", 0, true, 1.0 / 24},
        {"minute forward", 1, true, 1.0 / 1440},
        {"second back", 2, false, -1.0 / 86400},
    };
    double expected = start;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(W().fraRectify->lblDgrMin[c.unit], Qt::LeftButton);
        EXPECT_EQ(S().gRectifyStep, c.unit);
        Step(c.forward);
        expected += c.days;
        EXPECT_NEAR(Work().JD1900(), expected, kDayTolerance);
    }
    // One hour, one minute, less one second past midnight.
    EXPECT_EQ(Work().TimeText().substr(0, 11), "01:00:59 AM");
    EXPECT_EQ(Work().TimeText().substr(11), " GMT");  // the zone part is kept
    EXPECT_EQ(Work().DateText(), "Jan 01, 1993");
    // The long form shows the time of day in Universal Time.
    EXPECT_EQ(ToAnsi(W().fraRectify->txtRectify[0]->text()), "01:00:59");
    // The chart the step started from is untouched.
    EXPECT_NE(Charts().Charts[0].JD1900(), Work().JD1900());
}

TEST_F(RectifyTest, SteppingBackAcrossMidnightChangesTheDate) {
    Open();
    Step(false);  // one hour back from 0h
    EXPECT_EQ(Work().DateText(), "Dec 31, 1992");
    EXPECT_EQ(Work().TimeText().substr(0, 11), "11:00:00 PM");
}

TEST_F(RectifyTest, MCStepsMoveTheMidheavenByADegree) {
    Open();
    QTest::mouseClick(W().fraRectify->lblR[1], Qt::LeftButton);
    EXPECT_EQ(S().gRectifyField, 1);
    EXPECT_EQ(ToAnsi(W().fraRectify->lblDgrMin[0]->text()), "Degree");
    // The working copy is computed first, so its MC is the library's.
    Step(true);
    const double mc1 = Work().Coord(11, 1, 0);
    Step(true);
    double moved = Work().Coord(11, 1, 0) - mc1;
    if (moved < -180) moved += 360;
    EXPECT_NEAR(moved, 1.0, kMcTolerance);
    EXPECT_GT(Work().JD1900(), Charts().Charts[0].JD1900());
}

TEST_F(RectifyTest, WithoutRedrawTheWheelStaysUntilRedrawIsPressed) {
    Open();
    QTest::mouseClick(W().fraRectify->chkRedraw, Qt::LeftButton);
    EXPECT_FALSE(S().gRedrawEachStep);
    W().DrawSlot(kRectifySlot);
    const QImage before = W().Picture1->Composed();
    const QString dataBefore = W().fraRectify->lblRectData->text();
    for (int i = 0; i < 3; ++i) Step(true);
    EXPECT_EQ(W().Picture1->Composed(), before);
    EXPECT_NE(W().fraRectify->lblRectData->text(), dataBefore);
    QTest::mouseClick(W().fraRectify->cmdRect[2], Qt::LeftButton);
    EXPECT_NE(W().Picture1->Composed(), before);
}

TEST_F(RectifyTest, ResetStartsAgainFromTheChosenChart) {
    Open();
    Step(true);
    QTest::mouseClick(W().fraRectify->cmdRect[3], Qt::LeftButton);
    EXPECT_EQ(Work(), Charts().Charts[0]);
    EXPECT_EQ(Charts().gCurrentChart, kRectifySlot);
}

TEST_F(RectifyTest, AMenuCommandAbandonsTheRectification) {
    Open();
    Step(true);
    QTest::mouseClick(W().cmd, Qt::LeftButton);
    EXPECT_FALSE(S().gRectifyActive);
    EXPECT_EQ(Charts().gCurrentChart, 0);
    EXPECT_FALSE(W().fraRectify->isVisible());
}

TEST_F(RectifyTest, SavingWithoutTheSuiteOnlyWarns) {
    Open();
    Step(true);
    const auto before = testsupport::ReadFileBytes(folder.path() / "QRCHARTS.TMP");
    const chartdata::ChartRecord chosen = Charts().Charts[0];
    QTest::mouseClick(W().fraRectify->cmdRect[4], Qt::LeftButton);
    ASSERT_EQ(reporter.boxes.size(), 1U) << Boxes();
    EXPECT_EQ(reporter.boxes[0].text, suite::kSuiteNotRunningText);
    EXPECT_EQ(reporter.boxes[0].title, "Van*Tor Not Running");
    EXPECT_EQ(Charts().Charts[0], chosen);
    EXPECT_EQ(testsupport::ReadFileBytes(folder.path() / "QRCHARTS.TMP"), before);
    EXPECT_TRUE(W().List1->isVisible());  // Save ends in the main menu
}

TEST_F(RectifyTest, SavingReplacesTheChartAndTellsTheSuite) {
    transport.suiteRunning = true;
    Open();
    Step(true);
    reporter.answers = {true};
    QTest::mouseClick(W().fraRectify->cmdRect[4], Qt::LeftButton);
    ASSERT_EQ(reporter.boxes.size(), 1U) << Boxes();
    EXPECT_TRUE(reporter.boxes[0].question);
    EXPECT_EQ(reporter.boxes[0].text,
              "Replace the current chart with the \nrectified chart?\nThis will remove any "
              "wheels using  \nthe existing chart.                \n");
    const auto& saved = Charts().Charts[0];
    EXPECT_EQ(saved.RecordNo(), 2);
    EXPECT_EQ(saved.TimeText().substr(0, 11), "01:00:00 AM");
    // Record 2 of the charts file holds the rectified chart, byte for byte.
    const auto bytes = testsupport::ReadFileBytes(folder.path() / "QRCHARTS.TMP");
    ASSERT_GE(bytes.size(), 2 * chartdata::kRecordSize);
    EXPECT_TRUE(
        std::equal(saved.bytes.begin(), saved.bytes.end(), bytes.begin() + chartdata::kRecordSize));
    const auto texts = transport.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(),
              "change chart\\2\\Roe,Richard\\Jan 01, 1993\\01:00:00 AM GMT\\+00:00\\000W00'00\""
              "\\51N30'00\"\\Greenwich\\");
}

TEST_F(RectifyTest, AnsweringNoKeepsTheChart) {
    transport.suiteRunning = true;
    Open();
    Step(true);
    const chartdata::ChartRecord chosen = Charts().Charts[0];
    reporter.answers = {false};
    QTest::mouseClick(W().fraRectify->cmdRect[4], Qt::LeftButton);
    EXPECT_EQ(Charts().Charts[0], chosen);
}

}  // namespace
}  // namespace rdisc::shell::test
