/*
 * Converts body selections between the chart's option digits, a text of "1" and "0", and a 32-bit
 * mask. Text and mask share one numbering: body b is bit b of the mask and the character at index
 * b of the text, which is position b + 1 when counted from 1. A text from BuildBodyMask can
 * therefore go through WithoutBodies and on to BitStringToLong with no shifting.
 */
#include "chartdata/BodyMask.h"

#include <algorithm>

namespace rdisc::chartdata {
namespace {

constexpr std::size_t kMaskLength = 32;
constexpr std::size_t kCountedBodies = 30;  // bodies 0-29; the Aries point and South Node not

bool DigitIsOne(std::string_view options, std::size_t position) {
    return options.size() >= position && options[position - 1] == '1';
}

void SetPositions(std::string& mask, std::size_t first, std::size_t last) {
    for (std::size_t p = first; p <= last; ++p) mask[p - 1] = '1';
}

}  // namespace

BodySelection BuildBodyMask(std::string_view options) {
    BodySelection sel{std::string(kMaskLength, '0'), 0};
    SetPositions(sel.mask, 1, 16);  // Moon to Part of Fortune
    // Positions are one above body numbers, so 18-21 are bodies 17-20; with only digit 2 set the
    // count is 16 + 4 = 20.
    if (DigitIsOne(options, 2)) SetPositions(sel.mask, 18, 21);
    if (DigitIsOne(options, 3)) SetPositions(sel.mask, 17, 17);
    if (DigitIsOne(options, 4)) SetPositions(sel.mask, 22, 22);
    if (DigitIsOne(options, 5)) SetPositions(sel.mask, 23, 30);
    sel.count =
        static_cast<int>(std::count(sel.mask.begin(), sel.mask.begin() + kCountedBodies, '1'));
    return sel;
}

std::string LongToBitString(std::string_view text, std::int32_t mask) {
    std::size_t n = text.size();
    if (n == 0 || n > kMaskLength) n = kMaskLength;
    const auto bits = static_cast<std::uint32_t>(mask);
    std::string out(n, '0');
    for (std::size_t i = 0; i < n; ++i) {
        if ((bits >> i) & 1U) out[i] = '1';
    }
    return out;
}

std::string WithoutBodies(std::string mask, std::uint32_t bodies) {
    for (std::size_t b = 0; b < mask.size() && b < kMaskLength; ++b) {
        if ((bodies >> b) & 1U) mask[b] = '0';
    }
    return mask;
}

std::int32_t BitStringToLong(std::string_view text) {
    std::uint32_t bits = 0;
    const std::size_t n = std::min(text.size(), kMaskLength);
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '1') bits |= 1U << i;
    }
    // Bit 31 becomes the sign: a text with "1" only at character 32 returns -2147483648.
    return static_cast<std::int32_t>(bits);
}

}  // namespace rdisc::chartdata
