/*
 * Builds the chart window and keeps its wheel picture, floating controls and labels in step with
 * the chart on screen. Construction creates the controls, hands the picture's surface to the
 * services as drawing target and only then places, fills and connects things. Resizes, restores
 * from the minimised state and the put-off first draw end in DrawSlot, which draws through the
 * services, records what is shown and refreshes what depends on it. The suppress flag belongs to
 * the services and is held here by reference, so setting it here is seen there too.
 */
#include "shell/ChartWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTime>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include "chartdata/ScopedFlag.h"
#include "render/ChartTitle.h"
#include "shell/HLoopLogic.h"
#include "shell/MenuModel.h"
#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

QString Q(std::string_view s) { return FromAnsi(std::string(s)); }

}  // namespace

// The order of the body matters. OnWindowLoad measures the title on Picture1's surface and moves
// the button, the lists and the panels, so these must exist before it runs. The drawing timer is a
// child of the window and dies with it.
ChartWindow::ChartWindow(Services& services, ShellState& state)
    : QWidget(nullptr),
      m_services(services),
      m_state(state),
      m_suppress(services.EventsSuppressed()) {
    setObjectName("ChartF");
    setWindowTitle(Q(msg::kCaption));
    resize(558, 377);
    Picture1 = new SurfaceView(this);
    Picture1->setObjectName("Picture1");
    // A put-off redraw has two triggers, this hook and the zero-interval timer below. Whichever
    // comes first draws the wheel, and the other then finds m_drawPending false and does nothing.
    Picture1->beforePaint = [this] { DrawPending(); };
    m_drawTimer = new QTimer(this);
    m_drawTimer->setSingleShot(true);
    m_drawTimer->setInterval(0);
    connect(m_drawTimer, &QTimer::timeout, this, [this] { DrawPending(); });
    Picture1->setGeometry(0, 0, 365, 221);
    // Under the information labels, which are shown over it.
    sheet = new SheetView(Picture1);
    sheet->hide();
    Label2 = new ClickLabel(Picture1);
    Label2->setObjectName("Label2");
    Label2->setGeometry(32, 24, 41, 15);
    Label2->hide();
    Paint(Label2, Qt::white);
    Label1 = new ClickLabel(Picture1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(140, 28, 121, 17);
    Paint(Label1, Qt::white, Qt::red);
    Label1->hide();
    cmd = new MenuButton(this);
    cmd->setObjectName("cmd");
    cmd->setGeometry(8, 8, 17, 13);
    List1 = new CommandList(this, m_state, 106);
    List1->setObjectName("List1");
    List1->setGeometry(300, 16, 129, 106);
    lstCharts = new CommandList(this, m_state, 93);
    lstCharts->setObjectName("lstCharts");
    lstCharts->setGeometry(328, 56, 157, 93);
    lstStyle = new CommandList(this, m_state, 93);
    lstStyle->setObjectName("lstStyle");
    lstStyle->setGeometry(312, 36, 129, 93);
    for (auto* l : {List1, lstCharts, lstStyle}) {
        PaintLight(l, Qt::white);
        l->hide();
    }
    fraHLoop = new HLoopPanel(this);
    fraRectify = new RectifyPanel(this);
    fraDialTools = new DialToolsPanel(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // A precise once-a-second tick and a clock of whole seconds make the live chart come on the
    // eleventh tick after a calculation with a 10-second interval, never the tenth by jitter.
    Timer1->setTimerType(Qt::PreciseTimer);
    clock = [] {
        const QTime t = QTime::currentTime();
        return SecondsSinceMidnight(t.hour(), t.minute(), t.second(), 0);
    };
    m_services.SetTarget(&Picture1->Surface());
    OnWindowLoad();
    ApplyGlyphFonts();
    ConnectControls();
    ConnectPanels();
    ConnectKeys();
    InitExportDialogs();
    InitSheet();
    SetAccessibleTexts();
    SetFrameIcon();
}

void ChartWindow::OnWindowLoad() {
    PlaceMenuButton();
    for (QWidget* p : std::initializer_list<QWidget*>{fraDialTools, fraRectify, fraHLoop}) {
        p->hide();
    }
    Label2->hide();
    // Moving changes only the position, so the label keeps the 41 by 15 size given in the
    // constructor.
    Label2->move(30, 30);
    chartdata::ScopedFlag guard(m_suppress);
    for (auto t : msg::kIntervals) fraHLoop->cboHLoop->addItem(Q(t));
    fraHLoop->cboHLoop->setCurrentIndex(0);
}

// Returns the lower edge of the title in window units. With a line height of 20 a polar chart adds
// 2 * 20 + 1 = 41 pixels to the title's origin, another chart 20. The division by the pixel ratio
// rounds up, so that 45 device pixels at ratio 2 give 23 and not a row that cuts into the text.
int ChartWindow::TitleBottom() {
    // The wheel writes the chart holder's name at the top left in its drawing pass's font, the
    // text face at 10 points, bold, and a polar chart's note in a second line under it.
    constexpr double kPassPoints = 10.0;
    constexpr int kLineGap = 1;
    render::Surface& surface = Picture1->Surface();
    // The surface is the one the wheel is drawn on, so its font is put back after the measuring.
    const render::FontSpec saved = surface.Font();
    render::FontSpec title;
    title.sizePoints = kPassPoints;
    title.bold = true;
    surface.SetFont(title);
    const int line = surface.TextHeight("X");
    surface.SetFont(saved);
    const auto& chart = m_services.Charts().Charts[static_cast<std::size_t>(m_shownSlot)];
    const int lines = render::UsesPolarHouseFallback(chart) ? 2 : 1;
    const int bottom = render::kTitleOrigin.y + lines * line + (lines - 1) * kLineGap;
    // The picture counts device pixels, the controls the window's own.
    return qCeil(bottom / Picture1->devicePixelRatioF());
}

// Runs after each wheel drawing, because the title's height depends on the shown chart. With an X
// 9 wide and a title ending at 30, top is max(17, 34) = 34, and a button 13 high puts the panels
// at 34 + 13 + 8 = 55.
void ChartWindow::PlaceMenuButton() {
    // Below the chart holder's name, never over it: its lines grow with the screen's scale.
    constexpr int kGap = 4;
    const int w = fontMetrics().horizontalAdvance('X');
    const int top = qMax(w + 8, TitleBottom() + kGap);
    // The button's position stands for the whole group: the lists and panels move only together
    // with it, so an unchanged button means nothing has to move.
    if (cmd->pos() == QPoint(8, top)) return;
    for (QWidget* c : std::initializer_list<QWidget*>{cmd, List1, lstCharts, lstStyle}) {
        c->move(8, top);
    }
    const int panelTop = top + cmd->height() + 8;
    for (QWidget* p : std::initializer_list<QWidget*>{fraDialTools, fraRectify, fraHLoop}) {
        p->move(8, panelTop);
    }
}

void ChartWindow::ApplyGlyphFonts() {
    const QFont glyphs = GlyphControlFont();
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2}) w->setFont(glyphs);
    SetFontWhenShown(fraRectify, {fraRectify->txtRectify.begin(), fraRectify->txtRectify.end()},
                     glyphs);
    SetFontWhenShown(fraDialTools, {fraDialTools->lblMP.begin(), fraDialTools->lblMP.end()},
                     GlyphControlFont(10));
    // The boxes' new font may need more room.
    fraRectify->FitToFont();
    fraDialTools->FitToFont();
}

