#include "chartdata/BodyValue.h"

#include <cmath>

namespace rdisc::chartdata {

namespace {

constexpr int kNode = 10;
constexpr int kAriesPoint = 30;
constexpr int kSouthNode = 31;

// Coordinate set and component of each stored mode (modes 0-2 and 4-9); mode 3 is the body.
struct Slot {
    int set;
    int component;
};

}  // namespace

double BodyValue(const ChartRecord& chart, int mode, int body) {
    if (body < 0 || body >= kBodyCount) return 0.0;
    switch (mode) {
        case 0: {
            if (body == kAriesPoint) return 0.0;
            if (body == kSouthNode) {
                // The South Node is not stored: it lies opposite the Node.
                const double south = chart.Coord(kNode, 1, 0) + 180.0;
                const double reduced = south - 360.0 * std::floor(south / 360.0);
                return reduced >= 360.0 ? 0.0 : reduced;
            }
            return chart.Coord(body, 1, 0);
        }
        case 3:
            return static_cast<double>(body);
        default:
            break;
    }
    constexpr Slot kSlots[] = {{1, 0}, {1, 1}, {1, 2}, {0, 0}, {2, 0},
                               {2, 1}, {0, 0}, {0, 1}, {0, 2}, {1, 3}};
    if (mode < 1 || mode > 9) return 0.0;
    const Slot s = kSlots[mode];
    return chart.Coord(body, s.set, s.component);
}

}  // namespace rdisc::chartdata
