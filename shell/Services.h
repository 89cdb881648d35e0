#pragma once

#include <optional>
#include <string>

#include "calc/ChartCalc.h"
#include "calc/Rectify.h"
#include "chartdata/ChartList.h"
#include "chartdata/ChartState.h"
#include "chartdata/Reporter.h"
#include "chartdata/StyleIndex.h"
#include "render/ChartSheet.h"
#include "render/Hit.h"
#include "render/Surface.h"
#include "render/WheelGeometry.h"

class QString;

namespace rdisc::shell {

// Everything the window asks of the other subsystems: chart files, calculation, text formats,
// drawing, the suite and the settings. The window reads the chart slots and values here and
// changes them only through the operations below, so what happens to a slot is done by the
// libraries' routines and tested there. The program's implementation is RealServices; window
// tests may substitute their own.
class Services {
public:
    virtual ~Services() = default;

    // The chart slots and chart values of the run, to read.
    virtual const chartdata::ChartState& Charts() const = 0;
    // The flag the window, the chart list's reader and the keep-on-top switch set while they
    // change controls themselves, so the controls' handlers ignore the change.
    virtual bool& EventsSuppressed() = 0;
    // Makes `slot` (0-5) the slot the window shows.
    virtual void ShowSlot(int slot) = 0;
    // Where the window's messages and questions go.
    virtual chartdata::Reporter& Messages() = 0;

    // Start-up: glyph fonts, paths, colour scheme, defaults, wheel preferences, zone table.
    virtual void LoadResources() = 0;
    // Fills `list` from the key file and loads the suite's chart into slot 0; false on failure
    // (the reader has reported already).
    virtual bool ReuseCharts(chartdata::ChartList& list) = 0;
    // Loads record `recordNo` into `slot`; returns true when loaded, false when it failed
    // (reported already).
    virtual bool ReadChart(int slot, int recordNo) = 0;
    // Writes `slot` over its own record of the current-charts file; returns false when the write
    // failed (reported already).
    virtual bool UpdateChart(int slot) = 0;

    // Starts a live session: the live record's write failures may be reported again.
    virtual void StartLiveSession() = 0;
    // One tick of the live mode: shows slot 5 and computes the present moment into it, named as
    // the live chart, and writes it over the live record; false when another calculation was
    // running (slot 5 then holds the chart it held).
    virtual bool LiveTick() = 0;
    // Returns the computer's clock now as the live chart of slot 5 writes its time: the same
    // moment in the same zone and form.
    virtual std::string LiveClockText() = 0;
    // Recalculates `slot`, its moment taken from `moment`.
    virtual void CalcChart(int slot, calc::MomentSource moment) = 0;
    // Opens a rectification of the chart of slot `from`: the working copy (slot 4) becomes a
    // copy of it and the slot shown.
    virtual void OpenRectification(int from) = 0;
    // One rectification step of the working copy (slot 4) by `field` and `unit`, recomputed;
    // false, changing nothing, when the new moment's date cannot be written.
    virtual bool RectifyStep(calc::RectifyField field, int unit, bool forward) = 0;
    // Writes the working copy over the chosen chart's record (slot 0 then holds it); false when
    // the write failed (reported already, slot 0 unchanged).
    virtual bool SaveRectified() = 0;

    // Time text of `hours` (0-24).
    virtual std::string TimeTextOf(double hours) = 0;
    // Position of `lon` (degrees) in glyph `style` (1-6).
    virtual std::string PositionGlyphText(double lon, int style) = 0;
    // Position of `lon` in letter `style`.
    virtual std::string PositionText(double lon, int style) = 0;
    // A typed degree value, nothing when it does not parse.
    virtual std::optional<double> ParseDegrees(const std::string& text) = 0;
    // A typed date, normalised; nothing when it does not parse.
    virtual std::optional<std::string> NormalizeDate(const std::string& text) = 0;
    // Years from the shown chart's moment to `dateText`.
    virtual double YearsSinceChart(const std::string& dateText) = 0;

    // Renderer state.
    virtual void SetStyleIndex(chartdata::StyleIndex index) = 0;
    virtual void SetHelioMode(bool on) = 0;
    virtual bool HelioMode() = 0;
    virtual bool DialToolsOpen() = 0;
    virtual void SetDialToolsOpen(bool open) = 0;
    virtual double DialPointer() = 0;
    virtual void SetDialPointer(double value) = 0;
    virtual bool MidpointMode() = 0;
    virtual void SetMidpointMode(bool on) = 0;
    // Applies the style of list position `index` (one outside the list: Unequal).
    virtual void ApplyStyle(chartdata::StyleIndex index) = 0;

    // Sets the surface that every drawing goes to (the window's picture, device pixels).
    virtual void SetTarget(render::Surface* surface) = 0;
    // Draws chart `slot` in the current style (the dial too).
    virtual void DrawWheel(int slot) = 0;
    // Draws chart `slot` in the current style onto `surface` (a file, the clipboard's picture, a
    // printer's page) as DrawWheel draws it, leaving the window's picture and what its hit
    // tests know of the last pass as they are.
    virtual void DrawWheelOnto(render::Surface& surface, int slot) = 0;
    // Returns the chart sheet of chart `slot` as the wheel in the current style shows it.
    virtual render::SheetContent SheetOf(int slot) = 0;
    // Draws chart `slot` in the current style with its chart sheet beside it onto `surface`, laid
    // out as a page (render::DrawWheelAndSheet), leaving the window's picture as it is.
    virtual void DrawWheelAndSheetOnto(render::Surface& surface, int slot) = 0;
    // Draws pointer 1 (fixed) or 2 (movable) of the dial.
    virtual void DrawPointer(int which) = 0;
    // Draws the midpoint structure at dial value `value`; mode 1 adds the slot bodies.
    virtual void DrawMidpointAt(int mode, double value, int body1, bool outer1, int body2,
                                bool outer2) = 0;
    // Erases the temporary layer (midpoint drawing) of the picture.
    virtual void ClearTemporary() = 0;
    // Where the last drawing pass put the wheel on the window's picture (image pixels).
    virtual render::WheelGeometry Geometry() = 0;
    // Hit test of picture point `at` (image pixels) at wheel `distance` and `angle`, on the chart
    // on screen.
    virtual render::Hit HitTest(render::Point at, double distance, double angle) = 0;
    // True when a point at `distance` lies in the dial (inside the outer band).
    virtual bool InsideDial(double distance) = 0;
    // Glyph text of body `body`.
    virtual std::string BodyGlyph(int body) = 0;
    // Dial value of body `body` (longitude mod the dial modulus).
    virtual double BodyDialValue(int body) = 0;
    // Shows a glyph-font text (single-byte glyph codes) as Unicode for a Qt control.
    virtual QString DisplayText(const std::string& glyphText) = 0;
    // Caption texts of the information labels for chart slot `slot`.
    virtual std::string BirthDataText(int slot) = 0;
    virtual std::string PositionsText(int slot, bool helio) = 0;

    // The suite.
    virtual void Broadcast(const std::string& text) = 0;
    virtual bool IsSuiteRunning() = 0;
    virtual void ActivateSuite() = 0;
};

}  // namespace rdisc::shell
