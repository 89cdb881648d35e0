// The chart sheet beside the wheel: shown or hidden from the options menu, drawn afresh with
// every wheel on screen in the space left of it, copied as plain text.
#include <QAction>
#include <QStyle>
#include <algorithm>

#include "platform/QtSurface.h"
#include "render/DrawingFaults.h"
#include "render/Messages.h"
#include "shell/ChartWindow.h"
#include "shell/Messages.h"

namespace rdisc::shell {

namespace {

// Pixels between the sheet and the window's edges, the menu button and the wheel.
constexpr int kSheetMargin = 8;
// The narrowest sheet place, pixels: where the wheel leaves less, the sheet lies over its edge.
constexpr int kSheetMinWidth = 120;
// The least height the sheet moves below an open panel for, pixels.
constexpr int kSheetMinHeight = 100;

}  // namespace

void ChartWindow::RefreshSheet() {
    if (!m_sheetShown) {
        sheet->hide();
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const render::WheelGeometry g = m_services.Geometry();
    // Below the menu button and below the open panels and the birth-data label, unless they
    // leave it too little height.
    int top = cmd->y() + cmd->height() + kSheetMargin;
    for (QWidget* p : std::initializer_list<QWidget*>{fraDialTools, fraRectify, fraHLoop, Label2}) {
        const int below = p->y() + p->height() + kSheetMargin;
        if (p->isVisibleTo(this) && height() - below >= kSheetMinHeight) top = std::max(top, below);
    }
    const int wheelLeft = qRound((g.cx - g.R) / dpr) - kSheetMargin;
    const int right = std::max(wheelLeft, kSheetMargin + kSheetMinWidth);
    const QRect place(kSheetMargin, top, right - kSheetMargin, height() - top - kSheetMargin);
    sheet->setGeometry(place);
    // The sheet is laid out for the place less a scroll bar, which it needs when it is larger.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = qMax(1, qRound((place.width() - bar) * dpr));
    const int height = qMax(1, qRound((place.height() - bar) * dpr));
    const auto bases = platform::BasesOf(m_services.Charts().gGlyphFont);
    // A fault while the sheet is made is reported; the sheet on screen stays as it was.
    render::RunDrawingStep(&m_services.Messages(), render::kTaskSheet, [&] {
        const render::SheetContent content = m_services.SheetOf(m_shownSlot);
        platform::QtSurface measure(1, 1, bases);
        measure.SetPixelRatio(dpr);
        const render::Box space{0, 0, width, height};
        const double points = render::SheetTextPoints(measure, content, space);
        const render::Box extent = render::SheetExtent(measure, content, points, space);
        platform::QtSurface picture(std::max(extent.right, 1), std::max(extent.bottom, 1), bases);
        picture.SetPixelRatio(dpr);
        picture.SetBackground(render::kWhite);
        picture.Clear();
        render::DrawChartSheet(picture, content, points, {0, 0, extent.right, extent.bottom});
        sheet->SetSheet(picture.Composed(), dpr, FromAnsi(render::SheetText(content)));
    });
    sheet->show();
}

void ChartWindow::CopySheet() {
    if (m_sheetShown && sheet->isVisible()) sheet->CopyText();
}

void ChartWindow::InitSheet() {
    auto* copy = new QAction(FromAnsi(std::string(msg::kCopySheetText)), sheet);
    connect(copy, &QAction::triggered, this, &ChartWindow::CopySheet);
    sheet->addAction(copy);
    sheet->setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace rdisc::shell
