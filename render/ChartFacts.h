#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "chartdata/GlyphFont.h"
#include "render/Aspects.h"

namespace rdisc::render {

// One aspect of a chart as the chart sheet and the chart tool list it.
struct ChartAspect {
    int bodyA = 0;          // body number (0-31), the one of lower longitude
    int bodyB = 0;          // body number (0-31)
    int entry = 0;          // the aspect table's entry number (1-34)
    float angle = 0.F;      // the aspect's angle, degrees
    std::string name;       // the aspect file's name of it, else its abbreviation (Windows-1252)
    std::string abbrev;     // its three-letter abbreviation
    double orb = 0.0;       // how far the distance is from the exact angle, degrees, >= 0
    bool applying = false;  // the orb is shrinking at the bodies' present speeds
    bool onWheel = false;   // the wheel draws a line for it
};

// Returns the aspects of `chart` between the bodies of `mask` (32 "0"/"1" characters) by the
// wheel's own test (FindAspectPairs), each with its orb and whether it applies: it applies when
// the bodies' speeds (degrees a day; heliocentric with `helio`) bring the distance nearer the
// exact angle, and separates otherwise (an exact aspect separates).
std::vector<ChartAspect> ChartAspects(const chartdata::ChartRecord& chart, const AspectTable& table,
                                      const chartdata::GlyphFont& glyphs, std::string_view mask,
                                      bool helio);

// Returns the orb written in whole degrees and minutes of arc ("2°15'", the degree sign as
// Windows-1252 code 176); minutes rounded to the nearest, 60 carried into the degrees.
std::string OrbText(double orb);

// The planets the balance counts: the ten from the Sun to Pluto (bodies 0-9).
inline constexpr int kBalancePlanets = 10;
// The element and modality names, in the order of the counts below.
inline constexpr std::array<std::string_view, 4> kElementNames = {"Fire", "Earth", "Air", "Water"};
inline constexpr std::array<std::string_view, 3> kModalityNames = {"Cardinal", "Fixed", "Mutable"};

// How many of the ten planets stand in each element and each modality.
struct Balance {
    std::array<int, 4> elements{};    // Fire, Earth, Air, Water
    std::array<int, 3> modalities{};  // Cardinal, Fixed, Mutable
};

// Returns the balance of the planets of bodies 0-9 switched on in `mask` (32 "0"/"1"
// characters) by their longitudes (heliocentric with `helio`): Aries is fire and cardinal,
// Taurus earth and fixed, Gemini air and mutable, and so on round the zodiac.
Balance BalanceOf(const chartdata::ChartRecord& chart, std::string_view mask, bool helio);

// Returns the house (1-12) of `chart` that holds longitude `lon` (degrees): house h runs from
// cusp h up to the next cusp, counter-clockwise through the zodiac.
int HouseOf(const chartdata::ChartRecord& chart, double lon);

}  // namespace rdisc::render
