#include "lessons/LessonRegistry.h"

#include <gtest/gtest.h>

using namespace geo;

// Lesson developers add rows by hand: a slip in order or range would make lookups miss.
TEST(LessonRegistry, RowsAreSortedDistinctTypesWithProcedures) {
    int previous = 0;
    for (const LessonRow& e : lessonTable()) {
        EXPECT_GT(e.type, previous) << "rows out of order or repeated at type " << e.type;
        EXPECT_LE(e.type, 33);
        EXPECT_TRUE(lessonProcedureFor(e.type)) << "type " << e.type;
        EXPECT_TRUE(e.make ? bool(e.oracle) : e.procedure && e.drawChecked) << "type " << e.type;
        previous = e.type;
    }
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
