#pragma once
#include <functional>
#include <vector>

namespace geo {

// A lesson procedure runs the whole dialogue of its problem types and returns.
using LessonProcedure = void (*)();

struct LessonEntry {
    int type;                 // problem type 1..33
    LessonProcedure procedure;
};

// The rows as written, sorted by type.
const std::vector<LessonEntry>& lessonTable();

// The practice menu and the test driver both dispatch through this one table.
// A type without a row has no lesson yet: the menus do not offer it.
bool lessonExists(int type);

// The procedure for a type, or an empty function when there is none.
std::function<void()> lessonProcedureFor(int type);

// Test hook: replaces (or adds) the procedure of one type until cleared.
void overrideLessonProcedure(int type, std::function<void()> procedure);
void clearLessonOverrides();

}  // namespace geo
