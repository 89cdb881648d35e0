#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "chartdata/Reporter.h"

namespace rdisc::demo {

// The user defaults the demo folder holds: Placidus, no second code, tropical, no optional body.
std::string DemoChartDefaults();

// Writes the suite's settings files of a demo program folder into `folder`: TZONES3.SEQ,
// CURPLACE.QPL, USER\USER.DFL, USER\ASPECTS.BIN, DEFAULT.CKY, Vantor.Ini and DezizIVI.ini, and
// the program's own RDISC.INI when there is none (keep-on-top off, no window place yet).
// Returns the names of the files that could not be written (empty on success).
std::vector<std::string> WriteDemoSettingsFiles(const std::filesystem::path& folder);

// Writes QRCHARTS.TMP and QRCHTKEY.TMP with the computed demo charts into `folder`, whose
// settings files are written already; returns the names of the files that failed. Messages of
// the chart calculation go to `reporter`.
std::vector<std::string> WriteDemoChartFiles(const std::filesystem::path& folder,
                                             chartdata::Reporter& reporter);

// Writes a complete demo program folder into the existing folder `folder`: the settings files,
// then the chart files. Returns the names of the files that could not be written.
std::vector<std::string> WriteDemoFolder(const std::filesystem::path& folder,
                                         chartdata::Reporter& reporter);

}  // namespace rdisc::demo
