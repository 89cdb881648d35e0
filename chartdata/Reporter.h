#pragma once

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

}  // namespace rdisc::chartdata
