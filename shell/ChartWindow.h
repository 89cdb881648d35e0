#pragma once

#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "chartdata/ChartList.h"
#include "platform/QtExport.h"
#include "render/DialMath.h"
#include "shell/ClickLogic.h"
#include "shell/Panels.h"
#include "shell/Services.h"
#include "shell/ShellState.h"
#include "shell/Widgets.h"
#include "suite/KeepOnTop.h"

class QPrinter;

namespace rdisc::shell {

// What the information label Label2 shows.
enum class InfoCaption { None, BirthData, GeoPositions, HelioPositions };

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
    // Fills the style list with the six style names and selects the first.
    void FillStyleList();
    // Selects the style of a "/Dial", "/Rectify" or "/HLoop" command line (compared exactly)
    // and applies the selected style.
    void ApplySwitchFirstPass(const std::string& commandLine);
    // Runs the menu command of the command-line switch (90° Dial, Rectify or Hora*Loop).
    void ApplySwitchSecondPass(const std::string& commandLine);
    // Selects the style list entry `index` without running its action.
    void SelectStyleEntry(chartdata::StyleIndex index);
    // Returns the style of the selected style list entry (-1 when none is selected).
    chartdata::StyleIndex SelectedStyle() const;
    // Sets the interval list from gHLoopInterval (direction 1) or the interval from list entry
    // `index` (direction 0).
    void SyncInterval(int direction, int index = 0);

    // Shows the main menu (stopping the live mode and abandoning a rectification first).
    void ShowMainMenu();
    // Shows the options menu with the current keep-on-top and rectify-form states.
    void ShowOptionsMenu();
    // Runs main menu entry `index` (0 Wheel Style … 5 Options, the last entry Close).
    void RunMenuCommand(int index);
    // Runs options entry `index` (0 birth data, 1 keep on top, 2 rectify form, 3-4 positions,
    // 5 the chart sheet shown or hidden).
    void RunOptionCommand(int index);
    // Places the window in or out of the stay-on-top band by gKeepOnTop, keeping its place.
    void ApplyKeepOnTop();
    // Redraws chart `slot` in the current style into the picture.
    void DrawSlot(int slot);
    // Redraws the shown slot.
    void RedrawCurrent() { DrawSlot(m_services.Charts().gCurrentChart); }
    // Makes the wheel of the first showing be drawn once show() has asked the display for the
    // window rather than inside it, so that the drawing and the display's mapping of the window
    // overlap; the wheel is drawn before the picture's first paint all the same.
    void DrawAfterShow() { m_drawAfterShow = true; }
    // What the birth-data label Label2 shows: kept current with the wheel on screen.
    InfoCaption Label2Caption() const { return m_label2; }

    // Starts the live mode: a tick a second and a first recalculation (leaves the dial).
    void HLoopStart();
    // Stops the live mode and hides its panel; nothing when it is not running.
    void HLoopStop();
    // Computes the live chart into slot 5, writes it into the live record and shows it.
    void HLoopRecalc();
    // The timer's tick: recalculates when the interval has passed, else shows the clock.
    void HLoopTick();
    // Seconds since midnight now; tests replace the clock.
    std::function<float()> clock;

    // Opens the rectification panel on a copy of the shown chart in slot 4.
    void RectifyOpen();
    // Moves the working copy's moment one step forward or back by time or by MC, recomputes it
    // and (with the redraw box ticked) redraws it.
    void RectifyStep(bool forward);
    // Shows the working copy's date, time, MC and (long form) Asc, Vertex and EQ in the panel.
    void RectifyShowValues();
    // Marks the selected field row and step unit.
    void RectifyHighlight();
    // Hands the working copy back: asks, replaces slot 0 and its record, tells the suite.
    void RectifySave();
    // Selects field 0 (time) or 1 (MC) for the steps.
    void RectifySelectField(int field);
    // Selects unit 0 (hour/degree), 1 (minute) or 2 (second) for the steps.
    void RectifySelectUnit(int unit);

    // Takes the text of dial box `index` (0 degrees, 1 date, 2 midpoint) after Enter.
    void DialBoxEntered(int index);
    // Switches the midpoint display off (erasing it) or on (drawing the slots' midpoint).
    void ToggleMidpointMode();
    // Draws the midpoint of the two slot bodies and writes it into the midpoint box.
    void DrawMidpoints();
    // Puts a dragged body into midpoint slot `slot` (0-1) and shows the midpoint.
    void DropOnSlot(int slot, MidpointSlot body);
    // Writes the pointer position into the degree box.
    void ShowPointerTexts();

    // The controls, by their design names.
    SurfaceView* Picture1;
    SheetView* sheet;  // the chart sheet, left of the wheel
    ClickLabel* Label1;
    ClickLabel* Label2;
    MenuButton* cmd;
    CommandList* List1;
    CommandList* lstCharts;
    CommandList* lstStyle;
    HLoopPanel* fraHLoop;
    RectifyPanel* fraRectify;
    DialToolsPanel* fraDialTools;
    QTimer* Timer1;

