#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "chartdata/ChartRecord.h"
#include "chartdata/GlyphFont.h"
#include "platform/GlyphFonts.h"
#include "platform/PngWriter.h"
#include "render/Surface.h"

namespace rdisc::platform {

// The file formats a drawing can be written in.
enum class ExportFormat { Png, Svg, Pdf };

// Returns the format named `name` ("png", "svg", "pdf", any letter case), or nothing.
std::optional<ExportFormat> ParseExportFormat(std::string_view name);
// Returns the format of a file name by its extension, or nothing for another extension.
std::optional<ExportFormat> FormatOfPath(const QString& path);
// Returns the usual file extension of `format`, without the dot.
const char* ExtensionOf(ExportFormat format);

// The paper of a page laid out for print, always landscape.
enum class PageKind { A4, Letter };

// Returns the page named `name` ("a4", "letter", any letter case), or nothing.
std::optional<PageKind> ParsePageKind(std::string_view name);
// Returns the size of `page` in landscape at 96 pixels an inch (A4 1123×794, Letter 1056×816).
QSize PagePixels(PageKind page);

// What an exported file says about itself: PNG text chunks "Title", "Description" and
// "Software", the SVG's title and description, the PDF's title and subject.
struct ExportMetadata {
    QString title;        // e.g. the chart holder's name
    QString description;  // e.g. the chart's birth data, one item a line
};

// Returns the metadata of a picture of `chart`: its holder's name as the title and the lines of
// its caption (render::CaptionLines: name, date, time, zone, place, house system, zodiac) as the
// description.
ExportMetadata ChartMetadata(const chartdata::ChartRecord& chart);

// Draws the whole picture onto the surface it is given.
using DrawFn = std::function<void(render::Surface& surface)>;

// Where the time of one export went, milliseconds of the calling thread's wall clock.
struct ExportTimes {
    double setUp = 0.0;    // the surface or the vector writer made ready
    double drawing = 0.0;  // the drawing function
    double writing = 0.0;  // the picture encoded and the file written and closed
};

// Choices of an export beyond its format, file and size.
struct ExportOptions {
    ExportMetadata metadata;
    PngCompression pngCompression = PngCompression::Fast;
    std::vector<PngText> pngTexts;  // further text chunks of a PNG file, after the metadata's
    int pngThreads = 1;             // threads a PNG file's pixels may be compressed on
    ExportTimes* times = nullptr;   // filled in when given
    // A PDF's paper, landscape, for a drawing of PagePixels(page); without it the page is the
    // drawing's size.
    std::optional<PageKind> page;
};

// Draws with `draw` onto a surface of `size` pixels (at 96 dots per inch) and writes it to
// `path` in `format`: PNG through the window's image surface, SVG with the texts as outlines
// (no fonts needed to view it), PDF with the texts as selectable text in embedded faces. Returns an
// error text when the size is empty or the file cannot be written. The file carries the
// options' metadata.
std::optional<std::string> ExportDrawing(ExportFormat format, const QString& path, QSize size,
                                         const GlyphCodeBases& bases, const DrawFn& draw,
                                         const ExportOptions& options = {});

}  // namespace rdisc::platform
