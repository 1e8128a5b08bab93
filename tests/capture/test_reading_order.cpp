/*
 * Checks the order in which recognised fragments are written as text. A table of cases runs
 * through joinedLines, which takes observations in any order and gives one string; a separate test
 * calls readsBefore, the pairwise comparison, to pin its behaviour at the edge of the tolerance.
 * Heights grow upwards, so a larger bottom edge reads first, and only fragments whose bottoms lie
 * within 0.01 of each other are ordered by their left edges.
 */
#include "capture/reading_order.h"

#include "support/observations.h"

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::observation;
using morvale::testing::withoutCandidates;

namespace {

struct LineOrderCase {
    const char* name;
    QList<TextObservation> observations; // in the recogniser's order
    // Fragments on one line are still parted by a line feed: the tolerance settles only their
    // order.
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace; a
// failure then shows the case's name instead of raw bytes.
void PrintTo(const LineOrderCase& c, std::ostream* out) {
    *out << c.name;
}

class LineOrder : public ::testing::TestWithParam<LineOrderCase> {};

TEST_P(LineOrder, JoinsBestCandidatesTopToBottomLeftToRight) {
    EXPECT_EQ(joinedLines(GetParam().observations), GetParam().expected);
}

// Bottom edges are what count, not centres: the tall fragment below has its centre higher.
const LineOrderCase lineOrderCases[] = {
    {"exactly the tolerance apart is one line, left first",
     {observation("right", 0.5, 0.01), observation("left", 0.1, 0.0)},
     "left\nright"},
    {"just above the tolerance the higher one comes first even when further right",
     {observation("low-left", 0.1, 0.50), observation("high-right", 0.5, 0.5101)},
     "high-right\nlow-left"},
    {"slightly lower but further left reads first",
     {observation("b", 0.4, 0.700), observation("a", 0.1, 0.695)},
     "a\nb"},
    {"three fragments on one line stay three lines, left to right",
     {observation("c", 0.7, 0.3), observation("a", 0.1, 0.3), observation("b", 0.4, 0.3)},
     "a\nb\nc"},
    {"top to bottom regardless of recogniser order",
     {observation("third", 0.0, 0.1), observation("first", 0.0, 0.9), observation("second", 0.0, 0.5)},
     "first\nsecond\nthird"},
    {"bottom edges decide, not centres",
     {observation("tall", 0.0, 0.48, 0.1, 0.2), observation("short", 0.5, 0.50, 0.1, 0.02)},
     "short\ntall"},
    {"equal positions keep the recogniser's order",
     {observation("one", 0.2, 0.5), observation("two", 0.2, 0.5), observation("three", 0.2, 0.5)},
     "one\ntwo\nthree"},
    {"an observation without candidates leaves no line",
     {observation("above", 0.0, 0.8), withoutCandidates(0.0, 0.5), observation("below", 0.0, 0.2)},
     "above\nbelow"},
    {"lines are written as recognised, spaces and all, with no line feed at the end",
     {observation("  indented ", 0.3, 0.5), observation("x", 0.0, 0.2)},
     "  indented \nx"},
    {"nothing gives an empty text", {}, ""},
    {"only observations without candidates give an empty text", {withoutCandidates(0, 0)}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineOrder, ::testing::ValuesIn(lineOrderCases),
                         [](const auto& info) { return caseName(info); });

// The table's tests are registered under "Cases/LineOrder", so this plain test can share the name
// without clashing with the fixture.
TEST(LineOrder, SameLineRuleUsesTheDifferenceNotItsSign) {
    // 0.0 and 0.01 are exactly the tolerance apart in floating point (0.5 and 0.51 are not).
    EXPECT_TRUE(readsBefore(0.0, 0.1, 0.01, 0.5));
    EXPECT_FALSE(readsBefore(0.01, 0.5, 0.0, 0.1));
    // Higher by 0.0101, just over the tolerance, so the left edges 0.9 and 0.1 no longer count.
    EXPECT_TRUE(readsBefore(0.5101, 0.9, 0.50, 0.1));
    EXPECT_FALSE(readsBefore(0.5, 0.2, 0.5, 0.2)); // irreflexive
}

} // namespace
