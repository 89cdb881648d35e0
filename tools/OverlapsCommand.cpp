// rdisc-tool overlaps: draws charts of a program folder as the window does, in every style and at
// several window sizes, and reports every text drawn over another text, a line or a circle, and
// every text that leaves the picture.

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>

#include "chartdata/CurrentCharts.h"
#include "platform/GlyphFonts.h"
#include "platform/QtSurface.h"
#include "render/Angles.h"
#include "render/ChartSheet.h"
#include "render/DrawWheel.h"
#include "render/InkCheck.h"
#include "render/RenderState.h"
#include "render/Spread.h"
#include "render/Styles.h"
#include "render/WheelGeometry.h"
#include "render/WheelScale.h"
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
    "excepted), a text leaving the picture, two texts of different owners (bodies, cusps, houses)\n"
    "closer than a third of the smaller one's height, a planet glyph farther from its longitude\n"
    "than its cluster spread at the glyph separation plus one glyph width, and a text smaller\n"
    "than 6 pt, and a part of a position label no farther from a text of another owner than\n"
    "from the nearest other part of its own label are each reported on one line. The last line\n"
    "gives the figures.\n"
    "\n"
    "options:\n"
    "  --chart N         a record number of the key file, 1-32767 (repeatable; default: every\n"
    "                    chart)\n"
    "  --style N|NAME    0-5 or standard, unequal, aries, european, dial, helio (repeatable;\n"
    "                    default: every style)\n"
    "  --size WxH        picture size in pixels (repeatable; default: 558x377, 600x450,\n"
    "                    800x600, 1000x1000, 1600x1200 and 2400x1800)\n"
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

constexpr std::array<std::array<int, 2>, 6> kSizes = {
    {{558, 377}, {600, 450}, {800, 600}, {1000, 1000}, {1600, 1200}, {2400, 1800}}};

// The kinds of fault a picture is checked for beyond the ink overlaps.
enum class LayoutFault {
    TooClose,  // two texts of different owners closer than the clearance
    FarGlyph,  // a glyph farther from its longitude than the bound
    TooSmall,  // a text below the legible size
    Apart,     // a part of a position label nearer to another owner's text than to its own label
};
constexpr std::size_t kInkKinds = 4;
constexpr std::size_t kKinds = kInkKinds + 4;

const char* KindName(render::OverlapKind kind) {
    switch (kind) {
        case render::OverlapKind::TextOverText:
            return "text";
        case render::OverlapKind::TextOverLine:
            return "line";
        case render::OverlapKind::TextOverCircle:
            return "circle";
        case render::OverlapKind::OutsidePicture:
            return "outside";
    }
    return "";
}

// The figures of a run, by kind of fault.
struct Figures {
    int pictures = 0;
    int withFaults = 0;
    std::array<int, kKinds> byKind{};
};

const char* KindName(LayoutFault kind) {
    switch (kind) {
        case LayoutFault::TooClose:
            return "close";
        case LayoutFault::FarGlyph:
            return "far";
        case LayoutFault::TooSmall:
            return "small";
        case LayoutFault::Apart:
            return "apart";
    }
    return "";
}

std::string Bytes(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            static const char* hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out + "\"";
}

// The owner of a drawn text, as the wheel's layout counts owners: a body (its glyph and its
// label are one), a cusp's label, a house number; nothing for the other texts.
struct Owner {
    int kind = 0;  // 1 body, 2 cusp label, 3 house number
    int id = 0;
    bool glyph = false;  // the body's glyph
    bool operator==(const Owner& o) const { return kind == o.kind && id == o.id; }
};

std::optional<Owner> OwnerOf(const render::RenderState& state, const render::InkText& t) {
    const render::Point middle{(t.ink.left + t.ink.right) / 2, (t.ink.top + t.ink.bottom) / 2};
    for (const render::PlacedText& p : state.placedTexts) {
        if (!p.Contains(middle)) continue;
        const int kind =
            p.owner == render::TextOwner::BodyGlyph || p.owner == render::TextOwner::BodyLabel ? 1
            : p.owner == render::TextOwner::CuspLabel                                          ? 2
                                                                                               : 3;
        return Owner{kind, p.id, p.owner == render::TextOwner::BodyGlyph};
    }
    return std::nullopt;
}

