#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <thread>

#include "platform/QtSurface.h"
#include "platform/tests/QtTestApp.h"

namespace rdisc::platform {
namespace {

using render::Point;

// A pixel counts as ink when it is darker than this grey level (0-255) on a white surface.
constexpr int kInkThreshold = 160;

bool IsInk(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < kInkThreshold; }

QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image, x, y)) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

render::FontSpec GlyphFont(double points, bool bold) {
    render::FontSpec font;
    font.face = "AstroQRN";  // the built-in face name; not installed, so the mapping is drawn
    font.sizePoints = points;
    font.bold = bold;
    font.glyphFont = true;
    return font;
}

TEST(QtSurface, OnePixelLinesSitOnPixelCentres) {
    QtSurface surface(40, 40);
    surface.Line({5, 10}, {30, 10});
    surface.Line({20, 2}, {20, 35});
    const QImage& image = surface.PersistentImage();
    // A horizontal line on row 10 covers that row fully and leaves its neighbours white.
    EXPECT_EQ(image.pixel(12, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(12, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(12, 11), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(21, 30), qRgb(255, 255, 255));
}

// Memory put in place ahead on a thread of its own goes to the first picture of its size, on
// whatever thread that is made, and the picture starts blank; pictures of another size and a
// second one of the size get their own.
TEST(QtSurface, ReservedPictureMemoryServesTheFirstPictureOfItsSize) {
    constexpr int kWidth = 900, kHeight = 800;
    ReservePictureMemory(kWidth, kHeight);
    ReservePictureMemory(kWidth, kHeight);  // a second call does nothing
    std::thread([] {
        QtSurface other(kWidth + 1, kHeight);
        QtSurface first(kWidth, kHeight);
        QtSurface second(kWidth, kHeight);
        for (QtSurface* s : {&other, &first, &second}) {
            s->SetFilled(true);
            s->SetFillColour(render::MakeColour(0, 120, 0));
            s->Rectangle({100, 100}, {200, 200});
        }
        const uchar* firstBits = first.PersistentImage().constBits();
        EXPECT_NE(firstBits, second.PersistentImage().constBits());
        EXPECT_NE(firstBits, other.PersistentImage().constBits());
        for (QtSurface* s : {&other, &first, &second}) {
            EXPECT_EQ(s->PersistentImage().pixel(0, 0), qRgb(255, 255, 255));
            EXPECT_EQ(s->PersistentImage().pixel(kWidth - 1, kHeight - 1), qRgb(255, 255, 255));
            EXPECT_EQ(s->PersistentImage().pixel(150, 150), qRgb(0, 120, 0));
        }
    }).join();
}

// A large picture's memory is handed on to the thread's next picture of its size: that one
// starts blank all the same, and the two never share pixels.
TEST(QtSurface, ReusedPictureMemoryStartsBlank) {
    constexpr int kWidth = 1000, kHeight = 700;  // past the size that gets huge pages
    QImage kept;
    {
        QtSurface first(kWidth, kHeight);
        first.SetFilled(true);
        first.SetFillColour(render::MakeColour(200, 0, 0));
        first.Rectangle({0, 0}, {kWidth - 1, kHeight - 1});
        kept = first.PersistentImage();  // shares the memory, so the block stays in use
    }
    const QImage keptCopy = kept.copy();
    kept = QImage();  // the block goes back to the thread
    QtSurface second(kWidth, kHeight);
    const QImage& image = second.PersistentImage();
    EXPECT_EQ(image.pixel(500, 350), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(keptCopy.pixel(500, 350), qRgb(200, 0, 0));
    // A copy of a picture keeps its pixels when the surface draws on.
    const QImage snapshot = second.PersistentImage();
    second.SetFilled(true);
    second.SetFillColour(render::MakeColour(0, 0, 200));
    second.Rectangle({10, 10}, {20, 20});
    EXPECT_EQ(snapshot.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(second.PersistentImage().pixel(15, 15), qRgb(0, 0, 200));
}

TEST(QtSurface, XorTwiceRestoresBothLayers) {
    QtSurface surface(60, 60);
    surface.SetFilled(true);
    surface.SetFillColour(render::MakeColour(0, 128, 255));
    surface.Circle({30, 30}, 20);
    const QImage before = surface.PersistentImage().copy();
    surface.SetDrawMode(render::DrawMode::Xor);
    for (render::Layer layer : {render::Layer::Persistent, render::Layer::Temporary}) {
        SCOPED_TRACE(layer == render::Layer::Persistent ? "persistent" : "temporary");
        surface.SetLayer(layer);
        surface.SetFilled(false);
        surface.Line({0, 0}, {59, 45});
        surface.Rectangle({10, 10}, {40, 25});
        const QImage drawn = surface.Composed();
        EXPECT_NE(drawn, before);
        // The mark inverts the white pixels under the pen, on either layer.
        EXPECT_TRUE(IsInk(drawn, 25, 10));
        surface.Line({0, 0}, {59, 45});
        surface.Rectangle({10, 10}, {40, 25});
        EXPECT_EQ(surface.Composed(), before);
    }
}

TEST(QtSurface, ClearAndClearTemporary) {
    QtSurface surface(20, 20);
    surface.SetBackground(render::MakeColour(10, 20, 30));
    surface.SetLayer(render::Layer::Temporary);
    surface.Line({0, 5}, {19, 5});
    surface.SetLayer(render::Layer::Persistent);
    surface.Clear();
    EXPECT_EQ(surface.Composed().pixel(3, 5), qRgb(10, 20, 30));
    surface.SetLayer(render::Layer::Temporary);
    surface.Line({0, 5}, {19, 5});
    EXPECT_EQ(surface.Composed().pixel(3, 5), qRgb(0, 0, 0));
    surface.ClearTemporary();
    EXPECT_EQ(surface.Composed().pixel(3, 5), qRgb(10, 20, 30));
}

TEST(QtSurface, PiesRunCounterClockwiseFromThreeOClock) {
    QtSurface surface(100, 100);
    const QRgb red = qRgb(255, 0, 0);
    // 0-90 screen degrees: the upper right quarter.
    surface.FillPie({50, 50}, 40, 0.0, 90.0, render::MakeColour(255, 0, 0));
    const QImage& image = surface.PersistentImage();
    EXPECT_EQ(image.pixel(70, 30), red);
    EXPECT_NE(image.pixel(30, 30), red);
    EXPECT_NE(image.pixel(70, 70), red);
    // An end below the start wraps through 360: 270-45 covers the lower right and up to 45.
    surface.Clear();
    surface.FillPie({50, 50}, 40, 270.0, 45.0, render::MakeColour(255, 0, 0));
    EXPECT_EQ(surface.PersistentImage().pixel(70, 70), red);
    EXPECT_EQ(surface.PersistentImage().pixel(80, 45), red);
    EXPECT_NE(surface.PersistentImage().pixel(55, 20), red);
}

TEST(QtSurface, SymbolsAreCentredInTheirBox) {
    // Each symbol's ink is centred on its text box; the tolerance covers rounding to whole
    // pixels and the hinting of small glyphs.
    constexpr int kCentreTolerance = 2;
    const GlyphCodeBases bases;
    for (int code : {bases.planetBase, bases.planetBase + 1, bases.signBase + 4,
                     bases.aspectBase + 2, bases.retroCode, bases.extraBase}) {
        SCOPED_TRACE(code);
        QtSurface surface(80, 80);
        surface.SetFont(GlyphFont(20, true));
        const std::string text(1, static_cast<char>(code));
        const int w = surface.TextWidth(text);
        const int h = surface.TextHeight(text);
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        surface.TextAt({40 - w / 2, 40 - h / 2}, text);
        const QRect ink = InkBounds(surface.PersistentImage());
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.center().x(), 40, kCentreTolerance);
        EXPECT_NEAR(ink.center().y(), 40, kCentreTolerance);
        EXPECT_LE(ink.width(), w + kCentreTolerance);
    }
}

TEST(QtSurface, TextMetricsFollowThePointSize) {
    QtSurface surface(10, 10);
    surface.SetFont(GlyphFont(10, false));
    const int h10 = surface.TextHeight("X");
    const int w10 = surface.TextWidth("12");
    surface.SetFont(GlyphFont(20, false));
    // Twice the points, about twice the pixels (whole-pixel rounding on each).
    EXPECT_NEAR(surface.TextHeight("X"), 2 * h10, 2);
    EXPECT_NEAR(surface.TextWidth("12"), 2 * w10, 2);
    EXPECT_EQ(surface.TextWidth(""), 0);
    // An unmapped control code draws nothing and takes no room rather than an empty box.
    EXPECT_EQ(surface.TextWidth("\x01"), 0);
}

TEST(QtSurface, PixelRatioScalesTextAndPens) {
    QtSurface surface(40, 40);
    surface.SetFont(GlyphFont(10, true));
    const int h1 = surface.TextHeight("X");
    surface.SetPixelRatio(2.0);
    // Whole-pixel rounding of each size allows one pixel either way.
    EXPECT_NEAR(surface.TextHeight("X"), 2 * h1, 1);
    surface.Line({5, 20}, {35, 20});
    const QImage& image = surface.PersistentImage();
    // A two-pixel pen on pixel centre 20 covers rows 19.5-21.5: row 20 fully, rows 19 and 21
    // half; row 18 and 22 stay white.
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_TRUE(IsInk(image, 20, 21) || IsInk(image, 20, 19));
    EXPECT_EQ(image.pixel(20, 23), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 17), qRgb(255, 255, 255));
}

TEST(QtSurface, ZeroSizedSurfaceDrawsNothingAndSurvives) {
    QtSurface surface(0, -5);
    EXPECT_EQ(surface.Width(), 0);
    EXPECT_EQ(surface.Height(), 0);
    const Point pts[] = {{0, 0}, {5, 5}, {9, 0}};
    surface.Line({0, 0}, {10, 10});
    surface.Circle({5, 5}, 3);
    surface.Polygon(pts);
    surface.Polyline(pts);
    surface.FillPie({5, 5}, 5, 0, 90, 0);
    surface.FillDisc({5, 5}, 5, 0);
    surface.SetFont(GlyphFont(10, true));
    surface.TextAt({0, 0}, "\xA1");
    EXPECT_GT(surface.TextWidth("\xA1"), 0);
    EXPECT_TRUE(surface.Composed().isNull());
}

TEST(QtSurface, HugeAndNonFiniteShapesAreIgnored) {
    QtSurface surface(30, 30);
    surface.Circle({15, 15}, 2000000000);
    surface.FillPie({15, 15}, 10, std::nan(""), 30.0, 0);
    surface.Ellipse({15, 15}, 0, 10);
    EXPECT_TRUE(InkBounds(surface.PersistentImage()).isEmpty());
}

TEST(QtText, InstalledSymbolFaceDrawsItsOwnCodes) {
    // Any face installed on the system stands in for a real symbol font here: its codes are
    // drawn as they are, not through the Unicode mapping.
    const char* installed = "Noto Sans";
    if (!IsSystemFace(QString::fromLatin1(installed))) GTEST_SKIP() << installed << " missing";
    QtTextEngine engine;
    render::FontSpec font = GlyphFont(12, false);
    font.face = installed;
    const TextBox& own = engine.Layout(font,
                                       "\xA1"
                                       "A");
    ASSERT_EQ(own.pieces.size(), 1U);
    EXPECT_TRUE(own.pieces[0].glyphs.glyphIndexes().isEmpty());
    EXPECT_EQ(own.pieces[0].systemText, QString::fromUtf8("\u00A1A"));
    // The built-in face name is not installed: the same code is the Moon symbol.
    const TextBox& mapped = engine.Layout(GlyphFont(12, false), "\xA1");
    ASSERT_EQ(mapped.pieces.size(), 1U);
    EXPECT_EQ(mapped.pieces[0].glyphs.glyphIndexes().size(), 1);
    EXPECT_FALSE(IsSystemFace(QStringLiteral("AstroQRN")));
}

TEST(QtText, CachedLayoutsAreToldApartByEverythingTheyDependOn) {
    // Each variant differs from the first in one thing a layout depends on. Asked right after the
    // first and before it again (so the last layout answers, then the table), each must give
    // what an engine that never saw the other gives.
    struct Case {
        const char* name;
        render::FontSpec font;
        const char* text;
    };
    const render::FontSpec first = GlyphFont(12, false);
    render::FontSpec larger = first;
    larger.sizePoints = 20;
    render::FontSpec plain = first;
    plain.glyphFont = false;
    render::FontSpec italic = plain;
    italic.italic = true;
    render::FontSpec installed = first;
    installed.face = "Noto Sans";
    const Case cases[] = {
        {"other text", first, "B"},         {"longer text", first, "AA"},
        {"bold", GlyphFont(12, true), "A"}, {"larger", larger, "A"},
        {"not the glyph font", plain, "A"}, {"italic", italic, "A"},
        {"another face", installed, "A"},
    };
    const auto expectSame = [](const TextBox& cached, const TextBox& expected) {
        EXPECT_EQ(cached.width, expected.width);
        EXPECT_EQ(cached.height, expected.height);
        ASSERT_EQ(cached.pieces.size(), expected.pieces.size());
        for (size_t i = 0; i < cached.pieces.size(); ++i) {
            EXPECT_EQ(cached.pieces[i].glyphs.rawFont(), expected.pieces[i].glyphs.rawFont());
            EXPECT_EQ(cached.pieces[i].glyphs.glyphIndexes(),
                      expected.pieces[i].glyphs.glyphIndexes());
            EXPECT_EQ(cached.pieces[i].systemText, expected.pieces[i].systemText);
        }
    };
    QtTextEngine alone;
    const TextBox expectedFirst = alone.Layout(first, "A");
    QtTextEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtTextEngine own;
        const TextBox expected = own.Layout(c.font, c.text);
        for (int round = 0; round < 2; ++round) {
            expectSame(engine.Layout(first, "A"), expectedFirst);
            expectSame(engine.Layout(c.font, c.text), expected);
        }
    }
}

TEST(QtDeviceSurface, SvgHoldsOutlinesNotFontText) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(100, 100));
    svg.setViewBox(QRect(0, 0, 100, 100));
    svg.setResolution(96);
    {
        QtDeviceSurface surface(svg, 100, 100, TextOutput::Outlines);
        ASSERT_TRUE(surface.IsActive());
        surface.Clear();
        surface.Circle({50, 50}, 40);
        surface.SetFont(GlyphFont(12, true));
        surface.TextAt({40, 40}, "\xA1\x91 12\xD2");
    }
    const QByteArray out = buffer.data();
    EXPECT_TRUE(out.contains("<svg"));
    EXPECT_TRUE(out.contains("<path"));
    EXPECT_FALSE(out.contains("<text"));
}

TEST(QtDeviceSurface, PdfIsWritten) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(75, 75), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QtDeviceSurface surface(pdf, 100, 100, TextOutput::SelectableText);
        ASSERT_TRUE(surface.IsActive());
        surface.Clear();
        surface.SetDrawMode(render::DrawMode::Xor);  // draws as copy on a page
        surface.Line({0, 0}, {99, 99});
        surface.SetFont(GlyphFont(12, false));
        surface.TextAt({40, 40}, "\xA1\x91");
    }
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
    EXPECT_TRUE(buffer.data().contains("/Page"));
}

}  // namespace
}  // namespace rdisc::platform
