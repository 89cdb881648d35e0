#include "shell/ShownTexts.h"

#include <cctype>
#include <vector>

#include "chartdata/Tokenize.h"
#include "render/Caption.h"

namespace rdisc::shell {

std::string HouseAndZodiacLines(const chartdata::ChartRecord& chart) {
    // The last line of a saved picture's caption, so the window and the pictures say it alike;
    // in two lines, so the label grows no wider than its other lines over the wheel.
    std::string text = render::CaptionLines(chart).back();
    if (const auto comma = text.find(", "); comma != std::string::npos) {
        text.replace(comma, 2, "\r\n ");
    }
    return text;
}

std::string DateInSuiteOrder(std::string_view text) {
    const std::string trimmed = chartdata::TrimBlanks(text);
    std::vector<std::string> parts(1);
    char separator = 0;
    for (const char c : trimmed) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            parts.back() += c;
        } else if ((c == '-' || c == '/' || c == '.') && (separator == 0 || separator == c)) {
            separator = c;
            parts.emplace_back();
        } else {
            return std::string(text);
        }
    }
    const bool yearFirst = parts.size() == 3 && parts[0].size() == 4 && !parts[1].empty() &&
                           parts[1].size() <= 2 && !parts[2].empty() && parts[2].size() <= 2;
    if (!yearFirst) return std::string(text);
    return parts[1] + "/" + parts[2] + "/" + parts[0];
}

}  // namespace rdisc::shell
