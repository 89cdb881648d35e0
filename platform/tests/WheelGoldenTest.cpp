// Golden images: the demo chart drawn in every style by the real Qt surface, compared with the
// reviewed pictures in data/golden/. A failure writes the actual picture and a diff beside the
// build; RDISC_UPDATE_GOLDENS=1 rewrites the goldens instead.

#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "chartdata/ChartState.h"
#include "chartdata/GlyphFont.h"
#include "chartdata/UserDefaults.h"
#include "platform/FaceCache.h"
#include "platform/GlyphFonts.h"
#include "platform/QtExport.h"
#include "platform/QtSurface.h"
#include "platform/tests/DemoChart.h"
#include "platform/tests/QtTestApp.h"
#include "render/Bodies.h"
#include "render/DrawWheel.h"
#include "render/InkCheck.h"
#include "render/RenderState.h"
#include "render/Styles.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::platform {
namespace {

using render::InkRecorder;
using render::InkText;

// Size of the golden pictures, pixels: wider than high, so the wheel hugs the right edge.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// A pixel differs when one of its channels differs by more than this (0-255), and a picture
// matches when at most this fraction of its pixels differ: none at all, since the program
// fixes how its faces are rendered whatever the machine's font configuration says (the test
// runs a second time under a configuration that asks for other settings).
constexpr int kChannelTolerance = 0;
constexpr double kMaxDifferingFraction = 0.0;

// With RDISC_GOLDEN_DEFER_SYSTEM_FONTS=1 the process draws as rdisc-tool render does, without the
// system's font configuration until a face it draws is installed; with
// RDISC_GOLDEN_LOAD_FACES_APART=1 it loads the embedded faces as the window does, apart from the
// system's configuration: the goldens must not change.
class DeferredFonts : public testing::Environment {
public:
    void SetUp() override {
        const char* defer = std::getenv("RDISC_GOLDEN_DEFER_SYSTEM_FONTS");
        if (defer != nullptr && std::string(defer) == "1") DeferSystemFonts();
        const char* apart = std::getenv("RDISC_GOLDEN_LOAD_FACES_APART");
        if (apart != nullptr && std::string(apart) == "1") LoadEmbeddedFacesApart();
    }
};
const testing::Environment* const kDeferredFonts = testing::AddGlobalTestEnvironment(
    new DeferredFonts);  // NOLINT(cppcoreguidelines-owning-memory): GoogleTest owns it

struct StyleCase {
    const char* file;
    render::StyleIndex styleIndex;
};
using S = render::StyleIndex;
constexpr StyleCase kStyles[] = {{"standard", S::Standard}, {"unequal", S::Unequal},
                                 {"aries", S::Aries},       {"european", S::European},
                                 {"dial", S::Dial},         {"helio", S::Helio}};

// Draws the demo chart of `folder` in `styleIndex` the way the window does.
QImage DrawDemo(const std::filesystem::path& folder, render::StyleIndex styleIndex,
                testsupport::RecordingReporter& reporter) {
    chartdata::ChartState charts;
    charts.programFolder = folder;
    chartdata::LoadGlyphFont(charts);
    chartdata::ReadUserDefaults(charts, reporter);
    charts.Charts[0] = test::MakeDemoChart();
    render::RenderState state;
    state.gStyleIndex = styleIndex;
    render::ApplyStyle(styleIndex, state.style, state.gHelioMode);
    state.glyphs = charts.gGlyphFont;
    state.programFolder = folder.string();
    state.reporter = &reporter;
    QtSurface surface(kWidth, kHeight, BasesOf(charts.gGlyphFont));
    render::WheelMemory memory;
    render::DrawWheel(surface, charts, state, memory, 0);
    return surface.Composed().convertToFormat(QImage::Format_RGB32);
}

// Returns the number of differing pixels and paints them red on a faded copy into `diff`.
int CompareImages(const QImage& actual, const QImage& expected, QImage& diff) {
    diff = QImage(actual.size(), QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            const bool differs = std::abs(qRed(a) - qRed(e)) > kChannelTolerance ||
                                 std::abs(qGreen(a) - qGreen(e)) > kChannelTolerance ||
                                 std::abs(qBlue(a) - qBlue(e)) > kChannelTolerance;
            const int faded = 192 + qGray(e) / 4;
            diff.setPixel(x, y, differs ? qRgb(255, 0, 0) : qRgb(faded, faded, faded));
            differing += differs ? 1 : 0;
        }
    }
    return differing;
}

