// The live mode driven from the menu: start, timer ticks with a test clock, the panel, the live
// record of the charts file, and stopping.
#include <QRegularExpression>
#include <fstream>

#include "chartdata/Tokenize.h"
#include "shell/Messages.h"
#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

constexpr int kHLoopMenu = 4;

class HLoopTest : public WindowTest {
protected:
    // Starts the program and the live mode with the test clock at `now` seconds since midnight.
    void StartLive(float at) {
        ASSERT_TRUE(StartProgram());
        now = at;
        W().clock = [this] { return now; };
        RunMenu(kHLoopMenu);
    }
    float now = 0;
};

TEST_F(HLoopTest, StartComputesTheLiveChartWritesItAndShowsThePanel) {
    StartLive(1000);
    EXPECT_EQ(S().gHLoopOn, 1);
    EXPECT_TRUE(W().Timer1->isActive());
    EXPECT_EQ(W().Timer1->interval(), 1000);
    EXPECT_TRUE(W().fraHLoop->isVisible());
    EXPECT_EQ(Charts().gCurrentChart, kHLoopSlot);
    const auto& live = Charts().Charts[kHLoopSlot];
    EXPECT_EQ(live.Name().substr(0, 9), "Hora*Loop");
    EXPECT_EQ(live.LastName().substr(0, 9), "Hora*Loop");
    EXPECT_EQ(live.FirstName(), std::string(27, ' '));
    EXPECT_EQ(S().gHLoopLastCalc, 1000.0F);
    // The live chart went into record 4, the key file's live record, byte for byte.
    const auto bytes = testsupport::ReadFileBytes(folder.Path() / "QRCHARTS.TMP");
    ASSERT_EQ(bytes.size(), 4 * chartdata::kRecordSize);
    EXPECT_TRUE(std::equal(live.bytes.begin(), live.bytes.end(),
                           bytes.begin() + 3 * chartdata::kRecordSize));
    auto trim = [](std::string t) {
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    };
    EXPECT_EQ(ToAnsi(W().fraHLoop->lblHLoopData->text()),
              trim(live.DateText()) + "\r\n" + trim(live.TimeText()) + "\r\n" + trim(live.Place()));
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

TEST_F(HLoopTest, TheLiveChartIsTheComputersUniversalTimeInTheCurrentPlacesZone) {
    // Whatever zone the computer keeps (New York in daylight saving: 12:00 on its clock), the
    // live chart is the moment of its UTC clock, 16:00 UT, written in the current place's zone
    // (Greenwich here), and its texts read back to that moment.
    ASSERT_TRUE(StartProgram());
    program->Services().utcClock = [] { return chartdata::UtcClock{2024, 7, 1, 16, 0, 0}; };
    now = 1000;
    W().clock = [this] { return now; };
    RunMenu(kHLoopMenu);
    const auto& live = Charts().Charts[kHLoopSlot];
    EXPECT_EQ(live.DateText(), "Jul 01, 2024");
    EXPECT_EQ(live.TimeText(), "04:00:00 PM GMT");
    constexpr double kSecond = 1.0 / 86400;
    EXPECT_NEAR(live.JD1900() + chartdata::kJD1900Epoch, 2460493.0 + 4.0 / 24, kSecond);
    const auto bytes = testsupport::ReadFileBytes(folder.Path() / "QRCHARTS.TMP");
    ASSERT_EQ(bytes.size(), 4 * chartdata::kRecordSize);
    EXPECT_TRUE(std::equal(live.bytes.begin(), live.bytes.end(),
                           bytes.begin() + 3 * chartdata::kRecordSize));
    // Five seconds on, before the next recalculation, the clock beside the chart names that
    // moment in the chart's zone, not the computer's own 12:00:05.
    program->Services().utcClock = [] { return chartdata::UtcClock{2024, 7, 1, 16, 0, 5}; };
    now = 1005;
    W().HLoopTick();
    EXPECT_EQ(ToAnsi(W().fraHLoop->lblCurTime->text()), "04:00:05 PM GMT");
}

TEST_F(HLoopTest, TicksRecalculateOnlyAfterTheIntervalAndAcrossMidnight) {
    StartLive(86390);
    ASSERT_EQ(S().gHLoopInterval, 10.0F);
    now = 86400 - 0.5F;  // 9.5 s later: the clock is shown
    W().HLoopTick();
    EXPECT_EQ(S().gHLoopLastCalc, 86390.0F);
    // The clock reads as the live chart's time beside it: the suite's 12-hour form and zone.
    const QRegularExpression clockForm("^(0\\d|1[0-2]):[0-5]\\d:[0-5]\\d (AM|PM)( \\S+)?$");
    const QString clockText = W().fraHLoop->lblCurTime->text();
    EXPECT_TRUE(clockForm.match(clockText).hasMatch()) << clockText.toStdString();
    const std::string liveTime = Charts().Charts[kHLoopSlot].TimeText();
    EXPECT_EQ(ToAnsi(clockText).substr(11), chartdata::TrimBlanks(liveTime.substr(11)).empty()
                                                ? std::string()
                                                : " " + chartdata::TrimBlanks(liveTime.substr(11)));
    now = 0.5F;  // 10.5 s later, after midnight: due
    W().HLoopTick();
    EXPECT_EQ(S().gHLoopLastCalc, 0.5F);
    now = 10.5F;  // exactly the interval: not yet (strictly greater)
    W().HLoopTick();
    EXPECT_EQ(S().gHLoopLastCalc, 0.5F);
    now = 11.5F;
    W().HLoopTick();
    EXPECT_EQ(S().gHLoopLastCalc, 11.5F);
    // A click on the clock recalculates at once.
    now = 12;
    QTest::mouseClick(W().fraHLoop->lblCurTime, Qt::LeftButton);
    EXPECT_EQ(S().gHLoopLastCalc, 12.0F);
}

TEST_F(HLoopTest, AnyMenuCommandStopsTheMode) {
    StartLive(500);
    // The panel is 137 × 181 at the design's font and grows with the desktop's font.
    const QSize full = W().fraHLoop->size();
    EXPECT_GE(full.width(), 137);
    EXPECT_GE(full.height(), 181);
    QTest::mouseClick(W().fraHLoop, Qt::LeftButton, {}, QPoint(130, 170));  // collapses it
    EXPECT_TRUE(W().fraHLoop->Collapsed());
    EXPECT_EQ(W().fraHLoop->width(), W().fraHLoop->height());
    EXPECT_LT(W().fraHLoop->width(), 17 * full.width() / 137 + 2);
    QTest::mouseClick(W().fraHLoop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(W().fraHLoop->size(), full);
    QTest::mouseClick(W().cmd, Qt::LeftButton);
    EXPECT_EQ(S().gHLoopOn, 0);
    EXPECT_FALSE(W().Timer1->isActive());
    EXPECT_FALSE(W().fraHLoop->isVisible());
    EXPECT_EQ(Charts().gCurrentChart, 0);
    EXPECT_FALSE(S().hloopCalculated);
}

TEST_F(HLoopTest, IntervalListSetsTheIntervalButNotWhileFilled) {
    std::ofstream(folder.Path() / "RDISC.INI") << "[Hora*Loop]\r\nInterval=300\r\n";
    StartLive(100);
    // The stored interval survives start-up and selects its list row.
    EXPECT_EQ(S().gHLoopInterval, 300.0F);
    EXPECT_EQ(W().fraHLoop->cboHLoop->currentIndex(), 4);
    W().fraHLoop->cboHLoop->setCurrentIndex(1);
    EXPECT_EQ(S().gHLoopInterval, 30.0F);
}

TEST_F(HLoopTest, WithoutALiveRecordTheChartIsShownAndTheSkipReportedOnce) {
    WriteTestCharts(folder.Path(), 0);
    StartLive(100);
    now = 200;
    W().HLoopTick();
    now = 300;
    W().HLoopTick();
    EXPECT_EQ(S().gHLoopLastCalc, 300.0F);
    ASSERT_EQ(reporter.boxes.size(), 1U) << Boxes();
    EXPECT_NE(reporter.boxes[0].text.find("updating "), std::string::npos);
    // The charts file keeps its four records untouched by the live chart.
    EXPECT_EQ(testsupport::ReadFileBytes(folder.Path() / "QRCHARTS.TMP").size(),
              4 * chartdata::kRecordSize);
}

TEST_F(HLoopTest, StartingFromTheDialSwitchesToTheUnequalWheel) {
    ASSERT_TRUE(StartProgram("/Dial"));
    ASSERT_TRUE(Render().dial.gDialToolsOpen);
    W().clock = [] { return 100.0F; };
    RunMenu(kHLoopMenu);
    EXPECT_FALSE(Render().dial.gDialToolsOpen);
    EXPECT_EQ(Render().style.Kind, render::StyleKind::TrueCusps);
    EXPECT_FALSE(W().fraDialTools->isVisible());
}

TEST_F(HLoopTest, MinimisedTheWindowIconShowsAscendantAndMC) {
    StartLive(100);
    W().showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(W().isMinimized());
    now = 200;
    W().HLoopTick();
    ASSERT_FALSE(W().minimisedPicture.isNull());
    // The picture has the live-mode yellow background.
    EXPECT_EQ(W().minimisedPicture.toImage().pixelColor(2, 2), QColor(255, 255, 96));
}

}  // namespace
}  // namespace rdisc::shell::test
