/*
 * Works out which aspects and which balance of elements and modalities a chart shows, and gives
 * them as a value tree or as printed text. LoadWheelAspectsOf comes first: it fills a WheelAspects
 * with the aspect table and body mask, and AspectsValue and PrintAspectsAndBalance then pass both
 * to render::ChartAspects. The tree and the text make that call with the same arguments, so a
 * change to one needs the same change in the other. The balance takes no WheelAspects: it is
 * counted over the chart's own mask less the uncomputed bodies, so the wheel preferences do not
 * enter it.
 */
#include "tools/ChartAspects.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "chartdata/BodyMask.h"
#include "chartdata/SuitePath.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/Windows1252.h"
#include "render/AspectFile.h"
#include "render/Bodies.h"
#include "render/ChartFacts.h"
#include "render/DrawWheel.h"
#include "tools/StderrReporter.h"

namespace rdisc::tools {

namespace {

// The planets the balance counts: the chart's own, less those not computed.
std::string PlanetMask(const chartdata::ChartRecord& chart, std::uint32_t uncomputed) {
    return chartdata::WithoutBodies(chart.BodyMask(), uncomputed);
}

}  // namespace

std::optional<std::string> LoadWheelAspectsOf(const chartdata::ChartState& state,
                                              const chartdata::ChartRecord& chart,
                                              std::uint32_t uncomputed, bool noFolder,
                                              WheelAspects& out) {
    // The defaults are read into a copy: only their wheel preferences count here.
    chartdata::ChartState folder;
    folder.programFolder = state.programFolder;
    // With noFolder nothing is read, so the wheel preferences used below are those of a freshly
    // made ChartState.
    if (!noFolder) {
        FirstMessageReporter fault;
        if (!chartdata::ReadUserDefaults(folder, fault)) return fault.Text();
    }
    const std::string windowsName = "\\user\\aspects.bin";
    const auto path = chartdata::ResolveSuitePath(folder.programFolder, windowsName);
    std::error_code error;
    // The error_code form of exists does not throw; a path that cannot be queried counts as absent
    // and gets the standard set.
    if (noFolder || path.empty() || !std::filesystem::exists(path, error)) {
        render::FillAspectTable(out.table, render::StandardAspectSet().defs);
    } else {
        FirstMessageReporter fault;
        render::LoadAspects(out.table, path, folder.gWheelPrefs.PrefB, fault, path.string());
        // Success is judged by the reporter's text alone. On this return out.mask has not been
        // set, so the caller must not use out after a fault.
        if (!fault.Text().empty()) return fault.Text();
    }
    std::string mask = render::AspectBodyMask(folder.gWheelPrefs, false);
    const std::string own = PlanetMask(chart, uncomputed);
    // Narrows the preference mask by the chart's own: preferences "1101" with own "1011" give
    // "1001". A "0" is never turned back to "1", and positions beyond the shorter string keep the
    // preference's value.
    for (std::size_t b = 0; b < mask.size() && b < own.size(); ++b) {
        if (own[b] != '1') mask[b] = '0';
    }
    out.mask = mask;
    return std::nullopt;
}

DumpValue AspectsValue(const chartdata::ChartRecord& chart, const WheelAspects& aspects,
                       const chartdata::GlyphFont& glyphs) {
    DumpValue list = DumpValue::List();
    for (const render::ChartAspect& a :
         render::ChartAspects(chart, aspects.table, glyphs, aspects.mask, false)) {
        DumpValue v = DumpValue::Object();
        v.Add("body1", DumpValue::Text(render::BodyName(a.bodyA).name));
        v.Add("body1Number", DumpValue::Integer(a.bodyA));
        v.Add("body2", DumpValue::Text(render::BodyName(a.bodyB).name));
        v.Add("body2Number", DumpValue::Integer(a.bodyB));
        v.Add("angle", DumpValue::Number(a.angle));
        v.Add("name", DumpValue::Text(a.name));
        v.Add("abbreviation", DumpValue::Text(a.abbrev));
        v.Add("orb", DumpValue::Number(a.orb));
        v.Add("applying", DumpValue::Integer(a.applying));
        v.Add("onWheel", DumpValue::Integer(a.onWheel));
        list.Push(std::move(v));
    }
    return list;
}

DumpValue BalanceValue(const chartdata::ChartRecord& chart, std::uint32_t uncomputed) {
    const render::Balance b = render::BalanceOf(chart, PlanetMask(chart, uncomputed), false);
    DumpValue elements = DumpValue::Object();
    // Names and counts are paired by index, so the order of kElementNames must match that of
    // b.elements; the modalities below follow the same rule.
    for (std::size_t i = 0; i < render::kElementNames.size(); ++i) {
        elements.Add(std::string(render::kElementNames[i]), DumpValue::Integer(b.elements[i]));
    }
    DumpValue modalities = DumpValue::Object();
    for (std::size_t i = 0; i < render::kModalityNames.size(); ++i) {
        modalities.Add(std::string(render::kModalityNames[i]), DumpValue::Integer(b.modalities[i]));
    }
    DumpValue balance = DumpValue::Object();
    balance.Add("elements", std::move(elements));
    balance.Add("modalities", std::move(modalities));
    return balance;
}

void PrintAspectsAndBalance(std::ostream& out, const chartdata::ChartRecord& chart,
                            const WheelAspects& aspects, const chartdata::GlyphFont& glyphs,
                            std::uint32_t uncomputed) {
    out << "\naspect           body           body           orb      A/S\n";
    char line[256];
    for (const render::ChartAspect& a :
         render::ChartAspects(chart, aspects.table, glyphs, aspects.mask, false)) {
        // The std::string temporaries supply the zero-terminated text that %s needs and live until
        // the call ends. The column widths are minimums: a longer name pushes the rest of its row
        // to the right.
        std::snprintf(line, sizeof line, "%-15s  %-13s  %-13s  %-7s  %s\n",
                      chartdata::Cp1252ToUtf8(a.name).c_str(),
                      std::string(render::BodyName(a.bodyA).name).c_str(),
                      std::string(render::BodyName(a.bodyB).name).c_str(),
                      chartdata::Cp1252ToUtf8(render::OrbText(a.orb)).c_str(),
                      a.applying ? "A" : "S");
        out << line;
    }
    const render::Balance b = render::BalanceOf(chart, PlanetMask(chart, uncomputed), false);
    out << "\nbalance of the ten planets:";
    for (std::size_t i = 0; i < render::kElementNames.size(); ++i) {
        out << "  " << render::kElementNames[i] << " " << b.elements[i];
    }
    for (std::size_t i = 0; i < render::kModalityNames.size(); ++i) {
        out << "  " << render::kModalityNames[i] << " " << b.modalities[i];
    }
    out << "\n";
}

}  // namespace rdisc::tools
