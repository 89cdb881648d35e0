#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace rdisc::chartdata {

// INI profile access with the semantics of the Windows profile services: "[section]" lines
// followed by "key=value" lines; section and key names are matched without regard to ASCII
// letter case and trimmed of blanks and tabs, the first matching section and key win, values are
// trimmed and lose one pair of enclosing quotes ('…' or "…"); lines starting with ";" are
// comments. Text is single-byte, never converted.

// Returns the value of `key` in `section` of `file`, or `defaultValue` when the file, section or
// key is missing; at most `bufferSize` - 1 characters (the buffer ends with a terminator).
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue, std::size_t bufferSize,
                             const std::filesystem::path& file);

// Returns the value of `key` in `section` of `file`, or "" when it is missing: reads through a
// 255-character buffer with the default "Not Used", and a result whose first 8 characters are
// "Not Used" (also a stored value beginning so) reads as "".
std::string ReadIniString(std::string_view section, std::string_view key,
                          const std::filesystem::path& file);

// Stores `value` under `key` of `section` in `file`, creating the file, the section and the key as
// needed. The key's own line is rewritten ("key=value", the key spelled as the file had it); every
// other line stays byte for byte; a new key goes after the last line of its section, a new section
// at the end; line endings follow the file's own ("\r\n" for a new file). The file is replaced
// through a temporary file in the same folder when possible. Returns false when it cannot write.
bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::filesystem::path& file);

}  // namespace rdisc::chartdata
