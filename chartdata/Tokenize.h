#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rdisc::chartdata {

// Separator sets of the text readers (each character is one separator; Windows-1252 bytes).
// Longitude and latitude texts: space, apostrophe, the suite's degree sign (code 248), full stop
// and the double-quote character.
inline constexpr std::string_view kAngleSeparators{" '\xF8.\"", 5};
// Degree texts of the dial tools: space, "°" (code 176), full stop, apostrophe, double quote.
inline constexpr std::string_view kDialSeparators{" \xB0.'\"", 5};
// Time texts: colon, space, full stop.
inline constexpr std::string_view kTimeSeparators{":. "};
// Date texts: space, comma, slash, backslash, hyphen, full stop.
inline constexpr std::string_view kDateSeparators{" ,/\\-."};
// Zone texts: space.
inline constexpr std::string_view kZoneSeparators{" "};

// Splits `text` (trimmed of blanks) into tokens at any character of `separators`, runs of
// separators counting as one; each token is trimmed of trailing blanks, and a text that ends in
// a separator, or an empty text, ends with an empty token. Returns tokens 1 … count in order.
std::vector<std::string> Tokenize(std::string_view text, std::string_view separators);

// Returns the numeric value of `text`: the longest leading decimal number (optional sign, digits,
// optional point and digits) after leading blanks; 0 when there is none.
double NumericValue(std::string_view text);

// Returns `x` rounded to the nearest integer, halves to even, clamped to ±1e9 so that absurd
// texts cannot overflow.
long long RoundHalfEven(double x);

// Returns `n` written in decimal with at least two digits ("05", "123", "-05").
std::string TwoDigits(long long n);

// Returns `n` written as the suite's number-to-text conversion does: a leading blank for
// n >= 0, a leading "-" otherwise (" 1993", "-4").
std::string DecimalText(long long n);

// Returns the last `n` characters of `text` (all of it when it is shorter).
std::string RightChars(std::string_view text, std::size_t n);

// Returns `text` with the letters a-z made upper case (other bytes unchanged).
std::string UpperCase(std::string_view text);

// Returns `text` with Windows-1252 upper-case letters made lower case.
std::string LowerCase(std::string_view text);

// The blanks the trimming helpers take away: the space alone for the suite's records and texts,
// space and tab for the INI files.
inline constexpr std::string_view kBlank{" "};
inline constexpr std::string_view kBlankOrTab{" \t"};

// Returns the part of `text` between its leading and trailing characters of `blanks` (empty when
// `text` holds nothing else); a view into `text`.
std::string_view TrimView(std::string_view text, std::string_view blanks = kBlank);
// Returns the part of `text` before its trailing characters of `blanks`; a view into `text`.
std::string_view TrimEndView(std::string_view text, std::string_view blanks = kBlank);

// Returns `text` without leading and trailing blanks (spaces only).
std::string TrimBlanks(std::string_view text);
// Returns `text` without trailing blanks (spaces only); leading blanks stay.
std::string TrimTrailingBlanks(std::string_view text);

// Returns true when `a` and `b` are equal but for the letter case of A-Z (other bytes compared
// as they are), as Windows compares file names and INI keys.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Returns `text` in double quotes with every byte outside printable ASCII (0x20-0x7E) written as
// \xHH (two upper-case hex digits), so that glyph codes and control bytes can be read in a
// message or a log line.
std::string QuotedBytes(std::string_view text);

}  // namespace rdisc::chartdata
