/*
 * Joins the window to the chart data, calculation, drawing and suite code by passing each call on
 * with the shared state it needs. Chart slots live in m_charts, drawing settings in m_render, and
 * the last on-screen pass in m_memory. A chart is read or computed into a slot, drawn from there,
 * and then hit-tested against what that pass left behind. LoadResources supplies the glyph font
 * that drawing and text display depend on. Pictures for other surfaces work on copies, so the
 * window's state stays as its own last pass left it.
 */
#include "shell/RealServices.h"

#include "calc/ChartCalc.h"
#include "calc/LiveChart.h"
#include "calc/SkyLib.h"
#include "chartdata/BodyValue.h"
#include "chartdata/ChartBuilders.h"
#include "chartdata/CurrentCharts.h"
#include "chartdata/GlyphFont.h"
#include "chartdata/JulianDate.h"
#include "chartdata/PositionText.h"
#include "chartdata/Settings.h"
#include "chartdata/SuitePath.h"
#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/ZoneTable.h"
#include "platform/QtSurface.h"
#include "render/Angles.h"
#include "render/Bodies.h"
#include "render/Colours.h"
#include "render/Dial.h"
#include "render/DrawWheel.h"
#include "render/HitTest.h"
#include "render/InfoLabels.h"
#include "render/MidpointDrawing.h"
#include "render/Styles.h"
#include "shell/Messages.h"
#include "shell/ShownTexts.h"
#include "suite/Messages.h"

