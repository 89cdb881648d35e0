#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/IoError.h"

namespace rdisc::chartdata {

// INI profile access with the semantics of the Windows profile services: "[section]" lines
// followed by "key=value" lines; section and key names are matched without regard to ASCII
// letter case and trimmed of blanks and tabs, the first matching section and key win, values are
// trimmed and lose one pair of enclosing quotes ('…' or "…"); lines starting with ";" are
// comments. Text is single-byte, never converted; a UTF-8 byte-order mark at the start of a file
// is not part of its first line. Only a regular file of at most kIniFileLimit bytes is read (see
// OutsideFile.h); any other reads as a missing file.

// One INI file read and split into lines once, for a reader that asks it for several values; a
// missing or unreadable file (see IniFileProblem) holds no values.
class IniProfile {
public:
    explicit IniProfile(const std::filesystem::path& file);
    ~IniProfile();
    IniProfile(const IniProfile&) = delete;
    IniProfile& operator=(const IniProfile&) = delete;

    // The value of `key` in `section`, or `defaultValue` when the section or key is missing; at
    // most `bufferSize` - 1 characters (the buffer ends with a terminator).
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::size_t bufferSize) const;
    // The value of `key` in `section` by the rule of ReadIniString below.
    std::string Read(std::string_view section, std::string_view key) const;

private:
    struct Lines;
    std::unique_ptr<const Lines> m_lines;  // null when the file holds no values
};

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

// One value to store: `value` under `key` of `section`.
struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

// Stores every entry of `entries`, in order, in `file`, creating the file, the sections and the
// keys as needed. A key's own line is rewritten ("key=value", the key spelled as the file had
// it); every other line stays byte for byte; a new key goes after the last line of its section, a
// new section at the end; line endings follow the file's own ("\r\n" for a new file), and a
// UTF-8 byte-order mark at its start is kept. The old file is replaced only by a complete new one
// (written beside it as "<name>.<pid>.rdisc-tmp", then renamed over it; such files left by a
// writer that was killed are removed first): when that cannot be done, or the old file cannot be
// read (see IniFileProblem), the file stays byte for byte and the error is returned. A link that
// points inside the folder holding it keeps pointing at the new file; a link to anywhere else is
// replaced by a file of its own, holding the old text with the new values, and the place it
// pointed to is left alone and given in `replacedLink` (empty otherwise).
std::optional<IoError> WriteIniStrings(const std::filesystem::path& file,
                                       const std::vector<IniEntry>& entries,
                                       std::filesystem::path* replacedLink = nullptr);

// Stores `value` under `key` of `section` in `file` as WriteIniStrings does; returns false when
// it could not.
bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::filesystem::path& file);

// Returns why `file` cannot be read as an INI file (not a regular file, over kIniFileLimit bytes,
// permission denied, ...), or nothing when it can or does not exist. The readers above treat such
// a file as missing.
std::optional<IoError> IniFileProblem(const std::filesystem::path& file);

// The two rules by which a number is read from a profile value.

// Returns the numeric value of the longest number at the start of `text` (after blanks and
// tabs; sign, digits, decimal point, exponent), or 0 when the text starts with none.
double ProfileNumber(std::string_view text);

// RDisc's own settings and the symbol-font settings: the leading number of `text` (ProfileNumber)
// rounded to the nearest whole number, halves to the even neighbour; clamped to ±1e9 first.
int RoundedProfileInteger(std::string_view text);

// The suite's colour options, read as the profile service reads an integer: optional blanks and
// a sign, then digits, the rest ignored (12.7 is 12); a text without digits, or a number a 16-bit
// field cannot hold, gives `defaultValue`.
std::int16_t DigitsProfileInteger(std::string_view text, std::int16_t defaultValue);

}  // namespace rdisc::chartdata
