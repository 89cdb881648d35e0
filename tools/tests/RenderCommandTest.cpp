// rdisc-tool render, run as a program on a demo folder made by the project's own writers.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chartdata/ChartState.h"
#include "chartdata/Windows1252.h"
#include "platform/tests/DemoChart.h"
#include "platform/tests/QtTestApp.h"
#include "render/AspectFile.h"
#include "render/ChartSheet.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RunTool.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

using testsupport::ToolOutput;
using testsupport::ToolRun;

// Runs rdisc-tool render with `args` (already quoted for the shell); `out` holds both streams.
ToolRun RunRender(const std::string& args) {
    return testsupport::RunTool(RDISC_TOOL, "render " + args);
}

// Runs `prefix` (a "cd …", "env …" or "taskset …" part, or "") and rdisc-tool render with
// `args`; the two streams are kept apart.
ToolRun RunRenderApart(const std::string& prefix, const std::string& args) {
    return testsupport::RunTool(prefix + RDISC_TOOL, "render " + args, ToolOutput::Separately);
}

std::string Head(const fs::path& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Appends `bytes` to the current-charts file of `folder`.
void AppendToCharts(const fs::path& folder, const std::string& bytes) {
    std::ofstream out(folder / "QRCHARTS.TMP", std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A chart record made from the record layout alone: 3497 zero bytes with the chart holder's
// last name at byte 23 (29 characters) and first name at byte 52 (27 characters), blank-padded.
std::string RawRecord(const std::string& last, const std::string& first) {
    std::string record(3497, '\0');
    record.replace(23, 29, (last + std::string(29, ' ')).substr(0, 29));
    record.replace(52, 27, (first + std::string(27, ' ')).substr(0, 27));
    return record;
}

// The demo folder's charts: records 1 and 2 are listed in its key file, the default style is
// Standard (no RDISC.INI).
constexpr char kFirst[] = "Millennium_Demo-chart-1-";
constexpr char kSecond[] = "Millennium_Second-chart-2-";

class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::test::WriteDemoFolder(m_folder.Path()));
        std::ofstream(m_empty.Path() / "QRCHARTS.TMP");
    }
    fs::path Out(const std::string& name) const { return m_out.Path() / name; }
    std::string Folder() const { return Quote(m_folder.Path()); }

    testsupport::TempFolder m_folder;
    testsupport::TempFolder m_out;
    testsupport::TempFolder m_empty;  // a current-charts file of no records, no key file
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

TEST_F(RenderCommand, SeveralPicturesAreNamedByChartAndStyle) {
    const std::string a = kFirst, b = kSecond, c = "Raw_Bytes-chart-3-";
    struct Case {
        const char* name;
        std::string args;
        std::set<std::string> files;
    };
    const Case cases[] = {
        {"every chart of the key file, stored style",
         "--all",
         {a + "standard.png", b + "standard.png"}},
        {"two styles, one given twice",
         "--all --style aries --style 0 --style standard",
         {a + "aries.png", a + "standard.png", b + "aries.png", b + "standard.png"}},
        {"one chart in two styles",
         "--style dial --style helio --format svg",
         {a + "dial.svg", a + "helio.svg"}},
        {"every style",
         "--chart 2 --style all",
         {b + "standard.png", b + "unequal.png", b + "aries.png", b + "european.png",
          b + "dial.png", b + "helio.png"}},
        // Names in any letter case; the dial's with or without its degree sign, in UTF-8 or in
        // the single byte of Windows-1252.
        {"style names in any letter case",
         "--chart 1 --style ARIES --style 'Helio WHEEL' --style '90\u00b0 Dial' --style DIAL",
         {a + "aries.png", a + "helio.png", a + "dial.png"}},
        {"the dial's name in Windows-1252",
         "--chart 1 --style '90\xB0 dial' --style sTANDARD",
         {a + "dial.png", a + "standard.png"}},
        // The last case adds a third record that the key file does not list, built from the
        // record layout (the key file's charts then no longer match the file, as for --all).
        {"every record of the charts file",
         "--records --style unequal",
         {a + "unequal.png", b + "unequal.png", c + "unequal.png"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (&k == &cases[std::size(cases) - 1]) {
            AppendToCharts(m_folder.Path(), RawRecord("Bytes", "Raw"));
        }
        fs::remove_all(Out("pictures"));
        const ToolRun run = RunRenderApart(
            "", k.args + " --size 300x200 -o " + Quote(Out("pictures")) + " " + Folder());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(FilesIn(Out("pictures")), k.files);
        // Each file written is named on its own line of standard output.
        EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')),
                  k.files.size())
            << run.out;
    }
}

TEST_F(RenderCommand, OnePictureGoesWhereOutputSays) {
    const std::string named = std::string(kFirst) + "standard.png";
    struct Case {
        const char* name;
        std::string output;  // -o, run in the output folder
        fs::path file;       // the one file written
        const char* signature;
    };
    const Case cases[] = {
        {"into an existing folder", Quote(Out("old")), Out("old") / named, "\x89PNG"},
        {"into a new folder, ending in /", "new/", Out("new") / named, "\x89PNG"},
        {"a name without a type: PNG", "wheel", Out("wheel"), "\x89PNG"},
        // Qt's file classes read a path starting with ":" as a resource.
        {"a name starting with ':'", "':wheel.pdf'", Out(":wheel.pdf"), "%PDF"},
        {"an SVG starting with ':'", "':wheel.svg'", Out(":wheel.svg"), "<?xm"},
    };
    fs::create_directory(Out("old"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunRenderApart("cd " + Quote(m_out.Path()) + " && ",
                                           "--size 120x90 -o " + c.output + " " + Folder());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Head(c.file, 4), c.signature);
        if (c.file.parent_path() != m_out.Path()) {
            EXPECT_EQ(FilesIn(c.file.parent_path()),
                      std::set<std::string>{c.file.filename().string()});
        }
    }
}

TEST_F(RenderCommand, EveryFileStaysInsideItsFolderWhateverTheHolderIsCalled) {
    // Holders whose names start with what Qt or a shell reads: a resource path (":"), a home
    // folder ("~"), an option ("-"), a comment ("#"), a hidden file or a parent folder ("."),
    // a control byte before a ":"; and a name of nothing else.
    struct Holder {
        const char* first;
        const char* file;  // the start of the file's name, before "-chart-N-standard.EXT"
    };
    const Holder holders[] = {
        {":evil", "evil"},     {"~root", "root"},  {"-rf", "rf"},   {"#note", "note"},
        {".hidden", "hidden"}, {"../../up", "up"}, {"\x01:x", "x"}, {":", "unnamed"},
    };
    std::vector<std::string> stems{std::string(kFirst), std::string(kSecond)};
    int record = 3;
    for (const Holder& h : holders) {
        AppendToCharts(m_folder.Path(), RawRecord("", h.first));
        stems.push_back(std::string(h.file) + "-chart-" + std::to_string(record++) + "-");
    }
    testsupport::TempFolder cwd;
    struct Case {
        const char* name;
        std::string output;  // -o, run in `cwd`
        const char* format;
        fs::path folder;  // where the files must be
    };
    // Qt's file classes read a path starting with ":" as a resource: the PDF and SVG writers.
    const Case cases[] = {
        {"a folder named by its path", Quote(Out("pictures")), "png", Out("pictures")},
        {"a folder whose own name starts with ':', PDF", "':pictures'", "pdf",
         cwd.Path() / ":pictures"},
        {"a folder whose own name starts with ':', SVG", "':vectors'", "svg",
         cwd.Path() / ":vectors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run =
            RunRenderApart("cd " + Quote(cwd.Path()) + " && ", "--records --size 120x90 --format " +
                                                                   std::string(c.format) + " -o " +
                                                                   c.output + " " + Folder());
        ASSERT_EQ(run.status, 0) << run.err;
        std::set<std::string> expected;
        for (const std::string& stem : stems) expected.insert(stem + "standard." + c.format);
        EXPECT_EQ(FilesIn(c.folder), expected);
        if (c.folder.parent_path() == cwd.Path()) {
            EXPECT_TRUE(FilesIn(cwd.Path()).count(c.folder.filename().string()));
            fs::remove_all(c.folder);
        }
        EXPECT_TRUE(fs::is_empty(cwd.Path())) << "nothing lands beside the folder";
    }
}

TEST_F(RenderCommand, MessagesOfABatchNameTheirChartAndTheRunEndsWithTheirCount) {
    // Record 3: record 1 with a longitude that is no number (NaN) for body 3, whose position
    // is the first double of its second coordinate set (bytes 255 + 96 * 3 + 32).
    std::ifstream in(m_folder.Path() / "QRCHARTS.TMP", std::ios::binary);
    std::string record(3497, '\0');
    ASSERT_TRUE(in.read(record.data(), static_cast<std::streamsize>(record.size())));
    in.close();
    const std::string nan("\x00\x00\x00\x00\x00\x00\xF8\x7F", 8);  // little-endian
    record.replace(255 + 96 * 3 + 32, 8, nan);
    AppendToCharts(m_folder.Path(), record);
    const std::string overflow = "Overflow while drawing wheel.";
    struct Case {
        const char* name;
        const char* styles;
        std::set<std::string> lines;  // of standard error, the count last
        const char* count;
    };
    const Case cases[] = {
        {"one style: the chart",
         "--style standard",
         {"rdisc-tool render: chart 3: " + overflow},
         "faults in 1 of 3 pictures"},
        {"two styles: the chart and the style",
         "--style standard --style unequal",
         {"rdisc-tool render: chart 3 (standard): " + overflow,
          "rdisc-tool render: chart 3 (unequal): " + overflow},
         "faults in 2 of 6 pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Out("batch"));
        const ToolRun run =
            RunRenderApart("", std::string("--records --quiet --size 200x150 ") + c.styles +
                                   " -o " + Quote(Out("batch")) + " " + Folder());
        // Each picture was still drawn and written.
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> lines;
        std::istringstream text(run.err);
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(),
                  "rdisc-tool render: " + std::string(c.count) + " (every one written)");
        lines.pop_back();
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), c.lines) << run.err;
        EXPECT_EQ(lines.size(), c.lines.size()) << run.err;
    }
}

TEST_F(RenderCommand, RecordCountIsTheFileLengthRounded) {
    // Two records listed in the key file, then a whole unlisted one, then a piece of a record:
    // up to half a record is no record; more is one that cannot be read in full.
    AppendToCharts(m_folder.Path(), RawRecord("Third", "A"));
    struct Case {
        const char* name;
        std::size_t extraBytes;
        int status;
        std::size_t pictures;
    };
    const Case cases[] = {
        {"three whole records", 0, 0, 3},
        {"and 1748 bytes", 1748, 0, 3},
        {"and 1749 bytes more", 1, 1, 3},  // 1749 bytes of record 4: rounds up, and fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppendToCharts(m_folder.Path(), std::string(c.extraBytes, 'x'));
        fs::remove_all(Out("records"));
        const ToolRun run = RunRenderApart(
            "", "--records --size 200x150 -o " + Quote(Out("records")) + " " + Folder());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(FilesIn(Out("records")).size(), c.pictures);
        if (c.status != 0) {
            EXPECT_NE(run.err.find("cannot read chart 4"), std::string::npos) << run.err;
        }
    }
}

TEST_F(RenderCommand, RecordsNeedNoKeyFile) {
    fs::remove(m_folder.Path() / "QRCHTKEY.TMP");
    const ToolRun run = RunRender("--records --size 120x90 -o " + Quote(Out("r")) + " " + Folder());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(FilesIn(Out("r")), (std::set<std::string>{std::string(kFirst) + "standard.png",
                                                        std::string(kSecond) + "standard.png"}));
}

TEST_F(RenderCommand, HelpTouchesNothing) {
    for (const char* help : {"-h", "--help", "--all -h --style nonsense"}) {
        SCOPED_TRACE(help);
        const ToolRun run = RunRenderApart("cd " + Quote(m_out.Path()) + " && ", help);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("usage: rdisc-tool render", 0), 0U) << run.out;
        EXPECT_NE(run.out.find("--records"), std::string::npos);
        EXPECT_NE(run.out.find("Exit status:"), std::string::npos);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(fs::is_empty(m_out.Path()));
    }
}

