#include "platform/QtExport.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <chrono>

#include "platform/DBusText.h"
#include "platform/PdfInfo.h"
#include "platform/QtSurface.h"
#include "render/Caption.h"

namespace rdisc::platform {

namespace {

// Output resolution of the vector files: one drawing pixel is one CSS pixel (1/96 inch).
constexpr int kVectorDpi = 96;

std::string CannotWrite(const QString& path) { return "cannot write " + path.toStdString(); }

// Adds `subject` to the information dictionary of the PDF file at `path` (Qt's writer has no
// subject of its own).
bool AddPdfSubject(const QString& path, const QString& subject) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray pdf = file.readAll();
    file.close();
    // The entry is added in memory before the file is opened for truncation, so a failure here
    // leaves the finished PDF on disk as it was.
    if (!AddPdfInfoEntry(pdf, "/Subject", subject)) return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write gives a count below the size and an error gives -1, so the comparison catches
    // both; the flush brings out failures of bytes still buffered.
    return file.write(pdf) == pdf.size() && file.flush();
}

constexpr char kSoftware[] = "RDisc";

// Returns `text` without control characters, which no file's text may hold (a NUL makes an SVG
// file unreadable as XML): each becomes a blank, except that a line feed stays when
// `keepLineFeeds` (the description's lines).
QString Printable(const QString& text, bool keepLineFeeds) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool kept = c == QLatin1Char('\n') && keepLineFeeds;
        out.append(c.category() == QChar::Other_Control && !kept ? QChar(QLatin1Char(' ')) : c);
    }
    return out;
}

// Returns `text` as the content of an XML element: Qt's SVG writer copies its title and
// description verbatim, so a place such as "Salt & Pepper" would end the file's well-formedness.
QString XmlElementText(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

// Returns `options` with the texts of their metadata and text chunks made printable.
ExportOptions PrintableTexts(const ExportOptions& options) {
    ExportOptions out = options;
    out.metadata.title = Printable(options.metadata.title, false).trimmed();
    out.metadata.description = Printable(options.metadata.description, true);
    for (PngText& t : out.pngTexts) t.text = Printable(t.text, true);
    return out;
}

// Measures the phases of one export into `times` when it is given.
class PhaseClock {
public:
    explicit PhaseClock(ExportTimes* times) : m_times(times) {}
    // Adds the time since the last mark to `phase`.
    void Mark(double ExportTimes::*phase) {
        // Exporters call Mark whether or not the caller wants times; without a target it does
        // nothing.
        if (m_times == nullptr) return;
        const auto now = std::chrono::steady_clock::now();
        // Milliseconds are added, not assigned, so an ExportTimes used for several exports holds
        // their totals.
        m_times->*phase += std::chrono::duration<double, std::milli>(now - m_last).count();
        m_last = now;
    }

private:
    ExportTimes* m_times;
    // The clock starts at construction, so the first Mark covers everything since the exporter's
    // first line.
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

std::optional<std::string> ExportPng(const QString& path, QSize size, const GlyphCodeBases& bases,
                                     const DrawFn& draw, const ExportOptions& options) {
    PhaseClock clock(options.times);
    QtSurface surface(size.width(), size.height(), bases);
    clock.Mark(&ExportTimes::setUp);
    draw(surface);
    const QImage picture = surface.Composed();
    clock.Mark(&ExportTimes::drawing);
    // PNG's own keywords; each becomes a text chunk.
    const ExportMetadata& metadata = options.metadata;
    std::vector<PngText> texts;
    if (!metadata.title.isEmpty()) texts.push_back({"Title", metadata.title});
    if (!metadata.description.isEmpty()) texts.push_back({"Description", metadata.description});
    texts.push_back({"Software", QLatin1String(kSoftware)});
    // The caller's texts go after the standard ones. WritePng checks all keywords before it opens
    // the file, so one unusable keyword fails the export without touching the path.
    texts.insert(texts.end(), options.pngTexts.begin(), options.pngTexts.end());
    auto error = WritePng(picture, path, options.pngCompression, texts, options.pngThreads);
    clock.Mark(&ExportTimes::writing);
    return error;
}

std::optional<std::string> ExportSvg(const QString& path, QSize size, const GlyphCodeBases& bases,
                                     const DrawFn& draw, const ExportOptions& options) {
    PhaseClock clock(options.times);
    const ExportMetadata& metadata = options.metadata;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kVectorDpi);
    svg.setTitle(metadata.title.isEmpty() ? QStringLiteral("RDisc chart wheel")
                                          : XmlElementText(metadata.title));
    svg.setDescription(XmlElementText(metadata.description));
    {
        QtDeviceSurface surface(svg, size.width(), size.height(), TextOutput::Outlines, bases);
        if (!surface.IsActive()) return CannotWrite(path);
        clock.Mark(&ExportTimes::setUp);
        draw(surface);
        clock.Mark(&ExportTimes::drawing);
    }
    clock.Mark(&ExportTimes::writing);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) return CannotWrite(path);
    return std::nullopt;
}

