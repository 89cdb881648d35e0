// Clicks on the wheel and the information labels: every glyph and cusp label names itself
// wherever the wheel puts it, the red label stands beside what was clicked, and the birth-data
// and positions label always speaks of the wheel on screen.
#include <cmath>
#include <optional>

#include "render/Bodies.h"
#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

// A chart turned by `turn` degrees: unequal cusps and bodies in clusters, some across 0° Aries
// whatever the turn.
testsupport::ChartSpec TurnedChart(double turn) {
    testsupport::ChartSpec fixture;
    // The steps put cusp h + 6 exactly 180 degrees from cusp h (24 and 204, 118 and 298), so the
    // houses differ in size while opposite ones stay equal.
    const double cuspSteps[12] = {0, 24, 51, 83, 118, 150, 180, 204, 231, 263, 298, 330};
    for (std::size_t h = 0; h < 12; ++h) {
        fixture.cusps[h] = static_cast<float>(std::fmod(cuspSteps[h] + turn, 360.0));
    }
    for (std::size_t b = 0; b < fixture.longitudes.size(); ++b) {
        // Three bodies a cluster, clusters 33 degrees apart; cluster 0 straddles the turn.
        const std::size_t cluster = b / 3;
        // Cluster 0 gets -4, 0 and 4, cluster 1 gets 29, 33 and 37, so neighbours within a cluster
        // are 4 degrees apart.
        const double at =
            static_cast<double>(cluster) * 33.0 + static_cast<double>(b % 3) * 4.0 - 4;
        // std::fmod keeps the sign of its first argument, so 720 is added before the reduction:
        // body 0 at turn 0 becomes 716 and then 356, not -4.
        fixture.longitudes[b] = std::fmod(at + turn + 720.0, 360.0);
    }
    return fixture;
}

// One shared pixel counts as covering, so a label has to clear the whole box of the placed text,
// not just its centre.
bool Covers(const QRect& label, const render::PlacedText& t) {
    return label.intersects(QRect(t.topLeft.x, t.topLeft.y, t.width, t.height));
}

