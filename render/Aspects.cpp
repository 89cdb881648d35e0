/*
 * Loads an aspect set from its file into a table, finds the aspect that two longitudes make, and
 * draws or lists the aspects among the bodies a mask selects. The table's two parts must stay in
 * step: entries numbered from 1, and a cell for each degree from 1 to 180 that tells which entry's
 * orb reaches it. A lookup goes from the distance to a cell and then tests that entry's exact orb.
 * LoadAspects or FillAspectTable therefore has to run first. Bodies are sorted by longitude before
 * they are paired, because the wheel's lines are thinned out by comparing neighbours.
 */
#include "render/Aspects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "chartdata/BodyValue.h"
#include "chartdata/Messages.h"
#include "chartdata/OutsideFile.h"
#include "render/Angles.h"
#include "render/AspectFile.h"
#include "render/Bodies.h"
#include "render/Colours.h"
#include "render/DrawingFaults.h"
#include "render/LabelLayout.h"
#include "render/Messages.h"
#include "render/Sort.h"
#include "render/WheelGeometry.h"

namespace rdisc::render {

namespace {

// Raised when the file does not start with the aspect file signature.
struct NotAnAspectFile {};

// Reads the little-endian fields of the aspect file in order; reading past the end is a fault.
// It reads bytes the caller keeps alive.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    void Seek(std::int64_t position) {  // position counted from 1
        // Only the lower bound is tested here; a position beyond the data is caught by the next
        // read, in Need.
        Checked(position, 1, std::numeric_limits<std::int64_t>::max(), kErrBadRecordNumber);
        m_pos = static_cast<std::size_t>(position - 1);
    }
    std::string Text(std::size_t width) {
        Need(width);
        std::string t(m_bytes.substr(m_pos, width));
        m_pos += width;
        return t;
    }
    template <typename T>
    T Number() {
        Need(sizeof(T));
        T v;
        // Fields are packed without padding (the set count starts at byte offset 13), so the value
        // is copied out instead of read through a cast pointer. The bytes are taken in the
        // machine's own order, which must be little-endian.
        std::memcpy(&v, m_bytes.data() + m_pos, sizeof v);
        m_pos += sizeof v;
        return v;
    }

private:
    void Need(std::size_t n) const {
        // The first test keeps the unsigned subtraction from wrapping round when Seek has gone
        // past the end.
        if (m_pos > m_bytes.size() || m_bytes.size() - m_pos < n) throw RuntimeError(kErrPastEnd);
    }
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// Orbs are kept in whole minutes of arc: degrees plus the nearest minute, halves up.
float RoundToMinutes(float orb) {
    const double whole = std::floor(orb);
    // An orb of 8.51 has 30.6 minutes over, which become 31, so 8.5167 is kept. 7.995 gives 60
    // minutes and so carries to 8.
    return static_cast<float>(whole + std::floor(60.0 * (orb - whole) + 0.5) / 60.0);
}

AspectEntry EntryOf(const AspectDef& d, int number) {
    AspectEntry e;
    // Rounding to hundredths lets later code compare angles exactly: a stored 71.998 becomes 72.
    e.angle = static_cast<float>(std::nearbyint(static_cast<double>(d.Angle) * 100.0) / 100.0);
    e.abbrev = d.Abbrev;
    // For a name of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, which
    // gives an empty name.
    e.name = d.Name.substr(0, d.Name.find_last_not_of(' ') + 1);
    e.number = static_cast<std::int16_t>(number);
    for (std::size_t c = 0; c < 3; ++c) e.orb[c] = RoundToMinutes(d.Orb[c]);
    e.glyphCode = d.GlyphCode;
    return e;
}

AspectDef ReadDef(ByteReader& in) {
    AspectDef d;
    // The fields must be read in file order, one statement each, since each read moves the
    // position; together they take the 52 bytes of a definition.
    d.Name = in.Text(15);
    d.Abbrev = in.Text(3);
    d.Angle = in.Number<float>();
    d.GlyphCode = in.Number<std::int16_t>();
    for (auto& orb : d.Orb) orb = in.Number<float>();
    d.Color = in.Number<std::int32_t>();
    d.Glyph = in.Text(4);
    return d;
}

// Marks the degrees an aspect's widest orb covers; the unrounded file values decide the range.
void MarkRange(AspectTable& table, const AspectDef& d, int number) {
    const double maxOrb = std::max({d.Orb[0], d.Orb[1], d.Orb[2]});
    // An angle of 90 with a widest orb of 8 marks cells 82 to 98. Cell 0 is never marked, so a
    // conjunction starts at cell 1, where AspectOfSteps also looks up distances that round to 0.
    const std::int32_t lo = std::max(IntFloor(d.Angle - maxOrb), 1);
    const std::int32_t hi = std::min(IntFloor(d.Angle + maxOrb), 180);
    for (std::int32_t k = lo; k <= hi; ++k) {
        auto& cell = table.AspectByDegree[static_cast<std::size_t>(k)];
        // The first aspect to reach a degree puts its number there; a second or later one turns
        // the cell into kCellSeveral, which ResolveSeveral settles at lookup.
        cell = cell == kCellNone ? static_cast<std::int16_t>(number) : kCellSeveral;
    }
}

// Adds `d` as the table's next entry; a read fault in a later definition leaves the earlier ones.
void AddEntry(AspectTable& table, const AspectDef& d) {
    // Entry n lies at gAspects[n - 1]; number 0 is left free to mean no aspect in an AspectHit.
    const int i = table.gAspectCount + 1;
    table.gAspects.push_back(EntryOf(d, i));
    table.gAspectCount = static_cast<std::int16_t>(i);
    MarkRange(table, d, i);
}

void ReadSet(AspectTable& table, ByteReader& in, int set) {
    in.Seek(1);
    const std::string signature = in.Text(8);
    // A file shorter than the signature never gets this far: Text has already raised the past-end
    // fault, which is reported as a read error.
    if (signature != kAspectSignature) throw NotAnAspectFile{};
    in.Text(5);  // version, not tested
    const std::int16_t setCount = in.Number<std::int16_t>();
    // A set number the file does not have falls back to the first set.
    if (set < 1 || set > setCount) set = 1;
    std::int32_t position = 0;
    // The position table is read through in sequence, so for set 3 three positions are read and
    // the last one is kept.
    for (int s = 1; s <= set; ++s) position = in.Number<std::int32_t>();
    in.Seek(position);
    in.Text(15);  // title, not used
    const int count = std::clamp<int>(in.Number<std::int16_t>(), 0, kMaxAspects);
    // The old entries are dropped only once the headers have been read, so that a fault in the
    // headers leaves them in place.
    table.gAspects.clear();
    table.gAspectCount = 0;
    for (int i = 1; i <= count; ++i) AddEntry(table, ReadDef(in));
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::string bytes;
    // The error is turned into an exception so that LoadAspects handles it in the same place as
    // faults found while parsing.
    if (auto err = chartdata::ReadOutsideFile(path, chartdata::kAspectFileLimit, bytes)) {
        throw RuntimeError(err->description);
    }
    return bytes;
}

std::string ReadErrorText(std::string_view error, std::string_view shownPath) {
    std::string text(kFileReadErrorPrefix);
    text += error;
    text += "\r\n";
    text += kReadingPrefix;
    text += shownPath;
    return text;
}

}  // namespace

