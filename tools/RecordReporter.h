#pragma once

#include <string>
#include <string_view>

#include "chartdata/Reporter.h"

namespace rdisc::tools {

// Passes the messages of the work on one chart to another reporter with the chart named before
// them ("chart 7" as the first part of the title, so a command's line reads "rdisc-tool render:
// chart 7: Overflow while drawing wheel."), and counts them. A batch of thousands of pictures
// then says which record each message is about. One a piece of work, on that work's thread.
class RecordReporter : public chartdata::Reporter {
public:
    RecordReporter(chartdata::Reporter& inner, std::string label);

    void ShowMessage(std::string_view text, std::string_view title) override;
    bool AskYesNo(std::string_view text, std::string_view title) override;

    // Returns the number of messages and questions passed on.
    int Count() const { return m_count; }

private:
    std::string Title(std::string_view title) const;

    chartdata::Reporter& m_inner;
    std::string m_label;
    int m_count = 0;
};

// Returns the label of chart `record`: "chart 7".
std::string ChartLabel(int record);

}  // namespace rdisc::tools