std::optional<std::string> ExportPdf(const QString& path, QSize size, const GlyphCodeBases& bases,
                                     const DrawFn& draw, const ExportOptions& options) {
    PhaseClock clock(options.times);
    const ExportMetadata& metadata = options.metadata;
    // The page's texts name their faces, which must be known to the font database.
    RegisterEmbeddedFonts();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path);
    QPdfWriter pdf(&file);
    pdf.setResolution(kVectorDpi);
    pdf.setTitle(metadata.title.isEmpty() ? QStringLiteral("RDisc chart wheel") : metadata.title);
    pdf.setCreator(QLatin1String(kSoftware));
    if (options.page) {
        pdf.setPageSize(
            QPageSize(*options.page == PageKind::A4 ? QPageSize::A4 : QPageSize::Letter));
        pdf.setPageOrientation(QPageLayout::Landscape);
    } else {
        pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / kVectorDpi, QPageSize::Point));
    }
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
        // Real text with its fonts embedded, so the page's texts can be selected and searched;
        // the embedded subsets draw the same in every viewer.
        QtDeviceSurface surface(pdf, size.width(), size.height(), TextOutput::SelectableText,
                                bases);
        if (!surface.IsActive()) return CannotWrite(path);
        clock.Mark(&ExportTimes::setUp);
        draw(surface);
        clock.Mark(&ExportTimes::drawing);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) return CannotWrite(path);
    if (!metadata.description.isEmpty() && !AddPdfSubject(path, metadata.description)) {
        return CannotWrite(path);
    }
    clock.Mark(&ExportTimes::writing);
    return std::nullopt;
}

}  // namespace

std::optional<ExportFormat> ParseExportFormat(std::string_view name) {
    const QString lower =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
    if (lower == QLatin1String("png")) return ExportFormat::Png;
    if (lower == QLatin1String("svg")) return ExportFormat::Svg;
    if (lower == QLatin1String("pdf")) return ExportFormat::Pdf;
    return std::nullopt;
}

std::optional<ExportFormat> FormatOfPath(const QString& path) {
    // Only the part after the last dot counts: "wheel.v2.PDF" gives "PDF" and so Pdf, and a name
    // without a suffix gives nothing.
    return ParseExportFormat(QFileInfo(path).suffix().toStdString());
}

const char* ExtensionOf(ExportFormat format) {
    switch (format) {
        case ExportFormat::Png:
            return "png";
        case ExportFormat::Svg:
            return "svg";
        case ExportFormat::Pdf:
            return "pdf";
    }
    return "png";
}

std::optional<PageKind> ParsePageKind(std::string_view name) {
    const QString lower =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
    if (lower == QLatin1String("a4")) return PageKind::A4;
    if (lower == QLatin1String("letter")) return PageKind::Letter;
    return std::nullopt;
}

QSize PagePixels(PageKind page) {
    // 297 × 210 mm and 11 × 8.5 inches at 96 pixels an inch, rounded.
    return page == PageKind::A4 ? QSize(1123, 794) : QSize(1056, 816);
}

ExportMetadata ChartMetadata(const chartdata::ChartRecord& chart) {
    ExportMetadata metadata;
    const std::vector<std::string> lines = render::CaptionLines(chart);
    QStringList described;
    for (const std::string& line : lines) described << FromCp1252(line).trimmed();
    // With no caption lines, value(0) gives an empty string instead of failing; SVG and PDF then
    // use their default title and PNG leaves the Title text out.
    metadata.title = described.value(0);
    metadata.description = described.join(QLatin1Char('\n'));
    return metadata;
}

std::optional<std::string> ExportDrawing(ExportFormat format, const QString& path, QSize size,
                                         const GlyphCodeBases& bases, const DrawFn& draw,
                                         const ExportOptions& options) {
    if (size.isEmpty()) return std::string("the picture size is empty");
    const ExportOptions printable = PrintableTexts(options);
    switch (format) {
        case ExportFormat::Png:
            return ExportPng(path, size, bases, draw, printable);
        case ExportFormat::Svg:
            return ExportSvg(path, size, bases, draw, printable);
        case ExportFormat::Pdf:
            return ExportPdf(path, size, bases, draw, printable);
    }
    return std::string("unknown format");
}

}  // namespace rdisc::platform
