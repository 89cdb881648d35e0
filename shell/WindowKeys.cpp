// The window's keyboard shortcuts, the menu button's focus and what a screen reader says of
// each control.
#include <QShortcut>
#include <map>

#include "shell/ChartWindow.h"
#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

QString Q(std::string_view s) { return FromAnsi(std::string(s)); }

template <typename Control, std::size_t N>
void AddNumbered(std::map<std::string, QWidget*>& controls, const char* name,
                 const std::array<Control*, N>& list) {
    for (std::size_t i = 0; i < N; ++i) controls[name + std::to_string(i)] = list[i];
}

}  // namespace

void ChartWindow::ConnectKeys() {
    const auto shortcut = [this](const QKeySequence& keys, void (ChartWindow::*action)()) {
        auto* s = new QShortcut(keys, this);
        // Anywhere in the window, also while a panel's control or a menu list has the focus.
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_F10), &ChartWindow::MenuKey);
    shortcut(QKeySequence(Qt::Key_Menu), &ChartWindow::MenuKey);
    shortcut(QKeySequence::Save, &ChartWindow::SaveWheel);
    // A text box with a selection copies its text instead: it claims the keys first.
    shortcut(QKeySequence::Copy, &ChartWindow::CopyWheel);
    shortcut(QKeySequence::Print, &ChartWindow::PrintWheel);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &ChartWindow::CopySheet);
    // The button takes the keyboard when the window first shows, so Space opens the menu.
    cmd->setFocus();
}

void ChartWindow::FocusMenuButton() {
    if (cmd->isVisible()) cmd->setFocus(Qt::OtherFocusReason);
}

void ChartWindow::MenuKey() {
    if (List1->isVisible() || lstCharts->isVisible() || lstStyle->isVisible()) {
        CloseList();
        return;
    }
    ShowMainMenu();
}

void ChartWindow::SetAccessibleTexts() {
    std::map<std::string, QWidget*> controls = {
        {"cmd", cmd},
        {"Picture1", Picture1},
        {"Label1", Label1},
        {"Label2", Label2},
        {"sheetPicture", sheet->PictureLabel()},
        {"List1", List1},
        {"lstCharts", lstCharts},
        {"lstStyle", lstStyle},
        {"fraHLoop", fraHLoop},
        {"lblHloop", fraHLoop->lblHloop},
        {"lblCurTime", fraHLoop->lblCurTime},
        {"lblHLoopData", fraHLoop->lblHLoopData},
        {"lblInterval", fraHLoop->lblInterval},
        {"cboHLoop", fraHLoop->cboHLoop},
        {"fraRectify", fraRectify},
        {"lblRectify", fraRectify->lblRectify},
        {"lblRectData", fraRectify->lblRectData},
        {"chkRedraw", fraRectify->chkRedraw},
        {"fraDialTools", fraDialTools},
        {"lblArc", fraDialTools->lblArc},
        {"lblMidPt", fraDialTools->lblMidPt},
    };
    AddNumbered(controls, "lblR", fraRectify->lblR);
    AddNumbered(controls, "txtRectify", fraRectify->txtRectify);
    AddNumbered(controls, "lblDgrMin", fraRectify->lblDgrMin);
    AddNumbered(controls, "cmdRect", fraRectify->cmdRect);
    AddNumbered(controls, "txtD", fraDialTools->txtD);
    AddNumbered(controls, "lblMP", fraDialTools->lblMP);
    for (const msg::AccessibleText& t : msg::kAccessibleTexts) {
        const auto it = controls.find(std::string(t.control));
        if (it == controls.end() || it->second == nullptr) continue;
        QWidget* w = it->second;
        if (w->objectName().isEmpty()) w->setObjectName(Q(t.control));
        w->setAccessibleName(Q(t.name));
        w->setAccessibleDescription(Q(t.description));
        // What a screen reader says, the mouse shows on hover.
        w->setToolTip(Q(t.description));
    }
}

}  // namespace rdisc::shell
