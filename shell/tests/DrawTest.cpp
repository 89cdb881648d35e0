// What the window draws: every style from the style list, redraw on resize, the rubber band.
#include <QDir>
#include <QImage>
#include <set>

#include "chartdata/BodyValue.h"
#include "render/Angles.h"
#include "render/WheelGeometry.h"
#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

TEST_F(WindowTest, EveryStyleOfTheListDrawsItsOwnWheel) {
    ASSERT_TRUE(StartProgram());
    // RDISC_SCREENSHOTS names a folder that receives a picture of the window in each style.
    const QString shots = qEnvironmentVariable("RDISC_SCREENSHOTS");
    std::set<qint64> pictures;
    for (int style = 0; style < 6; ++style) {
        SCOPED_TRACE(style);
        RunMenu(0);
        ClickEntry(W().lstStyle, style);
        EXPECT_EQ(Render().gStyleIndex, static_cast<chartdata::StyleIndex>(style));
        const QImage picture = W().Picture1->Composed();
        EXPECT_EQ(picture.size(), QSize(700, 500));
        EXPECT_GT(InkShare(picture), kMinInkShare);
        pictures.insert(picture.cacheKey() ^
                        qHash(QByteArray(reinterpret_cast<const char*>(picture.bits()),
                                         picture.sizeInBytes())));
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            W().grab().save(shots + QString("/style-%1.png").arg(style));
        }
    }
    EXPECT_EQ(pictures.size(), 6U);  // six different pictures
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

// The first wheel is drawn after the window is shown, while the display maps it: a paint that
// comes first (a grab, an early expose) still shows the wheel, never an empty picture, and the
// drawing put off is not done a second time.
TEST_F(WindowTest, AWheelDrawnAfterTheShowingIsOnTheFirstPaint) {
    ASSERT_TRUE(StartProgram());
    W().hide();
    W().DrawAfterShow();
    W().resize(520, 400);
    W().show();
    // No event handled yet: the drawing put off by the showing has not run.
    const QImage first = W().Picture1->grab().toImage();
    EXPECT_EQ(first.size(), QSize(520, 400));
    EXPECT_GT(InkShare(first), kMinInkShare);
    W().Picture1->Surface().Clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(InkShare(W().Picture1->Composed()), 0.0);
}

TEST_F(WindowTest, ResizingRedrawsAtTheNewSize) {
    ASSERT_TRUE(StartProgram());
    W().resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(W().Picture1->Composed().size(), QSize(400, 300));
    EXPECT_GT(InkShare(W().Picture1->Composed()), kMinInkShare);
    // The wheel hugs the right edge: its centre is height / 2 from it, less a text height.
    EXPECT_EQ(Render().geometry.cy, 150);
    EXPECT_LT(Render().geometry.cx, 400 - 150);
}

TEST_F(WindowTest, ReleasingTheRubberBandLeavesThePictureAsItWas) {
    ASSERT_TRUE(StartProgram());
    const QImage before = W().grab().toImage();
    const QPoint from(Render().geometry.cx - 40, Render().geometry.cy);
    const QPoint to(Render().geometry.cx + 30, Render().geometry.cy - 50);
    QTest::mousePress(W().Picture1, Qt::RightButton, Qt::ControlModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), W().Picture1->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(W().Picture1, &move);
    EXPECT_TRUE(W().Picture1->RubberBandOn());
    EXPECT_NE(W().grab().toImage(), before);  // the line is visible while dragging
    QTest::mouseRelease(W().Picture1, Qt::RightButton, Qt::ControlModifier, to);
    EXPECT_FALSE(W().Picture1->RubberBandOn());
    EXPECT_EQ(W().grab().toImage(), before);
}

}  // namespace
}  // namespace rdisc::shell::test

namespace rdisc::shell::test {
namespace {

TEST_F(WindowTest, AClickOnAPlanetGlyphNamesItAndItsPosition) {
    ASSERT_TRUE(StartProgram());
    RunMenu(0);
    ClickEntry(W().lstStyle, 1);  // the Unequal wheel
    const auto& g = Render().geometry;
    // The Sun (body 1) at its place in the glyph ring: its wheel angle from the first cusp.
    const double lon = chartdata::BodyValue(Charts().Charts[0], 0, 1);
    const double angle = render::Normalise360(lon - g.referenceLongitude);
    const render::Point p =
        render::PolarToScreen(g, angle, render::RadiusOf(g, Render().style.GlyphR));
    QTest::mousePress(W().Picture1, Qt::LeftButton, {}, QPoint(p.x, p.y));
    ASSERT_TRUE(W().Label1->isVisible());
    EXPECT_TRUE(W().Label1->text().startsWith("Sun ")) << W().Label1->text().toStdString();
    QTest::mouseRelease(W().Picture1, Qt::LeftButton, {}, QPoint(p.x, p.y));
    EXPECT_FALSE(W().Label1->isVisible());
    // With Alt the label shows the angle of the point instead, as "000.00".
    const render::Point top = render::PolarToScreen(g, 270, g.R / 2.0);
    QTest::mousePress(W().Picture1, Qt::LeftButton, Qt::AltModifier, QPoint(top.x, top.y));
    EXPECT_EQ(W().Label1->text().left(4), "270.");
}

TEST_F(WindowTest, AChartTheSuiteSendsIsShown) {
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(transport.receiver);
    std::string text =
        "rshow\\Smith,Ann\\Mar 15, 1990\\10:30:00 AM EST\\EST +05:00\\073W58'00\"\\40N45'00\""
        "\\New York";
    text.resize(200, ' ');
    transport.receiver("QuorinMSG", text);
    EXPECT_EQ(Charts().Charts[0].Name().substr(0, 9), "Smith,Ann");
    EXPECT_EQ(Charts().Charts[0].DateText(), "Mar 15, 1990");
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

TEST_F(WindowTest, TheProgramAnnouncesItsStartAndEnd) {
    ASSERT_TRUE(StartProgram());
    ASSERT_FALSE(transport.Texts().empty());
    EXPECT_EQ(transport.Texts().front(), "rdisc ready");
    W().close();
    EXPECT_EQ(transport.Texts().back(), "rdisc close");
}

}  // namespace
}  // namespace rdisc::shell::test
