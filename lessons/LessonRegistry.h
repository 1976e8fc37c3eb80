#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace geo {

// One row per problem type: everything the menus, the tests and the sweep need
// to know of its lesson. A procedure that serves two types has two rows.
struct LessonRow {
    int type = 0;
    // The lesson procedure's name (its guards' messages name it).
    const char* entryPoint = "";
    // A fresh lesson; the row's procedure runs it through runLesson().
    std::function<std::unique_ptr<lessons::Lesson>()> make{};
    // Finds the right letter of a drawn problem independently of the lesson.
    lessons::Oracle oracle{};
    // Optional: reads the answer the explanation states (see Checks.h).
    lessons::ExplanationOracle explains{};
    // Lessons with a dialogue of their own (the paged statement lessons, types 1
    // to 3) give their procedure and draw and check a seed's problem themselves;
    // such a row has no make and no oracle (null faults: drawn without checks).
    // A row with both a procedure and a make runs its procedure; its make gives
    // the sweep a lesson of its own.
    void (*procedure)() = nullptr;
    std::function<lessons::Problem(long seed, std::vector<std::string>* faults)> drawChecked{};
};

template <class L>
std::unique_ptr<lessons::Lesson> makeLesson() {
    return std::make_unique<L>();
}

// The rows, sorted by type.
const std::vector<LessonRow>& lessonTable();
// The row of a type, or null when the type has no lesson yet.
const LessonRow* lessonRow(int type);

// The practice menu and the test driver both dispatch through this one table.
// A type without a row has no lesson yet: the menus do not offer it.
bool lessonExists(int type);

// The procedure for a type, or an empty function when there is none.
std::function<void()> lessonProcedureFor(int type);

// Test hook: replaces (or adds) the procedure of one type until cleared.
void overrideLessonProcedure(int type, std::function<void()> procedure);
void clearLessonOverrides();

}  // namespace geo
