#pragma once

#include <string>
#include <string_view>

namespace rdisc::chartdata {

// The message-box seam: every subsystem reports to the user through this interface. The window
// shows modal boxes; tests record what was shown. Texts are single-byte Windows-1252.
class Reporter {
public:
    virtual ~Reporter() = default;

    // Shows `text` with an OK button; an empty `title` means the program's own caption.
    virtual void ShowMessage(std::string_view text, std::string_view title = {}) = 0;
    // Asks a Yes/No question; returns true for Yes.
    virtual bool AskYesNo(std::string_view text, std::string_view title = {}) = 0;
};

// A reporter that shows nothing and answers No: for a drawing pass given no reporter, and for
// the fuzzers, which look only for crashes.
class SilentReporter : public Reporter {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
    bool AskYesNo(std::string_view, std::string_view) override { return false; }
};

// Returns `text` as lines for a terminal: the suite's line separators inside a message (a
// carriage return alone, or with a line feed) become line feeds, and separators at its end are
// dropped, so the writer ends the message with one line feed of its own. A box shows the text as
// it is.
inline std::string TerminalLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            out += '\n';
        }
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace rdisc::chartdata
