#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/ChartList.h"
#include "chartdata/Reporter.h"

namespace rdisc::testsupport {

// A reporter that records every message box instead of showing it, and answers Yes/No questions
// from a script (No once the script is used up).
class RecordingReporter : public chartdata::Reporter {
public:
    // One box as it would have been shown.
    struct Box {
        std::string text;
        std::string title;
        bool question = false;  // true for AskYesNo
        bool operator==(const Box&) const = default;
    };

    void ShowMessage(std::string_view text, std::string_view title = {}) override {
        boxes.push_back({std::string(text), std::string(title), false});
    }
    bool AskYesNo(std::string_view text, std::string_view title = {}) override {
        boxes.push_back({std::string(text), std::string(title), true});
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Box> boxes;    // every box shown, in order
    std::deque<bool> answers;  // scripted answers to AskYesNo, first first
};

// A chart list that keeps its entries and selection in memory.
class RecordingChartList : public chartdata::ChartList {
public:
    void Clear() override {
        entries.clear();
        selected = -1;
    }
    void Add(std::string_view text) override { entries.emplace_back(text); }
    void Select(int index) override { selected = index; }
    int Count() const override { return static_cast<int>(entries.size()); }
    std::string Text(int index) const override {
        return entries.at(static_cast<std::size_t>(index));
    }

    std::vector<std::string> entries;
    int selected = -1;
};

}  // namespace rdisc::testsupport