// Returns the pixels between two ink boxes: the widest of their gaps across and down (negative
// when they overlap).
int GapBetween(const render::Box& a, const render::Box& b) {
    return std::max({b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom});
}

// Returns the faults of the layout of a drawn picture that its ink overlaps do not show.
std::vector<std::pair<LayoutFault, std::string>> LayoutFaults(const render::InkRecorder& recorder,
                                                              const render::RenderState& state,
                                                              const render::WheelMemory& memory) {
    std::vector<std::pair<LayoutFault, std::string>> faults;
    const auto& texts = recorder.Texts();
    const auto at = [](const render::InkText& t) {
        return " at " + std::to_string(t.ink.left) + "," + std::to_string(t.ink.top);
    };
    // Clearance between texts of different owners; a planet glyph beside another keeps the
    // glyph separation instead.
    std::vector<std::optional<Owner>> owners;
    for (const auto& t : texts) owners.push_back(OwnerOf(state, t));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!owners[i] || texts[i].ink.Empty()) continue;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!owners[j] || texts[j].ink.Empty() || *owners[i] == *owners[j]) continue;
            if (owners[i]->glyph && owners[j]->glyph) continue;
            const render::Box& a = texts[i].ink;
            const render::Box& b = texts[j].ink;
            const int apart = GapBetween(a, b);
            const int need =
                static_cast<int>(std::ceil(std::min(a.bottom - a.top, b.bottom - b.top) / 3.0));
            if (apart >= need) continue;
            faults.push_back({LayoutFault::TooClose, Bytes(texts[i].text) + " " +
                                                         std::to_string(apart) + " px from " +
                                                         Bytes(texts[j].text) + at(texts[i])});
        }
    }
    // The parts of one position label stay nearer to each other than to any text of another
    // owner: a label's minutes beside a house number would read as one number with it.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!owners[i] || owners[i]->kind != 1 || owners[i]->glyph || texts[i].ink.Empty())
            continue;
        int own = -1, other = -1;
        std::size_t nearest = i;
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j == i || !owners[j] || texts[j].ink.Empty()) continue;
            const int gap = GapBetween(texts[i].ink, texts[j].ink);
            if (*owners[j] == *owners[i]) {
                if (!owners[j]->glyph && (own < 0 || gap < own)) own = gap;
            } else if (other < 0 || gap < other) {
                other = gap;
                nearest = j;
            }
        }
        if (own < 0 || other < 0 || other > own) continue;
        faults.push_back({LayoutFault::Apart, Bytes(texts[i].text) + " " + std::to_string(other) +
                                                  " px from " + Bytes(texts[nearest].text) + ", " +
                                                  std::to_string(own) + " px from its own label" +
                                                  at(texts[i])});
    }
    // Texts below the legible size.
    for (const auto& t : texts) {
        if (t.ink.Empty() || t.font.sizePoints >= render::kLegiblePoints - 1e-9) continue;
        std::ostringstream size;
        size << t.font.sizePoints;
        faults.push_back(
            {LayoutFault::TooSmall, Bytes(t.text) + " at " + size.str() + " pt" + at(t)});
    }
    // Each glyph of a wheel at its true cusps stays within its cluster's spread at the glyph
    // separation, plus one glyph width, of its longitude.
    const render::WheelStyle& st = state.style;
    const render::GlyphTable& table = memory.lastGlyphs;
    const auto n = static_cast<int>(table[render::kRowBody].size());
    if (st.Kind != render::StyleKind::TrueCusps || n == 0) return faults;
    const render::WheelGeometry& g = state.geometry;
    const int glyphR = render::RadiusOf(g, st.GlyphR);
    // The glyph width is that of the widest glyph's painted pixels, as the ring spaces them.
    int glyphWidth = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (owners[i] && owners[i]->glyph)
            glyphWidth = std::max(glyphWidth, texts[i].ink.right - texts[i].ink.left);
    }
    if (glyphR <= 0 || glyphWidth <= 0) return faults;
    const double sep =
        std::atan(static_cast<double>(glyphWidth) / glyphR) * 180.0 / render::kWheelPi;
    if (n * sep > render::kPlanetRingRoom) return faults;
    render::GlyphTable design = render::MakeGlyphTable(n);
    for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c) {
        design[render::kRowLongitude][c] = static_cast<float>(
            render::Normalise360(table[render::kRowLongitude][c] + g.referenceLongitude));
        design[render::kRowBody][c] = table[render::kRowBody][c];
    }
    chartdata::SilentReporter silent;
    render::SpreadInWheel(design, n, static_cast<float>(sep), g.referenceLongitude, silent);
    const auto apart = [](double a, double b) { return std::abs(std::remainder(a - b, 360.0)); };
    for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c) {
        const int body = static_cast<int>(design[render::kRowBody][c]);
        const double trueAngle = design[render::kRowLongitude][c];
        // Bodies at one longitude may stand in either order: each may take the farthest of
        // their places.
        double spread = 0.0;
        for (std::size_t o = 0; o < static_cast<std::size_t>(n); ++o) {
            if (apart(design[render::kRowLongitude][o], trueAngle) > 1e-4) continue;
            spread = std::max(spread, apart(design[render::kRowDisplay][o], trueAngle));
        }
        const double bound = spread + sep;
        for (const render::PlacedText& p : state.placedTexts) {
            if (p.owner != render::TextOwner::BodyGlyph || p.id != body) continue;
            const double x = p.topLeft.x + p.width / 2.0 - g.cx;
            const double y = p.topLeft.y + p.height / 2.0 - g.cy;
            double angle = std::atan2(y, -x) * 180.0 / render::kWheelPi;
            if (angle < 0) angle += 360.0;
            const double off = apart(angle, trueAngle);
            if (off <= bound + 0.5) continue;
            std::ostringstream line;
            line.precision(3);
            line << "body " << body << " " << off << " degrees from its longitude, bound " << bound;
            faults.push_back({LayoutFault::FarGlyph, line.str()});
        }
    }
    return faults;
}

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
    render::InkRecorder recorder(surface);
    // A sheet page draws its wheel through memory of its own: the glyph places of the check
    // below are then those of a plain wheel only.
    render::WheelMemory memory;
    if (sheet) {
        render::DrawWheelAndSheet(recorder, charts, state, 0);
        // The wheel's placed texts stand in its own box of the page, the ink in the page's
        // coordinates: the owners' checks would pair the sheet's texts with the wheel's bodies.
        // A sheet page is checked for its ink and its sizes alone.
        state.placedTexts.clear();
    } else {
        render::DrawWheel(recorder, charts, state, memory, 0);
    }
    const auto faults = render::FindOverlaps(recorder, width, height);
    const auto layout = LayoutFaults(recorder, state, memory);
    ++figures.pictures;
    if (!faults.empty() || !layout.empty()) ++figures.withFaults;
    const auto where = [&] {
        std::cout << "chart " << record << " style " << static_cast<int>(style) << " " << width
                  << "x" << height << ": ";
    };
    for (const auto& f : faults) {
        ++figures.byKind[static_cast<std::size_t>(f.kind)];
        if (quiet) continue;
        where();
        std::cout << KindName(f.kind) << ": " << render::DescribeOverlap(recorder, f) << "\n";
    }
    for (const auto& [kind, text] : layout) {
        ++figures.byKind[kInkKinds + static_cast<std::size_t>(kind)];
        if (quiet) continue;
        where();
        std::cout << KindName(kind) << ": " << text << "\n";
    }
    return static_cast<int>(faults.size() + layout.size());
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
              << figures.byKind[3] << " outside the picture, " << figures.byKind[4]
              << " too close, " << figures.byKind[5] << " glyphs far from their places, "
              << figures.byKind[6] << " too small, " << figures.byKind[7] << " apart\n";
    return faults == 0 ? kExitSuccess : kExitFailure;
}

// Constructed during static initialisation, before any command can run; its name matches the one
// in kSyntax.
const CommandRegistrar kRegistrar("overlaps",
                                  "check drawn wheels for texts over texts, lines and circles",
                                  RunOverlaps);

}  // namespace
}  // namespace rdisc::tools
