// The live mode of the window: timer, recalculation, panel and the minimised picture.
#include <QPainter>
#include <QTime>

#include "chartdata/ScopedFlag.h"
#include "chartdata/SuitePath.h"
#include "chartdata/Tokenize.h"
#include "shell/ChartWindow.h"
#include "shell/HLoopLogic.h"
#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

// The program's own picture for the window icon when "\bmp\chartfrm.ico" is absent: a small
// chart wheel of twelve spokes inside two circles.
QIcon FallbackIcon() {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 120), 3));
    p.setBrush(QColor(255, 255, 224));
    p.drawEllipse(QPointF(32, 32), 29, 29);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 40, 120), 2));
    p.drawEllipse(QPointF(32, 32), 13, 13);
    // With the origin at the centre, each spoke is the same line from the inner radius 13 to the
    // outer 29. Twelve turns of 30 degrees make 360, so the red line drawn after the loop lies
    // level again.
    p.translate(32, 32);
    for (int i = 0; i < 12; ++i) {
        p.drawLine(QPointF(13, 0), QPointF(29, 0));
        p.rotate(30);
    }
    p.setPen(QPen(QColor(200, 30, 30), 3));
    p.drawLine(QPointF(-29, 0), QPointF(29, 0));
    return QIcon(pm);
}

}  // namespace

// Also puts the normal icon back after the live mode, whose PaintMinimised replaces it.
void ChartWindow::SetFrameIcon() {
    const auto path =
        chartdata::ResolveSuitePath(m_services.Charts().programFolder, msg::kFrameIcon);
    QIcon icon;
    if (!path.empty() && UsableIconFile(path)) icon = QIcon(QString::fromStdString(path));
    // An icon made from a file name need not be null when the file cannot be read as a picture;
    // having no sizes gives that away.
    if (icon.isNull() || icon.availableSizes().isEmpty()) icon = FallbackIcon();
    setWindowIcon(icon);
}

// Direction 0 carries the list's choice into the interval, any other direction the interval into
// the list. A value without a counterpart leaves the other side as it was.
void ChartWindow::SyncInterval(int direction, int index) {
    if (direction == 0) {
        if (auto s = IntervalSeconds(index)) m_state.gHLoopInterval = *s;
        return;
    }
    if (auto i = IntervalIndex(m_state.gHLoopInterval)) {
        // Setting the index emits currentIndexChanged; while the flag is up, its handler in
        // ConnectPanels does not write the interval back.
        const chartdata::ScopedFlag quiet(m_suppress);
        fraHLoop->cboHLoop->setCurrentIndex(*i);
    }
}

// The panels must exist by now, and this is to run once: connected twice, a click on lblMidPt
// would switch midpoint mode on and straight off again.
void ChartWindow::ConnectPanels() {
    connect(fraHLoop, &HLoopPanel::toggleRequested, this, [this] {
        fraHLoop->TogglePanel();
        if (Label2->isVisible()) PlaceLabel2();
    });
    connect(fraHLoop->lblCurTime, &ClickLabel::clicked, this, &ChartWindow::HLoopRecalc);
    connect(fraHLoop->cboHLoop, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_suppress) SyncInterval(0, i);
    });
    auto& r = *fraRectify;
    connect(r.cmdRect[0], &QPushButton::clicked, this, [this] { RectifyStep(true); });
    connect(r.cmdRect[1], &QPushButton::clicked, this, [this] { RectifyStep(false); });
    connect(r.cmdRect[2], &QPushButton::clicked, this, [this] { DrawSlot(kRectifySlot); });
    connect(r.cmdRect[3], &QPushButton::clicked, this, [this] {
        // Starts again from the chosen chart: a fresh working copy of slot 0.
        m_services.ShowSlot(0);
        RectifyOpen();
        DrawSlot(0);
    });
    connect(r.cmdRect[4], &QPushButton::clicked, this, [this] {
        RectifySave();
        ShowMainMenu();
    });
    connect(r.chkRedraw, &QCheckBox::toggled, this,
            [this](bool on) { m_state.gRedrawEachStep = on; });
    for (int i = 0; i < 3; ++i) {
        connect(r.lblDgrMin[i], &ClickLabel::clicked, this, [this, i] { RectifySelectUnit(i); });
    }
    // Clicking the label and entering the box both select the field. Entering also marks the whole
    // text, so typing replaces it. The counter is captured by value because the handlers run long
    // after the loop.
    for (int i = 0; i < 2; ++i) {
        connect(r.lblR[i], &ClickLabel::clicked, this, [this, i] { RectifySelectField(i); });
        connect(r.txtRectify[i], &InputBox::focused, this, [this, i] {
            fraRectify->txtRectify[i]->selectAll();
            RectifySelectField(i);
        });
    }
    auto& d = *fraDialTools;
    for (int i = 0; i < 3; ++i) {
        connect(d.txtD[i], &InputBox::enterPressed, this, [this, i] { DialBoxEntered(i); });
    }
    connect(d.lblMidPt, &ClickLabel::clicked, this, &ChartWindow::ToggleMidpointMode);
}

