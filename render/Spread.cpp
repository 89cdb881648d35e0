#include "render/Spread.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "render/Angles.h"
#include "render/DrawingFaults.h"
#include "render/Messages.h"
#include "render/Sort.h"

namespace rdisc::render {

namespace {

// The step between neighbouring glyphs of a cluster: the glyph width and a twentieth of a degree.
constexpr double kClusterPad = 0.05;
// Cluster layouts end after a few hundred steps for any table the planet ring passes; the limit
// only stops a table of unusable numbers from keeping the drawing pass forever.
constexpr long kStepLimit = 1000000;

std::string GlyphSortSpec(int n) { return "$1" + std::to_string(n) + ",3\\0,0,0"; }

// Spreads the ascending longitudes d[0 … last] so that neighbours keep `sep` degrees, with
// 0° Aries as the seam of the circle.
class WheelSpreader {
public:
    WheelSpreader(std::vector<float>& d, double sep)
        : m_d(d), m_sep(sep), m_step(sep + kClusterPad) {}

    void Run() {
        const int last = static_cast<int>(m_d.size()) - 1;
        if (last < 1) return;
        const std::vector<float> input = m_d;
        if (D(0) + 360.0 - D(last) < m_sep) {
            m_margin = m_sep / 2;
            Set(0, m_margin);
            Set(last, 360.0 - m_margin);
        }
        SpreadPasses(last);
        if (SeamGap(last) < m_sep && m_margin < m_sep / 2) {
            // The margin is tested on the input only, so a cluster just below 0° Aries may have
            // been pushed against a body just above it. Spread again from the input with the
            // margin that keeps both sides of 0° Aries apart.
            m_d = input;
            m_margin = m_sep / 2;
            for (int i = 0; i <= last; ++i) Set(i, std::clamp(D(i), m_margin, 360.0 - m_margin));
            SpreadPasses(last);
        }
    }

private:
    void SpreadPasses(int last) {
        for (int i = 0; i <= last - 1; ++i) {
            if (D(i) < m_margin) Set(i, m_margin);
            if (D(i) > 360.0 - m_margin) Set(i, 360.0 - m_margin);
            while (D(i + 1) - D(i) < m_sep) LayOutCluster(i, last);
        }
    }

    double SeamGap(int last) const { return D(0) + 360.0 - D(last); }

    double D(int i) const { return m_d[static_cast<std::size_t>(i)]; }
    void Set(int i, double v) { m_d[static_cast<std::size_t>(i)] = static_cast<float>(v); }
    void Count() { Checked(++m_steps, 0, kStepLimit, kErrOverflow); }

    // Lays out the cluster that starts at column i (which may move back when the cluster
    // absorbs its left neighbour).
    void LayOutCluster(int& i, int last) {
        double w = 0;
        int k = 1;
        for (;;) {
            // Grow while the next body also falls under the cluster.
            do {
                Count();
                w += m_step;
                ++k;
            } while (i + k <= last && D(i + k) - D(i) < w);
            --k;
            double s0 = D(i) + (D(i + k) - D(i)) / 2 - w / 2;
            for (;;) {
                Place(i, k, s0);
                if (i > 0 && D(i) - D(i - 1) < m_sep) break;
                if (D(i + k) > 360.0 - m_margin) {
                    s0 -= 1;
                    continue;
                }
                return;
            }
            --i;  // the body before joins the cluster; w keeps the old span
            ++k;
        }
    }

    void Place(int i, int k, double& s0) {
        for (;;) {
            Count();
            double s = s0;
            for (int j = i; j <= i + k; ++j) {
                Set(j, s);
                s += m_step;
            }
            if (!(D(i) < m_margin)) return;
            s0 += 1;
        }
    }

