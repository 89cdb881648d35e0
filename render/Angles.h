#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "chartdata/ChartRecord.h"

namespace rdisc::render {

// A run-time fault inside a drawing routine (an overflowing conversion, an index outside a
// table). The routine that catches it reports its text followed by the task it was doing and
// lets the drawing pass go on.
class RuntimeError : public std::runtime_error {
public:
    // Makes a fault with the program's text of it (one of the kErr texts of Messages.h).
    explicit RuntimeError(std::string_view text) : std::runtime_error(std::string(text)) {}
};

// Returns `value` when it lies in [low, high]; any other value, NaN included, raises
// RuntimeError(`fault`). The drawing routines guard their input with it: an index against its
// table ("Subscript out of range"), a glyph code against 0-255 ("Invalid procedure call or
// argument"), a size against the sizes that can be drawn, a number against the range it is
// converted to or must stay finite in ("Overflow").
template <typename T>
T Checked(T value, std::type_identity_t<T> low, std::type_identity_t<T> high,
          std::string_view fault) {
    if (!(value >= low && value <= high)) throw RuntimeError(fault);
    return value;
}

// The range of the finite doubles, for Checked: infinities and NaN lie outside it.
inline constexpr double kLargestFinite = std::numeric_limits<double>::max();

// Brings an angle into [0, 360) as x − Int(x / 360) × 360, degrees; Int rounds down, so negative
// angles come out positive too. A value that is not finite, or so large that the result falls
// outside [0, 360), raises RuntimeError("Overflow").
double Normalise360(double x);

// Returns x − Int(x / m) × m (Int rounds down), so the result lies in [0, m) for m > 0. A zero
// modulus raises RuntimeError("Division by zero"); a non-finite result raises "Overflow".
double FloatMod(double x, double m);

// Returns cusp `h` of `chart`, degrees: cusps 1-12 as stored, CuspOf(0) = cusp 12 and
// CuspOf(13) = cusp 1. Any other `h` raises RuntimeError("Subscript out of range").
float CuspOf(const chartdata::ChartRecord& chart, int h);

// Converts to a 16-bit Integer by rounding to the nearest whole number, halves to the even
// neighbour. NaN or a value outside [-32768, 32767] raises RuntimeError("Overflow").
std::int16_t ToInteger(double x);

// Converts to a 32-bit Long by rounding to the nearest whole number, halves to the even
// neighbour. NaN or a value outside the Long range raises RuntimeError("Overflow").
std::int32_t ToLong(double x);

// Returns Int(x), the largest whole number not above x, as a 32-bit Long; NaN or a value outside
// the Long range raises RuntimeError("Overflow").
std::int32_t IntFloor(double x);

// Converts a Double to a Single: values beyond the Single range become infinities of their sign
// (NaN stays NaN), so no conversion is out of range.
float ToSingle(double x);

}  // namespace rdisc::render
