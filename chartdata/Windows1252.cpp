/*
 * Converts between single bytes and Unicode with one 32-entry table for 0x80-0x9F; all other bytes
 * equal their code points. The reverse lookup searches by calling the forward conversion, so both
 * directions follow the same table. The UTF-8 conversion replaces undefined bytes before it
 * encodes anything.
 */
#include "chartdata/Windows1252.h"

#include <array>

namespace rdisc::chartdata {
namespace {

// Unicode of the Windows-1252 bytes 0x80-0x9F; 0 marks the five bytes the code page leaves
// undefined. Every other byte is its own code point.
constexpr std::array<char16_t, 32> kHighCodes = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr unsigned char kHighFirst = 0x80;
constexpr unsigned char kHighLast = 0x9F;
constexpr char32_t kReplacement = 0xFFFD;

bool IsHigh(unsigned char byte) { return byte >= kHighFirst && byte <= kHighLast; }

void AppendUtf8(std::string& out, char32_t c) {
    // Every code point here lies in the Basic Multilingual Plane: three bytes at the most.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // U+20AC shows the split: the top bits give 0xE2, the middle six 0x82 and the low six
        // 0xAC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool IsUndefinedInCp1252(unsigned char byte) {
    return IsHigh(byte) && kHighCodes[byte - kHighFirst] == 0;
}

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (IsHigh(byte) && !IsUndefinedInCp1252(byte)) return kHighCodes[byte - kHighFirst];
    return byte;
}

std::optional<unsigned char> CodePointToCp1252(char32_t codePoint) {
    // Codes 0x80-0x9F must go through the search: U+0080 finds no byte, because byte 0x80 means
    // U+20AC, while U+0081 finds 0x81.
    if (codePoint < kHighFirst || (codePoint > kHighLast && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (unsigned b = kHighFirst; b <= kHighLast; ++b) {
        if (Cp1252ToCodePoint(static_cast<unsigned char>(b)) == codePoint) {
            return static_cast<unsigned char>(b);
        }
    }
    return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Plain char may be signed; without the cast a byte such as 0x80 could turn negative and
        // miss the range tests.
        const auto byte = static_cast<unsigned char>(ch);
        AppendUtf8(out, IsUndefinedInCp1252(byte) ? kReplacement : Cp1252ToCodePoint(byte));
    }
    return out;
}

}  // namespace rdisc::chartdata