void LoadAspects(AspectTable& table, const std::filesystem::path& path, int set,
                 chartdata::Reporter& reporter, std::string_view shownPath,
                 chartdata::FileReports* reports) {
    const auto report = [&](const std::string& text, std::string_view title) {
        if (reports == nullptr || reports->ShouldReport(path, std::string(title) + text)) {
            reporter.ShowMessage(text, title);
        }
    };
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        // A FIFO or device in the file's place is never opened: it could block or never end.
        const bool there = !path.empty() && std::filesystem::exists(path, ec);
        // A path that exists but is no regular file gets that reason; a missing file or an empty
        // path leaves the error part of the text empty.
        report(ReadErrorText(there ? chartdata::msg::kErrNotRegularFile : "", shownPath),
               kFileReadErrorTitle);
        // The table has not been touched yet, so aspects loaded earlier stay in use.
        return;
    }
    // The cells are cleared before reading, so after a fault in the headers no distance finds an
    // aspect. After a fault in a later definition, those already added still work.
    table.AspectByDegree.fill(kCellNone);
    try {
        const std::string bytes = ReadWholeFile(path);
        ByteReader in(bytes);
        ReadSet(table, in, set);
        if (reports != nullptr) reports->Forget(path);
    } catch (const NotAnAspectFile&) {
        // NotAnAspectFile does not derive from std::exception, so the handler below would not
        // catch it.
        std::string text(kReadingPrefix);
        text += shownPath;
        report(text, kNotAspectFileTitle);
    } catch (const std::exception& e) {
        report(ReadErrorText(e.what(), shownPath), kFileReadErrorTitle);
    }
}

