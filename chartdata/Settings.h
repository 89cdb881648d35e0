#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "chartdata/IniFile.h"
#include "chartdata/IoError.h"
#include "chartdata/StyleIndex.h"
#include "chartdata/SuiteFiles.h"

namespace rdisc::chartdata {

// The program's own settings kept in "\RDISC.INI" of the program folder: the main window's
// normal position and size, the wheel style, keep-on-top, the rectify panel's form and the live
// interval. Plain values only, so the window can load and store them without this code knowing
// any window.
struct Settings {
    // The window's place is its frame's (the outer edge the window manager draws), in the unit
    // of the screen size given to LoadSettings: twips in the file, as the suite keeps them.
    int left = 0;                                  // window left edge
    int top = 0;                                   // window top edge
    int width = 0;                                 // window width
    int height = 0;                                // window height
    StyleIndex styleIndex = StyleIndex::Standard;  // wheel style (gStyleIndex)
    int keepOnTop = 1;                             // gKeepOnTop, 0 or 1
    int rectifyLongForm = 0;                       // gRectifyLongForm, 0 or 1
    // gHLoopInterval, seconds between live recalculations; a Single, as the program keeps it, so
    // that it is written back as it was read ("12.3", not the digits of its double).
    float hloopInterval = 10.0F;
    // False when the file holds neither a width nor a height: the window has never been placed
    // (no settings file, or one written before the first close), so the caller chooses a place.
    bool placeStored = false;
};

// The suite's window title when its settings file names none.

// Twips: the settings file's unit of window places, 1440 to the inch.
inline constexpr double kTwipsPerInch = 1440.0;

// Returns `pixels` in twips at `dotsPerInch` (15 twips a pixel at 96 dpi), rounded to the nearest
// whole twip, halves to even.
int PixelsToTwips(int pixels, double dotsPerInch);

// Returns `twips` in pixels at `dotsPerInch`, rounded to the nearest whole pixel, halves to even.
int TwipsToPixels(int twips, double dotsPerInch);

// Returns the settings stored in "\RDISC.INI" of `folder`, each missing or out-of-range value
// replaced by its default: left and top 0 when negative or beyond the screen, width and height the
// screen's when 0, negative or beyond it (`placeStored` says whether a width or height was
// stored at all), a style outside 0 to styleCount - 1 gives 0, an empty
// keep-on-top gives 1, an empty rectify form 0, an interval that reads as 0 gives 10.
Settings LoadSettings(const std::filesystem::path& folder, int screenWidth, int screenHeight,
                      int styleCount);

// Stores `settings` in "\RDISC.INI" of `folder` (created as needed) with one replacement of the
// whole file. The wheel style is left as stored when it is the 90° dial, so the dial is never
// the style of the next start. Returns the error when the file could not be replaced; it is then
// unchanged byte for byte. A file that is a link to a place outside `folder` becomes a file of
// its own, and `replacedLink` says where the link pointed (see WriteIniStrings).
std::optional<IoError> SaveSettings(const std::filesystem::path& folder, const Settings& settings,
                                    std::filesystem::path* replacedLink = nullptr);

// Returns the path of "\RDISC.INI" in `folder`.
std::filesystem::path SettingsPath(const std::filesystem::path& folder);

// Returns the suite's window title from section "Vantor Window", key "Title" of "\Vantor.INI"
// in `folder`, or "Van*Tor" when it is missing or empty.
std::string GetSuiteTitle(const std::filesystem::path& folder);

}  // namespace rdisc::chartdata