void ChartWindow::ConnectControls() {
    connect(cmd, &QPushButton::clicked, this, &ChartWindow::ShowMainMenu);
    connect(List1, &CommandList::clickAction, this, &ChartWindow::MenuListClick);
    connect(lstStyle, &CommandList::clickAction, this, &ChartWindow::StyleListClick);
    connect(lstCharts, &CommandList::clickAction, this, &ChartWindow::ChartListClick);
    for (auto* l : {List1, lstCharts, lstStyle}) {
        connect(l, &CommandList::escaped, this, &ChartWindow::CloseList);
    }
    connect(Label1, &ClickLabel::clicked, Label1, &QWidget::hide);
    connect(Label2, &ClickLabel::clicked, this, [this] {
        ShowLabel2(InfoCaption::None);
        // The sheet takes back the room the label held.
        if (m_sheetShown) RefreshSheet();
    });
    connect(Timer1, &QTimer::timeout, this, &ChartWindow::HLoopTick);
    connect(Picture1, &SurfaceView::mousePressed, this, &ChartWindow::OnMousePress);
    connect(Picture1, &SurfaceView::mouseMoved, this, &ChartWindow::OnMouseMove);
    connect(Picture1, &SurfaceView::mouseReleased, this, &ChartWindow::OnMouseRelease);
}