TEST(WheelGolden, EveryStyleMatchesItsGolden) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(test::WriteDemoFolder(folder.Path()));
    const bool update = std::getenv("RDISC_UPDATE_GOLDENS") != nullptr &&
                        std::string(std::getenv("RDISC_UPDATE_GOLDENS")) == "1";
    const QDir goldens(QStringLiteral(RDISC_GOLDEN_DIR));
    const QDir failures(QStringLiteral(RDISC_GOLDEN_FAILURES));
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c.file);
        testsupport::RecordingReporter reporter;
        const QImage actual = DrawDemo(folder.Path(), c.styleIndex, reporter);
        // The demo chart is sound data: no drawing step may report a fault.
        for (const auto& box : reporter.boxes) ADD_FAILURE() << box.text;
        const QString name = QString::fromLatin1(c.file) + QStringLiteral(".png");
        if (update) {
            QDir().mkpath(goldens.path());
            ASSERT_TRUE(actual.save(goldens.filePath(name), "PNG"));
            continue;
        }
        const QImage expected(goldens.filePath(name));
        ASSERT_FALSE(expected.isNull()) << "no golden " << goldens.filePath(name).toStdString()
                                        << " (make it with RDISC_UPDATE_GOLDENS=1)";
        ASSERT_EQ(actual.size(), expected.size());
        QImage diff;
        const int differing =
            CompareImages(actual, expected.convertToFormat(QImage::Format_RGB32), diff);
        const double fraction = static_cast<double>(differing) / (kWidth * kHeight);
        if (fraction > kMaxDifferingFraction) {
            QDir().mkpath(failures.path());
            actual.save(failures.filePath(QString::fromLatin1(c.file) + "-actual.png"), "PNG");
            diff.save(failures.filePath(QString::fromLatin1(c.file) + "-diff.png"), "PNG");
        }
        EXPECT_LE(fraction, kMaxDifferingFraction)
            << differing << " pixels differ; actual and diff in " << failures.path().toStdString();
    }
}

// A face the folder names that is installed is drawn in its own shapes, also after the drawing
// started without the system's font configuration (it is read before that face is drawn).
TEST(WheelGolden, AnInstalledFaceIsDrawnInItsOwnShapes) {
    const QString family = QStringLiteral("DejaVu Sans");
    if (!IsSystemFace(family)) GTEST_SKIP() << "DejaVu Sans is not installed";
    QtSurface surface(200, 60);
    render::FontSpec font;
    font.face = "DejaVu Sans";
    font.sizePoints = 12;
    surface.SetFont(font);
    surface.TextAt({5, 5}, "Wheel");
    EXPECT_GT(surface.TextWidth("Wheel"), 0);
    QFont qfont;
    qfont.setFamilies({family});
    EXPECT_EQ(QFontInfo(qfont).family(), family);
}

