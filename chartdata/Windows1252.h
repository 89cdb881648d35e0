#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rdisc::chartdata {

// The suite's texts are single-byte Windows-1252. These turn its bytes into Unicode code points
// and back; the window and the D-Bus texts wrap them for Qt, the command-line tool writes UTF-8.

// Returns the Unicode code point of Windows-1252 byte `byte`. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value, as Windows converts them.
char32_t Cp1252ToCodePoint(unsigned char byte);

// Returns true for the five bytes Windows-1252 leaves undefined: 0x81, 0x8D, 0x8F, 0x90, 0x9D.
bool IsUndefinedInCp1252(unsigned char byte);

// Returns the Windows-1252 byte of code point `codePoint`, the inverse of Cp1252ToCodePoint (so
// U+0081 gives the undefined byte 0x81), or std::nullopt when the code page holds no such
// character (the other C1 controls U+0080-U+009F, and everything above U+00FF but the 27
// characters of 0x80-0x9F).
std::optional<unsigned char> CodePointToCp1252(char32_t codePoint);

// Returns `text` as UTF-8. The five undefined bytes name no character and become U+FFFD, the
// replacement character.
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace rdisc::chartdata