void ChartWindow::LeaveDial() {
    // The style index follows the Unequal wheel, so that every later drawing pass, which applies
    // the style of the index, draws the wheel and not the dial again.
    m_services.SetDialToolsOpen(false);
    m_state.dialLeftForPanel = true;
    m_services.SetStyleIndex(chartdata::StyleIndex::Unequal);
    SelectStyleEntry(chartdata::StyleIndex::Unequal);
    m_services.ApplyStyle(chartdata::StyleIndex::Unequal);
    fraDialTools->hide();
}

// The flag is set first, since HLoopRecalc does nothing while it is 0. The closing call gives a
// live chart at once instead of after the first interval.
void ChartWindow::HLoopStart() {
    m_state.gHLoopOn = 1;
    if (m_services.DialToolsOpen()) LeaveDial();
    m_services.StartLiveSession();
    Timer1->start(1000);
    // An interval of zero means that none is set yet; it becomes 10 seconds.
    if (m_state.gHLoopInterval == 0.0F) m_state.gHLoopInterval = 10.0F;
    HLoopRecalc();
}

void ChartWindow::HLoopStop() {
    // A second stop must not bring slot 0 up again or touch the icon.
    if (m_state.gHLoopOn == 0) return;
    m_state.gHLoopOn = 0;
    m_state.hloopCalculated = false;
    m_services.ShowSlot(0);
    Timer1->stop();
    fraHLoop->hide();
    SetFrameIcon();
}

// Runs from the start, from the timer and from a click on the time. The busy flag turns away a
// call that arrives while LiveTick is still at work, and each way out after it is set must clear
// it, or the live mode would stand still.
void ChartWindow::HLoopRecalc() {
    if (m_state.gHLoopOn == 0 || m_state.gHLoopBusy) return;
    m_state.gHLoopBusy = true;
    // On failure the time of the last calculation stays as it was, so a calculation that was due
    // is tried again at the next tick.
    if (!m_services.LiveTick()) {
        m_state.gHLoopBusy = false;
        return;
    }
    const auto& live = m_services.Charts().Charts[kHLoopSlot];
    m_state.hloopCalculated = true;
    // Taken after the calculation, so the interval counts from its end.
    m_state.gHLoopLastCalc = clock();
    m_state.gHLoopBusy = false;
    fraHLoop->lblHLoopData->setText(FromAnsi(chartdata::TrimBlanks(live.DateText()) + "\r\n" +
                                             chartdata::TrimBlanks(live.TimeText()) + "\r\n" +
                                             chartdata::TrimBlanks(live.Place())));
    fraHLoop->FitToFont();
    // A minimised window shows no wheel, so the result goes into its icon instead.
    if (isMinimized()) {
        PaintMinimised();
    } else {
        DrawSlot(kHLoopSlot);
    }
}

// Called by the timer each second while the live mode runs. A tick either recalculates or renews
// the clock text, not both.
void ChartWindow::HLoopTick() {
    if (m_state.gHLoopOn == 0) return;
    const float now = clock();
    if (RecalcDue(now, m_state.gHLoopLastCalc, m_state.gHLoopInterval)) {
        HLoopRecalc();
        return;
    }
    // The clock names the moment as the live chart does: the computer's UTC in the current
    // place's zone.
    fraHLoop->lblCurTime->setText(FromAnsi(m_services.LiveClockText()));
}

void ChartWindow::PaintMinimised() {
    const auto& live = m_services.Charts().Charts[kHLoopSlot];
    // At most the first four bytes of each position text are kept, to fit the small picture; a
    // shorter text is taken whole.
    const std::string a = m_services.PositionGlyphText(live.Coord(12, 1, 0), 1).substr(0, 4);
    const std::string b = m_services.PositionGlyphText(live.Coord(11, 1, 0), 1).substr(0, 4);
    QPixmap pm(64, 64);
    pm.fill(QColor(255, 255, 96));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // An outline one pixel wide reaches one pixel past the given size, so 63 puts it on the last
    // row and column of the 64.
    p.drawRect(0, 0, 63, 63);
    p.setFont(GlyphControlFont(12));
    p.drawText(pm.rect(), Qt::AlignCenter, Show(a) + "\n" + Show(b));
    // Painting ends before the pixmap is copied into minimisedPicture and the icon.
    p.end();
    minimisedPicture = pm;
    setWindowIcon(QIcon(pm));
}

}  // namespace rdisc::shell
