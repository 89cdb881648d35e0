/*
 * Cuts raw text into tokens and supplies the number, padding, trimming, case and quoting helpers
 * that the text readers and writers build on. Text is handled as single bytes with fixed code
 * ranges for letters. Tokenize copies its trimmed input and returns owned strings, whereas
 * TrimView and TrimEndView return views that last only as long as the caller's text. NumericValue
 * and RoundHalfEven turn unreadable or huge numbers into bounded results instead of failing. The
 * functions share no state and can be called in any order.
 */
#include "chartdata/Tokenize.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rdisc::chartdata {

namespace {

bool IsSeparator(char c, std::string_view separators) {
    return separators.find(c) != std::string_view::npos;
}

// Windows-1252 upper-case letters whose lower case lies 32 codes above.
bool IsUpper1252(unsigned char c) {
    // 0xD7 is the multiplication sign, which sits among the capital letters and has no lower case.
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

}  // namespace

// The result is never empty, so a caller may read the first token unchecked. With the time
// separators, "10:30:" gives "10", "30" and "", while "10:30" gives just the two numbers.
std::vector<std::string> Tokenize(std::string_view text, std::string_view separators) {
    const std::string trimmed = TrimBlanks(text);
    const std::size_t length = trimmed.size();
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (true) {
        while (start < length && IsSeparator(trimmed[start], separators)) ++start;
        if (start >= length) {
            tokens.emplace_back();
            return tokens;
        }
        std::size_t p = start;
        while (p < length && !IsSeparator(trimmed[p], separators)) ++p;
        // Trailing blanks can remain only when the space is not a separator: split at commas
        // alone, "a ,b" gives "a" and "b".
        tokens.emplace_back(TrimEndView(std::string_view(trimmed).substr(start, p - start)));
        if (p >= length) return tokens;
        // Position p holds a separator. If it is the last character, start reaches length and the
        // next pass adds the closing empty token.
        start = p + 1;
    }
}

// The number is scanned by hand so that strtod never sees an exponent, hexadecimal or "inf" form:
// "1e5" reads as 1 and "0x10" as 0. "5:30" stops at the colon and gives 5.
double NumericValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            number += text[i++];
            digits = true;
        }
    }
    // A lone sign or point has no digits and counts as 0, while "-.5" is accepted.
    if (!digits) return 0.0;
    return std::strtod(number.c_str(), nullptr);
}

long long RoundHalfEven(double x) {
    constexpr double kLimit = 1e9;
    // NaN passes both limit tests below, so it has to be caught before llrint.
    if (std::isnan(x)) return 0;
    if (x > kLimit) x = kLimit;
    if (x < -kLimit) x = -kLimit;
    // llrint follows the current rounding mode; under the default one, 2.5 gives 2 and 3.5 gives
    // 4.
    return std::llrint(x);
}

std::string TwoDigits(long long n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

std::string DecimalText(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

std::string RightChars(std::string_view text, std::size_t n) {
    // Testing the size first keeps the unsigned subtraction from wrapping.
    return std::string(text.size() <= n ? text : text.substr(text.size() - n));
}

std::string UpperCase(std::string_view text) {
    // Only a-z: the readers match letters A-Z and month names, and the suite's degree sign
    // (code 248, a lower-case letter in Windows-1252) must stay a separator after upper-casing.
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Plain char may be signed, which would make codes from 0x80 up negative and miss the
        // ranges.
        const auto u = static_cast<unsigned char>(c);
        if (IsUpper1252(u)) {
            c = static_cast<char>(u + 32);
        } else if (u == 0x8A || u == 0x8C || u == 0x8E) {
            c = static_cast<char>(u + 16);  // Š Œ Ž
        } else if (u == 0x9F) {
            c = static_cast<char>(0xFF);  // Ÿ
        }
    }
    return out;
}

std::string_view TrimView(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view TrimEndView(std::string_view text, std::string_view blanks) {
    const std::size_t last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string TrimBlanks(std::string_view text) { return std::string(TrimView(text)); }

std::string TrimTrailingBlanks(std::string_view text) { return std::string(TrimEndView(text)); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // The sizes must match first, because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::string QuotedBytes(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte > 0x7E) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace rdisc::chartdata
