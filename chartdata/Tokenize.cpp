#include "chartdata/Tokenize.h"

#include <cmath>
#include <cstdlib>

namespace rdisc::chartdata {

namespace {

bool IsSeparator(char c, std::string_view separators) {
    return separators.find(c) != std::string_view::npos;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Windows-1252 upper-case letters whose lower case lies 32 codes above.
bool IsUpper1252(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

}  // namespace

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
        tokens.emplace_back(TrimRight(std::string_view(trimmed).substr(start, p - start)));
        if (p >= length) return tokens;
        start = p + 1;
    }
}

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
    if (!digits) return 0.0;
    return std::strtod(number.c_str(), nullptr);
}

long long RoundHalfEven(double x) {
    constexpr double kLimit = 1e9;
    if (std::isnan(x)) return 0;
    if (x > kLimit) x = kLimit;
    if (x < -kLimit) x = -kLimit;
    return std::llrint(x);
}

std::string TwoDigits(long long n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

std::string DecimalText(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

std::string RightChars(std::string_view text, std::size_t n) {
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

std::string TrimBlanks(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace rdisc::chartdata
