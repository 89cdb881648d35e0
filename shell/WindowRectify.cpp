// The rectification panel of the window: stepping the working copy in slot 4 by time or by MC.
#include <cmath>

#include "chartdata/JulianDate.h"
#include "chartdata/Tokenize.h"
#include "shell/ChartWindow.h"
#include "shell/Messages.h"
#include "suite/SuiteLink.h"

namespace rdisc::shell {

void ChartWindow::RectifyOpen() {
    fraRectify->show();
    fraRectify->raise();
    m_state.gRectifyActive = true;
    if (m_services.DialToolsOpen()) {
        LeaveDial();
        RedrawCurrent();
    }
    m_services.OpenRectification(m_services.Charts().gCurrentChart);
    RectifyHighlight();
    RectifyShowValues();
}

void ChartWindow::RectifyHighlight() {
    fraRectify->RectifyHighlight(m_state.gRectifyField, m_state.gRectifyStep);
}

void ChartWindow::RectifySelectField(int field) {
    m_state.gRectifyField = field;
    RectifyHighlight();
}

void ChartWindow::RectifySelectUnit(int unit) {
    m_state.gRectifyStep = unit;
    RectifyHighlight();
}

void ChartWindow::RectifyStep(bool forward) {
    m_state.gRectifyActive = true;
    const auto field =
        m_state.gRectifyField == 1 ? calc::RectifyField::Midheaven : calc::RectifyField::Time;
    // A step whose new date no date text can hold (year 0, or beyond 9999) is not taken.
    if (!m_services.RectifyStep(field, m_state.gRectifyStep, forward)) return;
    if (m_state.gRedrawEachStep) DrawSlot(kRectifySlot);
    RectifyShowValues();
}

void ChartWindow::RectifyShowValues() {
    const auto& chart = m_services.Charts().Charts[kRectifySlot];
    fraRectify->lblRectData->setText(FromAnsi(chartdata::TrimBlanks(chart.DateText()) + "\r\n" +
                                              chartdata::TrimBlanks(chart.TimeText())));
    auto& boxes = fraRectify->txtRectify;
    if (m_state.gRectifyLongForm != 0) {
        const double jd = chart.JD1900() + chartdata::kJD1900Epoch;
        const double frac = (jd - 0.5) - std::floor(jd - 0.5);
        boxes[0]->setText(FromAnsi(m_services.TimeTextOf(24.0 * frac)));
    } else {
        boxes[0]->setText(FromAnsi(chartdata::TrimBlanks(chart.TimeText()).substr(0, 11)));
    }
    boxes[1]->setText(Show(m_services.PositionGlyphText(chart.Coord(11, 1, 0), 1)));
    if (m_state.gRectifyLongForm != 0) {
        for (int i = 2; i < 5; ++i) {
            const int body = 10 + i;  // 12 Ascendant, 13 Vertex, 14 equatorial ascendant
            boxes[static_cast<std::size_t>(i)]->setText(
                Show(m_services.PositionGlyphText(chart.Coord(body, 1, 0), 1)));
        }
    }
    fraRectify->FitToFont();
}

void ChartWindow::RectifySave() {
    if (!m_services.IsSuiteRunning()) return;
    const auto& charts = m_services.Charts();
    // A chart the suite sent carries the record number of the chart shown before it; written
    // there, it would replace another chart.
    if (!charts.isCurrentChart[0]) {
        m_services.Messages().ShowMessage(msg::kNotACurrentChart, msg::kNotSavedTitle);
        return;
    }
    if (!m_services.Messages().AskYesNo(msg::kReplaceQuestion)) return;
    // The suite hears of the change, and slot 0 keeps it, only once the record is written.
    if (!m_services.SaveRectified()) return;
    m_services.Broadcast(suite::MakeChangeChartText(charts.Charts[0]));
}

}  // namespace rdisc::shell
