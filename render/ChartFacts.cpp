/*
 * Derives listable facts from a chart record: its aspects with orb and direction, its element and
 * modality balance, and the house holding a longitude. The aspect list starts from the pairs
 * FindAspectPairs finds, looks each up in the aspect table and adds the orb, whether it is
 * closing, and whether a drawn line matches. Balance and house work straight from body longitudes
 * and cusps. Nothing is kept between calls.
 */
#include "render/ChartFacts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chartdata/BodyValue.h"
#include "render/Angles.h"

namespace rdisc::render {

namespace {

// Value modes of BodyValue: geocentric and heliocentric longitude and speed.
constexpr int kGeoLongitude = 0;
constexpr int kGeoSpeed = 2;
constexpr int kHelioLongitude = 6;
constexpr int kHelioSpeed = 8;

// The rate at which the orb of `pair` changes, degrees a day: the distance's own rate, turned
// round when the distance lies beyond the exact angle.
double OrbRate(const chartdata::ChartRecord& chart, const AspectPair& pair, bool helio) {
    const int mode = helio ? kHelioSpeed : kGeoSpeed;
    const double speedA = chartdata::BodyValue(chart, mode, pair.bodyA);
    const double speedB = chartdata::BodyValue(chart, mode, pair.bodyB);
    const double raw = static_cast<double>(pair.lonB) - static_cast<double>(pair.lonA);
    // The distance is lonB − lonA up to 180°, 360° less that beyond.
    const double distance = raw > 180 ? 360 - raw : raw;
    // Past 180° the distance shrinks as lonB pulls ahead, so the difference of speeds swaps sign.
    const double distanceRate = raw > 180 ? speedA - speedB : speedB - speedA;
    const double off = distance - static_cast<double>(pair.angle);
    // With longitudes 10 and 98 and an angle of 90, off is −2; if B gains 1° a day the result is
    // −1, so the orb is shrinking.
    return off > 0 ? distanceRate : (off < 0 ? -distanceRate : 0.0);
}

// The sign of `number` only tells that the distance was above 180°, so it is dropped before the
// lookup; 0 or a number past the table gives nullptr.
const AspectEntry* Entry(const AspectTable& table, int number) {
    const int n = std::abs(number);
    if (n < 1 || n > static_cast<int>(table.gAspects.size())) return nullptr;
    return &table.gAspects[static_cast<std::size_t>(n - 1)];
}

}  // namespace

std::vector<ChartAspect> ChartAspects(const chartdata::ChartRecord& chart, const AspectTable& table,
                                      const chartdata::GlyphFont& glyphs, std::string_view mask,
                                      bool helio) {
    const AspectPairs pairs = FindAspectPairs(chart, table, glyphs, mask, helio);
    std::vector<ChartAspect> out;
    for (const AspectPair& p : pairs.all) {
        const AspectEntry* e = Entry(table, p.number);
        // A body number of −1 marks a longitude that matched no body.
        if (e == nullptr || p.bodyA < 0 || p.bodyB < 0) continue;
        ChartAspect a;
        a.bodyA = p.bodyA;
        a.bodyB = p.bodyB;
        a.entry = e->number;
        a.angle = p.angle;
        a.abbrev = e->abbrev;
        a.name = e->name.empty() ? e->abbrev : e->name;
        double distance = std::fabs(static_cast<double>(p.lonB) - static_cast<double>(p.lonA));
        if (distance > 180) distance = 360 - distance;
        a.orb = std::fabs(distance - static_cast<double>(p.angle));
        a.applying = OrbRate(chart, p, helio) < 0;
        for (const AspectPair& line : pairs.lines) {
            // A drawn line may hold the two bodies in the opposite order to `all`.
            if ((line.bodyA == p.bodyA && line.bodyB == p.bodyB) ||
                (line.bodyA == p.bodyB && line.bodyB == p.bodyA)) {
                a.onWheel = true;
            }
        }
        out.push_back(std::move(a));
    }
    return out;
}

std::string OrbText(double orb) {
    // Rounding the total minutes before splitting carries 60 over: 1.995° is 119.7, rounded to
    // 120, shown as 2°00'.
    long minutes = std::lrint(std::fabs(orb) * 60.0);
    char text[24];
    std::snprintf(text, sizeof text, "%ld\xB0%02ld'", minutes / 60, minutes % 60);
    return text;
}

Balance BalanceOf(const chartdata::ChartRecord& chart, std::string_view mask, bool helio) {
    Balance balance;
    for (int b = 0; b < kBalancePlanets; ++b) {
        if (static_cast<std::size_t>(b) >= mask.size() || mask[static_cast<std::size_t>(b)] != '1')
            continue;
        const double lon =
            Normalise360(chartdata::BodyValue(chart, helio ? kHelioLongitude : kGeoLongitude, b));
        // 95° gives sign 3, counted as water (3 % 4 = 3) and cardinal (3 % 3 = 0).
        const int sign = std::clamp(static_cast<int>(std::floor(lon / 30.0)), 0, 11);
        ++balance.elements[static_cast<std::size_t>(sign % 4)];
        ++balance.modalities[static_cast<std::size_t>(sign % 3)];
    }
    return balance;
}

int HouseOf(const chartdata::ChartRecord& chart, double lon) {
    const double at = Normalise360(lon);
    for (int h = 1; h <= 12; ++h) {
        const double from = Normalise360(chart.Cusp(h));
        const double to = Normalise360(chart.Cusp(h == 12 ? 1 : h + 1));
        const double span = Normalise360(to - from);
        // Measuring from the cusp handles a house across 0° Aries: from 350 to 20 the span is 30,
        // and longitude 5 lies 15 in. A house of zero span holds only its exact cusp.
        if (Normalise360(at - from) < span || (span == 0 && at == from)) return h;
    }
    return 1;
}

}  // namespace rdisc::render
