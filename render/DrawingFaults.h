#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "chartdata/Reporter.h"
#include "render/Messages.h"

namespace rdisc::render {

// Every drawing routine guards its steps through RunGuarded: a run-time fault inside a step is
// shown on `reporter` (nothing is shown when it is null) as `text(fault)`, and the drawing goes
// on. Returns false when the step failed.
template <typename Text, typename Step>
bool RunGuarded(chartdata::Reporter* reporter, Text&& text, Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception& e) {
        if (reporter != nullptr) reporter->ShowMessage(text(std::string_view(e.what())));
        return false;
    }
}

// A step of a drawing routine doing `task`: its fault reads FaultText(fault, task).
template <typename Step>
bool RunDrawingStep(chartdata::Reporter* reporter, std::string_view task, Step&& step) {
    return RunGuarded(
        reporter, [task](std::string_view fault) { return FaultText(fault, task); },
        std::forward<Step>(step));
}

// Keeps the first fault of several guarded items, for one report after all of them ran.
class FirstFault : private chartdata::Reporter {
public:
    template <typename Item>
    void Run(Item&& item) {
        RunGuarded(
            this, [](std::string_view fault) { return std::string(fault); },
            std::forward<Item>(item));
    }
    std::optional<std::string> Text() const { return m_text; }

private:
    void ShowMessage(std::string_view text, std::string_view) override {
        if (!m_text) m_text = std::string(text);
    }
    bool AskYesNo(std::string_view, std::string_view) override { return false; }

    std::optional<std::string> m_text;
};

}  // namespace rdisc::render
