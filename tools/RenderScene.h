#pragma once

#include <QSize>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/ChartState.h"
#include "chartdata/Reporter.h"
#include "platform/QtExport.h"
#include "render/Colours.h"
#include "render/Styles.h"

namespace rdisc::tools {

// What drawing a chart of a program folder reads, loaded once and copied by each worker: the
// key file and the selected chart, the user defaults and wheel preferences, the symbol-font
// settings, the colour options and scheme, and the style stored in "\RDISC.INI".
struct RenderFolder {
    chartdata::ChartState charts;  // slot 0 holds the suite's selected chart (key file loaded)
    render::ColourState colours;
    render::StyleIndex storedStyle = render::StyleIndex::Standard;  // gStyleIndex as the window
                                                                    // would start with it
    std::vector<int> records;  // record numbers of the key file's charts, in list order
    int selectedRecord = 1;    // record number of the selected chart
    int fileRecords = 0;       // records in the current-charts file (its length / 3497, rounded)
    bool keyLoaded = false;    // the key file was read and checked, slot 0 holds its selection
};

// Loads `folder` into `out` as the window does at start-up; returns an error text when the
// folder holds no usable current charts. Reader faults are also reported through `reporter`.
// With `withoutKey` the key file is not read: only the current-charts file must exist (every
// record is drawn whether or not the key file lists it). The stored style is read only when
// `needStyle` is set.
std::optional<std::string> LoadRenderFolder(const std::filesystem::path& folder, RenderFolder& out,
                                            chartdata::Reporter& reporter, bool withoutKey = false,
                                            bool needStyle = true);

// Returns the style list index named by `text`: a number 0-5, a style list text ("Aries Wheel",
// any letter case; "90 Dial" and "90° Dial" both name the dial) or its first word ("aries").
std::optional<render::StyleIndex> ParseStyle(std::string_view text);

// Returns the size of a "WIDTHxHEIGHT" text, each 1-16000 pixels.
std::optional<QSize> ParseSize(std::string_view text);

// One picture to make: which chart, in which style, how large, where to.
struct RenderRequest {
    int record = 1;  // record number in the current-charts file
    render::StyleIndex style = render::StyleIndex::Standard;
    QSize size{1000, 1000};
    platform::ExportFormat format = platform::ExportFormat::Png;
    QString path;          // the file; when empty, ChartFileName inside `folder`
    QString folder;        // where a named file goes
    bool caption = false;  // the birth data, house system and zodiac written under the wheel
    bool sheet = false;    // the wheel with its chart sheet, laid out as a page
    platform::PageKind page = platform::PageKind::A4;  // a sheet's PDF page
};

// Draws the requested chart of `folder` exactly as the window draws it (with a caption, in the
// picture above it) and writes the file with the chart's data as its metadata; returns an error
// text on failure, otherwise sets `written` to the file's path. Works on its own copies of the
// chart and render state, so several requests may run at once on different threads.
std::optional<std::string> RenderOne(const RenderFolder& folder, const RenderRequest& request,
                                     chartdata::Reporter& reporter,
                                     const platform::ExportOptions& options, QString& written);

}  // namespace rdisc::tools
