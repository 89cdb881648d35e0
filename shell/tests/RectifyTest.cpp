// The rectification panel driven from the menu: stepping by time and by MC, redraw, reset and
// saving the rectified chart back to the suite.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
    void Save() { QTest::mouseClick(W().fraRectify->cmdRect[4], Qt::LeftButton); }
    // Has the suite show a chart of its own, as "rshow" does: 10:30 PM Eastern time.
    void SuiteShowsEasternChart() {
        ASSERT_TRUE(transport.receiver);
        std::string text =
            "rshow\\Smith,Ann\\Mar 15, 1990\\10:30:00 PM EST\\+05:00\\073W58'00\"\\40N45'00\""
            "\\New York";
        text.resize(200, ' ');
        transport.receiver("QuorinMSG", text);
        ASSERT_EQ(Charts().Charts[0].Name().substr(0, 9), "Smith,Ann");
    }
    bool SentChangeChart() const {
        for (const std::string& t : transport.Texts()) {
            if (t.rfind("change chart\\", 0) == 0) return true;
        }
        return false;
    }
    std::vector<std::uint8_t> ChartsFile() const {
        return testsupport::ReadFileBytes(folder.Path() / "QRCHARTS.TMP");
    }
};

// Signed difference a - b of two longitudes, degrees in (-180, 180].
double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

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

TEST_F(RectifyTest, AChartOfAnotherZoneStepsInItsLocalTime) {
    // 10:30 PM Eastern time (five hours west) is 03:30 the next day in Universal Time. Two hours
    // on, the local clock passes its own midnight: the texts follow the local day, the long
    // form's time box the Universal one, the short form's the local time.
    struct Case {
        const char* name;
        bool shortForm;
        const char* opened;   // the time box on opening
        const char* stepped;  // the time box two hours on
    };
    const Case cases[] = {
        {"long form", false, "03:30:00", "05:30:00"},
        {"short form", true, "10:30:00 PM", "12:30:00 AM"},
    };
    ASSERT_TRUE(StartProgram());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shortForm) {
            RunMenu(5);  // Options
            ClickEntry(W().List1, 2);
            ASSERT_EQ(S().gRectifyLongForm, 0);
        }
        SuiteShowsEasternChart();
        RunMenu(kRectifyMenu);
        EXPECT_EQ(ToAnsi(W().fraRectify->txtRectify[0]->text()), c.opened);
        Step(true);
        EXPECT_EQ(Work().DateText(), "Mar 15, 1990");
        EXPECT_EQ(Work().TimeText(), "11:30:00 PM EST");
        Step(true);
        // The first hour after midnight is 12 AM, as the time reader takes it.
        EXPECT_EQ(Work().DateText(), "Mar 16, 1990");
        EXPECT_EQ(Work().TimeText(), "12:30:00 AM EST");
        EXPECT_EQ(Work().ZoneText(), "+05:00");
        EXPECT_EQ(ToAnsi(W().fraRectify->txtRectify[0]->text()), c.stepped);
        EXPECT_EQ(ToAnsi(W().fraRectify->lblRectData->text()), "Mar 16, 1990\r\n12:30:00 AM EST");
    }
}

TEST_F(RectifyTest, AnMCStepAcrossAriesMovesTheMomentMinutesOn) {
    // Degree steps of the MC until one passes 359° → 0°: that step, like every other, moves
    // the MC one degree on and the moment about four minutes, never most of a day.
    constexpr double kMaxStepDays = 6.0 / 1440;
    Open();
    QTest::mouseClick(W().fraRectify->chkRedraw, Qt::LeftButton);  // no drawing: faster
    QTest::mouseClick(W().fraRectify->lblR[1], Qt::LeftButton);
    Step(true);  // the first step starts from the fixture's MC; from now on it is computed
    bool crossed = false;
    for (int i = 0; i < 370 && !crossed; ++i) {
        const double mc = Work().Coord(11, 1, 0), jd = Work().JD1900();
        Step(true);
        const double days = Work().JD1900() - jd;
        crossed = Work().Coord(11, 1, 0) < mc;
        SCOPED_TRACE("from MC " + std::to_string(mc));
        EXPECT_NEAR(AngleDiff(Work().Coord(11, 1, 0), mc), 1.0, kMcTolerance);
        EXPECT_GT(days, 0.0);
        EXPECT_LT(days, kMaxStepDays);
        if (crossed) {
            EXPECT_GT(mc, 359.0);
            EXPECT_LT(Work().Coord(11, 1, 0), 1.0);
            // And one step back returns across 0° to where it was.
            Step(false);
            EXPECT_NEAR(AngleDiff(Work().Coord(11, 1, 0), mc), 0.0, kMcTolerance);
            EXPECT_NEAR(Work().JD1900(), jd, kMaxStepDays / 10);
        }
    }
    EXPECT_TRUE(crossed);
}

