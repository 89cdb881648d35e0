#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "chartdata/ChartState.h"
#include "render/Aspects.h"
#include "tools/DumpTree.h"

namespace rdisc::tools {

// The aspect test the wheel would make for a chart of the program folder: its aspect table and
// the bodies it joins.
struct WheelAspects {
    render::AspectTable table;
    std::string mask;  // 32 "0"/"1" characters, character b + 1 = body b
};

// Loads the aspect table and the aspect body mask of `state.programFolder` as the window's
// wheel uses them: the set of the user defaults' wheel preferences from "\USER\ASPECTS.BIN" and
// their aspect mask; the suite's usual set and the default mask where the folder has no such
// files (or with `noFolder`). The mask keeps only bodies of `chart`'s own mask that
// `uncomputed` (bit b = body b) leaves. Returns the fault of a file that is there but unusable.
std::optional<std::string> LoadWheelAspectsOf(const chartdata::ChartState& state,
                                              const chartdata::ChartRecord& chart,
                                              std::uint32_t uncomputed, bool noFolder,
                                              WheelAspects& out);

// Returns the aspects of `chart` as a value tree: a list of objects with the two bodies, the
// aspect's angle, name and abbreviation, the orb in degrees, whether it applies and whether the
// wheel draws its line.
DumpValue AspectsValue(const chartdata::ChartRecord& chart, const WheelAspects& aspects,
                       const chartdata::GlyphFont& glyphs);

// Returns the balance of the ten planets of `chart` as a value tree: "elements" and "modalities",
// each an object of counts by name.
DumpValue BalanceValue(const chartdata::ChartRecord& chart, std::uint32_t uncomputed);

// Prints the aspects and the balance of `chart` as the text output's last two parts (UTF-8).
void PrintAspectsAndBalance(std::ostream& out, const chartdata::ChartRecord& chart,
                            const WheelAspects& aspects, const chartdata::GlyphFont& glyphs,
                            std::uint32_t uncomputed);

}  // namespace rdisc::tools
