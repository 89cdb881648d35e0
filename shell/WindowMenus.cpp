// The window's menus and command lists: the main and options menus with their commands, the
// style list and the chart list.
#include "chartdata/ScopedFlag.h"
#include "shell/ChartWindow.h"
#include "shell/FirstRun.h"
#include "shell/MenuModel.h"
#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

QString Q(std::string_view s) { return FromAnsi(std::string(s)); }

}  // namespace

void ChartWindow::PrepareMenu() {
    HLoopStop();
    cmd->hide();
    for (QWidget* p : std::initializer_list<QWidget*>{fraDialTools, fraRectify, fraHLoop}) {
        p->hide();
    }
    if (m_state.gRectifyActive) {
        m_state.gRectifyActive = false;
        m_services.ShowSlot(0);
    }
    List1->clear();
}

void ChartWindow::ShowMainMenu() {
    // MenuListClick returns while m_suppress is set, so filling the list and selecting row 0 runs
    // no command.
    chartdata::ScopedFlag guard(m_suppress);
    PrepareMenu();
    const auto entries = MainMenuEntries();
    for (const auto& e : entries) List1->addItem(FromAnsi(e));
    // Close is the last entry, whatever the length of the menu: with seven entries its index is 6.
    // RunMenuCommand compares against this value in its default branch.
    m_state.closeCommandIndex = static_cast<int>(entries.size()) - 1;
    List1->tag = Q(msg::kMainTag);
    List1->FitRows(List1->count());
    List1->setCurrentRow(0);
    List1->show();
    List1->raise();
    List1->setFocus();
}

void ChartWindow::ShowOptionsMenu() {
    chartdata::ScopedFlag guard(m_suppress);
    PrepareMenu();
    // The entries are built from m_state at each opening, so they follow options that
    // RunOptionCommand has switched since.
    for (const auto& e : OptionsMenuEntries(m_state)) List1->addItem(FromAnsi(e));
    List1->tag = Q(msg::kOptionsTag);
    List1->FitRows(List1->count());
    List1->setCurrentRow(0);
    List1->show();
    List1->raise();
    List1->setFocus();
}

// Both menus share List1, and its tag decides which command table the row belongs to. With no
// current row (-1) the first row is selected and this call runs nothing.
void ChartWindow::MenuListClick() {
    if (m_suppress || m_state.keyNavigation) return;
    const int index = List1->currentRow();
    if (index < 0) {
        List1->setCurrentRow(0);
        return;
    }
    if (List1->tag == Q(msg::kMainTag)) {
        RunMenuCommand(index);
    } else if (List1->tag == Q(msg::kOptionsTag)) {
        RunOptionCommand(index);
    }
}

// The entries are blank-padded columns (name, date, record number): they line up only in a face
// whose characters are all one width. Finding and loading that face costs the start of the window
// several milliseconds, so the list gets it when it is first shown.
void ChartWindow::GiveChartListItsFace() {
    if (m_chartListFace) return;
    m_chartListFace = true;
    lstCharts->setFont(FixedPitchFont(lstCharts->font()));
}

// Ends live and heliocentric mode before any command. Commands that break out of the switch finish
// in FinishCommand; Options and Close return early.
void ChartWindow::RunMenuCommand(int index) {
    HLoopStop();
    m_services.SetHelioMode(false);
    bool showButton = true;
    switch (index) {
        case static_cast<int>(MenuCommand::WheelStyle):
        case static_cast<int>(MenuCommand::SelectChart): {
            // The bare tests pair 0 with the style list and 1 with the chart list, so WheelStyle
            // and SelectChart must keep those values in MenuCommand.
            CommandList* list = index == 0 ? lstStyle : lstCharts;
            List1->hide();
            if (index == 1) GiveChartListItsFace();
            // All six styles; up to twelve charts, more scroll.
            list->FitRows(index == 0 ? list->count() : 12);
            // The chart list shows its entries whole: names, dates and record numbers.
            if (index == 1) list->FitWidth(157, width() - 2 * list->x());
            list->show();
            list->raise();
            list->setFocus();
            // FinishCommand shows the dial panel again whenever the tools count as open, so they
            // are closed here. With showButton false the menu button stays hidden, and
            // FocusMenuButton then leaves the focus in the list.
            m_services.SetDialToolsOpen(false);
            showButton = false;
            break;
        }
        case static_cast<int>(MenuCommand::Dial):
            List1->hide();
            m_state.dialLeftForPanel = false;
            m_services.ApplyStyle(chartdata::StyleIndex::Dial);
            SelectStyleEntry(chartdata::StyleIndex::Dial);
            // The index must be set before RedrawCurrent, since a drawing pass applies the style
            // of the index and would otherwise bring back the previous wheel.
            m_services.SetStyleIndex(chartdata::StyleIndex::Dial);
            RedrawCurrent();
            Picture1->setFocus();
            break;
        case static_cast<int>(MenuCommand::Rectify):
            RectifyOpen();
            break;
        case static_cast<int>(MenuCommand::HLoop):
            HLoopStart();
            break;
        case static_cast<int>(MenuCommand::Options):
            ShowOptionsMenu();
            // FinishCommand would hide List1, which now holds the options menu.
            return;
        default:
            if (index == m_state.closeCommandIndex) {
                List1->hide();
                close();
                return;
            }
    }
    FinishCommand(showButton);
}