TEST_F(RenderCommand, ExitStatusOfWrongUseAndFailedWork) {
    struct Case {
        const char* name;
        std::string args;
        int status;           // 2: wrong use, with the usage; 1: the work failed
        const char* message;  // part of the error text
    };
    const std::string folder = Folder();
    const Case cases[] = {
        {"chart not in the key file", "--chart 7 " + folder, 1, "unknown chart number 7"},
        {"folder without charts", Quote(m_out.Path()), 1, "no current charts"},
        {"unwritable file", "-o /nonexistent/x.png " + folder, 1,
         "cannot write /nonexistent/x.png"},
        {"chart not a number", "--chart x " + folder, 2, "unknown chart number"},
        // One rule for every chart number: one that no key file can list is a wrong use, one
        // this key file does not list is failed work, named with the charts there are.
        {"chart zero", "--chart 0 " + folder, 2, "unknown chart number '0' (a record number"},
        {"chart negative", "--chart -3 " + folder, 2, "unknown chart number '-3'"},
        {"chart past any key file", "--chart 32768 " + folder, 2, "unknown chart number '32768'"},
        {"chart past this key file", "--chart 99 " + folder, 1,
         "unknown chart number 99: the key file lists 2 charts, none of them record 99"},
        // The file of one picture says its type; several pictures need a folder.
        {"unknown picture type", "-o out.gif " + folder, 2, "unknown picture type '.gif'"},
        {"picture type against --format", "--format pdf -o out.png " + folder, 2,
         "another picture type than --format pdf"},
        {"every style into a picture file", "--style all -o single.png " + folder, 2,
         "several pictures need a folder"},
        {"every chart into an existing file",
         "--all -o " + Quote(m_folder.Path() / "QRCHARTS.TMP") + " " + folder, 2,
         "several pictures need a folder"},
        {"style out of range", "--style 6 " + folder, 2, "unknown style"},
        {"style name unknown", "--style spiral " + folder, 2, "unknown style"},
        {"size without x", "--size 640 " + folder, 2, "unknown size"},
        {"size zero", "--size 0x100 " + folder, 2, "unknown size"},
        {"format unknown", "--format gif " + folder, 2, "unknown format"},
        {"compression unknown", "--png-compression best " + folder, 2, "unknown PNG compression"},
        {"jobs zero", "--all --jobs 0 " + folder, 2, "unknown worker count"},
        {"unknown option", "--colour red " + folder, 2, "unknown option"},
        {"all with chart", "--all --chart 1 " + folder, 2, "exclude"},
        {"records with chart", "--records --chart 1 " + folder, 2, "exclude"},
        {"records of an empty charts file", "--records " + Quote(m_empty.Path()), 1,
         "holds no records"},
        {"two folders", folder + " " + folder, 2, "more than one folder"},
        {"folder twice", "--folder " + folder + " " + folder, 2, "both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunRenderApart("cd " + Quote(m_out.Path()) + " && ", c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.rfind("rdisc-tool render: ", 0), 0U) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("usage:") != std::string::npos, c.status == 2) << run.err;
        EXPECT_TRUE(fs::is_empty(m_out.Path()));
    }
}

TEST_F(RenderCommand, WithoutFolderUsesTheProgramFolder) {
    testsupport::TempFolder home;
    const std::string cd = "cd " + Quote(m_out.Path()) + " && ";
    const std::string env = "env -u RDISC_FOLDER HOME=" + Quote(home.Path()) + " XDG_CONFIG_HOME= ";
    // RDISC_FOLDER names the folder; the picture goes into the current folder.
    const ToolRun named =
        RunRenderApart(cd + env + "RDISC_FOLDER=" + Folder() + " ", "--size 200x150");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(FilesIn(m_out.Path()), std::set<std::string>{std::string(kFirst) + "standard.png"});
    // --folder does the same.
    const ToolRun option = RunRenderApart(cd + env, "--chart 2 --folder " + Folder());
    EXPECT_EQ(option.status, 0) << option.err;
    EXPECT_TRUE(fs::exists(Out(std::string(kSecond) + "standard.png")));
    // Nothing names a folder and the tool's own folder holds no charts: the work fails.
    const ToolRun none = RunRenderApart(cd + env, "");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no program folder"), std::string::npos) << none.err;
}

TEST_F(RenderCommand, WorkersFollowTheCpusAllowed) {
    struct Case {
        const char* name;
        const char* prefix;
        const char* args;
        const char* workers;
        const char* capped;  // the note of a --jobs cut to the CPUs, or nullptr
    };
    // More workers than CPUs only cost memory: a larger --jobs is cut to the CPUs, and said.
    const Case cases[] = {
        {"one CPU allowed", "taskset -c 0 ", "", "on 1 worker\n", nullptr},
        {"one CPU allowed, three asked", "taskset -c 0 ", "--jobs 3 ", "on 1 worker\n",
         "rdisc-tool render: --jobs 3: 1 worker, the one CPU this process may use\n"},
        {"two CPUs allowed, a thousand asked", "taskset -c 0,1 ", "--jobs 1000 ", "on 2 workers\n",
         "rdisc-tool render: --jobs 1000: 2 workers, the CPUs this process may use\n"},
        {"two asked", "", "--jobs 2 ", "on 2 workers\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunRenderApart(c.prefix, std::string(c.args) +
                                                         "--all --style all --size 120x90 "
                                                         "--timings --quiet -o " +
                                                         Quote(Out("w")) + " " + Folder());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(c.workers), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("--jobs") != std::string::npos, c.capped != nullptr) << run.err;
        if (c.capped != nullptr) {
            EXPECT_EQ(run.err.rfind(c.capped, 0), 0U) << run.err;
        }
        EXPECT_EQ(FilesIn(Out("w")).size(), 12U);
    }
}

