// What the window draws: every style from the style list, redraw on resize, the rubber band.
#include <QDir>
#include <QImage>
#include <set>

#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

// Share of the picture's pixels that must be drawn (not white) for a wheel: a wheel's rings,
// lines and glyphs cover far more than this, an empty or failed picture none.
constexpr double kMinInkShare = 0.01;

double InkShare(const QImage& image) {
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++ink;
        }
    }
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
}

TEST_F(WindowTest, EveryStyleOfTheListDrawsItsOwnWheel) {
    ASSERT_TRUE(StartProgram());
    // RDISC_SCREENSHOTS names a folder that receives a picture of the window in each style.
    const QString shots = qEnvironmentVariable("RDISC_SCREENSHOTS");
    std::set<qint64> pictures;
    for (int style = 0; style < 6; ++style) {
        SCOPED_TRACE(style);
        RunMenu(0);
        ClickEntry(W().lstStyle, style);
        EXPECT_EQ(Render().gStyleIndex, style);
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
