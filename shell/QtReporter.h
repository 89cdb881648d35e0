#pragma once

#include <QWidget>
#include <string_view>

#include "chartdata/Reporter.h"

namespace rdisc::shell {

// The message-box seam as modal Qt message boxes: OK boxes for messages, Yes/No boxes for
// questions. An empty title shows the program's caption "Rota*Disc".
class QtReporter : public chartdata::Reporter {
public:
    void ShowMessage(std::string_view text, std::string_view title = {}) override;
    bool AskYesNo(std::string_view text, std::string_view title = {}) override;
};

}  // namespace rdisc::shell
