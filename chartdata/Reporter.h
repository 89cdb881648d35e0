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

}  // namespace rdisc::chartdata
