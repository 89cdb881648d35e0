// The wheel leaves the window: saved as a PNG, SVG or PDF file, copied to the clipboard as a
// picture, printed. Each draws the shown chart afresh, as rdisc-tool render draws it.
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/QtExport.h"
#include "platform/QtSurface.h"
#include "shell/ChartWindow.h"
#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

// The resolution the wheel's font sizes and pen widths are given at.
constexpr int kScreenDpi = 96;

QString Q(std::string_view s) { return FromAnsi(std::string(s)); }

// Returns a file name made of the chart holder's name, without characters a file name
// cannot hold.
QString SuggestedName(const QString& title) {
    QString name = title.trimmed();
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')) c = '_';
    }
    return name.isEmpty() ? QStringLiteral("chart") : name;
}

// Adds the extension of the filter the user picked to a file name that has none of its own.
QString WithExtension(const QString& path, const QString& filter) {
    if (platform::FormatOfPath(path)) return path;
    for (const char* ext : {"svg", "pdf"}) {
        if (filter.contains(QStringLiteral("*.") + QLatin1String(ext))) {
            return path + '.' + QLatin1String(ext);
        }
    }
    return path + QStringLiteral(".png");
}

}  // namespace

void ChartWindow::DrawShownWheel(render::Surface& surface) {
    m_services.DrawWheelOnto(surface, m_shownSlot);
}

QImage ChartWindow::WheelPicture(QSize size) {
    platform::QtSurface surface(size.width(), size.height(),
                                platform::BasesOf(m_services.Charts().gGlyphFont));
    DrawShownWheel(surface);
    return surface.Composed();
}

std::optional<std::string> ChartWindow::SaveWheelTo(const QString& path,
                                                    std::optional<platform::PageKind> page) {
    const auto format = platform::FormatOfPath(path);
    if (!format) return ToAnsi(path) + ": not a .png, .svg or .pdf file";
    const auto& charts = m_services.Charts();
    const auto draw = [this, page](render::Surface& surface) {
        if (page) {
            m_services.DrawWheelAndSheetOnto(surface, m_shownSlot);
        } else {
            DrawShownWheel(surface);
        }
    };
    platform::ExportOptions options;
    options.metadata =
        platform::ChartMetadata(charts.Charts[static_cast<std::size_t>(m_shownSlot)]);
    if (page && *format == platform::ExportFormat::Pdf) options.page = page;
    const QSize size = page ? platform::PagePixels(*page) : Picture1->size();
    return platform::ExportDrawing(*format, path, size, platform::BasesOf(charts.gGlyphFont), draw,
                                   options);
}

void ChartWindow::SaveWheel() {
    QString filter;
    const QString chosen = askSavePath(&filter);
    if (chosen.isEmpty()) return;
    const QString path = WithExtension(chosen, filter);
    // The next save and the print dialog's file start where this one went.
    exportFolder = QFileInfo(path).absolutePath();
    std::optional<platform::PageKind> page;
    if (filter.contains(Q(msg::kSaveWithSheet))) {
        page = filter.contains(Q(msg::kSaveLetter)) ? platform::PageKind::Letter
                                                    : platform::PageKind::A4;
    }
    if (const auto error = SaveWheelTo(path, page)) {
        m_services.Messages().ShowMessage(ToAnsi(Q(msg::kSaveFailed).arg(FromAnsi(*error))));
    }
}

void ChartWindow::CopyWheel() {
    QGuiApplication::clipboard()->setImage(WheelPicture(Picture1->size()));
}

void ChartWindow::PrintWheel() {
    QPrinter printer(QPrinter::HighResolution);
    const auto& chart = m_services.Charts().Charts[static_cast<std::size_t>(m_shownSlot)];
    printer.setDocName(platform::ChartMetadata(chart).title);
    // The wheel with its sheet is laid out as a landscape page.
    if (m_sheetShown) printer.setPageOrientation(QPageLayout::Landscape);
    if (!askPrinter(printer)) return;
    if (!PrintWheelTo(printer)) m_services.Messages().ShowMessage(msg::kPrintFailed);
}

bool ChartWindow::PrintWheelTo(QPrinter& printer) {
    if (m_sheetShown) {
        // The page of the wheel with its chart sheet is laid out as its exports are, at 96
        // pixels an inch; the page fills the paper.
        printer.setResolution(kScreenDpi);
        const QSize sheetPage = printer.pageRect(QPrinter::DevicePixel).size().toSize();
        if (sheetPage.isEmpty()) return false;
        platform::QtDeviceSurface surface(printer, sheetPage.width(), sheetPage.height(),
                                          platform::TextOutput::SelectableText,
                                          platform::BasesOf(m_services.Charts().gGlyphFont));
        if (!surface.IsActive()) return false;
        m_services.DrawWheelAndSheetOnto(surface, m_shownSlot);
        surface.End();
        return true;
    }
    // The wheel is laid out for the page itself, in the printer's own pixels: it fills the
    // printable area, centred, its lines and texts drawn as vectors at the printer's resolution
    // (one pixel at 96 dots per inch is resolution / 96 of the printer's).
    const QSize page = printer.pageRect(QPrinter::DevicePixel).size().toSize();
    if (page.isEmpty() || printer.resolution() <= 0) return false;
    platform::QtDeviceSurface surface(printer, page.width(), page.height(),
                                      platform::TextOutput::SelectableText,
                                      platform::BasesOf(m_services.Charts().gGlyphFont));
    if (!surface.IsActive()) return false;
    surface.SetPixelRatio(static_cast<double>(printer.resolution()) / kScreenDpi);
    DrawShownWheel(surface);
    surface.End();
    return true;
}

void ChartWindow::InitExportDialogs() {
    askSavePath = [this](QString* filter) {
        const auto& chart = m_services.Charts().Charts[static_cast<std::size_t>(m_shownSlot)];
        const QString suggested =
            QDir(exportFolder)
                .filePath(SuggestedName(platform::ChartMetadata(chart).title) + ".png");
        return QFileDialog::getSaveFileName(this, Q(msg::kSaveCaption), suggested,
                                            Q(msg::kSaveFilters), filter);
    };
    exportFolder = QDir::homePath();
    askPrinter = [this](QPrinter& printer) {
        // Qt's dialog puts "Print to File" into the working folder, which is the program folder:
        // it is to start where Ctrl+S saves instead. The dialog reads the folder once, when it
        // is made.
        const QString working = QDir::currentPath();
        QDir::setCurrent(exportFolder);
        QPrintDialog dialog(&printer, this);
        QDir::setCurrent(working);
        return dialog.exec() == QDialog::Accepted;
    };
}

}  // namespace rdisc::shell
