// The row's pure rules: where a tile goes, which three match, when a full row is lost, and how
// the triples are handed out.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rules/BoardRules.h"

namespace {

std::vector<char> Row(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(BoardRules, InsertionIndexGoesRightOfTheLastSameItem) {
    struct Case {
        const char* row;
        char item;
        int index;
    } cases[] = {
        {"", 'A', 0},      {"AAB", 'A', 2},   {"AAB", 'C', 3}, {"AB", 'A', 1},
        {"AABCC", 'C', 5}, {"AABCC", 'D', 5}, {"ABA", 'A', 3}, {"BAAC", 'B', 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::InsertionIndex(Row(c.row), c.item), c.index) << c.row << " + " << c.item;
}

TEST(BoardRules, TripleIsTheFirstThreeFromTheLeft) {
    EXPECT_EQ(rules::FindTriple(Row("AAAB"), 'A'), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rules::FindTriple(Row("BAACA"), 'A'), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(rules::FindTriple(Row("AAAAB"), 'A'), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rules::FindTriple(Row("AAB"), 'A').size(), 2u);
    EXPECT_TRUE(rules::FindTriple(Row("BCD"), 'A').empty());
}

TEST(BoardRules, FullRowIsLostOnlyWithoutATriple) {
    struct Case {
        const char* row;
        bool over;
    } cases[] = {
        {"ABCDEFG", true},  {"AABBCCD", true}, {"AAABCDE", false},  // a triple still vanishing
        {"ABCDEF", false},                                          // a free slot
        {"AAAABCD", true},                                          // four alike are no triple
        {"ABCDEEE", false},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::IsGameOver(Row(c.row)), c.over) << c.row;
}

TEST(BoardRules, TripleBagHandsOutTriplesInTurn) {
    const std::vector<char> order = Row("WXYZ");
    const auto bag = rules::TripleBag(30, order);
    std::map<char, int> counts;
    for (char c : bag) ++counts[c];
    EXPECT_EQ(bag.size(), 30u);
    // Ten triples over four kinds: the first two of the order get a third triple.
    EXPECT_EQ(counts, (std::map<char, int>{{'W', 9}, {'X', 9}, {'Y', 6}, {'Z', 6}}));

    std::map<char, int> few;
    for (char c : rules::TripleBag(9, Row("VWXYZ"))) ++few[c];
    EXPECT_EQ(few, (std::map<char, int>{{'V', 3}, {'W', 3}, {'X', 3}}));

    EXPECT_TRUE(rules::TripleBag(10, order).empty());
    EXPECT_TRUE(rules::TripleBag(9, std::vector<char>{}).empty());
}

}  // namespace
