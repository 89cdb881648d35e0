/*
 * Joins the program folder and the file names, with the first path serving as the mark that all
 * four are built.
 */
#include "calc/EphemerisPaths.h"

namespace rdisc::calc {

void EnsureEphemerisPaths(CalcState& state, std::string programFolder) {
    if (!state.ephemerisPaths[0].empty()) return;
    // Loops so that several trailing separators are all dropped.
    while (!programFolder.empty() &&
           (programFolder.back() == '\\' || programFolder.back() == '/')) {
        programFolder.pop_back();
    }
    const std::string folder = programFolder + "\\ephem\\";
    for (int i = 0; i < kEphemerisPathCount; ++i) {
        state.ephemerisPaths[static_cast<std::size_t>(i)] = folder + kEphemerisFiles[i];
    }
}

}  // namespace rdisc::calc
