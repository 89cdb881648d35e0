#include "render/Sort.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "render/Angles.h"
#include "render/Messages.h"

namespace rdisc::render {

namespace {

// Reads the run of characters from `pos` up to the next "," or "\" (consumed) or the end, and
// returns its leading decimal number (0 when there is none), rounded to a 16-bit Integer.
std::int16_t ReadNumber(std::string_view text, std::size_t& pos) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != ',' && text[end] != '\\') ++end;
    const std::string token(text.substr(std::min(pos, text.size()), end - std::min(pos, end)));
    pos = end + 1;
    const char* start = token.c_str();
    while (*start == ' ') ++start;
    return ToInteger(std::strtod(start, nullptr));
}

// Shell's method with the gap halved on every pass; `less` compares elements, `swap` exchanges
// them. Equal elements are exchanged, so their order is not kept.
template <typename Less, typename Exchange>
void GapSort(int last, Less less, Exchange exchange) {
    int gap = last + 1;
    for (gap /= 2; gap > 0; gap /= 2) {
        for (int i = 0; i <= last - gap; ++i) {
            for (int j = i; j >= 0; j -= gap) {
                if (less(j, j + gap)) break;
                exchange(j, j + gap);
            }
        }
    }
}

}  // namespace

SortKey ParseSortSpec(std::string_view descriptor) {
    SortKey key;
    std::size_t pos = 2;  // the two-character tag is skipped
    key.last = static_cast<std::int16_t>(ReadNumber(descriptor, pos) - 1);
    key.lastRow = static_cast<std::int16_t>(ReadNumber(descriptor, pos) - 1);
    key.groups.push_back({0, 0, 0});
    do {
        std::array<std::int16_t, 3> group{};
        for (auto& v : group) v = ReadNumber(descriptor, pos);
        key.groups.push_back(group);
        // One-based, the next unread character is at pos + 1: go on while it is before the
        // last character.
    } while (pos + 1 < descriptor.size());
    key.groupCount = static_cast<std::int16_t>(key.groups.size() - 1);
    return key;
}

void SortTable(std::string_view descriptor, std::span<std::vector<float>> rows) {
    const SortKey key = ParseSortSpec(descriptor);
    const int keyRow = key.groups[1][0];
    if (key.last < 0) return;
    Checked(keyRow, 0, key.lastRow, kErrSubscript);
    Checked<std::ptrdiff_t>(key.lastRow, 0, std::ssize(rows) - 1, kErrSubscript);
    for (int r = 0; r <= key.lastRow; ++r) {
        Checked<std::ptrdiff_t>(key.last, 0, std::ssize(rows[static_cast<std::size_t>(r)]) - 1,
                                kErrSubscript);
    }
    const auto& keys = rows[static_cast<std::size_t>(keyRow)];
    GapSort(
        key.last,
        [&](int a, int b) {
            return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
        },
        [&](int a, int b) {
            for (int r = 0; r <= key.lastRow; ++r) {
                auto& row = rows[static_cast<std::size_t>(r)];
                std::swap(row[static_cast<std::size_t>(a)], row[static_cast<std::size_t>(b)]);
            }
        });
}

void SortSingles(std::string_view descriptor, std::span<float> list) {
    const SortKey key = ParseSortSpec(descriptor);
    if (key.last < 0) return;
    Checked<std::ptrdiff_t>(key.last, 0, std::ssize(list) - 1, kErrSubscript);
    GapSort(
        key.last,
        [&](int a, int b) {
            return list[static_cast<std::size_t>(a)] < list[static_cast<std::size_t>(b)];
        },
        [&](int a, int b) {
            std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
        });
}

}  // namespace rdisc::render
