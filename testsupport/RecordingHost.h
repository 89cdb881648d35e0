#pragma once

#include <string>
#include <vector>

#include "chartdata/SuiteFiles.h"
#include "suite/SuiteLink.h"

namespace rdisc::testsupport {

// A window for the suite link that records what the suite's messages ask of it ("compute N",
// "show N" in order), answers `title` as the suite's window title and is busy while `busy` is set.
class RecordingHost : public suite::SuiteHost {
public:
    void ComputeChart(int slot) override { calls.push_back("compute " + std::to_string(slot)); }
    void ShowChart(int slot) override { calls.push_back("show " + std::to_string(slot)); }
    std::string SuiteTitle() override { return title; }
    bool Busy() override { return busy; }

    std::vector<std::string> calls;
    bool busy = false;
    std::string title{chartdata::kDefaultSuiteTitle};
};

}  // namespace rdisc::testsupport
