/*
 * Pins how the text helpers cut, trim and join strings at the edges: empty input, neighbouring
 * separators and a separator at the end.
 */
#include "model/helpers.h"

#include "test_support.h"

TEST(TextHelpers, SplitKeepsEveryPiece) {
    EXPECT_EQ(split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(split("A,,B", ','), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(split("A,", ','), (std::vector<std::string>{"A", ""}));
    EXPECT_EQ(split("a\tb", '\t'), (std::vector<std::string>{"a", "b"}));
}

TEST(TextHelpers, TrimRemovesOnlySpacesAndLineEnds) {
    EXPECT_EQ(trim("  \r\n"), "");
    // The leading tab survives; only the space goes.
    EXPECT_EQ(trim("\tx "), "\tx");
    EXPECT_EQ(trim("\r\n a b \n"), "a b");
    EXPECT_EQ(joinCells({}), "");
    EXPECT_EQ(joinCells({"a", "", "b"}), "a\t\tb");
}
