#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace rdisc::platform {

// Turns single-byte Windows-1252 text (the suite's texts) into Unicode.
QString FromCp1252(std::string_view text);
// Turns Unicode into single-byte Windows-1252; a character it cannot hold becomes "?".
std::string ToCp1252(const QString& text);

}  // namespace rdisc::platform
