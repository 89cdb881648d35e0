/*
 * Collects messages and yes/no questions in one list, in order of arrival, for a test to inspect
 * after the drawing call.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chartdata/Reporter.h"

namespace rdisc::render::test {

// A reporter that remembers every message shown, for the drawing tests.
class CoreTestReporter : public chartdata::Reporter {
public:
    struct Shown {
        std::string text;
        std::string title;
    };
    void ShowMessage(std::string_view text, std::string_view title = {}) override {
        // Copied into owned strings, since the views may not outlive the call.
        shown.push_back({std::string(text), std::string(title)});
    }
    bool AskYesNo(std::string_view text, std::string_view title = {}) override {
        shown.push_back({std::string(text), std::string(title)});
        // Every question is answered no.
        return false;
    }
    std::vector<Shown> shown;
};

}  // namespace rdisc::render::test
