#include "calc/HouseCodes.h"

#include <cmath>
#include <numbers>

#include "calc/SkyLib.h"

namespace rdisc::calc {

HouseMethod HouseMethodOf(int code) {
    switch (code) {
        case 1:
            return {'X', false};  // Meridian: axial rotation
        case 2:
            return {'R', false};  // Regiomontanus
        case 3:
            return {'O', false};  // Porphyry
        case 4:
            return {'A', false};  // Equal from the Ascendant
        case 5:
            return {'M', false};  // Morinus
        case 6:
            return {'K', false};  // Koch
        case 7:
            return {'T', false};  // Topocentric (Polich-Page)
        case 8:
            return {'C', false};  // Campanus
        case 9:
            return {'P', false};  // Placidus
        case 10:
            return {'A', true};  // Solar houses
        case 11:
            return {'N', false};  // Aries houses: equal from 0 Aries
        case 13:
            return {'V', false};  // Vedic equal: the Ascendant in the middle of house 1
        case 14:
            return {'S', false};  // Sripati
        case 15:
            return {'W', false};  // Sign=House: whole signs
        default:
            return {'A', false};
    }
}

int HouseCodeComputed(int code) {
    constexpr int kEqual = 4;
    return (code >= 1 && code <= 11) || (code >= 13 && code <= 15) ? code : kEqual;
}

bool HousesFallBackToPorphyry(int code, double latitude, double obliquityRad) {
    // Placidus and Koch divide the time the degrees take to rise; inside the polar circles some
    // degrees never rise, and the ephemeris gives Porphyry's cusps instead.
    if (code != 6 && code != 9) return false;
    return std::fabs(latitude) >= 90.0 - obliquityRad * 180.0 / std::numbers::pi;
}

}  // namespace rdisc::calc
