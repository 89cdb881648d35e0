#pragma once

#include <string>
#include <string_view>

#include "chartdata/Messages.h"

namespace rdisc::render {

// Fixed user-visible texts of the wheel drawing. Texts are single-byte Windows-1252.

// The program's texts of run-time faults caught inside drawing routines: the run-time library's
// texts, which live with the data layer's error descriptions.
using chartdata::msg::kErrBadRecordNumber;
using chartdata::msg::kErrDivisionByZero;
using chartdata::msg::kErrInvalidCall;
using chartdata::msg::kErrOverflow;
using chartdata::msg::kErrPastEnd;
using chartdata::msg::kErrSubscript;

// Joins a fault's text to the task a drawing routine was doing: fault + kWhile + task.
inline constexpr std::string_view kWhile = " while \n";
// Returns the text of a fault report: the fault's text, kWhile and the task.
inline std::string FaultText(std::string_view fault, std::string_view task) {
    std::string text(fault);
    text += kWhile;
    text += task;
    return text;
}
inline constexpr std::string_view kTaskSpreadWheel = " spacing planets in wheel.";
inline constexpr std::string_view kTaskSpreadHouses = " spacing planets in houses.";
inline constexpr std::string_view kTaskDrawAspects = " drawing aspects.";
// The drawing pass reports its own faults as fault + " " + kTaskDrawWheel.
inline constexpr std::string_view kTaskDrawWheel = "while drawing wheel.";
// Returns the text of a fault of the drawing pass itself: the fault's text, " " and
// kTaskDrawWheel.
inline std::string PassFaultText(std::string_view fault) {
    std::string text(fault);
    text += ' ';
    text += kTaskDrawWheel;
    return text;
}

// Aspect file messages: titles and the parts of their texts.
inline constexpr std::string_view kFileReadErrorTitle = "  File Read Error";
inline constexpr std::string_view kFileReadErrorPrefix = "  Error: ";
inline constexpr std::string_view kReadingPrefix = "   Reading: ";
inline constexpr std::string_view kNotAspectFileTitle = "Not an Aspect File!";

// Colour settings: a scheme name in the suite's settings file that is not a bare file name of
// the program folder is refused; the text is prefix + name + suffix.
inline constexpr std::string_view kSchemeNameRefusedPrefix = "The colour scheme file \"";
inline constexpr std::string_view kSchemeNameRefusedSuffix =
    "\" named in Vantor.Ini is not a file of the program folder. The colour scheme was not "
    "loaded.";

// The note under the chart holder's name when Placidus or Koch had no cusps at the chart's
// latitude and the cusps shown are Porphyry's.
inline constexpr std::string_view kPolarHousesNote = "Porphyry houses (polar latitude)";
// Written in the middle of the wheel of a chart record that was never written (all zeros).
inline constexpr std::string_view kNoChartData = "No chart data";

// The house system and zodiac line of a picture's caption: name + kCaptionHousesSuffix + ", " +
// the zodiac; a sidereal zodiac adds its ayanamsa in parentheses.
inline constexpr std::string_view kCaptionHousesSuffix = " houses";
inline constexpr std::string_view kCaptionTropical = "tropical zodiac";
inline constexpr std::string_view kCaptionSidereal = "sidereal zodiac";

// The chart sheet: its headings, the labels of its chart data, its column heads and the house
// system when Placidus or Koch fell back to Porphyry.
inline constexpr std::string_view kSheetDataHeading = "Chart data";
inline constexpr std::string_view kSheetPositionsHeading = "Positions";
inline constexpr std::string_view kSheetCuspsHeading = "House cusps";
inline constexpr std::string_view kSheetAspectsHeading = "Aspects";
inline constexpr std::string_view kSheetBalanceHeading = "Balance of the ten planets";
// Heliocentric: the Earth stands in the Sun's row and the Moon is left out.
inline constexpr std::string_view kSheetBalanceHeadingHelio = "Balance of the nine planets";
inline constexpr std::string_view kSheetEarth = "Earth";
inline constexpr std::string_view kSheetName = "Name";
inline constexpr std::string_view kSheetDate = "Date";
inline constexpr std::string_view kSheetTime = "Time";
inline constexpr std::string_view kSheetZone = "Zone";
inline constexpr std::string_view kSheetPlace = "Place";
inline constexpr std::string_view kSheetCoordinates = "Coordinates";
inline constexpr std::string_view kSheetHouses = "Houses";
inline constexpr std::string_view kSheetZodiac = "Zodiac";
inline constexpr std::string_view kSheetAyanamsa = "Ayanamsa";
inline constexpr std::string_view kSheetTropical = "Tropical";
inline constexpr std::string_view kSheetSidereal = "Sidereal";
inline constexpr std::string_view kSheetPolarHouses = "Porphyry (polar latitude)";
inline constexpr std::string_view kSheetHouseHead = "House";
inline constexpr std::string_view kSheetDeclinationHead = "Decl.";
inline constexpr std::string_view kSheetApplying = "A";
inline constexpr std::string_view kSheetSeparating = "S";
inline constexpr std::string_view kSheetRetrograde = "R";
inline constexpr std::string_view kSheetNoAspects = "No aspects";

// Tasks of the sign ring and dial routines, reported as fault + kWhile + task.
inline constexpr std::string_view kTaskSignRing = " drawing sign ring.";
inline constexpr std::string_view kTaskDial = " drawing dial.";
inline constexpr std::string_view kTaskPointer = " drawing dial pointer.";
inline constexpr std::string_view kTaskSheet = " drawing chart sheet.";

}  // namespace rdisc::render
