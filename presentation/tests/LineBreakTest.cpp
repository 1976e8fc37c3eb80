/*
 * Checks geo::cutLine on a table of cases. It looks back over the first `reach` characters for the
 * last blank that lies past the first `keep` characters, and if it finds one it cuts there and
 * drops that blank. Otherwise it cuts hard after `room` characters, and after at least one
 * character beyond the kept indent.
 */
#include "presentation/LineBreak.h"

#include <gtest/gtest.h>

namespace {

// Traces: "abcd efgh" with reach 5 sees the blank at index 4 and cuts there; with reach 4 it does
// not see it, cuts hard at room 4, and leaves " efgh". For "     abc" the keep of 5 fills room 4,
// so the line takes keep+1 characters.
TEST(LineBreak, CutsAtTheLastBlankWithinReachOrHardAtTheRoom) {
    struct Case {
        const char* what;
        std::string_view text;
        std::size_t reach, room, keep;
        std::string_view line, rest;
        bool atBlank;
    } cases[] = {
        {"last of several blanks", "ab cd ef gh", 7, 7, 0, "ab cd", "ef gh", true},
        {"a blank at the reach itself", "abcd efgh", 5, 4, 0, "abcd", "efgh", true},
        {"a blank just past the reach is not seen", "abcd efgh", 4, 4, 0, "abcd", " efgh", false},
        {"no blank before the limit", "abcdefghij", 4, 4, 0, "abcd", "efghij", false},
        {"text exactly at the limit", "abcd", 4, 4, 0, "abcd", "", false},
        {"text exactly at the limit, blank inside", "ab c", 4, 4, 0, "ab", "c", true},
        {"a second blank stays with the rest", "abcd  efgh", 5, 5, 0, "abcd", " efgh", true},
        {"leading blank", " abcdefgh", 4, 4, 0, "", "abcdefgh", true},
        {"trailing blanks", "ab   ", 5, 5, 0, "ab  ", "", true},
        {"only blanks", "    ", 2, 2, 0, " ", "  ", true},
        {"empty", "", 4, 4, 0, "", "", false},
        {"reach beyond the text", "ab cd", 99, 3, 0, "ab", "cd", true},
        {"no reach at all", "ab cd", 0, 3, 0, "ab ", "cd", false},
        {"no room still takes one character", "abc", 0, 0, 0, "a", "bc", false},
        {"a blank inside the kept indent is no break", "   abc def", 5, 5, 3, "   ab", "c def", false},
        {"a blank after the indent is", "   ab def", 6, 6, 3, "   ab", "def", true},
        {"an indent that fills the room takes one more", "     abc", 4, 4, 5, "     a", "bc", false},
        {"an indent with the last character", "     a", 4, 4, 5, "     a", "", false},
    };
    for (const Case& c : cases) {
        const geo::LineCut cut = geo::cutLine(c.text, c.reach, c.room, c.keep);
        EXPECT_EQ(cut.line, c.line) << c.what;
        EXPECT_EQ(cut.rest, c.rest) << c.what;
        EXPECT_EQ(cut.atBlank, c.atBlank) << c.what;
    }
}

}  // namespace
