/*
 * Loads what drawing needs from a program folder, reads style and size texts, and exports single
 * charts as picture files. LoadRenderFolder fills a RenderFolder once, and RenderOne then takes it
 * as const and copies its charts and colours, so it must be loaded before the first request.
 * ParseStyle and ParseSize are independent of both and turn text into values of the types a
 * RenderRequest holds. RenderOne passes its drawing to ExportDrawing as a callback, and the
 * surface that callback receives decides the layout. Failures come back as an error text from the
 * load and the export, and as nullopt from the two parsers.
 */
#include "tools/RenderScene.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "chartdata/ChartList.h"
#include "chartdata/CurrentCharts.h"
#include "chartdata/GlyphFont.h"
#include "chartdata/Settings.h"
#include "chartdata/Tokenize.h"
#include "chartdata/UserDefaults.h"
#include "render/Caption.h"
#include "render/ChartSheet.h"
#include "render/DrawWheel.h"
#include "render/RenderState.h"
#include "render/Styles.h"
#include "tools/RenderNames.h"

namespace rdisc::tools {

namespace {

// The largest picture side accepted, pixels; far beyond any screen, small enough to allocate.
constexpr int kMaxSide = 16000;

}  // namespace

// On an error `out` is left partly filled, so only a nullopt result makes it fit for RenderOne.
// With `withoutKey` the records stay empty and selectedRecord keeps its earlier value, which
// RenderOne ignores while keyLoaded is false.
std::optional<std::string> LoadRenderFolder(const std::filesystem::path& folder, RenderFolder& out,
                                            chartdata::Reporter& reporter, bool withoutKey,
                                            bool needStyle) {
    out.charts = chartdata::ChartState{};
    out.charts.programFolder = folder;
    // Start-up order of the window: symbol font, colours, user defaults, then the charts.
    chartdata::LoadGlyphFont(out.charts, chartdata::kGlyphFontFile, &reporter);
    render::LoadColorOptions(folder.string(), out.colours, &reporter);
    chartdata::ReadUserDefaults(out.charts, reporter);
    chartdata::SetChartPaths(out.charts);
    out.records.clear();
    out.keyLoaded = false;
    if (!withoutKey) {
        chartdata::PlainChartList list;
        if (!chartdata::ReuseCharts(out.charts, list, reporter)) {
            return "no current charts in " + folder.string();
        }
        out.keyLoaded = true;
        const auto& header = out.charts.gKeyHeader;
        // The count comes from the key file, so it is clamped before it bounds the indexes into
        // ChartNo.
        const int count = std::clamp<int>(header.ChartCount, 0, chartdata::kKeyEntrySlots);
        for (int i = 0; i < count; ++i) {
            const int record = header.ChartNo[static_cast<size_t>(i)];
            if (record > 0) out.records.push_back(record);
        }
        // Selected is a position in the list, not a record number. With ChartNo 4, 9 and a count
        // of 2, Selected 1 gives record 9, while Selected 5 gives 0 and so falls back to record 1.
        const int selected = header.Selected >= 0 && header.Selected < count
                                 ? header.ChartNo[static_cast<size_t>(header.Selected)]
                                 : 0;
        out.selectedRecord = selected == 0 ? 1 : selected;
    }
    // Adding half a record before the division does the rounding: with records of 3497 bytes, 5245
    // bytes count as 1 record and 5246 as 2. The minimum keeps a huge length within int.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(out.charts.gChartsPath, error);
    if (error) return "no current charts in " + folder.string();
    // The record count is the file length in records, rounded to the nearest whole number.
    out.fileRecords = static_cast<int>(
        std::min<std::uintmax_t>((bytes + chartdata::kRecordSize / 2) / chartdata::kRecordSize,
                                 std::numeric_limits<int>::max()));
    if (needStyle) {
        // The window size plays no part in the stored style, so any screen size will do.
        out.storedStyle =
            chartdata::LoadSettings(folder, 1, 1, static_cast<int>(render::kStyleNames.size()))
                .styleIndex;
    }
    return std::nullopt;
}

std::optional<render::StyleIndex> ParseStyle(std::string_view text) {
    int index = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    // Only a text that is a number to its last character counts as an index. "90 Dial" stops at
    // the blank and goes on to the names, whereas "90" alone is refused as out of range.
    if (ec == std::errc() && end == text.data() + text.size()) {
        if (index >= 0 && index < static_cast<int>(render::kStyleNames.size())) {
            return static_cast<render::StyleIndex>(index);
        }
        return std::nullopt;
    }
    std::string wanted(text);
    // "90° Dial" typed in UTF-8 or without the degree sign names the dial too.
    for (const char* degree : {"\xC2\xB0", "\xB0"}) {
        // The two-byte form is removed first; taking out the lone B0 byte first would leave a
        // stray C2 in the text.
        for (size_t at; (at = wanted.find(degree)) != std::string::npos;)
            wanted.erase(at, strlen(degree));
    }
    for (size_t i = 0; i < render::kStyleNames.size(); ++i) {
        std::string name(render::kStyleNames[i]);
        name.erase(std::remove(name.begin(), name.end(), '\xB0'), name.end());
        // In a name without a blank both words are the whole name: substr takes npos as the full
        // length, and npos + 1 wraps to 0.
        const std::string firstWord = name.substr(0, name.find(' '));
        const std::string lastWord = name.substr(name.rfind(' ') + 1);
        const auto is = [&wanted](std::string_view s) {
            return chartdata::EqualsIgnoringCase(wanted, s);
        };
        // The last word counts only for the dial, whose first word is a number and never gets this
        // far. A shared word such as "Wheel" therefore names no style.
        if (is(name) || is(firstWord) || (i == 4 && is(lastWord))) {
            return static_cast<render::StyleIndex>(i);
        }
    }
    return std::nullopt;
}

std::optional<QSize> ParseSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    const std::string_view ws = text.substr(0, x), hs = text.substr(x + 1);
    const auto r1 = std::from_chars(ws.data(), ws.data() + ws.size(), w);
    const auto r2 = std::from_chars(hs.data(), hs.data() + hs.size(), h);
    // Both halves must be used up to their ends, so "800x600x2", "x600" and "800 x 600" are all
    // refused.
    if (r1.ec != std::errc() || r1.ptr != ws.data() + ws.size() || r2.ec != std::errc() ||
        r2.ptr != hs.data() + hs.size()) {
        return std::nullopt;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return QSize(w, h);
}

std::optional<std::string> RenderOne(const RenderFolder& folder, const RenderRequest& request,
                                     chartdata::Reporter& reporter,
                                     const platform::ExportOptions& options, QString& written) {
    chartdata::ChartState charts = folder.charts;
    // Slot 0 of the copy already holds the selected chart when the key file was loaded; any other
    // record is read into the copy, leaving the shared folder unchanged.
    if ((!folder.keyLoaded || request.record != folder.selectedRecord) &&
        !chartdata::ReadChart(charts, reporter, 0, request.record)) {
        return "cannot read chart " + std::to_string(request.record);
    }
    render::RenderState state;
    state.gStyleIndex = request.style;
    render::ApplyStyle(state.gStyleIndex, state.style, state.gHelioMode);
    state.colours = folder.colours;
    state.glyphs = charts.gGlyphFont;
    state.programFolder = charts.programFolder.string();
    state.reporter = &reporter;
    state.centred = true;  // the wheel in the middle of the picture, the caption under it
    const chartdata::ChartRecord& chart = charts.Charts[0];
    // Set before the export, so the path is filled in even when writing fails, but not when the
    // chart cannot be read.
    written = request.path;
    if (written.isEmpty()) {
        const std::string holder = chart.FirstName() + " " + chart.LastName();
        written = PathInFolder(
            request.folder, ChartFileName(holder, request.record, request.style, request.format));
    }
    // Captures this call's locals by reference, so it must not be run after RenderOne returns.
    const auto draw = [&](render::Surface& surface) {
        render::WheelMemory memory;
        // A sheet takes precedence: the caption setting is ignored with it.
        if (request.sheet) {
            render::DrawWheelAndSheet(surface, charts, state, 0);
            return;
        }
        if (!request.caption) {
            render::DrawWheel(surface, charts, state, memory, 0);
            return;
        }
        const std::vector<std::string> lines = render::CaptionLines(chart);
        // The caption is measured first and the wheel gets the rest: at a height of 1000 with a
        // caption of 120, the wheel has 880 and the caption starts at 880.
        const int top = surface.Height() - render::CaptionHeight(surface, lines);
        render::SurfaceTop wheel(surface, top);
        render::DrawWheel(wheel, charts, state, memory, 0);
        render::DrawCaption(surface, lines, top);
    };
    platform::ExportOptions withMetadata = options;
    withMetadata.metadata = platform::ChartMetadata(chart);
    if (request.sheet) withMetadata.page = request.page;
    return platform::ExportDrawing(request.format, written, request.size,
                                   platform::BasesOf(charts.gGlyphFont), draw, withMetadata);
}

}  // namespace rdisc::tools
