// rdisc-tool render, run as a program on a demo folder made by the project's own writers.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tests/DemoChart.h"
#include "platform/tests/QtTestApp.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RunTool.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

using testsupport::ToolRun;

// Runs rdisc-tool render with `args` (already quoted for the shell); `out` holds both streams.
ToolRun RunRender(const std::string& args) {
    return testsupport::RunTool(RDISC_TOOL, "render " + args);
}

std::string Head(const fs::path& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::test::WriteDemoFolder(m_folder.path())); }
    fs::path Out(const std::string& name) const { return m_out.path() / name; }
    std::string Folder() const { return Quote(m_folder.path()); }

    testsupport::TempFolder m_folder;
    testsupport::TempFolder m_out;
};

TEST_F(RenderCommand, WritesEachFormat) {
    // Expected file signatures: PNG's magic bytes, the SVG root element, PDF's header.
    struct Case {
        const char* name;
        const char* args;
        const char* file;
        const char* signature;
    };
    const Case cases[] = {
        {"png by default", "--size 640x480", "a.png", "\x89PNG"},
        {"svg by extension", "--style aries", "b.svg", nullptr},
        {"pdf by option", "--format pdf --style 4", "c.out", "%PDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Out(c.file);
        const ToolRun run = RunRender(std::string(c.args) + " -o " + Quote(file) + " " + Folder());
        ASSERT_EQ(run.status, 0) << run.out;
        ASSERT_TRUE(fs::exists(file));
        if (c.signature != nullptr) {
            EXPECT_EQ(Head(file, 4), std::string(c.signature).substr(0, 4));
        } else {
            EXPECT_NE(Head(file, 400).find("<svg"), std::string::npos);
        }
    }
    // The PNG has the asked size and something drawn on it.
    const QImage png(QString::fromStdString(Out("a.png").string()));
    ASSERT_EQ(png.size(), QSize(640, 480));
    EXPECT_NE(png.pixel(480, 240), png.pixel(0, 479));
}

// Share of dark pixels in a rectangle of a picture.
double InkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    }
    return static_cast<double>(ink) / (area.width() * area.height());
}

TEST_F(RenderCommand, ACaptionGoesUnderTheWheelAndEveryFileCarriesTheChart) {
    const fs::path plain = Out("plain.png");
    const fs::path captioned = Out("captioned.png");
    ASSERT_EQ(RunRender("--size 1000x1000 -o " + Quote(plain) + " " + Folder()).status, 0);
    const ToolRun run =
        RunRender("--caption --size 1000x1000 -o " + Quote(captioned) + " " + Folder());
    ASSERT_EQ(run.status, 0) << run.out;
    const QImage without(QString::fromStdString(plain.string()));
    const QImage with(QString::fromStdString(captioned.string()));
    ASSERT_EQ(with.size(), QSize(1000, 1000));
    // The bottom-left corner lies outside the wheel: blank without a caption, written with one.
    const QRect corner(6, 930, 150, 64);
    EXPECT_EQ(InkIn(without, corner), 0.0);
    EXPECT_GT(InkIn(with, corner), 0.01);
    // Both carry the chart: its holder as the title, its data as the description.
    for (const QImage* image : {&without, &with}) {
        EXPECT_EQ(image->text("Title"), "Demo,Millennium");
        EXPECT_TRUE(image->text("Description").contains("houses, tropical zodiac"))
            << image->text("Description").toStdString();
    }
    const fs::path pdf = Out("captioned.pdf");
    ASSERT_EQ(RunRender("--caption -o " + Quote(pdf) + " " + Folder()).status, 0);
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("/Subject <FEFF"), std::string::npos);
}

TEST_F(RenderCommand, AllChartsOneFileEach) {
    const ToolRun run =
        RunRender("--all --size 300x200 -o " + Quote(m_out.path()) + " " + Folder());
    ASSERT_EQ(run.status, 0) << run.out;
    // The demo folder's key file lists records 1 and 2.
    EXPECT_TRUE(fs::exists(Out("chart-1.png")));
    EXPECT_TRUE(fs::exists(Out("chart-2.png")));
    EXPECT_FALSE(fs::exists(Out("chart-3.png")));
}

TEST_F(RenderCommand, ChartOption) {
    const ToolRun run = RunRender("--chart 2 -o " + Quote(Out("two.png")) + " " + Folder());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(fs::exists(Out("two.png")));
}

TEST_F(RenderCommand, BadArgumentsFailClearly) {
    struct Case {
        const char* name;
        std::string args;
        const char* message;  // part of the error text
    };
    const Case cases[] = {
        {"chart not in the key file", "--chart 7", "unknown chart number 7"},
        {"chart not a number", "--chart x", "unknown chart number"},
        {"style out of range", "--style 6", "unknown style"},
        {"style name unknown", "--style spiral", "unknown style"},
        {"size without x", "--size 640", "unknown size"},
        {"size zero", "--size 0x100", "unknown size"},
        {"format unknown", "--format gif", "unknown format"},
        {"unknown option", "--colour red", "unknown option"},
        {"all with chart", "--all --chart 1", "exclude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunRender(c.args + " -o " + Quote(Out("x.png")) + " " + Folder());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(Out("x.png")));
    }
}

TEST_F(RenderCommand, UnwritableOutputFails) {
    for (const char* name : {"x.png", "x.svg", "x.pdf"}) {
        SCOPED_TRACE(name);
        const ToolRun run = RunRender("-o " + Quote(Out("missing") / name) + " " + Folder());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find("cannot write"), std::string::npos) << run.out;
    }
}

TEST_F(RenderCommand, FolderWithoutChartsFails) {
    const ToolRun run = RunRender("-o " + Quote(Out("x.png")) + " " + Quote(m_out.path()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("no current charts"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace rdisc::tools
