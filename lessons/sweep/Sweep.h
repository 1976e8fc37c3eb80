#pragma once
#include "lessons/LessonRegistry.h"
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/Surface.h"

// The problem sweep: draws many seeded problems of a type and checks each one
// against an oracle that reads only what the student sees (question and boxes).
namespace geo::lessons {

// The sweep walks the lesson table (lessons/LessonRegistry.h).
using SweepEntry = LessonRow;
inline const std::vector<LessonRow>& sweepTable() { return lessonTable(); }
inline const LessonRow* sweepEntry(int type) { return lessonRow(type); }

// The problem of a seed: the generator reseeded with -seed, then one draw.
Problem drawSeeded(Lesson& lesson, int type, long seed);

// Draws the problem's figure into `into`, sized as the figure box would be on
// the problem form and cleared first; false for a lesson without a figure.
bool recordFigure(const Lesson& lesson, const Problem& p, platform::Surface& into);

// The framework's checks (letter, box 5, box widths) and the oracle's; empty
// when the problem is sound.
std::vector<std::string> checkProblem(const SweepEntry& entry, const Lesson& lesson, const Problem& p);

// One JSON line: type, seed, drawn quantities, question, boxes as printed (four
// when the lesson has no fifth box), correct letter.
std::string problemJson(const Problem& p, long seed);

struct SweepReport {
    int type = 0;
    long problems = 0;
    long faulty = 0;
    std::vector<std::string> samples;  // the first faults, with their seeds
};
SweepReport sweep(const SweepEntry& entry, long firstSeed, long count, std::ostream* json = nullptr);

// Problems drawn per second (generation only, no checks; a drawChecked row
// includes its checks).
double problemsPerSecond(const SweepEntry& entry, long count);

}  // namespace geo::lessons
