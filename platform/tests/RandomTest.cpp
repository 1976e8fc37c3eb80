/*
 * Checks Rnd's seeding, range and repeat: a negative argument reseeds, no argument draws, zero
 * repeats.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Random, NegativeArgumentReseedsRepeatably) {
    std::vector<float> first, second;
    first.push_back(platform::Rnd(-7));
    for (int i = 0; i < 5; ++i) first.push_back(platform::Rnd());
    second.push_back(platform::Rnd(-7));
    for (int i = 0; i < 5; ++i) second.push_back(platform::Rnd());
    EXPECT_EQ(first, second);
    // A different negative seed must start a different sequence.
    EXPECT_NE(platform::Rnd(-8), first.front());
}

TEST(Random, ValuesLieInTheHalfOpenUnitInterval) {
    platform::Rnd(-1);
    for (int i = 0; i < 100000; ++i) {
        float u = platform::Rnd();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

TEST(Random, ZeroRepeatsTheLastNumber) {
    float u = platform::Rnd();
    // Zero returns the last number drawn without drawing another.
    EXPECT_EQ(platform::Rnd(0), u);
}

}  // namespace
