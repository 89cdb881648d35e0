#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace rdisc::platform {

// Turns single-byte Windows-1252 text (the suite's texts) into Unicode; the five bytes the code
// page leaves undefined keep their own value.
QString FromCp1252(std::string_view text);
// Turns Unicode into single-byte Windows-1252; a character it cannot hold becomes "?" (the five
// undefined bytes' own code points give those bytes back).
std::string ToCp1252(const QString& text);

}  // namespace rdisc::platform
