#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/RosterDifference.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;

OpponentList ListOf(const Strings& cars) {
    OpponentList list;
    for (const std::string& car : cars) {
        // Only the name differs between these entries. The braces build a temporary that
        // make_unique then moves from, since it cannot pass a braced list on.
        list.push_back(std::make_unique<COpponent>(COpponent{-1, car, {}, {}, {}}));
    }
    return list;
}

TEST(RosterDifference, AddedRemovedAndMovedByName) {
    struct Case {
        const char* what;
        Strings from;
        Strings to;
        Strings added;
        Strings removed;
        // In the order of `to`: when A, B, C is reversed, C counts as staying and B, A as moved.
        Strings moved;
        const char* described;
    };
    // A car counts as moved only if it is in both lists but outside the longest run that kept its
    // order. In "all at once", dropping D and both X leaves A B C E against B A C E; B, C and E
    // keep their order, so A alone has moved.
    const Case cases[] = {
        {"the same", {"A", "B", "A"}, {"A", "B", "A"}, {}, {}, {}, "the same"},
        {"both empty", {}, {}, {}, {}, {}, "the same"},
        {"from nothing", {}, {"A", "A"}, {"A", "A"}, {}, {}, "2 added"},
        {"to nothing", {"A", "B"}, {}, {}, {"A", "B"}, {}, "2 removed"},
        {"one more of a name", {"A", "B"}, {"A", "B", "A"}, {"A"}, {}, {}, "1 added"},
        {"one fewer of a name", {"A", "A", "B"}, {"A", "B"}, {}, {"A"}, {}, "1 removed"},
        {"one moved to the end",
         {"A", "B", "C", "D"},
         {"B", "C", "D", "A"},
         {},
         {},
         {"A"},
         "1 moved"},
        {"swapped", {"A", "B"}, {"B", "A"}, {}, {}, {"A"}, "1 moved"},
        {"reversed", {"A", "B", "C"}, {"C", "B", "A"}, {}, {}, {"B", "A"}, "2 moved"},
        {"letter case is another car",
         {"Viper"},
         {"VIPER"},
         {"VIPER"},
         {"Viper"},
         {},
         "1 added, 1 removed"},
        {"all at once",
         {"A", "B", "C", "D", "E"},
         {"B", "X", "A", "C", "E", "X"},
         {"X", "X"},
         {"D"},
         {"A"},
         "2 added, 1 removed, 1 moved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RosterDifference difference = CompareRosters(ListOf(c.from), ListOf(c.to));
        EXPECT_EQ(difference.added, c.added);
        EXPECT_EQ(difference.removed, c.removed);
        EXPECT_EQ(difference.moved, c.moved);
        EXPECT_EQ(DescribeDifference(difference), c.described);
    }
}

// How the work grows at collection scale is measured by bench-history (compare-rosters), not
// here: a test cannot tell n log n from quadratic without timing it.
TEST(RosterDifference, TheKthOfANameInOneRosterIsTheKthInTheOther) {
    Strings from;
    for (int i = 0; i < 2000; ++i) {
        from.push_back("Car " + std::to_string(i % 500));
    }
    Strings to(from.rbegin(), from.rend());
    to.push_back("New");
    const RosterDifference difference = CompareRosters(ListOf(from), ListOf(to));
    EXPECT_EQ(difference.added, Strings{"New"});
    EXPECT_TRUE(difference.removed.empty());
    // Each name four times: the k-th of a name pairs with the k-th, so one car of each quarter
    // keeps its place.
    EXPECT_EQ(difference.moved.size(), from.size() - 4);
}

// One index of a roster serves every comparison with it: what one comparison paired is free again
// for the next.
TEST(RosterDifference, AComparerOfOneRosterComparesItWithManyAsCompareRostersDoes) {
    const OpponentList from = ListOf({"A", "B", "A", "", "C"});
    const RosterComparer comparer(from);
    for (const Strings& to : std::vector<Strings>{
             {"A", "A", "B", "", "C"}, {"A", "A", "B", "", "C"}, {"C", "A", "X", "A", "A"}, {}}) {
        const OpponentList other = ListOf(to);
        const RosterDifference expected = CompareRosters(from, other);
        const RosterDifference difference = comparer.Compare(other);
        EXPECT_EQ(difference.added, expected.added);
        EXPECT_EQ(difference.removed, expected.removed);
        EXPECT_EQ(difference.moved, expected.moved);
    }
    EXPECT_EQ(DescribeDifference(comparer.Compare(ListOf({"C", "A", "X", "A", "A"}))),
              "2 added, 2 removed, 1 moved");
}

}  // namespace
}  // namespace gh
