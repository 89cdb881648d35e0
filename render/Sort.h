#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rdisc::render {

// A parsed sort descriptor: "$1" or "!1", then "n,r" and groups "\flag,length,start".
struct SortKey {
    std::int16_t groupCount = 0;  // number of groups after the first ("n,r")
    std::int16_t last = -1;       // n − 1, the last element index
    std::int16_t lastRow = -1;    // r − 1, the last row index
    // The three numbers (flag, length, start) of groups 1 … groupCount; groups[0] is unused.
    std::vector<std::array<std::int16_t, 3>> groups;
};

// Reads a sort descriptor such as "$1" + n + ",3\0,0,0" or "!1" + n + ",1"; the first two
// characters are a tag and are skipped; a missing number reads as 0. A number outside the
// 16-bit range raises RuntimeError("Overflow").
SortKey ParseSortSpec(std::string_view descriptor);

// Sorts the columns 0 … n − 1 of a table of rows (rows[r][column]) ascending by their value in
// the key row (the flag of the first group), moving every row 0 … r − 1 of a column together.
// Shell's diminishing-gap exchange; the order of equal keys is not kept. A descriptor that
// names more columns or rows than the table holds raises RuntimeError("Subscript out of range").
void SortTable(std::string_view descriptor, std::span<std::vector<float>> rows);

// Sorts the elements 0 … n − 1 of `list` ascending with the same exchange sort. A count above
// the list's size raises RuntimeError("Subscript out of range").
void SortSingles(std::string_view descriptor, std::span<float> list);

}  // namespace rdisc::render
