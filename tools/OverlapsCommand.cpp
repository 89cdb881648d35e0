// rdisc-tool overlaps: draws charts of a program folder as the window does, in every style and at
// several window sizes, and reports every text drawn over another text, a line or a circle, and
// every text that leaves the picture.

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <iostream>

#include "chartdata/CurrentCharts.h"
#include "platform/GlyphFonts.h"
#include "platform/InkCheck.h"
#include "platform/QtSurface.h"
#include "render/ChartSheet.h"
#include "render/DrawWheel.h"
#include "render/RenderState.h"
#include "render/Styles.h"
#include "tools/ChartNumbers.h"
#include "tools/Command.h"
#include "tools/CommandLine.h"
#include "tools/RecordReporter.h"
#include "tools/RenderScene.h"
#include "tools/StderrReporter.h"

namespace rdisc::tools {
namespace {

const CommandSyntax kSyntax{
    "overlaps",
    "usage: rdisc-tool overlaps [--chart N]… [--style N|NAME]… [--size WxH]… [--sheet] [--quiet]\n"
    "                           [FOLDER]\n",
    "Draws charts of the program folder FOLDER (default: the current folder) exactly as the\n"
    "window draws them and checks each picture by the ink of its texts and symbols: two texts\n"
    "that share a pixel, a line or circle running through a text (an aspect glyph on its own line\n"
    "excepted) and a text leaving the picture are each reported on one line. The last line gives\n"
    "the figures.\n"
    "\n"
    "options:\n"
    "  --chart N         a record number of the key file, 1-32767 (repeatable; default: every\n"
    "                    chart)\n"
    "  --style N|NAME    0-5 or standard, unequal, aries, european, dial, helio (repeatable;\n"
    "                    default: every style)\n"
    "  --size WxH        picture size in pixels (repeatable; default: 600x450, 800x600,\n"
    "                    1000x1000 and 1600x1200)\n"
    "  --sheet           check pages of the wheel with its chart sheet (as rdisc-tool render\n"
    "                    --sheet draws them; the default sizes add 1123x794, A4 landscape)\n"
    "  --quiet           print the figures only\n"
    "  -h, --help        print this help and exit\n"
    "\n"
    "Exit status: 0 when no picture has an overlap, 1 when one has, the folder cannot be read or\n"
    "the key file lists no chart N, 2 on a wrong use (among them a chart number that is no\n"
    "record number).\n",
    {"chart", "style", "size"},
    {"quiet", "sheet"},
    {},
};

constexpr std::array<std::array<int, 2>, 4> kSizes = {
    {{600, 450}, {800, 600}, {1000, 1000}, {1600, 1200}}};

const char* KindName(platform::OverlapKind kind) {
    switch (kind) {
        case platform::OverlapKind::TextOverText:
            return "text";
        case platform::OverlapKind::TextOverLine:
            return "line";
        case platform::OverlapKind::TextOverCircle:
            return "circle";
        case platform::OverlapKind::OutsidePicture:
            return "outside";
    }
    return "";
}

// The figures of a run, by kind of fault.
struct Figures {
    int pictures = 0;
    int withFaults = 0;
    std::array<int, 4> byKind{};
};

// Draws one picture and reports its faults; returns their number. The messages of reading and
// drawing the chart name it.
int CheckPicture(const RenderFolder& folder, int record, render::StyleIndex style, int width,
                 int height, bool quiet, bool sheet, chartdata::Reporter& folderReporter,
                 Figures& figures) {
    RecordReporter reporter(folderReporter, ChartLabel(record));
    chartdata::ChartState charts = folder.charts;
    if (record != folder.selectedRecord && !chartdata::ReadChart(charts, reporter, 0, record)) {
        std::cerr << "rdisc-tool overlaps: cannot read chart " << record << "\n";
        return 1;
    }
    render::RenderState state;
    state.gStyleIndex = style;
    render::ApplyStyle(state.gStyleIndex, state.style, state.gHelioMode);
    state.colours = folder.colours;
    state.glyphs = charts.gGlyphFont;
    state.programFolder = charts.programFolder.string();
    state.reporter = &reporter;
    platform::QtSurface surface(width, height, platform::BasesOf(charts.gGlyphFont));
    platform::InkRecorder recorder(surface);
    if (sheet) {
        render::DrawWheelAndSheet(recorder, charts, state, 0);
    } else {
        render::WheelMemory memory;
        render::DrawWheel(recorder, charts, state, memory, 0);
    }
    const auto faults = platform::FindOverlaps(recorder, width, height);
    ++figures.pictures;
    if (!faults.empty()) ++figures.withFaults;
    for (const auto& f : faults) {
        ++figures.byKind[static_cast<std::size_t>(f.kind)];
        if (quiet) continue;
        std::cout << "chart " << record << " style " << static_cast<int>(style) << " " << width
                  << "x" << height << ": " << KindName(f.kind) << ": "
                  << platform::DescribeOverlap(recorder, f) << "\n";
    }
    return static_cast<int>(faults.size());
}

int RunOverlaps(const std::vector<std::string>& args) {
    CommandLine parser(kSyntax);
    if (auto status = parser.Parse(args)) return *status;
    if (parser.Positional().size() > 1) return parser.UsageError("more than one FOLDER given");
    std::vector<render::StyleIndex> styles;
    for (const auto& v : parser.Values("style")) {
        const auto s = ParseStyle(v);
        if (!s) return parser.UsageError("unknown style '" + v + "'");
        styles.push_back(*s);
    }
    if (styles.empty()) {
        for (int s = 0; s < static_cast<int>(render::kStyleNames.size()); ++s) {
            styles.push_back(static_cast<render::StyleIndex>(s));
        }
    }
    std::vector<std::array<int, 2>> sizes;
    for (const auto& v : parser.Values("size")) {
        const auto s = ParseSize(v);
        if (!s) return parser.UsageError("unknown size '" + v + "' (WIDTHxHEIGHT)");
        sizes.push_back({s->width(), s->height()});
    }
    const bool sheet = parser.Has("sheet");
    if (sizes.empty()) {
        sizes.assign(kSizes.begin(), kSizes.end());
        if (sheet) sizes.push_back({1123, 794});
    }
    std::vector<int> records;
    for (const auto& v : parser.Values("chart")) {
        const auto n = ParseChartNumber(v);
        if (!n) return parser.UsageError(ChartNumberUsage(v));
        records.push_back(*n);
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    static int argc = 1;
    static char name[] = "rdisc-tool";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    platform::RegisterEmbeddedFonts();

    StderrReporter reporter("overlaps");
    RenderFolder folder;
    const std::filesystem::path path = parser.Positional().empty()
                                           ? std::filesystem::current_path()
                                           : std::filesystem::path(parser.Positional()[0]);
    if (auto error = LoadRenderFolder(path, folder, reporter)) return parser.Failure(*error);
    for (int record : records) {
        if (auto error = CheckChartListed(folder, record)) return parser.Failure(*error);
    }
    if (records.empty()) {
        records = folder.records;
        std::sort(records.begin(), records.end());
        records.erase(std::unique(records.begin(), records.end()), records.end());
    }
    Figures figures;
    int faults = 0;
    for (int record : records) {
        for (render::StyleIndex style : styles) {
            for (const auto& size : sizes) {
                faults += CheckPicture(folder, record, style, size[0], size[1], parser.Has("quiet"),
                                       sheet, reporter, figures);
            }
        }
    }
    std::cout << figures.pictures << " pictures, " << figures.withFaults
              << " with faults: " << figures.byKind[0] << " text over text, " << figures.byKind[1]
              << " text over line, " << figures.byKind[2] << " text over circle, "
              << figures.byKind[3] << " outside the picture\n";
    return faults == 0 ? kExitSuccess : kExitFailure;
}

const CommandRegistrar kRegistrar("overlaps",
                                  "check drawn wheels for texts over texts, lines and circles",
                                  RunOverlaps);

}  // namespace
}  // namespace rdisc::tools