void ChartWindow::RunOptionCommand(int index) {
    HLoopStop();
    m_services.SetHelioMode(false);
    switch (index) {
        case 0:
            ShowLabel2(InfoCaption::BirthData);
            break;
        case 1:
            m_state.gKeepOnTop = 1 - m_state.gKeepOnTop;
            ApplyKeepOnTop();
            break;
        case 2:
            m_state.gRectifyLongForm = 1 - m_state.gRectifyLongForm;
            fraRectify->RectifyLayout(m_state.gRectifyLongForm != 0);
            break;
        case 3:
        case 4:
            ShowLabel2(index == 4 ? InfoCaption::HelioPositions : InfoCaption::GeoPositions);
            break;
        case 5:
            m_sheetShown = !m_sheetShown;
            RefreshSheet();
            break;
        case 6:
            FinishCommand(true);
            ChooseSuiteFolder();
            return;
        default:
            break;
    }
    FinishCommand(true);
}

void ChartWindow::ChooseSuiteFolder() {
    FirstRunDialog dialog(chartdata::ProcessUserFolders(), this);
    dialog.ForChangeOfFolder();
    // The dialog remembers a folder it accepts, for the next start.
    if (dialog.exec() != QDialog::Accepted || dialog.Folder().empty()) return;
    if (onSuiteFolderChosen) onSuiteFolderChosen(dialog.Folder());
}

// Remembers the caption in m_label2 so that RefreshLabel2 can build the same text again for
// another chart. Position texts go through Show because they carry glyph codes.
void ChartWindow::ShowLabel2(InfoCaption caption) {
    m_label2 = caption;
    switch (caption) {
        case InfoCaption::None:
            Label2->hide();
            return;
        case InfoCaption::BirthData:
            // Words only (names, places, dates): Windows-1252 characters, never glyph codes.
            Label2->setText(FromAnsi(m_services.BirthDataText(m_shownSlot)));
            break;
        case InfoCaption::GeoPositions:
        case InfoCaption::HelioPositions:
            Label2->setText(Show(
                m_services.PositionsText(m_shownSlot, caption == InfoCaption::HelioPositions)));
            break;
    }
    Label2->adjustSize();
    PlaceLabel2();
    Label2->show();
    Label2->raise();
}

void ChartWindow::RefreshLabel2() {
    // A label hidden by other means than ShowLabel2 leaves m_label2 set; clearing it here keeps a
    // refresh from bringing the label back.
    if (!Label2->isVisible()) m_label2 = InfoCaption::None;
    // A positions label of the other mode than the wheel on screen would contradict it.
    const bool otherMode = (m_label2 == InfoCaption::GeoPositions && m_shownHelio) ||
                           (m_label2 == InfoCaption::HelioPositions && !m_shownHelio);
    ShowLabel2(otherMode ? InfoCaption::None : m_label2);
}

void ChartWindow::PlaceLabel2() {
    // Beside the open panels rather than behind them.
    constexpr int kMargin = 30;
    constexpr int kGap = 8;
    int left = kMargin;
    for (QWidget* p : std::initializer_list<QWidget*>{fraDialTools, fraRectify, fraHLoop}) {
        if (p->isVisibleTo(this)) left = qMax(left, p->x() + p->width() + kGap);
    }
    // Below the chart holder's name (and a polar chart's note under it) as well.
    Label2->move(left, qMax(kMargin, TitleBottom() + kGap));
}

void ChartWindow::FinishCommand(bool showButton) {
    if (showButton) cmd->show();
    List1->hide();
    if (m_services.DialToolsOpen()) {
        fraDialTools->show();
        fraDialTools->raise();
    }
    if (m_state.gHLoopOn != 0) {
        fraHLoop->show();
        fraHLoop->raise();
    }
    if (Label2->isVisible()) PlaceLabel2();
    // A panel shown by the command moves the sheet below it.
    if (m_sheetShown) RefreshSheet();
    FocusMenuButton();
}

void ChartWindow::CloseList() {
    HideLists();
    // The style and chart lists mark the dial tools closed when they open; left without a
    // choice, the dial is still on screen and its tools come back with it.
    if (m_shownDial) m_services.SetDialToolsOpen(true);
    // As after any menu command: the button and the panels that are open come back.
    FinishCommand(true);
}

void ChartWindow::HideLists() {
    for (auto* l : {List1, lstCharts, lstStyle}) l->hide();
}

void ChartWindow::StyleListClick() {
    if (m_suppress || m_state.keyNavigation) return;
    lstStyle->hide();
    m_services.SetHelioMode(false);
    const chartdata::StyleIndex index = SelectedStyle();
    m_state.dialLeftForPanel = false;
    m_services.SetStyleIndex(index);
    m_services.ApplyStyle(index);
    RedrawCurrent();
    cmd->show();
    FocusMenuButton();
}

// The record number is read back from the entry's own text, so it does not depend on the row's
// position. The chart is read into the slot of gCurrentChart; if that fails the wheel is not
// redrawn, but the menu button still returns.
void ChartWindow::ChartListClick() {
    if (m_suppress || m_state.keyNavigation) return;
    const int index = lstCharts->currentRow();
    if (index < 0 || index >= lstCharts->count()) return;
    const std::string entry = ToAnsi(lstCharts->item(index)->text());
    lstCharts->hide();
    const int record = RecordNumberOfEntry(entry);
    if (m_services.ReadChart(m_services.Charts().gCurrentChart, record)) RedrawCurrent();
    cmd->show();
    FocusMenuButton();
}

}  // namespace rdisc::shell