// The glyphs of one ring stand at one ink height, whichever face draws them: with every body
// the suite can add switched on, no glyph of the planet ring stands taller than the Sun's by more
// than a tenth (and a pixel of rounding), at the design size and at twice it.
TEST(WheelGolden, GlyphsOfOneRingShareOneInkHeight) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(test::WriteDemoFolder(folder.Path()));
    for (const QSize size : {QSize(558, 377), QSize(1116, 754)}) {
        for (const StyleCase& c : kStyles) {
            SCOPED_TRACE(std::string(c.file) + " " + std::to_string(size.width()));
            testsupport::RecordingReporter reporter;
            chartdata::ChartState charts;
            charts.programFolder = folder.Path();
            chartdata::LoadGlyphFont(charts);
            chartdata::ReadUserDefaults(charts, reporter);
            charts.Charts[0] = test::MakeDemoChart();
            charts.Charts[0].SetBodyMask(std::string(32, '1'));
            charts.gWheelPrefs.ShowMask[0] = -1;
            render::RenderState state;
            state.gStyleIndex = c.styleIndex;
            render::ApplyStyle(c.styleIndex, state.style, state.gHelioMode);
            state.glyphs = charts.gGlyphFont;
            state.programFolder = folder.Path().string();
            state.reporter = &reporter;
            QtSurface surface(size.width(), size.height(), BasesOf(charts.gGlyphFont));
            InkRecorder recorder(surface);
            render::WheelMemory memory;
            render::DrawWheel(recorder, charts, state, memory, 0);
            const std::string sun = render::BodyGlyph(1, state.glyphs, false, 0);
            int sunHeight = 0;
            std::vector<int> heights;
            for (const render::PlacedText& p : state.placedTexts) {
                if (p.owner != render::TextOwner::BodyGlyph) continue;
                for (const InkText& t : recorder.Texts()) {
                    const render::Point middle{(t.ink.left + t.ink.right) / 2,
                                               (t.ink.top + t.ink.bottom) / 2};
                    if (!p.Contains(middle) || t.text.size() != 1) continue;
                    const int h = t.ink.bottom - t.ink.top;
                    if (p.id == 1 && t.text == sun) sunHeight = h;
                    heights.push_back(h);
                }
            }
            if (sunHeight == 0) continue;  // no Sun on this ring (helio)
            ASSERT_FALSE(heights.empty());
            for (const int h : heights) EXPECT_LE(h, sunHeight * 1.1 + 1) << "Sun " << sunHeight;
        }
    }
}

// Drawing the same chart twice on one surface gives the same picture: nothing of a pass leaks
// into the next (fonts, colours, layers, modes).
TEST(WheelGolden, RedrawIsIdentical) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(test::WriteDemoFolder(folder.Path()));
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c.file);
        testsupport::RecordingReporter reporter;
        chartdata::ChartState charts;
        charts.programFolder = folder.Path();
        charts.Charts[0] = test::MakeDemoChart();
        render::RenderState state;
        state.gStyleIndex = c.styleIndex;
        render::ApplyStyle(c.styleIndex, state.style, state.gHelioMode);
        state.programFolder = folder.Path().string();
        state.reporter = &reporter;
        QtSurface surface(400, 300);
        render::WheelMemory memory;
        render::DrawWheel(surface, charts, state, memory, 0);
        const QImage first = surface.Composed();
        render::DrawWheel(surface, charts, state, memory, 0);
        EXPECT_EQ(surface.Composed(), first);
    }
}

