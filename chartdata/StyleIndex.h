#pragma once

namespace rdisc::chartdata {

// A wheel style by its place in the style list (`gStyleIndex`); the values are the list
// positions, which "Wheel Style" of RDISC.INI stores. A value outside the list is held as it is,
// so that each reader keeps its own rule for it: the style setters draw it as Unequal, the
// settings loader reads it as Standard.
enum class StyleIndex {
    Standard = 0,
    Unequal = 1,
    Aries = 2,
    European = 3,
    Dial = 4,   // the 90° dial, never stored as the style of the next start
    Helio = 5,  // the Aries layout, heliocentric
};

// Number of entries of the style list.
inline constexpr int kStyleCount = 6;

}  // namespace rdisc::chartdata
