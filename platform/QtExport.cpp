#include "platform/QtExport.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/PdfInfo.h"
#include "platform/QtSurface.h"
#include "render/Caption.h"

namespace rdisc::platform {

namespace {

// PNG "quality" for Qt's writer: 80 is a light zlib level, which here writes files no larger than
// the default level in about half the time (25 instead of 43 ms for a 1000 × 1000 wheel).
constexpr int kPngQuality = 80;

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
    if (!AddPdfInfoEntry(pdf, "/Subject", subject)) return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(pdf) == pdf.size() && file.flush();
}

constexpr char kSoftware[] = "RDisc";

std::optional<std::string> ExportPng(const QString& path, QSize size, const GlyphCodeBases& bases,
                                     const DrawFn& draw, const ExportMetadata& metadata) {
    QtSurface surface(size.width(), size.height(), bases);
    draw(surface);
    QImage picture = surface.Composed();
    // PNG's own keywords; each becomes a text chunk.
    if (!metadata.title.isEmpty()) picture.setText(QStringLiteral("Title"), metadata.title);
    if (!metadata.description.isEmpty()) {
        picture.setText(QStringLiteral("Description"), metadata.description);
    }
    picture.setText(QStringLiteral("Software"), QLatin1String(kSoftware));
    if (!picture.save(path, "PNG", kPngQuality)) return CannotWrite(path);
    return std::nullopt;
}

std::optional<std::string> ExportSvg(const QString& path, QSize size, const GlyphCodeBases& bases,
                                     const DrawFn& draw, const ExportMetadata& metadata) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kVectorDpi);
    svg.setTitle(metadata.title.isEmpty() ? QStringLiteral("RDisc chart wheel") : metadata.title);
    svg.setDescription(metadata.description);
    {
        QtDeviceSurface surface(svg, size.width(), size.height(), TextOutput::Outlines, bases);
        if (!surface.IsActive()) return CannotWrite(path);
        draw(surface);
    }
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) return CannotWrite(path);
    return std::nullopt;
}

std::optional<std::string> ExportPdf(const QString& path, QSize size, const GlyphCodeBases& bases,
                                     const DrawFn& draw, const ExportMetadata& metadata) {
    // The page's texts name their faces, which must be known to the font database.
    RegisterEmbeddedFonts();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path);
    QPdfWriter pdf(&file);
    pdf.setResolution(kVectorDpi);
    pdf.setTitle(metadata.title.isEmpty() ? QStringLiteral("RDisc chart wheel") : metadata.title);
    pdf.setCreator(QLatin1String(kSoftware));
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / kVectorDpi, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
        // Real text with its fonts embedded, so the page's texts can be selected and searched;
        // the embedded subsets draw the same in every viewer.
        QtDeviceSurface surface(pdf, size.width(), size.height(), TextOutput::SelectableText,
                                bases);
        if (!surface.IsActive()) return CannotWrite(path);
        draw(surface);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) return CannotWrite(path);
    if (!metadata.description.isEmpty() && !AddPdfSubject(path, metadata.description)) {
        return CannotWrite(path);
    }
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

GlyphCodeBases BasesOf(const chartdata::GlyphFont& font) {
    return GlyphCodeBases{font.SignGlyphBase,  font.PlanetGlyphBase, font.AspectGlyphBase,
                          font.ExtraGlyphBase, font.RetroGlyphCode,  font.DegreeGlyphCode};
}

ExportMetadata ChartMetadata(const chartdata::ChartRecord& chart) {
    ExportMetadata metadata;
    const std::vector<std::string> lines = render::CaptionLines(chart);
    QStringList described;
    for (const std::string& line : lines) described << Cp1252ToUnicode(line).trimmed();
    metadata.title = described.value(0);
    metadata.description = described.join(QLatin1Char('\n'));
    return metadata;
}

std::optional<std::string> ExportDrawing(ExportFormat format, const QString& path, QSize size,
                                         const GlyphCodeBases& bases, const DrawFn& draw,
                                         const ExportMetadata& metadata) {
    if (size.isEmpty()) return std::string("the picture size is empty");
    switch (format) {
        case ExportFormat::Png:
            return ExportPng(path, size, bases, draw, metadata);
        case ExportFormat::Svg:
            return ExportSvg(path, size, bases, draw, metadata);
        case ExportFormat::Pdf:
            return ExportPdf(path, size, bases, draw, metadata);
    }
    return std::string("unknown format");
}

}  // namespace rdisc::platform