void FillAspectTable(AspectTable& table, const std::vector<AspectDef>& defs) {
    // Starting from a fresh table removes old entries and cells together. Definitions beyond
    // kMaxAspects are ignored, and a fault such as a NaN angle passes to the caller.
    table = AspectTable{};
    const std::size_t count = std::min<std::size_t>(defs.size(), kMaxAspects);
    for (std::size_t i = 0; i < count; ++i) AddEntry(table, defs[i]);
}

namespace {

// Settles a degree claimed by several aspects by walking out to the nearest unshared cell on each
// side and testing those two owners. With aspect 1 at 60 (orb 6, cells 54 to 66) and aspect 2 at
// 72 (orb 8, cells 64 to 80), a distance of 65.2 looks at cells 63 and 67; it is 5.2 from 60, so
// aspect 1 is returned.
int ResolveSeveral(const AspectTable& table, double d, int k, int column) {
    const auto& cells = table.AspectByDegree;
    if (k == 1 || k == 180) {
        // The end cells have a neighbour on one side only. Its owner is returned without an orb
        // test, which AspectOfSteps makes afterwards.
        const int v = cells[static_cast<std::size_t>(k == 1 ? 2 : 179)];
        return v == kCellSeveral ? kCellNone : v;
    }
    int l = k - 1;
    while (l >= 1 && cells[static_cast<std::size_t>(l)] == kCellSeveral) --l;
    int r = k + 1;
    while (r <= 180 && cells[static_cast<std::size_t>(r)] == kCellSeveral) ++r;
    if (l < 1 || r > 180) return kCellNone;
    int first = cells[static_cast<std::size_t>(l)];
    int second = cells[static_cast<std::size_t>(r)];
    // The lower number is tested first and so wins when both orbs hold the distance; an empty side
    // goes last.
    if (first == kCellNone || (second != kCellNone && second < first)) std::swap(first, second);
    for (int candidate : {first, second}) {
        if (candidate < 1 || candidate > table.gAspectCount) continue;
        const AspectEntry& e = table.gAspects[static_cast<std::size_t>(candidate - 1)];
        if (std::fabs(d - e.angle) <= e.orb.at(static_cast<std::size_t>(column - 1))) {
            return candidate;
        }
    }
    return kCellNone;
}

// Folds a distance above 180 back and gives the aspect's number a minus sign for it. With aspect 3
// at 120 and an orb of 8, a distance of 241.5 becomes 118.5, rounds to cell 118, lies 1.5 from the
// angle and returns −3.
AspectHit AspectOfSteps(const AspectTable& table, double distance, int orbColumn) {
    Checked(orbColumn, 1, 3, kErrSubscript);
    double d = distance;
    int sign = 1;
    if (d > 180) {
        d = 360 - d;
        sign = -1;
    }
    int k = ToInteger(d);
    if (k == 0) k = 1;
    Checked(k, 1, 180, kErrSubscript);
    int value = table.AspectByDegree[static_cast<std::size_t>(k)];
    if (value == kCellSeveral) value = ResolveSeveral(table, d, k, orbColumn);
    if (value == kCellNone || value > table.gAspectCount) return {};
    const AspectEntry& e = table.gAspects[static_cast<std::size_t>(value - 1)];
    // The cells cover whole degrees and the widest orb, so the exact distance must still pass the
    // orb of this column: with an orb of 8 at angle 0, a distance of 8.4 finds cell 8 but is
    // refused.
    if (std::fabs(d - e.angle) > e.orb[static_cast<std::size_t>(orbColumn - 1)])
        return {0, e.angle};
    return {sign * e.number, e.angle};
}

// Glyph offset of a standard aspect angle (exact angle; the septile by its whole part), or −1.
int StandardGlyphOffset(const AspectEntry& e) {
    // The index is the offset from AspectGlyphBase, so the order must match the font. The −1 holds
    // the septile's place, which is matched by its whole part before the loop.
    constexpr std::array<float, 13> kAngles = {0,   180, 120, 90, 60, 45, 30,
                                               150, 72,  135, -1, 40, 144};
    // An angle of 0 counts as the conjunction only with one of these abbreviations; otherwise
    // AspectGlyph returns an empty text.
    if (e.angle == 0) return (e.abbrev == "CNJ" || e.abbrev == "CJN") ? 0 : -1;
    if (std::floor(e.angle) == 51) return 10;
    for (std::size_t i = 1; i < kAngles.size(); ++i) {
        if (e.angle == kAngles[i]) return static_cast<int>(i);
    }
    return -1;
}

const AspectEntry* EntryAt(const AspectTable& table, int n) {
    if (n < 1 || n > table.gAspectCount || n > static_cast<int>(table.gAspects.size())) {
        return nullptr;
    }
    return &table.gAspects[static_cast<std::size_t>(n - 1)];
}

}  // namespace

