#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rdisc::tools {

// The user defaults the demo folder holds: Placidus, no second code, tropical, no optional body.
std::string DemoChartDefaults();

// Writes the suite's settings files of a demo program folder into `folder`: TZONES3.SEQ,
// CURPLACE.QPL, USER\USER.DFL, USER\ASPECTS.BIN, DEFAULT.CKY, Vantor.Ini and DezizIVI.ini.
// Returns the names of the files that could not be written (empty on success).
std::vector<std::string> WriteDemoSettingsFiles(const std::filesystem::path& folder);

// Writes QRCHARTS.TMP and QRCHTKEY.TMP with the computed demo charts into `folder`, whose
// settings files are written already; returns the names of the files that failed.
std::vector<std::string> WriteDemoChartFiles(const std::filesystem::path& folder);

}  // namespace rdisc::tools
