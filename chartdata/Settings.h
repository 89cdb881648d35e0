#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "chartdata/IoError.h"
#include "chartdata/StyleIndex.h"
#include "chartdata/SuiteFiles.h"

namespace rdisc::chartdata {

// The program's own settings kept in "\RDISC.INI" of the program folder: the main window's
// normal position and size, the wheel style, keep-on-top, the rectify panel's form and the live
// interval. Plain values only, so the window can load and store them without this code knowing
// any window.
struct Settings {
    int left = 0;    // window left edge, in the unit of the screen size given to LoadSettings
    int top = 0;     // window top edge, same unit
    int width = 0;   // window width, same unit
    int height = 0;  // window height, same unit
    StyleIndex styleIndex = StyleIndex::Standard;  // wheel style (gStyleIndex)
    int keepOnTop = 1;                             // gKeepOnTop, 0 or 1
    int rectifyLongForm = 0;                       // gRectifyLongForm, 0 or 1
    // gHLoopInterval, seconds between live recalculations; a Single, as the program keeps it, so
    // that it is written back as it was read ("12.3", not the digits of its double).
    float hloopInterval = 10.0F;
};

// The suite's window title when its settings file names none.

// Returns the numeric value of the longest number at the start of `text` (after blanks and
// tabs; sign, digits, decimal point, exponent), or 0 when the text starts with none.
double ProfileNumber(std::string_view text);

// Returns the settings stored in "\RDISC.INI" of `folder`, each missing or out-of-range value
// replaced by its default: left and top 0 when negative or beyond the screen, width and height the
// screen's when 0, negative or beyond it, a style outside 0 to styleCount - 1 gives 0, an empty
// keep-on-top gives 1, an empty rectify form 0, an interval that reads as 0 gives 10.
Settings LoadSettings(const std::filesystem::path& folder, int screenWidth, int screenHeight,
                      int styleCount);

// Stores `settings` in "\RDISC.INI" of `folder` (created as needed) with one replacement of the
// whole file. The wheel style is left as stored when it is the 90° dial, so the dial is never
// the style of the next start. Returns the error when the file could not be replaced; it is then
// unchanged byte for byte.
std::optional<IoError> SaveSettings(const std::filesystem::path& folder, const Settings& settings);

// Returns the path of "\RDISC.INI" in `folder`.
std::filesystem::path SettingsPath(const std::filesystem::path& folder);

// Returns the suite's window title from section "Vantor Window", key "Title" of "\Vantor.INI"
// in `folder`, or "Van*Tor" when it is missing or empty.
std::string GetSuiteTitle(const std::filesystem::path& folder);

}  // namespace rdisc::chartdata
