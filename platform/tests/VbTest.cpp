/*
 * Checks the vb helpers against the text and numbers the tests expect from them. Str puts a space
 * before numbers that are not negative, and numberText gives the same text without that space.
 * CInt rounds halves to the even neighbour, Val reads the number at the front of a string, and
 * Mid, Left, Right and InStr count from 1.
 */
#include "platform/Vb.h"

#include <gtest/gtest.h>

namespace {

// str is what Str must give, with its sign space; plain is the same number from numberText, which
// has no such space.
struct NumberCase {
    double value;
    const char* str;
    const char* plain;
};

TEST(VbNumbers, StrAndPlainTextFollowTheRuntime) {
    const NumberCase cases[] = {
        {47, " 47", "47"},          {0.047, " .047", ".047"},     {-3, "-3", "-3"},
        {-0.5, "-.5", "-.5"},       {0, " 0", "0"},               {1.9000000000000001, " 1.9", "1.9"},
        {0.1 + 0.2, " .3", ".3"},   {123456789012345.0, " 123456789012345", "123456789012345"},
        {2.5, " 2.5", "2.5"},       {1e-5, " 1E-05", "1E-05"},
        // Either side of the largest whole number written without an exponent.
        {-999999999999999.0, "-999999999999999", "-999999999999999"},
        {1e15, " 1E+15", "1E+15"},  {-1.5e20, "-1.5E+20", "-1.5E+20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::Str(c.value), c.str) << c.value;
        EXPECT_EQ(vb::numberText(c.value), c.plain) << c.value;
    }
}

TEST(VbNumbers, CIntRoundsHalvesToEven) {
    // Each half goes to its even neighbour, so 12.5 gives 12 but 13.5 gives 14, and -0.5 gives 0;
    // 2.4999 is not a half and rounds down.
    const std::pair<double, int> cases[] = {{12.5, 12}, {13.5, 14}, {-2.5, -2}, {17.5, 18}, {2.4999, 2}, {-0.5, 0}};
    for (auto [x, want] : cases) EXPECT_EQ(vb::CInt(x), want) << x;
}

TEST(VbNumbers, ValReadsALeadingNumber) {
    // Spaces inside the number are skipped ("-12 3" reads as -123), reading stops at the first
    // other character, and a string with no number gives 0.
    const std::pair<const char*, double> cases[] = {
        {"05", 5}, {"5 ", 5}, {" 5", 5}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-3.5x", -3.5}, {".25", 0.25}, {"1 2", 12},
        {"+7", 7}, {"-12 3", -123}, {"1e3", 1000}, {"999999999999999", 999999999999999.0},
        {"12345678901234567", 12345678901234567.0}};
    for (auto [s, want] : cases) EXPECT_DOUBLE_EQ(vb::Val(s), want) << s;
}

TEST(VbText, MidLeftRightInStrAreOneBased) {
    EXPECT_EQ(vb::Mid("ABCDE", 2, 3), "BCD");
    EXPECT_EQ(vb::Mid("ABCDE", 9), "");
    EXPECT_EQ(vb::Left("ABC", 5), "ABC");
    EXPECT_EQ(vb::Right("ABC", 2), "BC");
    // The search starts at position 4, so it passes the first C and finds the second one at 6; a
    // text that is not found gives 0.
    EXPECT_EQ(vb::InStr("ABCABC", "C", 4), 6);
    EXPECT_EQ(vb::InStr("ABC", "Z"), 0);
    EXPECT_EQ(vb::Trim("  a b  "), "a b");
}

}  // namespace