void ChartWindow::Clear() { lstCharts->clear(); }
void ChartWindow::Add(std::string_view entry) { lstCharts->addItem(FromAnsi(std::string(entry))); }
// QListWidget gives a null item for an index outside the list, which becomes an empty string here.
// Text converts back what Add converted on the way in.
std::string ChartWindow::Text(int index) const {
    const QListWidgetItem* item = lstCharts->item(index);
    return item != nullptr ? ToAnsi(item->text()) : std::string();
}
void ChartWindow::Select(int index) { lstCharts->setCurrentRow(index); }
int ChartWindow::Count() const { return lstCharts->count(); }

void ChartWindow::FillStyleList() {
    chartdata::ScopedFlag guard(m_suppress);
    lstStyle->clear();
    for (auto s : msg::kStyles) lstStyle->addItem(Q(s));
    lstStyle->setCurrentRow(0);
    // The services hold their own style index beside the list's row, so both are set to the first
    // style here.
    m_services.SetStyleIndex(chartdata::StyleIndex::Standard);
}

void ChartWindow::SelectStyleEntry(chartdata::StyleIndex index) {
    chartdata::ScopedFlag guard(m_suppress);
    lstStyle->setCurrentRow(static_cast<int>(index));
}

chartdata::StyleIndex ChartWindow::SelectedStyle() const {
    return static_cast<chartdata::StyleIndex>(lstStyle->currentRow());
}

// The list row and the services' index are set as a pair, then the style is read back from the
// row. A command line that matches no switch leaves the selection alone but still has the selected
// style applied.
void ChartWindow::ApplySwitchFirstPass(const std::string& commandLine) {
    if (commandLine == msg::kSwitchDial) {
        SelectStyleEntry(chartdata::StyleIndex::Dial);
        m_services.SetStyleIndex(chartdata::StyleIndex::Dial);
    } else if (commandLine == msg::kSwitchRectify || commandLine == msg::kSwitchHLoop) {
        SelectStyleEntry(chartdata::StyleIndex::Standard);
        m_services.SetStyleIndex(chartdata::StyleIndex::Standard);
    }
    m_services.ApplyStyle(SelectedStyle());
}

void ChartWindow::ApplySwitchSecondPass(const std::string& commandLine) {
    if (commandLine == msg::kSwitchDial) {
        RunMenuCommand(static_cast<int>(MenuCommand::Dial));
    } else if (commandLine == msg::kSwitchRectify) {
        RunMenuCommand(static_cast<int>(MenuCommand::Rectify));
    } else if (commandLine == msg::kSwitchHLoop) {
        RunMenuCommand(static_cast<int>(MenuCommand::HLoop));
    }
}

void ChartWindow::ApplyKeepOnTop() {
    suite::ApplyKeepOnTop(*this, static_cast<std::int16_t>(m_state.gKeepOnTop), m_suppress);
}

