#include "chartdata/PositionText.h"

#include <array>
#include <cmath>

#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

constexpr std::array<const char*, 12> kSignNames{"Ar", "Ta", "Ge", "Ca", "Le", "Vi",
                                                 "Li", "Sc", "Sa", "Cp", "Aq", "Pi"};

// The parts of a longitude that the position texts are made of. Every style shows the position
// cut down to the last unit it writes (the minute or the second), as an ephemeris lists it: a
// body at 29°59'48" Scorpio is in Scorpio, at its 29th degree, so no text ever reads 30° or 60'
// and a minute text and a seconds text of one body name the same sign and degree.
struct PositionParts {
    int sign = 1;       // sign number 1-12 (13 and above for 360 degrees and more)
    long long D = 0;    // whole degrees
    long long d = 0;    // degrees within the sign, 0-29
    long long m = 0;    // whole minutes, 0-59
    long long sec = 0;  // whole seconds, 0-59
    bool negative = false;
};

PositionParts SplitPosition(double longitude) {
    PositionParts p;
    // A value that is not a finite angle of a chart is shown as 0 rather than overflowing.
    constexpr double kLargest = 1e9;
    // A cusp is kept as a Single, a few hundredths of a second from the value the suite computed
    // (10°20' is stored as 10°19'59.999"): a value this close below a whole second is that
    // second, so the cut does not take a minute off such a cusp.
    constexpr double kStoredNoiseSeconds = 0.06;
    constexpr long long kCircleSeconds = 360LL * 3600;
    const double a = std::isfinite(longitude) ? std::fmin(std::fabs(longitude), kLargest) : 0.0;
    p.negative = longitude < 0.0;
    long long n = static_cast<long long>(std::floor(a * 3600.0 + kStoredNoiseSeconds));
    // A longitude a hair below 360° is 0° Aries, not a thirteenth sign.
    if (a < 360.0 && n == kCircleSeconds) n = 0;
    p.D = n / 3600;
    p.sign = static_cast<int>(p.D / 30 + 1);
    p.d = p.D - 30LL * (p.sign - 1);
    p.m = n / 60 % 60;
    p.sec = n % 60;
    return p;
}

std::string Z3(long long x) {
    std::string s = std::to_string(x);
    return s.size() < 3 ? std::string(3 - s.size(), '0') + s : s;
}

std::string B3(long long x) {
    std::string s = std::to_string(x);
    return s.size() < 3 ? std::string(3 - s.size(), ' ') + s : s;
}

std::string Compose(const PositionParts& p, int style, const std::string& degreeMark,
                    const std::string& sign) {
    const std::string signChar = p.negative ? "-" : "+";
    const std::string seconds = TwoDigits(p.m) + "'" + TwoDigits(p.sec) + "\"";
    switch (style) {
        case 1:
            return TwoDigits(p.d) + degreeMark + sign + seconds;
        case 2:
            return TwoDigits(p.d) + degreeMark + sign + TwoDigits(p.m) + "'";
        case 3:
            return B3(p.D) + degreeMark + seconds;
        case 4:
            return Z3(p.D) + degreeMark + TwoDigits(p.m) + "'";
        case 5:
            return signChar + RightChars(Z3(p.D), 2) + degreeMark + seconds;
        case 6:
            return signChar + RightChars(Z3(p.D), 2) + degreeMark + TwoDigits(p.m) + "'";
        default:
            return "";
    }
}

std::string GlyphChar(int code) { return std::string(1, static_cast<char>(code & 0xFF)); }

}  // namespace

std::string PositionText(double longitude, int style) {
    const PositionParts p = SplitPosition(longitude);
    const std::string sign =
        p.sign >= 1 && p.sign <= 12 ? kSignNames[static_cast<std::size_t>(p.sign - 1)] : "";
    return Compose(p, style, "\xB0", sign);
}

std::string PositionGlyphText(double longitude, int style, const GlyphFont& font) {
    const PositionParts p = SplitPosition(longitude);
    return Compose(p, style, GlyphChar(font.DegreeGlyphCode),
                   GlyphChar(font.SignGlyphBase + p.sign - 1));
}

}  // namespace rdisc::chartdata