TEST_F(RectifyTest, TheLongFormShowsAscendantVertexAndEastPoint) {
    Open();
    Step(true);
    const char* captions[] = {"Asc", "Vtx", "EQ"};
    for (int row = 2; row < 5; ++row) {
        SCOPED_TRACE(row);
        const int body = row + 10;  // 12 Ascendant, 13 Vertex, 14 equatorial ascendant
        EXPECT_EQ(ToAnsi(W().fraRectify->lblR[static_cast<std::size_t>(row)]->text()),
                  captions[row - 2]);
        EXPECT_EQ(W().fraRectify->txtRectify[static_cast<std::size_t>(row)]->text(),
                  program->Services().DisplayText(
                      program->Services().PositionGlyphText(Work().Coord(body, 1, 0), 1)));
    }
    // Three different points, so no box shows another's body.
    EXPECT_NE(W().fraRectify->txtRectify[2]->text(), W().fraRectify->txtRectify[3]->text());
    EXPECT_NE(W().fraRectify->txtRectify[3]->text(), W().fraRectify->txtRectify[4]->text());
    EXPECT_NE(W().fraRectify->txtRectify[2]->text(), W().fraRectify->txtRectify[4]->text());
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
    const auto before = testsupport::ReadFileBytes(folder.Path() / "QRCHARTS.TMP");
    const chartdata::ChartRecord chosen = Charts().Charts[0];
    QTest::mouseClick(W().fraRectify->cmdRect[4], Qt::LeftButton);
    ASSERT_EQ(reporter.boxes.size(), 1U) << Boxes();
    EXPECT_EQ(reporter.boxes[0].text, suite::kSuiteNotRunningText);
    EXPECT_EQ(reporter.boxes[0].title, "Van*Tor Not Running");
    EXPECT_EQ(Charts().Charts[0], chosen);
    EXPECT_EQ(testsupport::ReadFileBytes(folder.Path() / "QRCHARTS.TMP"), before);
    EXPECT_TRUE(W().List1->isVisible());  // Save ends in the main menu
}

TEST_F(RectifyTest, SavingReplacesTheChartAndTellsTheSuite) {
    transport.ShowSuite();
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
    const auto bytes = testsupport::ReadFileBytes(folder.Path() / "QRCHARTS.TMP");
    ASSERT_GE(bytes.size(), 2 * chartdata::kRecordSize);
    EXPECT_TRUE(
        std::equal(saved.bytes.begin(), saved.bytes.end(), bytes.begin() + chartdata::kRecordSize));
    const auto texts = transport.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(),
              "change chart\\2\\Roe,Richard\\Jan 01, 1993\\01:00:00 AM GMT\\+00:00\\000W00'00\""
              "\\51N30'00\"\\Greenwich\\");
}

TEST_F(RectifyTest, AFailedWriteChangesNothingAndTellsTheSuiteNothing) {
    transport.ShowSuite();
    Open();
    Step(true);
    const chartdata::ChartRecord chosen = Charts().Charts[0];
    // The suite took its current-charts file away: the record cannot be written.
    std::filesystem::remove(folder.Path() / "QRCHARTS.TMP");
    reporter.answers = {true};
    Save();
    ASSERT_EQ(reporter.boxes.size(), 2U) << Boxes();
    EXPECT_TRUE(reporter.boxes[0].question);
    EXPECT_NE(reporter.boxes[1].text.find("\nupdating "), std::string::npos) << Boxes();
    EXPECT_EQ(Charts().Charts[0], chosen);
    EXPECT_FALSE(SentChangeChart());
}

TEST_F(RectifyTest, AChartTheSuiteSentIsNeverSavedOverACurrentChart) {
    // After an "rshow" slot 0 holds a chart of no record; its RecordNo is the one of the chart
    // shown before. Save says so, asks nothing, writes nothing and tells the suite nothing.
    transport.ShowSuite();
    ASSERT_TRUE(StartProgram());
    SuiteShowsEasternChart();
    const auto before = ChartsFile();
    const chartdata::ChartRecord shown = Charts().Charts[0];
    RunMenu(kRectifyMenu);
    Step(true);
    reporter.answers = {true};
    Save();
    ASSERT_EQ(reporter.boxes.size(), 1U) << Boxes();
    EXPECT_FALSE(reporter.boxes[0].question);
    EXPECT_EQ(reporter.boxes[0].text, msg::kNotACurrentChart);
    EXPECT_EQ(reporter.boxes[0].title, msg::kNotSavedTitle);
    EXPECT_EQ(ChartsFile(), before);
    EXPECT_EQ(Charts().Charts[0], shown);
    EXPECT_FALSE(SentChangeChart());
    // A chart picked from the list of current charts again can be saved once more.
    RunMenu(1);
    ClickEntry(W().lstCharts, 2);
    RunMenu(kRectifyMenu);
    Step(true);
    reporter.answers = {true};
    Save();
    EXPECT_TRUE(SentChangeChart());
    EXPECT_NE(ChartsFile(), before);
}

TEST_F(RectifyTest, AnsweringNoKeepsTheChart) {
    transport.ShowSuite();
    Open();
    Step(true);
    const chartdata::ChartRecord chosen = Charts().Charts[0];
    reporter.answers = {false};
    QTest::mouseClick(W().fraRectify->cmdRect[4], Qt::LeftButton);
    EXPECT_EQ(Charts().Charts[0], chosen);
}

}  // namespace
}  // namespace rdisc::shell::test
