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

// The problem of a seed: the generator reseeded with -seed, then one draw.
Problem drawSeeded(Lesson& lesson, int type, long seed);

// Draws the problem's figure into `into`, sized as the figure box would be on
// the problem form and cleared first; false for a lesson without a figure.
bool recordFigure(const Lesson& lesson, const Problem& p, platform::Surface& into);

// Whether a figure box shows what recordFigure draws for the problem (the
// explanation may draw more on it afterwards).
bool showsOwnFigure(const Lesson& lesson, const Problem& p, const platform::Surface& shown);

// Adds what the problem form's explanation window shows now (one page) to `shown`
// and returns the faults: a line that does not fit its window, a figure copy that
// is not the problem's own (lesson null: a lesson without a figure).
std::vector<std::string> readExplanationPage(const Lesson* lesson, const Problem& p, ExplanationRecord& shown);

// The framework's checks (letter, box 5, box widths), the generic figure checks
// and the oracle's; empty when the problem is sound.
std::vector<std::string> checkProblem(const LessonRow& entry, const Lesson& lesson, const Problem& p);

// Runs the problem's explanation on the offscreen problem form as the practice
// dialogue does (question and figure shown first; waits inside the explanation
// answered with "Click to Proceed" and "See More"), reads back what it showed into
// `shown` and returns the faults: it shows nothing; a line does not fit the
// window; a figure copy is not the problem's own figure; the stated answer (the
// row's explains) differs from the keyed box.
std::vector<std::string> checkExplanation(const LessonRow& entry, Lesson& lesson, const Problem& p,
                                          ExplanationRecord& shown);

// One JSON line: type, seed, drawn quantities, question, boxes as printed (four
// when the lesson has no fifth box), correct letter and, for a problem whose
// explanation ran, the explanation as shown (shown->rows) and the stored page
// shown, if any.
std::string problemJson(const Problem& p, long seed, const ExplanationRecord* shown = nullptr);

struct SweepReport {
    int type = 0;
    long problems = 0;
    long faulty = 0;
    long explanations = 0;             // explanations run and checked
    std::vector<std::string> samples;  // the first faults, with their seeds
};
// Every problem is checked; the explanations of at least 2,000 of them (all of
// them when count is 2,000 or fewer or everyExplanation is set, evenly spread
// otherwise) are run and checked too. json gets each problem's JSON line.
SweepReport sweep(const LessonRow& entry, long firstSeed, long count, std::ostream* json = nullptr,
                  bool everyExplanation = false);
// How many problems apart the sweep runs explanations.
long explanationStride(long count);

// Problems drawn per second (generation only, no checks).
double problemsPerSecond(const LessonRow& entry, long count);

}  // namespace geo::lessons
