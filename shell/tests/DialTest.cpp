// The 90° dial and its tools: the input boxes, keyboard pointer steps, the midpoint slots with
// planet dragging, pointer dragging and the information label.
#include <cmath>

#include "chartdata/BodyValue.h"
#include "render/Angles.h"
#include "render/Bodies.h"
#include "render/Dial.h"
#include "render/DialMath.h"
#include "render/WheelGeometry.h"
#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

constexpr double kDialTolerance = 1e-9;  // dial degrees; the steps are plain sums
constexpr double kYearTolerance = 0.01;  // years of 365.25 days between two dates
constexpr double kDragTolerance = 1.0;   // dial degrees; a pixel of the band is about 0.3°

class DialTest : public WindowTest {
protected:
    void OpenDial() {
        ASSERT_TRUE(StartProgram("/Dial"));
        ASSERT_TRUE(Render().dial.gDialToolsOpen);
    }
    void Enter(int box, const char* text) {
        auto* b = W().fraDialTools->txtD[static_cast<std::size_t>(box)];
        b->setText(text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    // The point of body `body` in pointer band 1 (`outer` false) or 2, in the picture.
    QPoint BandPoint(int body, bool outer) {
        const auto& d = Render().dial.layout;
        const double lon = chartdata::BodyValue(Charts().Charts[0], 0, body);
        const double reference = outer ? 90.0 - Render().dial.gDialPointer * 4 : 90.0;
        const double angle = render::DialBandAngle(lon, 90.0, reference);
        const double r = outer ? (d.p3 + d.p4) / 2 : (d.p1 + d.p2) / 2;
        const render::Point p = render::PolarToScreen(Render().geometry, angle, r);
        return {p.x, p.y};
    }
    // The first two bodies the dial shows.
    std::vector<int> DialBodies() {
        std::vector<int> bodies;
        const std::string& mask = Render().dial.bodyMask;
        for (int b = 0; b < 10 && bodies.size() < 2; ++b) {
            if (mask[static_cast<std::size_t>(b)] == '1') bodies.push_back(b);
        }
        return bodies;
    }
    void Release(QPoint at) { QTest::mouseRelease(W().Picture1, Qt::LeftButton, {}, at); }
};

TEST_F(DialTest, TheDegreeBoxSetsThePointer) {
    OpenDial();
    EXPECT_TRUE(W().fraDialTools->isVisible());
    Enter(0, "45");
    // 45 dial degrees: the pointer sits at 4 × 45 = 180 degrees from the top mark.
    EXPECT_NEAR(Render().dial.gDialPointer, 45.0, kDialTolerance);
    EXPECT_EQ(ToAnsi(W().fraDialTools->txtD[0]->text()),
              "045\xB0"
              "00'");
}

TEST_F(DialTest, ArrowKeysStepThePointerByADialMinute) {
    OpenDial();
    // The keys reach the window through the picture, which takes the focus when clicked.
    QWidget* picture = W().Picture1;
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Up);
    QTest::keyClick(picture, Qt::Key_Right);
    EXPECT_NEAR(Render().dial.gDialPointer, 2.0 / 60, kDialTolerance);
    QTest::keyClick(picture, Qt::Key_Down);
    QTest::keyClick(picture, Qt::Key_Left);
    QTest::keyClick(picture, Qt::Key_Left);
    EXPECT_NEAR(Render().dial.gDialPointer, 90.0 - 1.0 / 60, kDialTolerance);  // wrapped
}

TEST_F(DialTest, TheDateBoxTurnsThePointerByTheYearsSinceTheChart) {
    OpenDial();
    Enter(1, "jan 1 2003");
    EXPECT_EQ(ToAnsi(W().fraDialTools->txtD[1]->text()), "Jan 01, 2003");
    // Ten years after the chart's Jan 01, 1993: one dial degree a year.
    EXPECT_NEAR(Render().dial.gDialPointer, 10.0, kYearTolerance);
    // A date the stored form cannot hold is refused as typed: neither the box nor the pointer
    // moves to a date the user did not write.
    for (const char* bad : {"2/-3/1993", "Jan 01, 32767"}) {
        SCOPED_TRACE(bad);
        Enter(1, bad);
        EXPECT_EQ(ToAnsi(W().fraDialTools->txtD[1]->text()), bad);
        EXPECT_NEAR(Render().dial.gDialPointer, 10.0, kYearTolerance);
    }
}

TEST_F(DialTest, TheMidpointBoxSwitchesTheMidpointDisplayOn) {
    OpenDial();
    Enter(2, "30");
    EXPECT_EQ(ToAnsi(W().fraDialTools->txtD[2]->text()),
              "030\xB0"
              "00'");
    EXPECT_TRUE(Render().dial.midpointMode != 0);
    EXPECT_NE(W().Picture1->Composed(), W().Picture1->Surface().PersistentImage());
    // The switch label turns it off again and erases the temporary drawing.
    QTest::mouseClick(W().fraDialTools->lblMidPt, Qt::LeftButton);
    EXPECT_EQ(Render().dial.midpointMode, 0);
    EXPECT_EQ(W().Picture1->Composed(), W().Picture1->Surface().PersistentImage());
}

// The slots get their face only when the panel is first shown, not at the window's start.
TEST_F(DialTest, TheMidpointSlotsShowTheGlyphFace) {
    OpenDial();
    const QFont glyphs = GlyphControlFont(10);
    for (const auto* slot : W().fraDialTools->lblMP) {
        EXPECT_EQ(slot->font().family().toStdString(), glyphs.family().toStdString());
        EXPECT_EQ(slot->font().pointSizeF(), glyphs.pointSizeF());
    }
}

TEST_F(DialTest, PlanetsDraggedIntoTheSlotsFormTheirMidpoint) {
    OpenDial();
    const auto bodies = DialBodies();
    ASSERT_EQ(bodies.size(), 2U);
    auto* mids = W().fraDialTools->lblMP.data();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QTest::mousePress(W().Picture1, Qt::LeftButton, {}, BandPoint(bodies[i], false));
        ASSERT_EQ(S().dragBody.body, bodies[i]);
        EXPECT_EQ(W().Picture1->cursor().shape(), Qt::BitmapCursor);  // the drag picture
        Release(W().Picture1->mapFromGlobal(mids[i]->mapToGlobal(mids[i]->rect().center())));
        EXPECT_EQ(S().dragBody.body, -1);
        EXPECT_EQ(S().midpointSlots[i].body, bodies[i]);
        EXPECT_FALSE(mids[i]->text().isEmpty());
    }
    EXPECT_TRUE(Render().dial.midpointMode != 0);
    const auto& chart = Charts().Charts[0];
    const double a = std::fmod(chartdata::BodyValue(chart, 0, bodies[0]), 90.0);
    const double b = std::fmod(chartdata::BodyValue(chart, 0, bodies[1]), 90.0);
    EXPECT_EQ(ToAnsi(W().fraDialTools->txtD[2]->text()),
              program->Services().PositionText(render::Midpoint(a, b, 90), 4));
}