namespace rdisc::shell {
// The wheel memory and an empty glyph map are made at once, so HitTest and DisplayText have an
// object to read even before LoadResources has run. The suite link exists only when there is a
// transport, so each use of m_link must check it first. The link works on m_charts and calls back
// into this object; as the last member declared it is destroyed first, while both are still there.
RealServices::RealServices(const std::filesystem::path& folder, chartdata::Reporter& reporter,
                           suite::Transport* transport)
    : m_reporter(reporter),
      m_memory(std::make_unique<render::WheelMemory>()),
      m_glyphMap(std::make_unique<platform::GlyphMap>()) {
    m_charts.programFolder = folder;
    m_render.programFolder = folder.string();
    m_render.reporter = &reporter;
    if (transport != nullptr) {
        m_link = std::make_unique<suite::SuiteLink>(*transport, m_charts, reporter, *this);
    }
}

// Defined here because the header only forward-declares WheelMemory, and unique_ptr needs the
// complete type to delete it.
RealServices::~RealServices() = default;

// The glyph font comes first: the render state, the glyph map and the surface all take their data
// from it, so they must be set again whenever it is reloaded.
void RealServices::LoadResources() {
    chartdata::LoadGlyphFont(m_charts, chartdata::kGlyphFontFile, &m_reporter);
    m_render.glyphs = m_charts.gGlyphFont;
    m_glyphMap = std::make_unique<platform::GlyphMap>(platform::BasesOf(m_charts.gGlyphFont));
    // A null surface or one of another kind fails the cast and is skipped. SetTarget does the same
    // step, so the bases reach the surface whether it is set before or after loading.
    if (auto* qs = dynamic_cast<platform::QtPainterSurface*>(m_surface)) {
        qs->SetGlyphBases(platform::BasesOf(m_charts.gGlyphFont));
    }
    chartdata::SetChartPaths(m_charts);
    m_render.gHelioMode = false;
    render::LoadColorOptions(m_render.programFolder, m_render.colours, &m_reporter);
    chartdata::ReadUserDefaults(m_charts, m_reporter);
    chartdata::LoadZoneTable(m_charts, m_reporter);
}

bool RealServices::ReuseCharts(chartdata::ChartList& list) {
    return chartdata::ReuseCharts(m_charts, list, m_reporter);
}

bool RealServices::ReadChart(int slot, int recordNo) {
    return chartdata::ReadChart(m_charts, m_reporter, slot, recordNo);
}

bool RealServices::UpdateChart(int slot) {
    return chartdata::UpdateChart(m_charts, m_reporter, slot);
}

void RealServices::StartLiveSession() { calc::StartLiveSession(m_charts); }

bool RealServices::LiveTick() { return calc::LiveTick(m_charts, m_calc, utcClock(), m_reporter); }

std::string RealServices::LiveClockText() {
    const calc::EphemerisApparentTime apparent;
    return chartdata::LiveClockText(m_charts.Charts[calc::kLiveSlot], utcClock(),
                                    m_charts.gZoneTable, apparent);
}

void RealServices::OpenRectification(int from) { calc::OpenWorkingCopy(m_charts, from); }

// A failure ends in a message naming the slot's own date text, and the caller is not told of it.
// The slot must be a valid index, since it isn't checked here as Slot does.
void RealServices::CalcChart(int slot, calc::MomentSource moment) {
    if (!calc::CalcChart(m_charts, m_calc, slot, m_reporter, moment)) {
        const auto& chart = m_charts.Charts[static_cast<std::size_t>(slot)];
        m_reporter.ShowMessage(std::string(msg::kDateNotComputed) +
                               chartdata::TrimBlanks(chart.DateText()));
    }
}

bool RealServices::RectifyStep(calc::RectifyField field, int unit, bool forward) {
    return calc::RectifyStep(m_charts, m_calc, calc::kRectifySlot, field, unit, forward,
                             m_reporter);
}

bool RealServices::SaveRectified() { return calc::SaveRectified(m_charts, m_reporter); }

std::string RealServices::TimeTextOf(double hours) { return chartdata::FormatHours(hours, 0); }

std::string RealServices::PositionGlyphText(double lon, int style) {
    return chartdata::PositionGlyphText(lon, style, m_charts.gGlyphFont);
}

std::string RealServices::PositionText(double lon, int style) {
    return chartdata::PositionText(lon, style);
}

std::optional<double> RealServices::ParseDegrees(const std::string& text) {
    // Text without a digit counts as no entry, so "abc" gives nothing while "0" goes on to the
    // parser as a real value.
    if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    return chartdata::ParseDegreesText(text, render::kDialModulus);
}

std::optional<std::string> RealServices::NormalizeDate(const std::string& text) {
    const auto n = chartdata::NormalizeDateText(text);
    // A parse error and an empty result both become nullopt, so a caller that gets a text always
    // has a non-empty one.
    if (n.error || n.text.empty()) return std::nullopt;
    return n.text;
}

double RealServices::YearsSinceChart(const std::string& dateText) {
    return chartdata::YearsSinceChart(dateText, Shown()).years;
}

void RealServices::ApplyStyle(chartdata::StyleIndex index) {
    render::ApplyStyle(index, m_render.style, m_render.gHelioMode);
}

// The surface is not owned. Passing null detaches it, after which the on-screen drawing calls do
// nothing; pass null before the surface is destroyed.
void RealServices::SetTarget(render::Surface* surface) {
    m_surface = surface;
    if (auto* qs = dynamic_cast<platform::QtPainterSurface*>(m_surface)) {
        qs->SetGlyphBases(platform::BasesOf(m_charts.gGlyphFont));
    }
}

// Needs gCurrentChart to be a valid slot. The reference stays with the slot current at the call,
// even if another is shown later.
const chartdata::ChartRecord& RealServices::Shown() const {
    return m_charts.Charts[static_cast<std::size_t>(m_charts.gCurrentChart)];
}

// Draws with the live render state and memory, not copies, because HitTest later reads what this
// pass leaves in them.
void RealServices::DrawWheel(int slot) {
    if (m_surface == nullptr) return;
    render::DrawWheel(*m_surface, m_charts, m_render, *m_memory, slot);
}

void RealServices::DrawWheelOnto(render::Surface& surface, int slot) {
    // Copies: a pass rewrites the style, the geometry and the placed texts the hit tests use.
    render::RenderState state = m_render;
    // A picture that leaves the window has the wheel in its middle.
    state.centred = true;
    render::WheelMemory memory;
    if (auto* qs = dynamic_cast<platform::QtPainterSurface*>(&surface)) {
        qs->SetGlyphBases(platform::BasesOf(m_charts.gGlyphFont));
    }
    render::DrawWheel(surface, m_charts, state, memory, slot);
}

render::SheetContent RealServices::SheetOf(int slot) {
    render::RenderState state = m_render;
    render::AspectTable table;
    render::LoadWheelAspects(m_charts, state, table);
    // Only fileReports is taken back from the copy, so what loading the aspects recorded there is
    // kept while other changes to the state are dropped.
    m_render.fileReports = state.fileReports;
    return render::MakeSheet(m_charts, state, table, slot);
}

void RealServices::DrawWheelAndSheetOnto(render::Surface& surface, int slot) {
    render::RenderState state = m_render;
    if (auto* qs = dynamic_cast<platform::QtPainterSurface*>(&surface)) {
        qs->SetGlyphBases(platform::BasesOf(m_charts.gGlyphFont));
    }
    render::DrawWheelAndSheet(surface, m_charts, state, slot);
    m_render.fileReports = state.fileReports;
}

void RealServices::DrawPointer(int which) {
    if (m_surface == nullptr || !m_render.dial.gDialToolsOpen) return;
    render::DrawPointer(m_render, *m_surface, Shown(), which);
}

void RealServices::DrawMidpointAt(int mode, double value, int body1, bool outer1, int body2,
                                  bool outer2) {
    if (m_surface == nullptr || !m_render.dial.gDialToolsOpen) return;
    // A negative body number stands for no body: -1 gives an empty glyph text, while 0 and above
    // are looked up.
    render::MidpointBodies bodies{
        render::MidpointBody{body1, outer1, body1 >= 0 ? BodyGlyph(body1) : ""},
        render::MidpointBody{body2, outer2, body2 >= 0 ? BodyGlyph(body2) : ""}};
    render::DrawMidpointAt(m_render, *m_surface, mode, value, bodies);
}

void RealServices::ClearTemporary() {
    if (m_surface != nullptr) m_surface->ClearTemporary();
}

render::WheelGeometry RealServices::Geometry() { return m_render.geometry; }

render::Hit RealServices::HitTest(render::Point at, double distance, double angle) {
    // The glyphs where the last pass put them, so the label names what the user sees.
    std::vector<render::PlacedGlyph> glyphs;
    const auto& table = m_memory->lastGlyphs;
    // The two rows are read in parallel, so the shorter one sets the limit: with 12 positions and
    // 10 bodies, 10 glyphs are taken.
    const std::size_t n =
        std::min(table[render::kRowDisplay].size(), table[render::kRowBody].size());
    for (std::size_t i = 0; i < n; ++i) {
        glyphs.push_back(
            {table[render::kRowDisplay][i], static_cast<int>(table[render::kRowBody][i])});
    }
    return render::HitTest(m_render, Shown(), glyphs, at, distance, angle);
}

// The edge itself counts as inside, and with the dial tools closed no distance does.
bool RealServices::InsideDial(double distance) {
    return m_render.dial.gDialToolsOpen && distance <= m_render.dial.layout.o2;
}

std::string RealServices::BodyGlyph(int body) {
    return render::BodyGlyph(body, m_render.glyphs, m_render.gHelioMode,
                             m_charts.gWheelPrefs.PrefC);
}

// The shown chart's value is reduced by the same modulus ParseDegrees hands to its parser, so both
// refer to one dial scale.
double RealServices::BodyDialValue(int body) {
    return render::FloatMod(chartdata::BodyValue(Shown(), 0, body), render::kDialModulus);
}

QString RealServices::DisplayText(const std::string& glyphText) {
    QString out;
    // Looks up one byte at a time. The cast matters where char is signed: byte 0xE9 would
    // otherwise arrive as -23 instead of 233.
    for (char c : glyphText) out += m_glyphMap->At(static_cast<unsigned char>(c)).text;
    return out;
}

const chartdata::ChartRecord& RealServices::Slot(int slot) const {
    // A negative slot turns into a huge unsigned number, so the single comparison below catches it
    // too: both -1 and a slot past the end give the shown chart.
    const auto index = static_cast<std::size_t>(slot);
    if (index >= m_charts.Charts.size()) return Shown();
    return m_charts.Charts[index];
}

std::string RealServices::BirthDataText(int slot) {
    // The wheel itself never says which houses and which zodiac it was computed with.
    return render::ShowBirthData(Slot(slot)) + "\r\n" + HouseAndZodiacLines(Slot(slot));
}

std::string RealServices::PositionsText(int slot, bool helio) {
    const auto index = static_cast<std::size_t>(slot);
    // Falls back to the shown chart's entry just as Slot does, so the uncomputed bodies belong to
    // the same chart whose positions are listed.
    const std::uint32_t uncomputed =
        index < m_charts.uncomputedBodies.size()
            ? m_charts.uncomputedBodies[index]
            : m_charts.uncomputedBodies[static_cast<std::size_t>(m_charts.gCurrentChart)];
    return render::ShowPositions(Slot(slot), helio, m_charts.gGlyphFont, uncomputed);
}

void RealServices::Broadcast(const std::string& text) {
    if (m_link) m_link->BroadcastToSuite(text);
}

// Without a link the message is shown here, so callers get false with the user already told;
// Broadcast and ActivateSuite stay silent in that case.
bool RealServices::IsSuiteRunning() {
    if (m_link) return m_link->IsSuiteRunning();
    m_reporter.ShowMessage(suite::kSuiteNotRunningText, suite::kSuiteNotRunningTitle);
    return false;
}

void RealServices::ActivateSuite() {
    if (m_link) m_link->ActivateSuite();
}

void RealServices::RunWaitingSuiteCommand() {
    if (m_link) m_link->RunWaitingCommand();
}

bool RealServices::HasWaitingSuiteCommand() const { return m_link && m_link->HasWaitingCommand(); }

// Does nothing until onShowChart is set, so a chart arriving before then is not displayed by this
// call.
void RealServices::ShowChart(int slot) {
    if (onShowChart) onShowChart(slot);
}

std::string RealServices::SuiteTitle() { return chartdata::GetSuiteTitle(m_charts.programFolder); }

}  // namespace rdisc::shell