// Goes through six styles with fifteen turns each (0 to 350 in steps of 25). The renderer's own
// list says where each text was put, so the clicks need no layout arithmetic here.
TEST_F(WindowTest, AClickOnAnyGlyphOrCuspLabelNamesItAtAnyAngle) {
    ASSERT_TRUE(StartProgram());
    using Style = chartdata::StyleIndex;
    struct Case {
        const char* name;
        Style style;
    };
    const Case styles[] = {{"standard", Style::Standard}, {"unequal", Style::Unequal},
                           {"aries", Style::Aries},       {"european", Style::European},
                           {"dial", Style::Dial},         {"helio", Style::Helio}};
    for (const auto& c : styles) {
        RunMenu(0);
        // The enum value doubles as the row in lstStyle, so the two have to keep the same order.
        ClickEntry(W().lstStyle, static_cast<int>(c.style));
        for (double turn = 0; turn < 360; turn += 25) {
            SCOPED_TRACE(testing::Message() << c.name << ", turned by " << turn);
            // The record goes straight into slot 0, past the chart list, so RedrawCurrent has to
            // follow before placedTexts is read for this turn.
            Charts().Charts[0] = testsupport::MakeChartRecord(TurnedChart(turn));
            W().RedrawCurrent();
            const std::vector<render::PlacedText> placed = Render().placedTexts;
            int clicked = 0;
            for (const auto& t : placed) {
                if (t.owner != render::TextOwner::BodyGlyph &&
                    t.owner != render::TextOwner::CuspLabel) {
                    continue;
                }
                char cusp[16];
                std::snprintf(cusp, sizeof cusp, "Cusp %02d ", t.id);
                // Both forms end in a space, so a name that is merely the start of a longer one
                // does not match; cusp 3 expects "Cusp 03 ".
                const QString expected =
                    t.owner == render::TextOwner::BodyGlyph
                        ? FromAnsi(std::string(render::BodyName(t.id).name)) + " "
                        : QString(cusp);
                const QPoint at(t.topLeft.x + t.width / 2, t.topLeft.y + t.height / 2);
                // The label is examined between press and release because letting go of the button
                // hides it.
                QTest::mousePress(W().Picture1, Qt::LeftButton, {}, at);
                EXPECT_TRUE(W().Label1->isVisible()) << expected.toStdString();
                EXPECT_TRUE(W().Label1->text().startsWith(expected))
                    << W().Label1->text().toStdString() << " for " << expected.toStdString();
                // The label never covers what was clicked.
                EXPECT_FALSE(Covers(W().Label1->geometry(), t)) << expected.toStdString();
                QTest::mouseRelease(W().Picture1, Qt::LeftButton, {}, at);
                ++clicked;
            }
            // Without this a wheel that placed no glyphs or cusp labels would pass, since the loop
            // would have checked nothing.
            EXPECT_GT(clicked, 5);
        }
    }
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

constexpr int kOptionsMenu = 5;
constexpr int kBirthData = 0;
constexpr int kGeoPositions = 3;
constexpr int kHelioPositions = 4;

class InfoLabelTest : public WindowTest {
protected:
    // As in the two helpers below, the menu is run before its list is clicked; the entry is a row
    // of List1.
    void Option(int entry) {
        RunMenu(kOptionsMenu);
        ClickEntry(W().List1, entry);
    }
    void Style(chartdata::StyleIndex style) {
        RunMenu(0);
        ClickEntry(W().lstStyle, static_cast<int>(style));
    }
    void Chart(int entry) {
        RunMenu(1);
        ClickEntry(W().lstCharts, entry);
    }
    std::string Label2() const { return ToAnsi(program->Window().Label2->text()); }
};

TEST_F(InfoLabelTest, TheBirthDataFollowTheChosenChart) {
    ASSERT_TRUE(StartProgram());
    Option(kBirthData);
    ASSERT_TRUE(W().Label2->isVisible());
    EXPECT_NE(Label2().find("Roe,Richard"), std::string::npos) << Label2();
    Chart(2);  // Poe,Edgar
    EXPECT_TRUE(W().Label2->isVisible());
    EXPECT_NE(Label2().find("Poe,Edgar"), std::string::npos) << Label2();
    EXPECT_EQ(Label2().find("Roe,Richard"), std::string::npos) << Label2();
    // A click hides it, and a later chart does not bring it back.
    QTest::mouseClick(W().Label2, Qt::LeftButton);
    EXPECT_FALSE(W().Label2->isVisible());
    Chart(0);
    EXPECT_FALSE(W().Label2->isVisible());
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

TEST_F(InfoLabelTest, APositionsLabelFollowsTheChartAndHidesBesideAWheelOfTheOtherMode) {
    ASSERT_TRUE(StartProgram());
    struct Case {
        const char* name;
        chartdata::StyleIndex styleBefore;
        int option;
        std::optional<chartdata::StyleIndex> styleAfter;  // none: another chart instead
        bool shownAfter;
    };
    const Case cases[] = {
        {"helio positions, then a geocentric wheel", chartdata::StyleIndex::Helio, kHelioPositions,
         chartdata::StyleIndex::Standard, false},
        {"geo positions, then the helio wheel", chartdata::StyleIndex::Standard, kGeoPositions,
         chartdata::StyleIndex::Helio, false},
        {"helio positions of another helio chart", chartdata::StyleIndex::Helio, kHelioPositions,
         std::nullopt, true},
        {"geo positions of another geocentric chart", chartdata::StyleIndex::Standard,
         kGeoPositions, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Choosing a chart from the list replaces the record that an earlier round wrote into slot
        // 0. Otherwise the fourth case would start from the same TurnedChart(100) it later
        // switches to, and its text would not change.
        Chart(1);
        Style(c.styleBefore);
        Option(c.option);
        ASSERT_TRUE(W().Label2->isVisible());
        const std::string before = Label2();
        if (c.styleAfter) {
            Style(*c.styleAfter);
        } else {
            // Another chart with other positions, geocentric and heliocentric.
            chartdata::ChartRecord other = testsupport::MakeChartRecord(TurnedChart(100));
            for (int b = 0; b < chartdata::kBodyCount; ++b) {
                // Copies the value at middle index 1 over the one at index 0, so a label that
                // reads either of them sees the turned chart.
                other.SetCoord(b, 0, 0, other.Coord(b, 1, 0));
            }
            Charts().Charts[0] = other;
            W().RedrawCurrent();
        }
        EXPECT_EQ(W().Label2->isVisible(), c.shownAfter);
        if (c.shownAfter) {
            const bool helio = c.option == kHelioPositions;
            EXPECT_NE(Label2(), before);  // the new chart's positions
            // Changed text alone could also mean that the label had switched to the other mode, so
            // the caption is checked too.
            EXPECT_EQ(W().Label2Caption(),
                      helio ? InfoCaption::HelioPositions : InfoCaption::GeoPositions);
        }
        // Dismisses a label that is still shown, so the next round's visibility check cannot pass
        // on this one.
        QTest::mouseClick(W().Label2, Qt::LeftButton);
    }
}

TEST_F(InfoLabelTest, TheLabelShowsTheLiveChartBesideThePanelAndTheClickLabelGoesWithARedraw) {
    ASSERT_TRUE(StartProgram());
    // A constant clock keeps elapsed time from influencing the Hora*Loop during the test.
    W().clock = [] { return 1000.0F; };
    Option(kBirthData);
    RunMenu(4);  // Hora*Loop
    ASSERT_TRUE(W().fraHLoop->isVisible());
    ASSERT_TRUE(W().Label2->isVisible());
    // The name is read from the loop's own slot, not from slot 0, whose birth data the label
    // showed before.
    const std::string live = Charts().Charts[kHLoopSlot].Name();
    EXPECT_NE(Label2().find(live), std::string::npos) << Label2() << " / " << live;
    EXPECT_FALSE(W().Label2->geometry().intersects(W().fraHLoop->geometry()));
    // A click label from before a redraw names what is no longer there.
    const QPoint centre(Render().geometry.cx, Render().geometry.cy - Render().geometry.R / 2);
    // With Alt the label gives the angle of the point, so no glyph has to lie there. The button
    // stays down, which leaves the recalculation as the only thing that can hide the label.
    QTest::mousePress(W().Picture1, Qt::LeftButton, Qt::AltModifier, centre);
    ASSERT_TRUE(W().Label1->isVisible());
    W().HLoopRecalc();
    EXPECT_FALSE(W().Label1->isVisible());
    EXPECT_TRUE(W().Label2->isVisible());
}

}  // namespace
}  // namespace rdisc::shell::test
