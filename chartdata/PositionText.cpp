#include "chartdata/PositionText.h"

#include <array>
#include <cmath>

#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

constexpr std::array<const char*, 12> kSignNames{"Ar", "Ta", "Ge", "Ca", "Le", "Vi",
                                                 "Li", "Sc", "Sa", "Cp", "Aq", "Pi"};

// The whole and rounded parts of a longitude that the position texts are made of.
struct PositionParts {
    int sign = 1;       // sign number 1-12 (13 and above for 360 degrees and more)
    long long D = 0;    // whole degrees
    long long d = 0;    // degrees within the sign, advanced when the seconds round up to it
    long long Ds = 0;   // whole degrees, advanced when the seconds round up to the next degree
    long long m = 0;    // whole minutes, advanced when the seconds round up to 60
    long long sec = 0;  // rounded seconds
    long long dR = 0;   // degrees within the sign, to the nearest minute
    long long Dr = 0;   // whole degrees, to the nearest minute
    long long mR = 0;   // minutes rounded to the nearest minute
    bool negative = false;
};

PositionParts SplitPosition(double longitude) {
    PositionParts p;
    // A value that is not a finite angle of a chart is shown as 0 rather than overflowing.
    constexpr double kLargest = 1e9;
    const double a = std::isfinite(longitude) ? std::fmin(std::fabs(longitude), kLargest) : 0.0;
    p.negative = longitude < 0.0;
    p.D = static_cast<long long>(std::floor(a));
    p.sign = static_cast<int>(p.D / 30 + 1);
    p.d = p.D - 30LL * (p.sign - 1);
    const double minutes = 60.0 * (a - static_cast<double>(p.D));
    p.mR = static_cast<long long>(std::floor(minutes + 0.5));
    p.dR = p.d;
    p.Dr = p.D;
    if (p.mR == 60) {
        p.mR = 0;
        ++p.dR;
        ++p.Dr;
    }
    p.m = static_cast<long long>(std::floor(minutes));
    p.sec = static_cast<long long>(std::floor(60.0 * (minutes - static_cast<double>(p.m)) + 0.5));
    p.Ds = p.D;
    if (p.sec == 60) {
        p.sec = 0;
        ++p.m;
    }
    if (p.m == 60) {
        // The sign is not advanced when the degrees within it reach 30.
        p.m = 0;
        ++p.d;
        ++p.Ds;
    }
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
            return TwoDigits(p.dR) + degreeMark + sign + TwoDigits(p.mR) + "'";
        case 3:
            return B3(p.Ds) + degreeMark + seconds;
        case 4:
            return Z3(p.Dr) + degreeMark + TwoDigits(p.mR) + "'";
        case 5:
            return signChar + RightChars(Z3(p.Ds), 2) + degreeMark + seconds;
        case 6:
            return signChar + RightChars(Z3(p.Dr), 2) + degreeMark + TwoDigits(p.mR) + "'";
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
