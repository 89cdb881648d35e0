#pragma once

#include <functional>
#include <memory>

#include "calc/CalcState.h"
#include "chartdata/ChartState.h"
#include "platform/GlyphFonts.h"
#include "render/RenderState.h"
#include "shell/Services.h"
#include "suite/SuiteLink.h"
#include "suite/Transport.h"

namespace rdisc::render {
struct WheelMemory;
}

namespace rdisc::shell {

// The window's services over the program's own subsystems: the chart files of chartdata, the
// calculation of calc, the drawing of render, the suite messages of suite.
class RealServices : public Services, public suite::SuiteHost {
public:
    // Works on the program folder `folder`; reports through `reporter`; talks to the suite over
    // `transport` (may be null: no suite). Both must outlive this object.
    RealServices(const std::filesystem::path& folder, chartdata::Reporter& reporter,
                 suite::Transport* transport);
    ~RealServices() override;

    // Called when a chart the suite sent is to be shown (the window redraws slot `slot`).
    std::function<void(int slot)> onShowChart;
    // Tells whether a suite command must wait (a message box is open); unset: never.
    std::function<bool()> suiteMustWait;

    // Runs the suite command that waited while the program was busy, if any (see SuiteLink).
    void RunWaitingSuiteCommand();
    // Returns true while a suite command waits.
    bool HasWaitingSuiteCommand() const;

    const chartdata::ChartState& Charts() const override { return m_charts; }
    // The program's start-up and the tests set up slots directly; the window cannot.
    chartdata::ChartState& Charts() { return m_charts; }
    bool& EventsSuppressed() override { return m_charts.gSuppressEvents; }
    void ShowSlot(int slot) override { m_charts.gCurrentChart = slot; }
    chartdata::Reporter& Messages() override { return m_reporter; }
    render::RenderState& Render() { return m_render; }
    calc::CalcState& Calc() { return m_calc; }
    // The clock the live chart is computed for, in Universal Time; tests set their own.
    std::function<chartdata::UtcClock()> utcClock = chartdata::ReadUtcClock;
    void LoadResources() override;
    bool ReuseCharts(chartdata::ChartList& list) override;
    bool ReadChart(int slot, int recordNo) override;
    bool UpdateChart(int slot) override;
    void StartLiveSession() override;
    bool LiveTick() override;
    std::string LiveClockText() override;
    void OpenRectification(int from) override;
    void CalcChart(int slot, calc::MomentSource moment) override;
    bool RectifyStep(calc::RectifyField field, int unit, bool forward) override;
    bool SaveRectified() override;
    std::string TimeTextOf(double hours) override;
    std::string PositionGlyphText(double lon, int style) override;
    std::string PositionText(double lon, int style) override;
    std::optional<double> ParseDegrees(const std::string& text) override;
    std::optional<std::string> NormalizeDate(const std::string& text) override;
    double YearsSinceChart(const std::string& dateText) override;
    void SetStyleIndex(chartdata::StyleIndex index) override { m_render.gStyleIndex = index; }
    void SetHelioMode(bool on) override { m_render.gHelioMode = on; }
    bool HelioMode() override { return m_render.gHelioMode; }
    bool DialToolsOpen() override { return m_render.dial.gDialToolsOpen; }
    void SetDialToolsOpen(bool open) override { m_render.dial.gDialToolsOpen = open; }
    double DialPointer() override { return m_render.dial.gDialPointer; }
    void SetDialPointer(double value) override { m_render.dial.gDialPointer = value; }
    bool MidpointMode() override { return m_render.dial.midpointMode != 0; }
    void SetMidpointMode(bool on) override { m_render.dial.midpointMode = on ? 1 : 0; }
    void ApplyStyle(chartdata::StyleIndex index) override;
    void SetTarget(render::Surface* surface) override;
    void DrawWheel(int slot) override;
    void DrawWheelOnto(render::Surface& surface, int slot) override;
    render::SheetContent SheetOf(int slot) override;
    void DrawWheelAndSheetOnto(render::Surface& surface, int slot) override;
    void DrawPointer(int which) override;
    void DrawMidpointAt(int mode, double value, int body1, bool outer1, int body2,
                        bool outer2) override;
    void ClearTemporary() override;
    render::WheelGeometry Geometry() override;
    render::Hit HitTest(render::Point at, double distance, double angle) override;
    bool InsideDial(double distance) override;
    std::string BodyGlyph(int body) override;
    double BodyDialValue(int body) override;
    QString DisplayText(const std::string& glyphText) override;
    std::string BirthDataText(int slot) override;
    std::string PositionsText(int slot, bool helio) override;
    void Broadcast(const std::string& text) override;
    bool IsSuiteRunning() override;
    void ActivateSuite() override;

    // The suite's side: compute and show a chart it sent, and its window title.
    void ComputeChart(int slot) override { CalcChart(slot, calc::MomentSource::Texts); }
    void ShowChart(int slot) override;
    std::string SuiteTitle() override;
    bool Busy() override { return suiteMustWait && suiteMustWait(); }

private:
    const chartdata::ChartRecord& Shown() const;
    // Chart slot `slot` (0-5; any other value: the shown slot).
    const chartdata::ChartRecord& Slot(int slot) const;

    chartdata::ChartState m_charts;
    render::RenderState m_render;
    calc::CalcState m_calc;
    chartdata::Reporter& m_reporter;
    render::Surface* m_surface = nullptr;
    std::unique_ptr<render::WheelMemory> m_memory;
    std::unique_ptr<platform::GlyphMap> m_glyphMap;
    std::unique_ptr<suite::SuiteLink> m_link;
};

}  // namespace rdisc::shell
