#pragma once

#include <array>
#include <string_view>

// The window's fixed texts: captions, menu entries, panel labels and messages. Texts are
// single-byte Windows-1252 where they reach the suite's files; shown ones are turned into
// Unicode by the Qt layer (FromAnsi).
namespace rdisc::shell::msg {

// Also the title of the first-run dialog's warning boxes.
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
    "  --folder DIR  the suite's folder; without it: $RDISC_FOLDER, else the program's\n"
    "                own folder when it holds the suite's files, else the folder last\n"
    "                chosen, else the first-run dialog asks\n"
    "  /Dial         start in the 90\u00b0 dial\n"
    "  /Rectify      start with the rectification panel open\n"
    "  /HLoop        start the Hora*Loop live chart\n"
    "  -h, --help    show this help and end\n"
    "  --version     show the version and end\n";
inline constexpr std::string_view kFolderNeedsValue = "--folder needs a folder";
// The settings file was a link to a file outside the program folder: the link's path, this
// text, where it pointed, then kSettingsLinkReplacedEnd.
inline constexpr std::string_view kSettingsLinkReplaced = " was a link to ";
inline constexpr std::string_view kSettingsLinkReplacedEnd =
    ", outside the program folder. That file is left as it is; the settings are now kept in a "
    "file of their own.";
// An option rdisc does not know, followed by the option.
inline constexpr std::string_view kUnknownOption = "unknown option ";
// A folder named on the command line or by RDISC_FOLDER that cannot be the program folder: the
// folder, then why.
inline constexpr std::string_view kFolderMissing = ": no such folder";
inline constexpr std::string_view kFolderNotAFolder = ": not a folder";
inline constexpr std::string_view kFolderUnusable = ": cannot be read: ";
// Chosen by NoDisplayText when both variables are null or empty.
inline constexpr std::string_view kNoDisplayUnset =
    "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
// Ends in a blank because NoDisplayText adds the names and values of the variables that are set,
// for example "DISPLAY :0 or WAYLAND_DISPLAY wayland-0".
inline constexpr std::string_view kNoDisplayUnreachable = "no display: cannot connect to ";

// The first-run dialog, shown when no place names the suite's folder. "%1" is a folder.
inline constexpr std::string_view kFirstRunTitle = "Welcome to RDisc";
// Shown in a word-wrapped label, so only the blank line between the paragraphs is a fixed break.
// The same text is the dialog's accessible description.
inline constexpr std::string_view kFirstRunText =
    "RDisc shows the charts of the astrology suite as chart wheels. It reads them from the "
    "suite's folder, which holds the current-charts files QRCHARTS.TMP and QRCHTKEY.TMP.\n\n"
    "No such folder is known yet. Choose the suite's folder, or open the demo charts that "
    "RDisc writes for you.";
// In a button text Qt takes the letter after "&" as the Alt shortcut. The three buttons use C, D
// and Q; a letter used twice in one dialog would make the shortcut ambiguous.
inline constexpr std::string_view kFirstRunChoose = "&Choose the Suite's Folder...";
inline constexpr std::string_view kFirstRunDemo = "Open the &Demo Charts";
inline constexpr std::string_view kFirstRunQuit = "&Quit";
// This and the two other help texts are read out by screen readers as well as shown as tooltips,
// so each must make sense without the button beside it.
inline constexpr std::string_view kFirstRunChooseHelp =
    "Opens a folder chooser; RDisc remembers the folder for its next start.";
inline constexpr std::string_view kFirstRunDemoHelp =
    "Writes RDisc's demo charts into your data folder and opens them; RDisc opens them again at "
    "its next start.";
inline constexpr std::string_view kFirstRunQuitHelp = "Ends RDisc without opening a window.";
inline constexpr std::string_view kChooseFolderCaption = "The Suite's Folder";
// The text is converted from the suite's code page before the path replaces "%1", so the path
// itself never passes through that conversion.
inline constexpr std::string_view kNoSuiteFiles =
    "The folder\n%1\nholds no current charts (QRCHARTS.TMP and QRCHTKEY.TMP).\n"
    "Choose the suite's folder, or open the demo charts.";
// Has no "%1": there is no path to name when this is shown.
inline constexpr std::string_view kNoDemoFolder =
    "RDisc finds no folder for the demo charts: neither HOME nor XDG_DATA_HOME is set.";
// Left open at the end: OpenDemoCharts adds the failed names, separated by commas, and the full
// stop. With two failures it ends "These files failed: A, B."
inline constexpr std::string_view kDemoNotWritten =
    "The demo charts cannot be written into\n%1\nThese files failed: ";
// Here "%1" is the file that would remember the choice, not the folder chosen. The program still
// goes on with that folder.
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
// Shows or hides the chart sheet beside the wheel.
inline constexpr std::string_view kOptChartSheet = "Chart Sheet";
// The sheet's context menu entry (also Ctrl+Shift+C).
inline constexpr std::string_view kCopySheetText = "Copy Chart Sheet as Text";
inline constexpr std::string_view kOptChooseFolder = "Choose Suite Folder\x85";
// The first-run dialog when the options menu opens it to change the folder: its title, text and
// the button that keeps the folder shown.
inline constexpr std::string_view kChangeFolderTitle = "Choose Suite Folder";
inline constexpr std::string_view kChangeFolderCancel = "Cancel";
inline constexpr std::string_view kChangeFolderCancelHelp = "Keeps the folder RDisc shows now.";
inline constexpr std::string_view kChangeFolderText =
    "RDisc shows the charts of the astrology suite's folder, which holds the current-charts "
    "files QRCHARTS.TMP and QRCHTKEY.TMP.\n\n"
    "Choose another suite folder, or open the demo charts that RDisc writes for you. RDisc "
    "opens the folder at once and again at its next start.";
// Stands for any gKeepOnTop other than 0.
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";
// Stands for any gRectifyLongForm other than 0.
inline constexpr std::string_view kLong = "Long";
inline constexpr std::string_view kShort = "Short";

// The wheel styles, in list order (the list position is the style index).
inline constexpr std::array<std::string_view, 6> kStyles = {"Standard Wheel", "Unequal Wheel",
                                                            "Aries Wheel",    "European Wheel",
                                                            "90\xB0 Dial",    "Helio Wheel"};

// Hora*Loop panel.
inline constexpr std::string_view kHLoopTitle = "Hora*Loop";
inline constexpr std::string_view kHLoopInterval = "Calc Every:";
// Entry by entry the labels of kIntervalSeconds in HLoopLogic.cpp: position 3, " 03 mins ", stands
// for 180 seconds. An entry added, removed or moved here needs the same change there, or the list
// would show one interval and use another.
inline constexpr std::array<std::string_view, 7> kIntervals = {
    " 10 secs", " 30 secs", " 01 min ", " 03 mins ", " 05 mins ", " 10 mins ", " 15 mins "};

// Rectification panel.
inline constexpr std::string_view kRectifyTitle = "Rectify";
inline constexpr std::string_view kTime = "Time";
inline constexpr std::string_view kMC = "MC";
inline constexpr std::string_view kGMT = "GMT";
// Captions of the rows after time and MC, whose values belong to the long form of the panel.
inline constexpr std::array<std::string_view, 3> kExtraRows = {"Asc", "Vtx", "EQ"};
inline constexpr std::string_view kHour = "Hour";
// The positions match the unit numbers of RectifySelectUnit: 0 degree (hour when stepping by
// time), 1 minute, 2 second.
inline constexpr std::array<std::string_view, 3> kUnits = {"Degree", "Minute", "Second"};
// "&" marks the shortcut letter again: R here and S in kSave. kReset has none, and giving it R
// would clash with this one.
inline constexpr std::string_view kRedraw = "&Redraw";
inline constexpr std::string_view kReset = "Reset";
inline constexpr std::string_view kSave = "&Save";
// The line breaks and the blanks before them are part of the text.
inline constexpr std::string_view kReplaceQuestion =
    "Replace the current chart with the \nrectified chart?\nThis will remove any wheels using  "
    "\nthe existing chart.                \n";
inline constexpr std::string_view kNotSavedTitle = "Rectified Chart Not Saved";
inline constexpr std::string_view kNotACurrentChart =
    "The chart shown is not one of the current charts,\nso the rectified chart cannot replace "
    "one of them.\nNothing was saved.\n";

// Dial tools panel.
inline constexpr std::string_view kOuter = "Outer";
inline constexpr std::string_view kPointer = "Pointer";

// What a screen reader says of each control: its accessible name and description, by the
// control's design name ("lblR0" … "lblR4" are the rows of the rectification panel, "cmdRect0"
// … "cmdRect4" its buttons, "txtD0" … "txtD2" the dial boxes, "lblMP0", "lblMP1" its slots).
struct AccessibleText {
    // Upper and lower case count when names are compared as string views: "lblHloop" has a small l
    // where "lblHLoopData" has a capital one. Each control appears once in the table.
    std::string_view control;
    std::string_view name;
    std::string_view description;
};
inline constexpr std::array<AccessibleText, 44> kAccessibleTexts = {{
    {"cmd", "Main menu",
     "Opens the main menu: wheel style, select chart, 90\xB0 dial, rectify, Hora*Loop, options "
     "and close. F10 or the Menu key opens it too."},
    {"Picture1", "Chart wheel",
     "The chart wheel. Ctrl+S saves it as a PNG, SVG or PDF file, Ctrl+C copies it as a "
     "picture, Ctrl+P prints it. A click on a planet or cusp shows its position."},
    {"Label1", "Information", "The name and position of the planet or cusp clicked."},
    {"sheetPicture", "Chart sheet",
     "The chart sheet: chart data, positions, house cusps, aspect grid and balance of the chart "
     "shown. Ctrl+Shift+C or its context menu copies it as text."},
    {"Label2", "Birth data", "The birth data or positions of the chart shown; a click hides it."},
    {"List1", "Menu", "The entries of the menu; Enter runs the selected one, Escape closes it."},
    {"lstCharts", "Charts", "The suite's current charts; Enter shows the selected one."},
    {"lstStyle", "Wheel styles", "The six wheel styles; Enter draws the selected one."},
    {"fraHLoop", "Hora*Loop panel", "The live chart of the present moment; a click folds it."},
    {"lblHloop", "Hora*Loop", "The title of the live-chart panel; a click folds the panel."},
    {"lblCurTime", "Clock", "The time now; a click recalculates the live chart at once."},
    {"lblHLoopData", "Live chart",
     "The date, time and place of the live chart; a click folds the panel."},
    {"lblInterval", "Interval caption",
     "How often the live chart is recalculated; a click folds the panel."},
    {"cboHLoop", "Recalculation interval", "How often the live chart is recalculated."},
    {"fraRectify", "Rectification panel", "Steps the birth moment of the working copy."},
    {"lblRectify", "Rectify", "The title of the rectification panel."},
    {"lblRectData", "Rectified chart", "The name and date of the chart being rectified."},
    {"lblR0", "Time field", "Steps by time; a click selects it."},
    {"lblR1", "MC field", "Steps by degrees of the Midheaven; a click selects it."},
    {"lblR2", "Ascendant caption", "The Ascendant of the working copy."},
    {"lblR3", "Vertex caption", "The Vertex of the working copy."},
    {"lblR4", "Equatorial Ascendant caption", "The equatorial Ascendant of the working copy."},
    {"txtRectify0", "Time", "The birth time of the working copy."},
    {"txtRectify1", "MC", "The Midheaven of the working copy."},
    {"txtRectify2", "Ascendant", "The Ascendant of the working copy."},
    {"txtRectify3", "Vertex", "The Vertex of the working copy."},
    {"txtRectify4", "Equatorial Ascendant", "The equatorial Ascendant of the working copy."},
    {"lblDgrMin0", "Hour or degree step", "Steps by hours or degrees; a click selects it."},
    {"lblDgrMin1", "Minute step", "Steps by minutes; a click selects it."},
    {"lblDgrMin2", "Second step", "Steps by seconds; a click selects it."},
    {"cmdRect0", "Step forward", "Moves the birth moment one step forward."},
    {"cmdRect1", "Step back", "Moves the birth moment one step back."},
    {"cmdRect2", "Redraw", "Draws the working copy now."},
    {"chkRedraw", "Redraw each step",
     "Redraw each step: when ticked, every step redraws the wheel; when cleared, only the "
     "boxes change until Redraw."},
    {"cmdRect3", "Reset", "Starts again from the chart shown."},
    {"cmdRect4", "Save", "Replaces the current chart with the rectified chart."},
    {"fraDialTools", "Dial tools", "The pointer, date and midpoint boxes of the 90\xB0 dial."},
    {"lblArc", "Arc caption", "Which ring the pointer box measures."},
    {"txtD0", "Pointer degrees",
     "The pointer's place in dial degrees, 0 to 90 (45, 12 30 or 12\xB0"
     "30'); Enter moves the "
     "pointer there."},
    {"txtD1", "Date",
     "A date (Jan 01, 1993, 1/1/1993 or 1993-01-01); Enter turns the pointer one dial degree "
     "per year since the chart's moment."},
    {"lblMidPt", "Midpoint switch",
     "Switches the midpoint drawing off and on; the box below takes a midpoint."},
    {"txtD2", "Midpoint",
     "A midpoint in dial degrees, 0 to 90 (45, 12 30 or 12\xB0"
     "30'); Enter draws its "
     "structure."},
    {"lblMP0", "First midpoint slot", "Drop a planet here to form a midpoint."},
    {"lblMP1", "Second midpoint slot", "Drop a planet here to form a midpoint."},
}};

// A chart whose date text names a year beyond the date reader's (-9999 to 9999): not computed.
inline constexpr std::string_view kDateNotComputed =
    "The chart cannot be computed: its date is not a date of the years -9999 to 9999:\n";

// Why a dial box refused its text (shown under the box).
inline constexpr std::string_view kDegreesRefused =
    "Not a dial position: type degrees from 0 to 90, such as 45, 12 30 or 12\xB0"
    "30'.";
inline constexpr std::string_view kDateRefused =
    "Not a date: type it as Jan 01, 1993, 1/1/1993 or 1993-01-01.";

// Saving, copying and printing the wheel. "%1" is a file name.
inline constexpr std::string_view kSaveCaption = "Save the Wheel";
inline constexpr std::string_view kSaveFilters =
    "PNG picture (*.png);;SVG drawing (*.svg);;PDF document (*.pdf);;"
    "PNG picture with chart sheet (*.png);;SVG drawing with chart sheet (*.svg);;"
    "PDF with chart sheet, A4 (*.pdf);;PDF with chart sheet, Letter (*.pdf)";
// The filters of kSaveFilters that save the wheel with its chart sheet hold this text; the
// Letter one holds kSaveLetter too.
inline constexpr std::string_view kSaveWithSheet = "with chart sheet";
inline constexpr std::string_view kSaveLetter = "Letter";
inline constexpr std::string_view kSaveFailed = "The wheel cannot be saved:\n%1";
inline constexpr std::string_view kPrintFailed = "The wheel cannot be printed.";

// Files under the program folder.
inline constexpr std::string_view kFrameIcon = "\\bmp\\chartfrm.ico";
inline constexpr std::string_view kDragIcon = "\\bmp\\DragPlan.ico";
// Only the beginning of a file name: the rest, with the extension, has to be added.
inline constexpr std::string_view kPlanetIconPrefix = "\\bmp\\Plan";
inline constexpr std::string_view kDragTag = "PLDrag";

// Command-line switches, compared exactly.
inline constexpr std::string_view kSwitchDial = "/Dial";
inline constexpr std::string_view kSwitchRectify = "/Rectify";
inline constexpr std::string_view kSwitchHLoop = "/HLoop";

// The announcements to the suite ("rdisc ready", "rdisc close") are the protocol's own texts:
// suite/Protocol.h.

}  // namespace rdisc::shell::msg