TEST_F(RenderCommand, SmallCompressionKeepsThePixels) {
    const ToolRun fast = RunRender("-o " + Quote(Out("fast.png")) + " " + Folder());
    const ToolRun small =
        RunRender("--png-compression small -o " + Quote(Out("small.png")) + " " + Folder());
    ASSERT_EQ(fast.status, 0) << fast.out;
    ASSERT_EQ(small.status, 0) << small.out;
    EXPECT_LT(fs::file_size(Out("small.png")), fs::file_size(Out("fast.png")));
    const QImage a(QString::fromStdString(Out("fast.png").string()));
    const QImage b(QString::fromStdString(Out("small.png").string()));
    EXPECT_FALSE(a.isNull());
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace rdisc::tools

namespace rdisc::tools {
namespace {

// The texts of a PDF file as pdftotext reads them (UTF-8); skips the test without it.
std::string PdfText(const fs::path& pdf) {
    const ToolRun run = testsupport::RunTool("pdftotext", Quote(pdf) + " -", ToolOutput::OutOnly);
    return run.out;
}

TEST_F(RenderCommand, ASheetPageCarriesEveryTextOfTheSheetAsSearchableText) {
    if (testsupport::RunTool("pdftotext", "-v").status != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    // What the sheet of the demo folder's selected chart shows, made by the sheet's own routine.
    chartdata::ChartState charts;
    charts.Charts[0] = platform::test::MakeDemoChart(1, "Demo");
    render::RenderState state;
    render::AspectTable table;
    render::FillAspectTable(table, render::StandardAspectSet().defs);
    const render::SheetContent content = render::MakeSheet(charts, state, table, 0);
    ASSERT_FALSE(content.aspects.empty());
    std::vector<std::string> wanted = {"Chart data", "Positions", "House cusps", "Aspects"};
    for (const render::SheetBody& b : content.bodies) {
        wanted.push_back(b.name);
        wanted.push_back(chartdata::Cp1252ToUtf8(b.position));
    }
    for (const std::string& c : content.cusps) wanted.push_back(chartdata::Cp1252ToUtf8(c));
    for (std::size_t i = 0; i < render::kElementNames.size(); ++i) {
        wanted.push_back(std::string(render::kElementNames[i]) + " " +
                         std::to_string(content.balance.elements[i]));
    }
    for (std::size_t i = 0; i < render::kModalityNames.size(); ++i) {
        wanted.push_back(std::string(render::kModalityNames[i]) + " " +
                         std::to_string(content.balance.modalities[i]));
    }
    for (const render::ChartAspect& a : content.aspects) {
        wanted.push_back(chartdata::Cp1252ToUtf8(render::OrbText(a.orb)));
    }
    struct Case {
        const char* name;
        const char* page;
        const char* mediaBox;  // landscape, points
    } cases[] = {{"A4 by default", "", "/MediaBox [0 0 842.0"},
                 {"Letter", "--page letter ", "/MediaBox [0 0 792.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path pdf = Out(std::string(c.name) + ".pdf");
        const ToolRun run =
            RunRender(std::string("--sheet ") + c.page + "-o " + Quote(pdf) + " " + Folder());
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string text = PdfText(pdf);
        for (const std::string& w : wanted) EXPECT_NE(text.find(w), std::string::npos) << w;
        const std::string bytes = testsupport::ReadFileText(pdf);
        EXPECT_NE(bytes.find(c.mediaBox), std::string::npos);
    }
    // A PNG page is the paper's size at 96 pixels an inch.
    const fs::path png = Out("letter.png");
    ASSERT_EQ(RunRender("--sheet --page letter -o " + Quote(png) + " " + Folder()).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).size(), QSize(1056, 816));
}

TEST_F(RenderCommand, PageOptionsThatDoNotGoTogetherAreAWrongUse) {
    for (const char* args : {"--page a4", "--sheet --page a5", "--sheet --caption"}) {
        SCOPED_TRACE(args);
        const ToolRun run =
            RunRender(std::string(args) + " -o " + Quote(Out("x.pdf")) + " " + Folder());
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_FALSE(fs::exists(Out("x.pdf")));
    }
}

}  // namespace
}  // namespace rdisc::tools