// Turns every standard exception, such as one for a NaN distance or a column outside 1 to 3, into
// no aspect, so callers can test pairs without handling faults.
AspectHit AspectOf(const AspectTable& table, double distance, int orbColumn) {
    try {
        return AspectOfSteps(table, distance, orbColumn);
    } catch (const std::exception&) {
        return {};
    }
}

std::string AspectGlyph(const AspectTable& table, int n, const chartdata::GlyphFont& glyphs) {
    const AspectEntry* e = EntryAt(table, n);
    if (e == nullptr) return {};
    const int offset = StandardGlyphOffset(*e);
    if (offset >= 0) return GlyphChar(glyphs.AspectGlyphBase + offset);
    if (e->angle == 0) return {};
    return GlyphChar(e->glyphCode);
}

// Matches by whole degrees, unlike the glyph lookup: 72.5 takes the quintile's index 8 here but
// has no standard glyph. An unlisted angle takes index 0, and −1 means there is no such entry.
int AspectColourIndex(const AspectTable& table, int n) {
    const AspectEntry* e = EntryAt(table, n);
    if (e == nullptr) return -1;
    constexpr std::array<int, 13> kWhole = {0, 180, 120, 90, 60, 45, 30, 150, 72, 135, 51, 40, 144};
    const double whole = std::floor(e->angle);
    for (std::size_t i = 0; i < kWhole.size(); ++i) {
        if (whole == kWhole[i]) return static_cast<int>(i);
    }
    return 0;
}

