#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "chartdata/FileReports.h"
#include "chartdata/GlyphFont.h"
#include "chartdata/Reporter.h"
#include "render/AspectFile.h"
#include "render/RenderState.h"
#include "render/Surface.h"

namespace rdisc::render {

// Most aspect definitions the table holds; further definitions of a set are ignored.
inline constexpr int kMaxAspects = 34;
// Cells of the degree lookup table: none, or several aspects overlapping.
inline constexpr std::int16_t kCellNone = 0;
inline constexpr std::int16_t kCellSeveral = -1;

// One entry of the aspect table.
struct AspectEntry {
    float angle = 0.F;           // degrees, rounded to hundredths
    std::string abbrev;          // three letters
    std::string name;            // the file's name of the aspect, trailing blanks removed
    std::int16_t number = 0;     // the entry's own number, 1-based
    std::array<float, 3> orb{};  // Orb1 … Orb3, degrees, rounded to whole minutes of arc
    std::int16_t glyphCode = 0;  // glyph character of a non-standard aspect
};

// The aspect table in force (gAspects, gAspectCount, AspectByDegree). A failed load keeps what
// it had read, so the table lives as long as the drawing target.
struct AspectTable {
    std::vector<AspectEntry> gAspects;  // entry i at index i − 1
    std::int16_t gAspectCount = 0;      // 0-34
    // Cell k (1-180) holds kCellNone, the entry number whose orb range covers degree k, or
    // kCellSeveral; cell 0 is unused.
    std::array<std::int16_t, 181> AspectByDegree{};
};

// Reads set `set` (1-based; outside 1 … SetCount set 1 is read) of the aspect file at `path`
// into `table`. A missing file is reported ("  File Read Error") and the table is kept; a wrong
// signature is reported ("Not an Aspect File!") and leaves every cell none; a read fault is
// reported with its text and leaves what had been read. `shownPath` is the name the messages
// show. Only a regular file of at most chartdata::kAspectFileLimit bytes is read; any other is a
// read fault. With `reports` a problem is shown once per state of the file (the drawing pass
// loads the file at every redraw).
void LoadAspects(AspectTable& table, const std::filesystem::path& path, int set,
                 chartdata::Reporter& reporter, std::string_view shownPath,
                 chartdata::FileReports* reports = nullptr);

// Fills `table` with `defs` (at most kMaxAspects of them) as LoadAspects fills it from a set of
// the file: entries, rounded angles and orbs, and the degree cells.
void FillAspectTable(AspectTable& table, const std::vector<AspectDef>& defs);

// The aspect two bodies form.
struct AspectHit {
    int number = 0;     // 0 none, else ± entry number (negative when the distance was above 180)
    float angle = 0.F;  // the entry's angle, degrees
};

// Returns the aspect formed by two bodies `distance` degrees apart (0-360), tested against
// orb column `orbColumn` (1-3). Any fault gives number 0.
AspectHit AspectOf(const AspectTable& table, double distance, int orbColumn);

// Returns the glyph of entry `n` (one character of the symbol font): the standard glyph
// AspectGlyphBase + offset when its angle is a standard one, otherwise its GlyphCode; empty for
// n = 0, n > gAspectCount and a conjunction-angle entry without the abbreviation "CNJ" or "CJN".
std::string AspectGlyph(const AspectTable& table, int n, const chartdata::GlyphFont& glyphs);

// Returns the colour index (0-12) of entry `n`, chosen by the whole part of its angle: 0 for
// angles outside the standard table, −1 when there is no entry `n`.
int AspectColourIndex(const AspectTable& table, int n);

// Two bodies that form an aspect: their body numbers (0-31; −1 when a longitude matches no body)
// and longitudes (single precision, as the lines are drawn), and the aspect found.
struct AspectPair {
    int bodyA = -1;
    int bodyB = -1;
    float lonA = 0.F;   // degrees (in `all` the lower of the two)
    float lonB = 0.F;   // degrees
    int number = 0;     // ± entry number, as AspectOf gives it
    float angle = 0.F;  // the entry's angle, degrees
};

// The aspects of a chart between the bodies of a mask, by the one test the wheel uses.
struct AspectPairs {
    std::vector<AspectPair> lines;  // the lines the wheel draws, in drawing order
    // Every pair of distinct bodies with an aspect (conjunctions and pairs the wheel leaves
    // without a line of their own included), ordered by the lower longitude, then the higher.
    std::vector<AspectPair> all;
};

// Returns the aspects of `chart` between the bodies switched on in `mask` (32 "0"/"1"
// characters), by longitude (heliocentric with `helio`). Orbs: Orb2 for the Moon, Orb1 for the
// Sun, Orb3 for the other bodies; a pair takes the orb of its body of lower longitude unless
// that finds no aspect. The wheel draws no conjunction and, of two almost parallel lines of the
// same aspect to neighbouring bodies, only the first.
AspectPairs FindAspectPairs(const chartdata::ChartRecord& chart, const AspectTable& table,
                            const chartdata::GlyphFont& glyphs, std::string_view mask, bool helio);

// Draws the aspect lines of `chart` between the bodies switched on in `mask` (32 "0"/"1"
// characters, character i + 1 for body i) on the circle of `radius` pixels, each with its glyph
// at the middle. Orbs: Orb2 for the Moon, Orb1 for the Sun, Orb3 for the other bodies. A fault
// is reported as "<fault> while \n drawing aspects." and ends the lines.
void DrawAspects(Surface& surface, const chartdata::ChartRecord& chart, const RenderState& state,
                 const AspectTable& table, std::string_view mask, double radius,
                 chartdata::Reporter& reporter);

}  // namespace rdisc::render