    std::vector<float>& m_d;
    double m_sep;
    double m_step;
    double m_margin = 0;
    long m_steps = 0;
};

void SpreadInWheelSteps(GlyphTable& table, int n, float sep, double ref) {
    SortTable(GlyphSortSpec(n), table);
    std::vector<float> d(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = table[kRowLongitude][i];
        table[kRowDisplay][i] = d[i];
        table[kRowLongitude][i] = static_cast<float>(Normalise360(d[i] - ref));
    }
    // Row 1 follows every stage, so that after a fault it holds what had been computed.
    WheelSpreader spreader(d, sep);
    try {
        spreader.Run();
    } catch (...) {
        for (std::size_t i = 0; i < d.size(); ++i) table[kRowDisplay][i] = d[i];
        throw;
    }
    for (std::size_t i = 0; i < d.size(); ++i) {
        table[kRowDisplay][i] = static_cast<float>(Normalise360(d[i] - ref));
    }
}

// Places the members of one house inside its 30° sector of the wheel.
class HousePlacer {
public:
    HousePlacer(const std::vector<float>& lon, std::vector<std::int16_t>& disp, double sep)
        : m_lon(lon), m_disp(disp), m_sep(sep) {}

    void PlaceHouse(int h, double c1, double c2) {
        const bool wrap = c1 > c2;
        std::vector<int> member;
        for (int j = 0; j < static_cast<int>(m_lon.size()); ++j) {
            const double l = Lon(j);
            if (wrap ? (l >= c1 || l < c2) : (c1 <= l && l < c2)) member.push_back(j);
        }
        if (member.empty()) return;
        if (wrap) OrderUnwrapped(member, c2);
        const double base = (h - 1) * 30.0;
        const std::size_t m = member.size();
        if (m == 1) {
            PlaceOne(member[0], base, c1, c2, wrap);
        } else if (m <= 4) {
            PlaceProportional(member, base, c1, wrap ? c2 + 360.0 : c2, wrap);
        } else {
            PlaceFixed(member, base);
        }
    }

private:
    double Lon(int j) const { return m_lon[static_cast<std::size_t>(j)]; }
    void SetDisp(int j, double v) { m_disp[static_cast<std::size_t>(j)] = ToInteger(v); }

    // In a house that holds 0° Aries the members go by their longitude unwrapped past 360.
    void OrderUnwrapped(std::vector<int>& member, double c2) const {
        auto u = [&](int j) { return Lon(j) < c2 ? Lon(j) + 360.0 : Lon(j); };
        for (std::size_t a = 0; a + 1 < member.size(); ++a) {
            for (std::size_t b = a + 1; b < member.size(); ++b) {
                if (u(member[a]) >= u(member[b])) std::swap(member[a], member[b]);
            }
        }
    }

    void PlaceOne(int j, double base, double c1, double c2, bool wrap) {
        double x = Lon(j);
        if (wrap) {
            c2 += 360.0;
            if (x < c1) x += 360.0;
        }
        double f = 30.0 * (x - c1) / (c2 - c1);
        if (f < 3) f = 3;
        if (f > 27) f = 27;
        SetDisp(j, base + f);
    }

    void PlaceProportional(const std::vector<int>& member, double base, double c1, double c2,
                           bool wrap) {
        const std::size_t m = member.size();
        std::vector<int> gap(m + 1, 0);
        double prev = 0;
        int sum = 0;
        for (std::size_t j = 0; j < m; ++j) {
            double x = Lon(member[j]);
            if (wrap && x < c1) x += 360.0;
            double f = 24.0 * (x - c1) / (c2 - c1);
            if (f > 24) f = 24;
            gap[j] = ToInteger(f - prev);
            sum += gap[j];
            prev = f;
        }
        gap[m] = 24 - sum;
        MakeRoom(gap);
        double at = base + 3;
        for (std::size_t j = 0; j < m; ++j) {
            at += gap[j];
            SetDisp(member[j], at);
        }
    }

    // Widens each gap below sep one degree at a time, first from the room before, then from
    // the room after, taking only from gaps that still exceed sep.
    void MakeRoom(std::vector<int>& gap) const {
        const std::size_t m = gap.size() - 1;
        bool beforeDone = false;
        bool afterDone = false;
        for (std::size_t j = 1; j < m; ++j) {
            while (gap[j] < m_sep) {
                if (!beforeDone && TakeToward(gap, j, 0, beforeDone)) continue;
                if (!afterDone && TakeToward(gap, j, m, afterDone)) continue;
                if (beforeDone && afterDone) break;
            }
        }
    }

