#pragma once

#include <array>
#include <string_view>

// The window's fixed texts: captions, menu entries, panel labels and messages. Texts are
// single-byte Windows-1252 where they reach the suite's files; shown ones are turned into
// Unicode by the Qt layer (FromAnsi).
namespace rdisc::shell::msg {

inline constexpr std::string_view kCaption = "Rota*Disc";
inline constexpr std::string_view kDuplicateCaption = "...duplicate instance...";
inline constexpr std::string_view kNoCharts =
    "No current charts are available.\nRDisc is unable to run without them.";

// The command line (UTF-8: printed on the terminal, never stored).
inline constexpr std::string_view kUsage =
    "usage: rdisc [--folder DIR] [/Dial | /Rectify | /HLoop]\n"
    "       rdisc -h | --help | --version\n"
    "\n"
    "Shows the astrology suite's current charts as chart wheels.\n"
    "\n"
    "  --folder DIR  the suite's folder; without it: $RDISC_FOLDER, else the folder\n"
    "                last chosen, else the program's own folder when it holds the\n"
    "                suite's files, else the first-run dialog asks\n"
    "  /Dial         start in the 90\u00b0 dial\n"
    "  /Rectify      start with the rectification panel open\n"
    "  /HLoop        start the Hora*Loop live chart\n"
    "  -h, --help    show this help and end\n"
    "  --version     show the version and end\n";
inline constexpr std::string_view kFolderNeedsValue = "--folder needs a folder";
inline constexpr std::string_view kNoDisplayUnset =
    "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
inline constexpr std::string_view kNoDisplayUnreachable = "no display: cannot connect to ";

// The first-run dialog, shown when no place names the suite's folder. "%1" is a folder.
inline constexpr std::string_view kFirstRunTitle = "Welcome to RDisc";
inline constexpr std::string_view kFirstRunText =
    "RDisc shows the charts of the astrology suite as chart wheels. It reads them from the "
    "suite's folder, which holds the current-charts files QRCHARTS.TMP and QRCHTKEY.TMP.\n\n"
    "No such folder is known yet. Choose the suite's folder, or open the demo charts that "
    "RDisc writes for you.";
inline constexpr std::string_view kFirstRunChoose = "&Choose the Suite's Folder...";
inline constexpr std::string_view kFirstRunDemo = "Open the &Demo Charts";
inline constexpr std::string_view kFirstRunQuit = "&Quit";
inline constexpr std::string_view kFirstRunChooseHelp =
    "Opens a folder chooser; RDisc remembers the folder for its next start.";
inline constexpr std::string_view kFirstRunDemoHelp =
    "Writes RDisc's demo charts into your data folder and opens them; RDisc opens them again at "
    "its next start.";
inline constexpr std::string_view kFirstRunQuitHelp = "Ends RDisc without opening a window.";
inline constexpr std::string_view kChooseFolderCaption = "The Suite's Folder";
inline constexpr std::string_view kNoSuiteFiles =
    "The folder\n%1\nholds no current charts (QRCHARTS.TMP and QRCHTKEY.TMP).\n"
    "Choose the suite's folder, or open the demo charts.";
inline constexpr std::string_view kNoDemoFolder =
    "RDisc finds no folder for the demo charts: neither HOME nor XDG_DATA_HOME is set.";
inline constexpr std::string_view kDemoNotWritten =
    "The demo charts cannot be written into\n%1\nThese files failed: ";
inline constexpr std::string_view kChoiceNotKept =
    "RDisc cannot keep the choice of folder in\n%1\nand will ask again at its next start.";

// Main menu entries, in order; the last one closes the window.
inline constexpr std::array<std::string_view, 8> kMainMenu = {
    "Wheel Style", "Select Chart", "90\xB0 Dial", "Rectify", "Hora*Loop", "Options", "", "Close"};
inline constexpr std::string_view kMainTag = "Main";
inline constexpr std::string_view kOptionsTag = "Options";

// Options menu entries; the second and third carry the current state after them.
inline constexpr std::string_view kOptBirthData = "Show Birth Data ";
inline constexpr std::string_view kOptKeepOnTop = "Keep on Top: ";
inline constexpr std::string_view kOptRectifyForm = "Rectify Form: ";
inline constexpr std::string_view kOptGeo = "Show Geo Positions ";
inline constexpr std::string_view kOptHelio = "Show Helio Positions ";
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";
inline constexpr std::string_view kLong = "Long";
inline constexpr std::string_view kShort = "Short";

// The wheel styles, in list order (the list position is the style index).
inline constexpr std::array<std::string_view, 6> kStyles = {"Standard Wheel", "Unequal Wheel",
                                                            "Aries Wheel",    "European Wheel",
                                                            "90\xB0 Dial",    "Helio Wheel"};

// Hora*Loop panel.
inline constexpr std::string_view kHLoopTitle = "Hora*Loop";
inline constexpr std::string_view kHLoopInterval = "Calc Every:";
inline constexpr std::string_view kHLoopChartName = "Hora*Loop";
inline constexpr std::array<std::string_view, 7> kIntervals = {
    " 10 secs", " 30 secs", " 01 min ", " 03 mins ", " 05 mins ", " 10 mins ", " 15 mins "};

// Rectification panel.
inline constexpr std::string_view kRectifyTitle = "Rectify";
inline constexpr std::string_view kTime = "Time";
inline constexpr std::string_view kMC = "MC";
inline constexpr std::string_view kGMT = "GMT";
inline constexpr std::array<std::string_view, 3> kExtraRows = {"Asc", "Vtx", "EQ"};
inline constexpr std::string_view kHour = "Hour";
inline constexpr std::array<std::string_view, 3> kUnits = {"Degree", "Minute", "Second"};
inline constexpr std::string_view kRedraw = "&Redraw";
inline constexpr std::string_view kReset = "Reset";
inline constexpr std::string_view kSave = "&Save";
inline constexpr std::string_view kReplaceQuestion =
    "Replace the current chart with the \nrectified chart?\nThis will remove any wheels using  "
    "\nthe existing chart.                \n";
inline constexpr std::string_view kChangeChart = "change chart\\";

// Dial tools panel.
inline constexpr std::string_view kOuter = "Outer";
inline constexpr std::string_view kPointer = "Pointer";

// Files under the program folder.
inline constexpr std::string_view kFrameIcon = "\\bmp\\chartfrm.ico";
inline constexpr std::string_view kDragIcon = "\\bmp\\DragPlan.ico";
inline constexpr std::string_view kPlanetIconPrefix = "\\bmp\\Plan";
inline constexpr std::string_view kDragTag = "PLDrag";

// Command-line switches, compared exactly.
inline constexpr std::string_view kSwitchDial = "/Dial";
inline constexpr std::string_view kSwitchRectify = "/Rectify";
inline constexpr std::string_view kSwitchHLoop = "/HLoop";

// Announcements to the suite.
inline constexpr std::string_view kReady = "rdisc ready";
inline constexpr std::string_view kClose = "rdisc close";

}  // namespace rdisc::shell::msg