// Damaged records reach the real surface too: the pass reports what it cannot draw and the
// painting itself neither crashes nor hangs on absurd coordinates.
TEST(WheelGolden, BadRecordsDrawOnTheQtSurface) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(test::WriteDemoFolder(folder.Path()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double longitude;  // given to every body
        float cusp;        // given to every cusp
        int width, height;
    };
    const Case cases[] = {
        {"all bodies in one place, all cusps equal", 100.0, 42.0F, 800, 600},
        {"NaN everywhere", nan, std::numeric_limits<float>::quiet_NaN(), 800, 600},
        {"huge values", 1e300, 3e38F, 800, 600},
        {"tiny surface (compact)", 10.0, 10.0F, 120, 90},
        {"zero-sized surface", 10.0, 10.0F, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chartdata::ChartState charts;
        charts.programFolder = folder.Path();
        charts.Charts[0] = test::MakeDemoChart();
        charts.gWheelPrefs.ShowMask[0] = 0x3FFFFFFF;  // bodies 0-29
        for (int b = 0; b < chartdata::kBodyCount; ++b) {
            charts.Charts[0].SetCoord(b, 1, 0, c.longitude + 0.3 * b);
            charts.Charts[0].SetCoord(b, 0, 0, c.longitude);
        }
        for (int h = 1; h <= 12; ++h) charts.Charts[0].SetCusp(h, c.cusp);
        for (int i = 0; i < chartdata::kStyleCount; ++i) {
            const auto style = static_cast<render::StyleIndex>(i);
            testsupport::RecordingReporter reporter;
            render::RenderState state;
            state.gStyleIndex = style;
            render::ApplyStyle(style, state.style, state.gHelioMode);
            state.programFolder = folder.Path().string();
            state.reporter = &reporter;
            QtSurface surface(c.width, c.height);
            render::WheelMemory memory;
            render::DrawWheel(surface, charts, state, memory, 0);
            EXPECT_EQ(surface.Composed().size(), QSize(c.width, c.height));
        }
    }
}

// A drawing pass parses each embedded face at most once per thread and derives every size from
// it; later passes on the same thread, on fresh surfaces as `render --all` makes them, load and
// derive nothing. The pictures stay those of the goldens (the test above), so the derived sizes
// draw exactly as faces loaded at each size.
TEST(WheelGolden, FontsAreLoadedOncePerThread) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(test::WriteDemoFolder(folder.Path()));
    FaceCacheStats first, second, third;
    std::thread worker([&] {
        testsupport::RecordingReporter reporter;
        DrawDemo(folder.Path(), render::StyleIndex::Unequal, reporter);
        first = ThreadFaceCacheStats();
        for (const StyleCase& c : kStyles) DrawDemo(folder.Path(), c.styleIndex, reporter);
        second = ThreadFaceCacheStats();
        for (const StyleCase& c : kStyles) DrawDemo(folder.Path(), c.styleIndex, reporter);
        third = ThreadFaceCacheStats();
    });
    worker.join();
    EXPECT_GE(first.facesLoaded, 1);
    EXPECT_LE(third.facesLoaded, kEmbeddedFaceCount);
    EXPECT_GT(first.sizesDerived, 0);
    // Every style drawn once more: nothing new at all.
    EXPECT_EQ(third.facesLoaded, second.facesLoaded);
    EXPECT_EQ(third.sizesDerived, second.sizesDerived);
}

TEST(WheelGolden, DerivedSizesDrawAsFreshlyLoadedFaces) {
    const QString sample = QString::fromUtf8("\u2648\u263D\u2609AX09\u00B0'");
    for (int f = 0; f < kEmbeddedFaceCount; ++f) {
        const auto face = static_cast<EmbeddedFace>(f);
        for (int px : {9, 11, 13, 16, 21, 40}) {
            SCOPED_TRACE(testing::Message() << "face " << f << " at " << px << " px");
            const QRawFont derived = EmbeddedRawFont(face, px);
            const QRawFont fresh(EmbeddedFaceData(face), px, kEmbeddedHinting);
            ASSERT_TRUE(derived.isValid());
            EXPECT_EQ(derived.pixelSize(), px);
            EXPECT_EQ(derived.ascent(), fresh.ascent());
            const QList<quint32> glyphs = fresh.glyphIndexesForString(sample);
            EXPECT_EQ(derived.glyphIndexesForString(sample), glyphs);
            EXPECT_EQ(derived.advancesForGlyphIndexes(glyphs),
                      fresh.advancesForGlyphIndexes(glyphs));
            for (quint32 glyph : glyphs) {
                EXPECT_EQ(derived.boundingRect(glyph), fresh.boundingRect(glyph));
                EXPECT_EQ(derived.alphaMapForGlyph(glyph), fresh.alphaMapForGlyph(glyph));
            }
        }
    }
}

}  // namespace
}  // namespace rdisc::platform
