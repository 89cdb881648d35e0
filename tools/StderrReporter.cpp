#include "tools/StderrReporter.h"

#include <iostream>

#include "chartdata/Windows1252.h"

namespace rdisc::tools {
namespace {

// A drawing fault reads "Overflow while " + line feed + " drawing sign ring.": a box breaks the
// sentence after a blank; one line of the terminal keeps it whole, so the run's lines each name
// their chart.
std::string JoinBrokenSentences(std::string text) {
    for (std::size_t at = text.find(" \n"); at != std::string::npos; at = text.find(" \n", at)) {
        std::size_t next = at + 2;
        while (next < text.size() && text[next] == ' ') ++next;
        text.replace(at + 1, next - at - 1, "");
    }
    return text;
}

}  // namespace

StderrReporter::StderrReporter(std::string_view command, Title title, Text text)
    : m_prefix("rdisc-tool " + std::string(command) + ": "), m_title(title), m_text(text) {}

void StderrReporter::ShowMessage(std::string_view text, std::string_view title) {
    const auto written = [this](std::string_view s) {
        return m_text == Text::Utf8 ? chartdata::Cp1252ToUtf8(s) : std::string(s);
    };
    std::string line = m_prefix;
    if (m_title == Title::Shown && !title.empty()) line += written(title) + ": ";
    line += written(JoinBrokenSentences(chartdata::TerminalLines(text)));
    std::lock_guard lock(m_mutex);
    std::cerr << line << "\n";
}

bool StderrReporter::AskYesNo(std::string_view text, std::string_view title) {
    ShowMessage(text, title);
    return false;
}

void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Matches the start of Qt's raw text, before formatting, since a message pattern could put
    // other words in front.
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << "\n";
}

void FirstMessageReporter::ShowMessage(std::string_view text, std::string_view) {
    if (m_text.empty()) {
        m_text = chartdata::Cp1252ToUtf8(std::string(text.substr(0, text.find('\r'))));
    }
}

bool FirstMessageReporter::AskYesNo(std::string_view text, std::string_view title) {
    ShowMessage(text, title);
    return false;
}

}  // namespace rdisc::tools
