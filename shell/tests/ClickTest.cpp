// Clicks on the wheel: every glyph and cusp label names itself wherever the wheel puts it, and
// the red label stands beside what was clicked.
#include <cmath>

#include "render/Bodies.h"
#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

// A chart turned by `turn` degrees: unequal cusps and bodies in clusters, some across 0° Aries
// whatever the turn.
testsupport::ChartSpec TurnedChart(double turn) {
    testsupport::ChartSpec spec;
    const double cuspSteps[12] = {0, 24, 51, 83, 118, 150, 180, 204, 231, 263, 298, 330};
    for (std::size_t h = 0; h < 12; ++h) {
        spec.cusps[h] = static_cast<float>(std::fmod(cuspSteps[h] + turn, 360.0));
    }
    for (std::size_t b = 0; b < spec.longitudes.size(); ++b) {
        // Three bodies a cluster, clusters 33 degrees apart; cluster 0 straddles the turn.
        const std::size_t cluster = b / 3;
        const double at =
            static_cast<double>(cluster) * 33.0 + static_cast<double>(b % 3) * 4.0 - 4;
        spec.longitudes[b] = std::fmod(at + turn + 720.0, 360.0);
    }
    return spec;
}

bool Covers(const QRect& label, const render::PlacedText& t) {
    return label.intersects(QRect(t.topLeft.x, t.topLeft.y, t.width, t.height));
}

TEST_F(WindowTest, AClickOnAnyGlyphOrCuspLabelNamesItAtAnyAngle) {
    ASSERT_TRUE(StartProgram());
    struct Case {
        const char* name;
        int style;
    };
    const Case styles[] = {
        {"standard", 0}, {"unequal", 1}, {"aries", 2}, {"european", 3}, {"helio", 5}};
    for (const auto& c : styles) {
        RunMenu(0);
        ClickEntry(W().lstStyle, c.style);
        for (double turn = 0; turn < 360; turn += 25) {
            SCOPED_TRACE(testing::Message() << c.name << ", turned by " << turn);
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
                const QString expected =
                    t.owner == render::TextOwner::BodyGlyph
                        ? FromAnsi(std::string(render::BodyName(t.id).name)) + " "
                        : QString(cusp);
                const QPoint at(t.topLeft.x + t.width / 2, t.topLeft.y + t.height / 2);
                QTest::mousePress(W().Picture1, Qt::LeftButton, {}, at);
                EXPECT_TRUE(W().Label1->isVisible()) << expected.toStdString();
                EXPECT_TRUE(W().Label1->text().startsWith(expected))
                    << W().Label1->text().toStdString() << " for " << expected.toStdString();
                // The label never covers what was clicked.
                EXPECT_FALSE(Covers(W().Label1->geometry(), t)) << expected.toStdString();
                QTest::mouseRelease(W().Picture1, Qt::LeftButton, {}, at);
                ++clicked;
            }
            EXPECT_GT(clicked, 5);
        }
    }
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

}  // namespace
}  // namespace rdisc::shell::test
