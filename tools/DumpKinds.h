#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "chartdata/ChartRecord.h"
#include "tools/DumpTree.h"

namespace rdisc::tools {

// The kinds of suite file `rdisc-tool dump` shows.
enum class DumpKind {
    CurrentCharts,  // "QRCHARTS.TMP": chart records of 3497 bytes
    ChartKey,       // "QRCHTKEY.TMP": key header and name entries
    UserDefaults,   // "USER.DFL": length-prefixed items and the wheel preferences
    CurrentPlace,   // "CURPLACE.QPL": the current place, 48 bytes
    ColourScheme,   // "*.CKY": one 641-byte colour-scheme record
    Aspects,        // "ASPECTS.BIN": aspect sets and definitions
};

// Returns the kind of the file at `path` holding `bytes`: by its file name first (without
// regard to case), else by its content; nothing when it is none of the kinds.
std::optional<DumpKind> DetectDumpKind(const std::filesystem::path& path, std::string_view bytes);

// Returns a person's name of the kind, e.g. "current-charts file".
std::string_view DumpKindName(DumpKind kind);

// Returns every field of one chart record; longitudes also as zodiac position text.
DumpValue DumpChartRecord(const chartdata::ChartRecord& record);

// Return the fields of a whole file of each kind; a file cut short shows what it holds and how
// many bytes are left over or missing.
DumpValue DumpCurrentCharts(std::string_view bytes);
DumpValue DumpChartKey(std::string_view bytes);
DumpValue DumpUserDefaults(std::string_view bytes);
DumpValue DumpCurrentPlace(std::string_view bytes);
DumpValue DumpColourScheme(std::string_view bytes);
DumpValue DumpAspects(std::string_view bytes);

}  // namespace rdisc::tools
