#include "shell/ReportGate.h"

#include <algorithm>

namespace rdisc::shell {
namespace {

// The cause of a box: its title and text, which together say what it is about.
std::string CauseOf(std::string_view text, std::string_view title) {
    std::string cause(title);
    cause += '\0';
    cause += text;
    return cause;
}

}  // namespace

ReportGate::OpenBox::OpenBox(ReportGate& gate, std::string cause) : m_gate(gate) {
    m_gate.m_open.push_back(std::move(cause));
}

ReportGate::OpenBox::~OpenBox() {
    m_gate.m_open.pop_back();
    if (m_gate.m_open.empty() && m_gate.onAllClosed) m_gate.onAllClosed();
}

void ReportGate::ShowMessage(std::string_view text, std::string_view title) {
    std::string cause = CauseOf(text, title);
    if (std::find(m_open.begin(), m_open.end(), cause) != m_open.end()) {
        ++m_dropped;
        return;
    }
    const OpenBox open(*this, std::move(cause));
    m_boxes.ShowMessage(text, title);
}

bool ReportGate::AskYesNo(std::string_view text, std::string_view title) {
    // A question is marked apart from a message of the same words, so neither drops the other.
    const OpenBox open(*this, "?" + CauseOf(text, title));
    return m_boxes.AskYesNo(text, title);
}

}  // namespace rdisc::shell
