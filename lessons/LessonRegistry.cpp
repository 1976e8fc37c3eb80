#include "lessons/LessonRegistry.h"

#include <algorithm>
#include <map>
#include <vector>

namespace geo {

// Declarations of the lesson procedures go here, one line per module.
void DoProblemGE01();
void DoProblemGE02();
void DoProblemGE03();
void DoProblemALG13();
void DoProblemALG04();
void DoProblemALG06();
void DoProblemGE09();
void DoProblemGE11();

namespace {

// Sorted by type. Procedures that serve two types have two rows.
const std::vector<LessonEntry> kLessons = {
    {1, DoProblemGE01},
    {2, DoProblemGE02},
    {3, DoProblemGE03},
    {4, DoProblemALG13},
    {5, DoProblemALG04},
    {6, DoProblemALG04},
    {7, DoProblemALG06},
    {8, DoProblemGE09},
    {9, DoProblemGE09},
    {10, DoProblemGE11},
    {11, DoProblemGE11},
};

std::map<int, std::function<void()>>& overrides() {
    static std::map<int, std::function<void()>> table;
    return table;
}

LessonProcedure tableProcedure(int type) {
    auto it = std::lower_bound(kLessons.begin(), kLessons.end(), type,
                               [](const LessonEntry& e, int t) { return e.type < t; });
    if (it != kLessons.end() && it->type == type) return it->procedure;
    return nullptr;
}

}  // namespace

const std::vector<LessonEntry>& lessonTable() { return kLessons; }

bool lessonExists(int type) {
    if (auto it = overrides().find(type); it != overrides().end()) return bool(it->second);
    return tableProcedure(type) != nullptr;
}

std::function<void()> lessonProcedureFor(int type) {
    if (auto it = overrides().find(type); it != overrides().end()) return it->second;
    if (LessonProcedure p = tableProcedure(type)) return p;
    return {};
}

void overrideLessonProcedure(int type, std::function<void()> procedure) {
    overrides()[type] = std::move(procedure);
}

void clearLessonOverrides() { overrides().clear(); }

}  // namespace geo