TEST_F(DialTest, APlanetDroppedOnTheDialMovesThePointerThereAndOutsideLeavesIt) {
    OpenDial();
    const int body = DialBodies().at(1);
    const QPoint from = BandPoint(body, false);
    QTest::mousePress(W().Picture1, Qt::LeftButton, {}, from);
    Release(QPoint(2, W().height() - 2));  // outside the dial
    EXPECT_NEAR(Render().dial.gDialPointer, 0.0, kDialTolerance);
    QTest::mousePress(W().Picture1, Qt::LeftButton, {}, from);
    Release(from);
    const double expected = std::fmod(chartdata::BodyValue(Charts().Charts[0], 0, body), 90.0);
    EXPECT_NEAR(Render().dial.gDialPointer, expected, kDialTolerance);
}

TEST_F(DialTest, AClickOnTheOuterScaleSetsThePointer) {
    OpenDial();
    const auto& d = Render().dial.layout;
    const double r = (d.o1 + d.o2) / 2;
    // A press in the outer band puts the pointer under the mouse: 180 wheel degrees (the right)
    // is dial value 90 × (180 + 90) / 360 = 67.5.
    const render::Point right = render::PolarToScreen(Render().geometry, 180, r);
    QTest::mousePress(W().Picture1, Qt::LeftButton, {}, QPoint(right.x, right.y));
    EXPECT_NEAR(Render().dial.gDialPointer, 67.5, kDragTolerance);
    Release(QPoint(right.x, right.y));
    EXPECT_FALSE(W().Label1->isVisible());
}

TEST_F(DialTest, AClickOnAPlanetOfTheInnerRingShowsItsPosition) {
    OpenDial();
    const int body = DialBodies().at(0);
    const double lon = chartdata::BodyValue(Charts().Charts[0], 0, body);
    const double r =
        (Render().style.SignInnerR - 1.5 * Render().dial.layout.f) * Render().geometry.R;
    const render::Point p =
        render::PolarToScreen(Render().geometry, render::Normalise360(lon + 180), r);
    QTest::mousePress(W().Picture1, Qt::LeftButton, Qt::ShiftModifier, QPoint(p.x, p.y));
    ASSERT_TRUE(W().Label1->isVisible());
    EXPECT_GE(W().Label1->width(), 100);
    EXPECT_TRUE(W().Label1->text().startsWith(
        QString::fromLatin1(render::BodyName(body).name.data(),
                            static_cast<qsizetype>(render::BodyName(body).name.size()))));
    Release(QPoint(p.x, p.y));
    EXPECT_FALSE(W().Label1->isVisible());  // every mouse-up hides it
}

TEST_F(DialTest, TheRightButtonShowsTheBirthData) {
    OpenDial();
    const QPoint centre(Render().geometry.cx + 10, Render().geometry.cy);
    QTest::mousePress(W().Picture1, Qt::RightButton, {}, centre);
    EXPECT_TRUE(W().Label2->isVisible());
    EXPECT_TRUE(ToAnsi(W().Label2->text()).starts_with(" Roe,Richard"));
}

}  // namespace
}  // namespace rdisc::shell::test

namespace rdisc::shell::test {
namespace {

TEST_F(WindowTest, ABodyWithoutItsOwnIconDragsWithTheGenericPicture) {
    App();
    const auto bmp = folder.Path() / "bmp";
    std::filesystem::create_directories(bmp);
    QImage own(32, 32, QImage::Format_ARGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(QString::fromStdString((bmp / "Plan01.ico").string()), "ICO"));
    QImage generic(32, 32, QImage::Format_ARGB32);
    generic.fill(Qt::green);
    ASSERT_TRUE(generic.save(QString::fromStdString((bmp / "DragPlan.ico").string()), "ICO"));
    EXPECT_EQ(DragPicture(folder.Path(), 1).toImage().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(DragPicture(folder.Path(), 2).toImage().pixelColor(16, 16), QColor(Qt::green));
    // Without any icon file the program's own picture is used.
    testsupport::TempFolder empty;
    EXPECT_FALSE(DragPicture(empty.Path(), 2).isNull());
}

}  // namespace
}  // namespace rdisc::shell::test
