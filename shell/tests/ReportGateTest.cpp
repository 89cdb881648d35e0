#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/ReportGate.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::shell {
namespace {

// Boxes that run `inside` while they are open, as a modal box's event loop runs other work.
class NestingBoxes : public testsupport::RecordingReporter {
public:
    void ShowMessage(std::string_view text, std::string_view title) override {
        RecordingReporter::ShowMessage(text, title);
        RunInside();
    }
    bool AskYesNo(std::string_view text, std::string_view title) override {
        const bool answer = RecordingReporter::AskYesNo(text, title);
        RunInside();
        return answer;
    }
    std::vector<std::function<void()>> inside;  // run inside the next boxes, one a box

private:
    void RunInside() {
        if (inside.empty()) return;
        auto work = std::move(inside.front());
        inside.erase(inside.begin());
        work();
    }
};

TEST(ReportGate, AtMostOneBoxPerCauseIsOpen) {
    NestingBoxes boxes;
    ReportGate gate(boxes);
    int closed = 0;
    bool openInside = false;
    gate.onAllClosed = [&] { ++closed; };
    // While the first box is open, the same report comes again, then another one, and inside
    // that the first again and a question.
    boxes.inside = {[&] {
                        openInside = gate.BoxOpen();
                        gate.ShowMessage("Permission denied", "");
                        gate.ShowMessage("Disk full", "");
                    },
                    [&] {
                        gate.ShowMessage("Permission denied", "");
                        gate.ShowMessage("Permission denied", "Other title");
                        EXPECT_FALSE(gate.AskYesNo("Permission denied", ""));
                    }};
    gate.ShowMessage("Permission denied", "");
    using Box = testsupport::RecordingReporter::Box;
    EXPECT_EQ(boxes.boxes, (std::vector<Box>{{"Permission denied", "", false},
                                             {"Disk full", "", false},
                                             {"Permission denied", "Other title", false},
                                             {"Permission denied", "", true}}))
        << "a repeat of an open box is dropped; other causes and questions are shown";
    EXPECT_EQ(gate.Dropped(), 2);
    EXPECT_TRUE(openInside);
    EXPECT_FALSE(gate.BoxOpen());
    EXPECT_EQ(closed, 1) << "told once, when the last box closed";
    gate.ShowMessage("Permission denied", "");
    EXPECT_EQ(boxes.boxes.size(), 5U) << "once closed, the same report is shown again";
    EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace rdisc::shell