namespace {

// The two lists run in parallel: numbers[i] is the body at longitudes[i].
struct AspectBodies {
    std::vector<float> longitudes;  // ascending
    std::vector<int> numbers;       // the body at each longitude, −1 when none matches
    // NaN equals nothing, so a Moon or Sun outside the mask never widens another body's orb.
    float moon = NAN;               // the references of the wider orbs, when in the mask
    float sun = NAN;
};

AspectBodies CollectAspectBodies(const chartdata::ChartRecord& chart, std::string_view mask,
                                 bool helio) {
    AspectBodies bodies;
    std::vector<std::pair<float, int>> unsorted;
    const int mode = helio ? 6 : 0;
    const int last = std::min<int>(chart.BodyCount(), chartdata::kBodyCount - 1);
    for (int i = 0; i <= last; ++i) {
        // A mask shorter than the body list leaves the remaining bodies out.
        if (static_cast<std::size_t>(i) >= mask.size() || mask[static_cast<std::size_t>(i)] != '1')
            continue;
        const float lon = ToSingle(chartdata::BodyValue(chart, mode, i));
        bodies.longitudes.push_back(lon);
        unsorted.emplace_back(lon, i);
        if (i == 0) bodies.moon = lon;
        if (i == 1) bodies.sun = lon;
    }
    const std::size_t n = bodies.longitudes.size();
    // Only the longitudes are handed to the sort, so the body numbers have to be matched to them
    // again below.
    if (n > 0) SortSingles("!1" + std::to_string(n) + ",1", bodies.longitudes);
    // Each sorted longitude gets the first body of that longitude not yet taken; bodies of one
    // longitude are alike to every test.
    for (float lon : bodies.longitudes) {
        int body = -1;
        for (auto& u : unsorted) {
            if (u.second >= 0 && u.first == lon) {
                body = u.second;
                // Marks the body as taken, so bodies 3 and 7 at one longitude are given out as 3,
                // then 7.
                u.second = -1;
                break;
            }
        }
        bodies.numbers.push_back(body);
    }
    return bodies;
}

// The Moon's aspects take Orb2 and the Sun's Orb1 (the Sun wins when both stand at the same
// longitude); every other body takes Orb3.
int OrbColumnOf(const AspectBodies& bodies, float a) {
    int column = 3;
    // Exact comparison works because these are copies of the same floats. It goes by longitude, so
    // another body at the Moon's longitude gets Orb2 as well.
    if (a == bodies.moon) column = 2;
    if (a == bodies.sun) column = 1;
    return column;
}

void DrawAspectLine(Surface& surface, const RenderState& state, const AspectTable& table, float a,
                    float b, int radius, int number) {
    const WheelGeometry& g = state.geometry;
    const Point p1 = PolarToScreen(g, Normalise360(a - g.referenceLongitude), radius);
    const Point p2 = PolarToScreen(g, Normalise360(b - g.referenceLongitude), radius);
    // Halves go to the even neighbour: ends at 10 and 13 have their middle at 12.
    const Point mid{ToInteger(p1.x + (p2.x - p1.x) / 2.0), ToInteger(p1.y + (p2.y - p1.y) / 2.0)};
    const int n = std::abs(number);
    const std::string glyph = AspectGlyph(table, n, state.glyphs);
    if (state.colours.gColorOptions.NoColors != 0) {
        surface.Line(p1, p2);
        SetNextAspectLine(surface, p1, p2);
        TextCentred(surface, mid, glyph);
        return;
    }
    // The index −1 for a missing entry becomes 0, since it is used to index the colour table.
    const int c = std::max(AspectColourIndex(table, n), 0);
    ForeColourGuard colour(surface,
                           state.colours.gColorScheme.AspectColor.at(static_cast<std::size_t>(c)));
    surface.Line(p1, p2);
    // The line's ends are passed on before the glyph is written, so the label layout can connect
    // that text with this line.
    SetNextAspectLine(surface, p1, p2);
    TextCentred(surface, mid, glyph);
}

AspectPair PairAt(const AspectBodies& bodies, std::size_t i, std::size_t j, AspectHit hit) {
    return {bodies.numbers[i],    bodies.numbers[j], bodies.longitudes[i],
            bodies.longitudes[j], hit.number,        hit.angle};
}

// The wheel's lines: every ordered pair is visited, each line drawn once.
std::vector<AspectPair> WheelLines(const AspectBodies& bodies, const AspectTable& table,
                                   const chartdata::GlyphFont& glyphs) {
    const std::vector<float>& A = bodies.longitudes;
    const std::vector<float>& B = bodies.longitudes;  // the same mask gives the same list
    std::vector<AspectPair> lines;
    std::set<std::pair<float, float>> drawn;
    for (std::size_t i = 0; i < A.size(); ++i) {
        // The orb depends on the first body alone. Visiting both orders lets a pair that fails
        // with one body's orb pass with the other's.
        const int column = OrbColumnOf(bodies, A[i]);
        for (std::size_t j = 0; j < B.size(); ++j) {
            if (A[i] == B[j]) continue;
            const AspectHit hit = AspectOf(table, std::fabs(A[i] - B[j]), column);
            // Conjunctions and aspects without a glyph get no line.
            if (AspectGlyph(table, std::abs(hit.number), glyphs).empty() || hit.angle == 0)
                continue;
            // A body next in longitude to one already joined by the same aspect gets no second,
            // almost parallel line.
            if (j > 0 && AspectOf(table, std::fabs(A[i] - B[j - 1]), column).number == hit.number)
                continue;
            // The same test for the reverse order. With bodies at 10, 128 and 131 and a trine orb
            // of 8, the line from 10 to 131 is dropped above, and without this test the visit from
            // 131 to 10 would draw it.
            if (i > 0 && AspectOf(table, std::fabs(A[i - 1] - B[j]), column).number == hit.number)
                continue;
            // A pair is recorded only after passing the other tests, so a refusal in one order
            // does not block the other.
            if (!drawn.insert(std::minmax(A[i], B[j])).second) continue;
            lines.push_back(PairAt(bodies, i, j, hit));
        }
    }
    return lines;
}

// Lists each pair once, conjunctions and equal longitudes included, with no thinning of
// near-parallel aspects. The second body's orb is tried when the first one's fails, so the Sun's
// or Moon's orb applies whichever place it takes in the pair.
std::vector<AspectPair> EveryPair(const AspectBodies& bodies, const AspectTable& table) {
    const std::vector<float>& A = bodies.longitudes;
    std::vector<AspectPair> pairs;
    for (std::size_t i = 0; i < A.size(); ++i) {
        for (std::size_t j = i + 1; j < A.size(); ++j) {
            const double distance = std::fabs(A[i] - A[j]);
            AspectHit hit = AspectOf(table, distance, OrbColumnOf(bodies, A[i]));
            if (hit.number == 0) hit = AspectOf(table, distance, OrbColumnOf(bodies, A[j]));
            if (hit.number != 0) pairs.push_back(PairAt(bodies, i, j, hit));
        }
    }
    return pairs;
}

void DrawAspectsSteps(Surface& surface, const chartdata::ChartRecord& chart,
                      const RenderState& state, const AspectTable& table, std::string_view mask,
                      double radius) {
    surface.SetFont(state.fontTable[0]);
    const AspectBodies bodies = CollectAspectBodies(chart, mask, state.gHelioMode);
    // A radius that does not fit 16 bits raises its fault here, before any line is drawn.
    const int r = ToInteger(radius);
    // Every pair's line and glyph are drawn once, so that the glyph is one text that the label
    // layout can move along its line.
    for (const AspectPair& line : WheelLines(bodies, table, state.glyphs)) {
        DrawAspectLine(surface, state, table, line.lonA, line.lonB, r, line.number);
    }
}

}  // namespace

AspectPairs FindAspectPairs(const chartdata::ChartRecord& chart, const AspectTable& table,
                            const chartdata::GlyphFont& glyphs, std::string_view mask, bool helio) {
    const AspectBodies bodies = CollectAspectBodies(chart, mask, helio);
    // The first list comes from the function that DrawAspects also uses, so for the same chart,
    // mask and mode it names the wheel's lines; the second holds all aspects found.
    return {WheelLines(bodies, table, glyphs), EveryPair(bodies, table)};
}

void DrawAspects(Surface& surface, const chartdata::ChartRecord& chart, const RenderState& state,
                 const AspectTable& table, std::string_view mask, double radius,
                 chartdata::Reporter& reporter) {
    // The steps raise RuntimeError freely, for example from ToInteger, and nothing in them catches
    // it; they run inside RunDrawingStep, which is given the reporter and the task's name.
    RunDrawingStep(&reporter, kTaskDrawAspects,
                   [&] { DrawAspectsSteps(surface, chart, state, table, mask, radius); });
}

}  // namespace rdisc::render
