/*
 * Checks the sorting that is steered by descriptor strings. ParseSortSpec turns a descriptor into
 * a SortKey, SortTable reorders whole columns of a row table by one key row, and SortSingles
 * orders a plain list. The descriptor's count, not the container's size, decides how much is
 * sorted, so the two must agree or a fault is raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/Angles.h"
#include "render/Sort.h"

namespace rdisc::render {
namespace {

TEST(ParseSortSpec, ReadsCountRowsAndKeyGroup) {
    struct Case {
        const char* name;
        const char* descriptor;
        int last, lastRow, groups, keyRow;
    };
    // Expected values follow the descriptor's layout: n − 1, r − 1, groups after the first.
    const Case cases[] = {
        {"glyph table", "$112,3\\0,0,0", 11, 2, 1, 0},
        {"key row 2", "$14,3\\2,0,0", 3, 2, 1, 2},
        {"singles", "!17,1", 6, 0, 1, 0},
        {"two groups", "$13,3\\1,0,0\\2,0,0", 2, 2, 2, 1},
        {"empty numbers read as 0", "$1", -1, -1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SortKey key = ParseSortSpec(c.descriptor);
        EXPECT_EQ(key.last, c.last);
        EXPECT_EQ(key.lastRow, c.lastRow);
        EXPECT_EQ(key.groupCount, c.groups);
        EXPECT_EQ(key.groups[1][0], c.keyRow);
    }
}

TEST(SortTable, MovesWholeColumnsByKeyRow) {
    // Key row 350, 10, 200 becomes 10, 200, 350; the body numbers follow their columns.
    std::vector<std::vector<float>> rows = {{350, 10, 200}, {1, 2, 3}, {7, 8, 9}};
    // Column (350, 1, 7) moves to the end as a unit.
    SortTable("$13,3\\0,0,0", rows);
    EXPECT_EQ(rows[0], (std::vector<float>{10, 200, 350}));
    EXPECT_EQ(rows[1], (std::vector<float>{2, 3, 1}));
    EXPECT_EQ(rows[2], (std::vector<float>{8, 9, 7}));
}

TEST(SortTable, SortsByAnotherKeyRow) {
    std::vector<std::vector<float>> rows = {{1, 2, 3}, {5, 4, 6}, {0, 0, 0}};
    SortTable("$13,3\\1,0,0", rows);
    EXPECT_EQ(rows[0], (std::vector<float>{2, 1, 3}));
    EXPECT_EQ(rows[1], (std::vector<float>{4, 5, 6}));
}

TEST(SortSingles, OrdersAscending) {
    struct Case {
        const char* name;
        std::vector<float> in, out;
    };
    // The equal values 45 must both survive.
    const Case cases[] = {
        {"one element unchanged", {42}, {42}},
        {"two exchanged", {5, 1}, {1, 5}},
        {"many", {300, 2.5F, 180, 0, 359.9F, 45, 45, 12}, {0, 2.5F, 12, 45, 45, 180, 300, 359.9F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> v = c.in;
        // For eight values this builds "!18,1".
        SortSingles("!1" + std::to_string(v.size()) + ",1", v);
        EXPECT_EQ(v, c.out);
    }
}

TEST(SortSingles, OnlyTheCountedPrefixIsSorted) {
    std::vector<float> v = {3, 2, 1, 0};
    // The count is 3, so the trailing 0 stays last although it is the smallest.
    SortSingles("!13,1", v);
    EXPECT_EQ(v, (std::vector<float>{1, 2, 3, 0}));
}

// The cases in turn: five values asked of two, three rows asked of two, key row 5 in a two-row
// table, and a count already refused while parsing, with no table involved.
TEST(SortErrors, CountBeyondTheTableIsAFault) {
    std::vector<float> v = {3, 2};
    EXPECT_THROW(SortSingles("!15,1", v), RuntimeError);
    std::vector<std::vector<float>> rows = {{1, 2}, {1, 2}};
    EXPECT_THROW(SortTable("$12,3\\0,0,0", rows), RuntimeError);
    EXPECT_THROW(SortTable("$12,2\\5,0,0", rows), RuntimeError);
    EXPECT_THROW(ParseSortSpec("!199999,1"), RuntimeError);
}

}  // namespace
}  // namespace rdisc::render