void ChartWindow::SetTopMost(bool topMost) {
    // Leaving early when the flag already has the wanted value spares the window a needless
    // recreation on calls such as the one for each resize.
    if (topMost == windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    // Changing the flag recreates the native window and hides it: show it again in place.
    const bool wasVisible = isVisible();
    const QRect place = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (wasVisible) {
        setGeometry(place);
        show();
    }
}

// The common end of all redraws. The pending flag is cleared before drawing, so a paint that
// arrives during the drawing does not start a second one.
void ChartWindow::DrawSlot(int slot) {
    // A redraw of any kind stands in for the one put off.
    m_drawPending = false;
    m_services.DrawWheel(slot);
    // Must be set before PlaceMenuButton, since TitleBottom looks up the chart in this slot to
    // count the title's lines.
    m_shownSlot = slot;
    m_shownHelio = m_services.HelioMode();
    m_shownDial = m_services.DialToolsOpen();
    PlaceMenuButton();
    // The dial tools share their place with the other two panels, so showing them hides those.
    if (m_services.DialToolsOpen()) {
        fraDialTools->show();
        fraDialTools->raise();
        fraRectify->hide();
        fraHLoop->hide();
        ShowPointerTexts();
    }
    // The labels follow the wheel: the click label names a glyph that may have moved, the
    // birth-data label shows the chart now on screen.
    Label1->hide();
    RefreshLabel2();
    RefreshSheet();
    Picture1->update();
}

void ChartWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_suppress || isMinimized()) return;
    ApplyKeepOnTop();
    Picture1->setGeometry(0, 0, width(), height());
    // Keeps the picture, which now fills the window, beneath its sibling controls.
    Picture1->lower();
    Picture1->FitImage();
    // Qt delivers the first resize while show() is still running and the window is not yet
    // visible. That one resize only marks the redraw as pending, and the flag is dropped so that
    // later resizes draw at once.
    if (m_drawAfterShow && !isVisible()) {
        m_drawAfterShow = false;
        m_drawPending = true;
        m_drawTimer->start();
        return;
    }
    RedrawCurrent();
}

void ChartWindow::DrawPending() {
    if (m_drawPending) RedrawCurrent();
}

// Catches up on what resizeEvent skipped while the window was minimised. Maximising and leaving
// full screen are state changes too and also redraw.
void ChartWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_suppress || isMinimized()) return;
    // Restored from the minimised state: the picture may have missed resizes meanwhile.
    Picture1->setGeometry(0, 0, width(), height());
    Picture1->FitImage();
    RedrawCurrent();
}

// The live mode is stopped before the callback runs, so onClose finds it ended. An empty
// std::function would throw when called, hence the test.
void ChartWindow::closeEvent(QCloseEvent* event) {
    HLoopStop();
    if (onClose) onClose();
    event->accept();
}

void ChartWindow::keyPressEvent(QKeyEvent* event) {
    m_state.cursorKeyPending = false;
    const int key = event->key();
    const bool cursorKey = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
                           key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Up ||
                           key == Qt::Key_Right || key == Qt::Key_Down;
    // Remembers that the press came while the dial tools were open. A release whose press went
    // elsewhere therefore moves nothing.
    if (m_services.DialToolsOpen() && cursorKey) m_state.cursorKeyPending = true;
    QWidget::keyPressEvent(event);
}

// The pointer moves on release, by 1/60 (about 0.0167) up for Up and Right and down for Down and
// Left. Page Up, Page Down, Home and End set the pending flag but move nothing. A held key gives
// one step: its auto-repeat releases are passed over, the next repeated press sets the flag again,
// and the real release acts on it.
void ChartWindow::keyReleaseEvent(QKeyEvent* event) {
    if (m_services.DialToolsOpen() && m_state.cursorKeyPending && !event->isAutoRepeat()) {
        constexpr double kDialMinute = 1.0 / 60.0;
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Right) {
            MoveDialPointer(kDialMinute);
        } else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Left) {
            MoveDialPointer(-kDialMinute);
        }
    }
    m_state.cursorKeyPending = false;
    QWidget::keyReleaseEvent(event);
}

}  // namespace rdisc::shell
