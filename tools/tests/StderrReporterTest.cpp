/*
 * Checks the exact text that StderrReporter and QuietQtMessages put on standard error. A
 * CapturedStderr swaps the stream buffer of std::cerr for its own, the code under test runs, and
 * Text() is compared with the full expected output. The swap reaches what goes through std::cerr,
 * not writes made straight to the C stderr or the file descriptor.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "tools/StderrReporter.h"

namespace rdisc::tools {
namespace {

// Captures what is written on standard error while it lives.
class CapturedStderr {
public:
    CapturedStderr() : m_saved(std::cerr.rdbuf(m_text.rdbuf())) {}
    // Runs before m_text is destroyed, so std::cerr is not left pointing at a dead buffer.
    ~CapturedStderr() { std::cerr.rdbuf(m_saved); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;
    std::string Text() const { return m_text.str(); }

private:
    // Must stay declared before m_saved: members are built in this order, and the initializer of
    // m_saved already uses this buffer.
    std::ostringstream m_text;
    std::streambuf* m_saved;
};

TEST(StderrReporter, WritesOneLineAMessageInTheFormOfItsCommand) {
    using Title = StderrReporter::Title;
    using Text = StderrReporter::Text;
    struct Case {
        const char* name;
        const char* command;
        Title titleMode;
        Text textMode;
        // A CR in the text breaks the line, but an LF with its surrounding spaces shrinks to one
        // space: "while \n drawing" comes out as "while drawing".
        std::string text;
        // When empty, the separator goes too: "rdisc-tool overlaps: File not found", with no
        // second colon.
        std::string title;
        std::string line;
    };
    // "\xB0" is the degree sign in Windows-1252, "\xC2\xB0" in UTF-8.
    const Case cases[] = {
        {"render: title shown", "render", Title::Shown, Text::AsStored, "Overflow while x",
         "Rota*Disc", "rdisc-tool render: Rota*Disc: Overflow while x\n"},
        {"overlaps: empty title", "overlaps", Title::Shown, Text::AsStored, "File not found", "",
         "rdisc-tool overlaps: File not found\n"},
        {"bytes as stored", "render", Title::Shown, Text::AsStored, "12\xB0", "",
         "rdisc-tool render: 12\xB0\n"},
        {"demo-folder: title left out", "demo-folder", Title::LeftOut, Text::AsStored, "Disk full",
         "Write Error", "rdisc-tool demo-folder: Disk full\n"},
        {"chart: UTF-8, title left out", "chart", Title::LeftOut, Text::Utf8, "12\xB0 E",
         "Bad Zone", "rdisc-tool chart: 12\xC2\xB0 E\n"},
        {"UTF-8 title", "chart", Title::Shown, Text::Utf8, "x", "\xB0",
         "rdisc-tool chart: \xC2\xB0: x\n"},
        {"the suite's CR separator is a line break", "render", Title::Shown, Text::AsStored,
         "Not a regular file\r/f/USER.DFL", "",
         "rdisc-tool render: Not a regular file\n/f/USER.DFL\n"},
        {"a trailing CR adds no empty line", "render", Title::Shown, Text::AsStored,
         "Input past end of file\r", "", "rdisc-tool render: Input past end of file\n"},
        {"a drawing fault's sentence stays on the line of its chart", "render", Title::Shown,
         Text::AsStored, "Overflow while \n drawing sign ring.", "chart 3 (european)",
         "rdisc-tool render: chart 3 (european): Overflow while drawing sign ring.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StderrReporter reporter(c.command, c.titleMode, c.textMode);
        // Made anew for each case, so the text of one case does not run into the next.
        CapturedStderr err;
        reporter.ShowMessage(c.text, c.title);
        EXPECT_EQ(err.Text(), c.line);
    }
}

TEST(StderrReporter, ReportsAQuestionAndAnswersNo) {
    // With the modes left to their defaults, the title is shown.
    StderrReporter reporter("render");
    CapturedStderr err;
    EXPECT_FALSE(reporter.AskYesNo("Replace it?", "Save"));
    EXPECT_EQ(err.Text(), "rdisc-tool render: Save: Replace it?\n");
}

TEST(QuietQtMessages, PassesQtsMessagesOnButTheMissingRuntimeFolder) {
    const QMessageLogContext context;
    CapturedStderr err;
    QuietQtMessages(QtWarningMsg, context,
                    QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to /tmp"));
    EXPECT_EQ(err.Text(), "");
    // The capture still runs and is empty so far, so the next check sees this message alone, ended
    // by a newline.
    QuietQtMessages(QtWarningMsg, context, QStringLiteral("QFont: no such face"));
    EXPECT_EQ(err.Text(), "QFont: no such face\n");
}

}  // namespace
}  // namespace rdisc::tools
