#pragma once

#include <QString>
#include <QtGlobal>
#include <mutex>
#include <string>
#include <string_view>

#include "chartdata/Reporter.h"

namespace rdisc::tools {

// Reports the libraries' messages of one subcommand on standard error, one line each:
// "rdisc-tool <command>: " then the title and ": " (when the title is shown and not empty), then
// the text. A question is reported the same way and answered No. Safe from several threads.
class StderrReporter : public chartdata::Reporter {
public:
    // Whether a message's title goes into its line.
    enum class Title { Shown, LeftOut };
    // How the single-byte Windows-1252 title and text are written: their bytes as they are, or as
    // UTF-8.
    enum class Text { AsStored, Utf8 };

    explicit StderrReporter(std::string_view command, Title title = Title::Shown,
                            Text text = Text::AsStored);

    void ShowMessage(std::string_view text, std::string_view title) override;
    bool AskYesNo(std::string_view text, std::string_view title) override;

private:
    std::string m_prefix;
    Title m_title;
    Text m_text;
    std::mutex m_mutex;
};

// Keeps the first message of a reader, up to its line break and as UTF-8, for a command to put in
// one line of its own; a question is kept the same way and answered No.
class FirstMessageReporter : public chartdata::Reporter {
public:
    void ShowMessage(std::string_view text, std::string_view title) override;
    bool AskYesNo(std::string_view text, std::string_view title) override;
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// A Qt message handler that writes Qt's messages on standard error, except the notice that a
// headless run has no runtime folder, which says nothing about the tool's work.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text);

}  // namespace rdisc::tools