    // Gives the keyboard focus to the menu button (after a menu action, Escape, and at start).
    void FocusMenuButton();
    // Opens the main menu from the keyboard (F10, the Menu key); closes an open menu list.
    void MenuKey();
    // Ctrl+S: asks for a file and saves the shown wheel as PNG, SVG or PDF (by the file's
    // extension, else the chosen filter) at the picture's size, drawn as rdisc-tool render draws;
    // a filter "with chart sheet" saves the wheel with its sheet on an A4 or Letter page.
    void SaveWheel();
    // Saves the shown wheel to `path` in its format at the picture's size, or with `page` the
    // wheel with its chart sheet laid out on that page; returns an error text.
    std::optional<std::string> SaveWheelTo(const QString& path,
                                           std::optional<platform::PageKind> page = {});
    // True while the chart sheet is shown beside the wheel.
    bool SheetShown() const { return m_sheetShown; }
    // Ctrl+Shift+C: puts the shown chart sheet on the clipboard as plain text.
    void CopySheet();
    // Ctrl+C: puts the shown wheel on the clipboard as a picture.
    void CopyWheel();
    // Ctrl+P: asks for a printer (Qt's print dialog) and prints the shown wheel; while the chart
    // sheet is shown, the wheel with its sheet on a landscape page.
    void PrintWheel();
    // Prints the shown wheel on `printer`, as large as the page allows (with the chart sheet on
    // the page while it is shown); false when it cannot.
    bool PrintWheelTo(QPrinter& printer);
    // Returns the shown wheel drawn afresh at `size` device pixels.
    QImage WheelPicture(QSize size);
    // Asks for the file to save to ("" = cancelled); `filter` receives the chosen filter. A
    // file dialog unless a test replaces it.
    std::function<QString(QString* filter)> askSavePath;
    // The folder Ctrl+S offers and Ctrl+P's "Print to File" starts in: the home folder, then
    // the folder of the last save.
    QString exportFolder;
    // Asks for the printer's settings; false = cancelled. Qt's print dialog unless replaced.
    std::function<bool(QPrinter& printer)> askPrinter;

    // The window icon of the live mode while minimised (Ascendant over MC), for tests.
    QPixmap minimisedPicture;
    // Called when the window closes (settings and the closing announcement).
    std::function<void()> onClose;
    // Options "Choose Suite Folder…": opens the first-run dialog over the window; a folder it
    // accepts (and remembers) goes to onSuiteFolderChosen.
    void ChooseSuiteFolder();
    // Called with the suite folder the user chose from the options menu: the program starts
    // again on it.
    std::function<void(const std::filesystem::path&)> onSuiteFolderChosen;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void OnWindowLoad();
    int TitleBottom();
    void PlaceMenuButton();
    void ConnectControls();
    void ApplyGlyphFonts();
    void ConnectPanels();
    void ConnectKeys();
    void InitExportDialogs();
    void InitSheet();
    void SetAccessibleTexts();
    void DrawShownWheel(render::Surface& surface);
    void PrepareMenu();
    void FinishCommand(bool showButton);
    void StyleListClick();
    void ChartListClick();
    void MenuListClick();
    void HideLists();
    void GiveChartListItsFace();
    void CloseList();
    void LeaveDial();
    void PaintMinimised();
    void SetFrameIcon();
    void MoveDialPointer(double step);
    void RefuseEntry(QWidget* box, std::string_view why);
    void ShowInfoLabel(const std::string& text);
    void PlaceInfoLabel(QPoint pos, const render::Box& anchor);
    bool DialPress(const render::Hit& hit, double angle);
    void ShowLabel2(InfoCaption caption);
    void RefreshLabel2();
    void RefreshSheet();
    void PlaceLabel2();
    void OnMousePress(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseRelease(QMouseEvent* event);
    void StartPlanetDrag(const render::Hit& hit);
    void FinishPlanetDrag(QMouseEvent* event);
    void SetPointerFromAngle(double angle);
    render::Polar ToPolar(QPoint logical) const;
    QString Show(const std::string& glyphText) { return m_services.DisplayText(glyphText); }

    Services& m_services;
    ShellState& m_state;
    bool& m_suppress;
    QPoint m_bandFrom;
    InfoCaption m_label2 = InfoCaption::None;
    int m_shownSlot = 0;            // the chart slot of the wheel on screen
    bool m_shownHelio = false;      // the wheel on screen shows heliocentric positions
    bool m_shownDial = false;       // the wheel on screen is the 90° dial
    bool m_chartListFace = false;   // the chart list has its fixed-pitch face
    bool m_sheetShown = false;      // the chart sheet is shown beside the wheel
    bool m_drawAfterShow = false;   // see DrawAfterShow
    bool m_drawPending = false;     // a redraw put off by DrawAfterShow, not done yet
    QTimer* m_drawTimer = nullptr;  // runs the redraw put off once the showing has returned
    // Draws the redraw put off by DrawAfterShow, when it is still to be done.
    void DrawPending();
};

}  // namespace rdisc::shell
