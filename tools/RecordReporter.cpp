/*
 * Puts the label in front of the title, counts the call, then forwards it to the inner reporter
 * and returns its answer unchanged.
 */
#include "tools/RecordReporter.h"

namespace rdisc::tools {

RecordReporter::RecordReporter(chartdata::Reporter& inner, std::string label)
    : m_inner(inner), m_label(std::move(label)) {}

std::string RecordReporter::Title(std::string_view title) const {
    // An empty title gives "chart 7" alone, with no trailing colon.
    return title.empty() ? m_label : m_label + ": " + std::string(title);
}

void RecordReporter::ShowMessage(std::string_view text, std::string_view title) {
    ++m_count;
    m_inner.ShowMessage(text, Title(title));
}

bool RecordReporter::AskYesNo(std::string_view text, std::string_view title) {
    ++m_count;
    return m_inner.AskYesNo(text, Title(title));
}

std::string ChartLabel(int record) { return "chart " + std::to_string(record); }

}  // namespace rdisc::tools
