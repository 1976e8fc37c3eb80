#include "lessons/LessonRegistry.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace geo;

namespace {
constexpr int kLastType = 33;
}

// Lesson developers add rows by hand: a slip in order or range would make lookups miss.
TEST(LessonRegistry, RowsAreSortedDistinctTypesWithProcedures) {
    int previous = 0;
    for (const LessonRow& e : lessonTable()) {
        EXPECT_GT(e.type, previous) << "rows out of order or repeated at type " << e.type;
        EXPECT_LE(e.type, kLastType);
        EXPECT_TRUE(lessonProcedureFor(e.type)) << "type " << e.type;
        EXPECT_TRUE(e.make ? bool(e.oracle) : e.procedure && e.drawChecked) << "type " << e.type;
        EXPECT_NE(std::string(e.entryPoint), "") << "type " << e.type;
        previous = e.type;
    }
}

// A row runs a lesson through the framework (then the sweep needs its oracle)
// or brings its own procedure and seeded check; half of either is a slip.
TEST(LessonRegistry, EveryRowHasItsLessonAndOracleOrItsOwnProcedureAndCheck) {
    for (const LessonRow& e : lessonTable()) {
        SCOPED_TRACE("type " + std::to_string(e.type));
        if (e.make) {
            EXPECT_TRUE(e.oracle) << "no oracle: the sweep could not check this type";
            EXPECT_FALSE(e.drawChecked);
        } else {
            EXPECT_TRUE(e.procedure) << "no lesson and no procedure";
            EXPECT_TRUE(e.drawChecked) << "a row with its own procedure checks its problems itself";
        }
    }
}

// A lesson serves the type of its row, and every type it serves has a row with the
// same procedure: a procedure of two types listed once would leave one type out of
// the menus and the sweep.
TEST(LessonRegistry, EveryTypeALessonServesHasItsRow) {
    for (const LessonRow& e : lessonTable()) {
        if (!e.make) continue;
        SCOPED_TRACE("type " + std::to_string(e.type));
        const auto lesson = e.make();
        EXPECT_TRUE(lesson->serves(e.type)) << e.entryPoint << " does not serve its own row's type";
        for (int t = 1; t <= kLastType; ++t) {
            if (!lesson->serves(t)) continue;
            const LessonRow* other = lessonRow(t);
            ASSERT_NE(other, nullptr) << e.entryPoint << " serves type " << t << ", which has no row";
            EXPECT_EQ(std::string(other->entryPoint), e.entryPoint) << "type " << t;
            ASSERT_TRUE(other->make);
            const auto theirs = other->make();
            EXPECT_EQ(typeid(*theirs), typeid(*lesson)) << "type " << t << " makes another lesson";
        }
        EXPECT_FALSE(lesson->serves(0));
        EXPECT_FALSE(lesson->serves(kLastType + 1));
    }
}

// The types on the menus since the first lessons landed; the rows of later types
// are covered by the test above and the walk through every row.
TEST(LessonRegistry, TheFirstElevenTypesHaveRows) {
    for (int t = 1; t <= 11; ++t) EXPECT_NE(lessonRow(t), nullptr) << "type " << t;
}

TEST(LessonRegistry, OverrideStandsInForATypeUntilCleared) {
    int calls = 0;
    overrideLessonProcedure(40, [&] { ++calls; });
    ASSERT_TRUE(lessonExists(40));
    lessonProcedureFor(40)();
    EXPECT_EQ(calls, 1);
    clearLessonOverrides();
    EXPECT_FALSE(lessonExists(40));
    EXPECT_FALSE(lessonProcedureFor(40));
}
