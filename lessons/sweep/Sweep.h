#pragma once
#include "lessons/framework/Lesson.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The problem sweep: draws many seeded problems of a type and checks each one
// against an oracle that reads only what the student sees (question and boxes).
namespace geo::lessons {

// What an oracle concludes from the printed problem: the letter it finds
// correct, or a fault (no answer decidable, two boxes equally right, two boxes
// of one value, unreadable text).
struct Verdict {
    char letter = '?';
    std::string fault;
};
using Oracle = std::function<Verdict(const Problem&)>;

struct SweepEntry {
    int type = 0;
    std::function<std::unique_ptr<Lesson>()> make;
    Oracle oracle;
    // Lessons outside the framework (types 1 to 3) draw and check on their own:
    // the problem of a seed as printed, its faults from the lesson's own checks.
    // Such a row has no make and no oracle.
    std::function<Problem(long seed, std::vector<std::string>& faults)> drawChecked;
};

// One row per problem type that has a sweepable lesson (SweepTable.cpp).
const std::vector<SweepEntry>& sweepTable();
const SweepEntry* sweepEntry(int type);

// The problem of a seed: the generator reseeded with -seed, then one draw.
Problem drawSeeded(Lesson& lesson, int type, long seed);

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