    // Moves one degree into gap `j` from the nearest gap towards `end` (0: the room before the
    // first member, gap.size() - 1: the room after the last) that still exceeds sep; the end
    // gap gives while it has any room, and when it has none `exhausted` is set and nothing moves.
    bool TakeToward(std::vector<int>& gap, std::size_t j, std::size_t end, bool& exhausted) const {
        const bool after = end > j;
        for (std::size_t k = j;;) {
            k = after ? k + 1 : k - 1;
            if (k == end) {
                if (gap[end] <= 0) {
                    exhausted = true;
                    return false;
                }
                --gap[end];
                ++gap[j];
                return true;
            }
            if (gap[k] > m_sep) {
                --gap[k];
                ++gap[j];
                return true;
            }
        }
    }

    // Five to seven members take fixed slots; from the eighth on, the first row's slots again in
    // further rows of seven, each row marked by adding another 500, so that every member stays
    // inside its house's sector however many there are.
    //
    // Slots narrower than a glyph (sep, in a small window) would put the glyphs over each other:
    // then each row holds only as many as 24° keep sep apart, spread evenly over offsets 3-27.
    void PlaceFixed(const std::vector<int>& member, double base) {
        const std::size_t m = member.size();
        double first = m == 6 ? 2 : 3;
        double step = m == 5 ? 6 : (m == 6 ? 5 : 4);
        std::size_t perRow = kRowSlots;
        if (step < m_sep) {
            perRow =
                std::clamp<std::size_t>(static_cast<std::size_t>(24.0 / m_sep) + 1, 1, kRowSlots);
            first = perRow == 1 ? 15 : 3;
            step = perRow == 1 ? 0 : 24.0 / static_cast<double>(perRow - 1);
        }
        for (std::size_t j = 0; j < m; ++j) {
            const std::size_t row = j / perRow;  // whole rows before member j
            const std::size_t slot = j % perRow;
            SetDisp(member[j], static_cast<double>(kRowMark) * static_cast<double>(row) + base +
                                   first + step * static_cast<double>(slot));
        }
    }

    const std::vector<float>& m_lon;
    std::vector<std::int16_t>& m_disp;
    double m_sep;
};

void SpreadInHousesSteps(GlyphTable& table, int n, float sep, const chartdata::ChartRecord& chart) {
    SortTable(GlyphSortSpec(n), table);
    const auto count = static_cast<std::size_t>(n);
    std::vector<float> lon(table[kRowLongitude].begin(), table[kRowLongitude].begin() + n);
    std::vector<std::int16_t> disp(count, 0);
    for (std::size_t i = 0; i < count; ++i) table[kRowDisplay][i] = 0;
    HousePlacer placer(lon, disp, sep);
    for (int h = 1; h <= 12; ++h) placer.PlaceHouse(h, CuspOf(chart, h), CuspOf(chart, h + 1));
    for (std::size_t i = 0; i < count; ++i) table[kRowDisplay][i] = disp[i];
}

}  // namespace

GlyphTable MakeGlyphTable(int columns) {
    GlyphTable table;
    for (auto& row : table) row.assign(static_cast<std::size_t>(columns < 0 ? 0 : columns), 0.0F);
    return table;
}

void SpreadInWheel(GlyphTable& table, int n, float sep, double referenceLongitude,
                   chartdata::Reporter& reporter) {
    RunDrawingStep(&reporter, kTaskSpreadWheel,
                   [&] { SpreadInWheelSteps(table, n, sep, referenceLongitude); });
}

void SpreadInHouses(GlyphTable& table, int n, float sep, const chartdata::ChartRecord& chart,
                    chartdata::Reporter& reporter) {
    RunDrawingStep(&reporter, kTaskSpreadHouses,
                   [&] { SpreadInHousesSteps(table, n, sep, chart); });
}

}  // namespace rdisc::render
