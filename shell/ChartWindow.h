#pragma once

#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "chartdata/ChartList.h"
#include "shell/DialMath.h"
#include "shell/Panels.h"
#include "shell/Services.h"
#include "shell/ShellState.h"
#include "shell/Widgets.h"
#include "suite/KeepOnTop.h"

namespace rdisc::shell {

// The program's one window ChartF: the wheel picture with the menu button, the menu and chart
// lists, the three panels and the information labels floating over it.
class ChartWindow : public QWidget, public chartdata::ChartList, public suite::TopMostWindow {
    Q_OBJECT
public:
    // Creates the window and its controls (hidden); `services` must outlive it.
    ChartWindow(Services& services, ShellState& state);

    // The chart list as the key-file reader fills it.
    void Clear() override;
    void Add(std::string_view entry) override;
    void Select(int index) override;
    int Count() const override;
    std::string Text(int index) const override;
    // Puts the window in or out of the stay-on-top band, keeping its place.
    void SetTopMost(bool topMost) override;

    // Start-up steps of the window: fill the style list, lay the rectification panel out,
    // apply a command-line switch (pass 1 before, pass 2 after the "ready" announcement).
    void FillStyleList();
    void ApplySwitchFirstPass(const std::string& commandLine);
    void ApplySwitchSecondPass(const std::string& commandLine);
    // Selects the style list entry `index` without running its action.
    void SelectStyleEntry(int index);
    // Sets the interval list from gHLoopInterval (direction 1) or the interval from list entry
    // `index` (direction 0).
    void SyncInterval(int direction, int index = 0);

    // Menus and their commands.
    void ShowMainMenu();
    void ShowOptionsMenu();
    void RunMenuCommand(int index);
    void RunOptionCommand(int index);
    // Places the window in or out of the stay-on-top band by gKeepOnTop, keeping its place.
    void ApplyKeepOnTop();
    // Redraws chart `slot` in the current style into the picture.
    void DrawSlot(int slot);
    void RedrawCurrent() { DrawSlot(m_services.Charts().gCurrentChart); }

    // Hora*Loop.
    void HLoopStart();
    void HLoopStop();
    void HLoopRecalc();
    void HLoopTick();
    // Seconds since midnight now; tests replace the clock.
    std::function<float()> clock;

    // Rectification.
    void RectifyOpen();
    void RectifyStep(bool forward);
    void RectifyShowValues();
    void RectifyHighlight();
    void RectifySave();
    void RectifySelectField(int field);
    void RectifySelectUnit(int unit);

    // Dial tools.
    void DialBoxEntered(int index);
    void ToggleMidpointMode();
    void DrawMidpoints();
    void DropOnSlot(int slot, MidpointSlot body);
    void ShowPointerTexts();

    // The controls, by their design names.
    SurfaceView* Picture1;
    ClickLabel* Label1;
    ClickLabel* Label2;
    QPushButton* cmd;
    CommandList* List1;
    CommandList* lstCharts;
    CommandList* lstStyle;
    HLoopPanel* fraHLoop;
    RectifyPanel* fraRectify;
    DialToolsPanel* fraDialTools;
    QTimer* Timer1;

    // The window icon of the live mode while minimised (Ascendant over MC), for tests.
    QPixmap minimisedPicture;
    // Called when the window closes (settings and the closing announcement).
    std::function<void()> onClose;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void OnWindowLoad();
    void ConnectControls();
    void ApplyGlyphFonts();
    void ConnectPanels();
    void PrepareMenu();
    void FinishCommand(bool showButton);
    void StyleListClick();
    void ChartListClick();
    void MenuListClick();
    void HideLists();
    void CloseList();
    void LeaveDial();
    void PaintMinimised();
    void SetFrameIcon();
    void MoveDialPointer(double step);
    void ShowInfoLabel(const std::string& text);
    void PlaceInfoLabel(QPoint pos);
    bool DialPress(const Hit& hit, double angle);
    void ShowLabel2(const std::string& glyphText);
    void OnMousePress(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseRelease(QMouseEvent* event);
    void StartPlanetDrag(const Hit& hit);
    void FinishPlanetDrag(QMouseEvent* event);
    void SetPointerFromAngle(double angle);
    Polar ToPolar(QPoint logical) const;
    QString Show(const std::string& glyphText) { return m_services.DisplayText(glyphText); }

    Services& m_services;
    ShellState& m_state;
    bool& m_suppress;
    QPoint m_bandFrom;
};

}  // namespace rdisc::shell
