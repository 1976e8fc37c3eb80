/*
 * Maps each problem type to its lesson through a table of rows sorted by type, which lessonRow
 * searches by binary search. lessonProcedureFor turns a row into a callable: the row's own
 * procedure if it has one, otherwise a closure that builds a fresh lesson and runs it under the
 * row's entry point. A process-wide override map lets tests replace or hide a type until
 * clearLessonOverrides empties it, and both lessonExists and lessonProcedureFor consult it before
 * the table. The helpers at the top fit statement sweeps, problem-only checks and fixed
 * explanation pages to the row's function types.
 */
#include "lessons/LessonRegistry.h"

#include "lessons/angles/AngleAddition.h"
#include "lessons/angles/AnglesOracle.h"
#include "lessons/angles/Conclusions.h"
#include "lessons/circles/ArcsAnglesLessons.h"
#include "lessons/circles/ArcsAnglesOracle.h"
#include "lessons/circles/AreaBetweenLesson.h"
#include "lessons/circles/AreaBetweenOracle.h"
#include "lessons/circles/HistoryLesson.h"
#include "lessons/circles/HistoryOracle.h"
#include "lessons/circles/ProportionLesson.h"
#include "lessons/circles/ProportionOracle.h"
#include "lessons/circles/TangentsLesson.h"
#include "lessons/circles/TangentsOracle.h"
#include "lessons/framework/LessonDialogue.h"
#include "lessons/fundamentals/ArithmeticComparisons.h"
#include "lessons/fundamentals/ArithmeticOracles.h"
#include "lessons/fundamentals/Converses.h"
#include "lessons/fundamentals/Definitions.h"
#include "lessons/fundamentals/Equations.h"
#include "lessons/fundamentals/Fractions.h"
#include "lessons/fundamentals/StatementChecks.h"
#include "lessons/fundamentals/Theorems.h"
#include "lessons/quadrilaterals/Midpoints.h"
#include "lessons/quadrilaterals/ParallelogramStatements.h"
#include "lessons/quadrilaterals/QuadrilateralFacts.h"
#include "lessons/quadrilaterals/QuadrilateralOracles.h"
#include "lessons/quadrilaterals/RectangleAngles.h"
#include "lessons/quadrilaterals/RectangleCoordinates.h"
#include "lessons/quadrilaterals/RectangleDiagonals.h"
#include "lessons/quadrilaterals/Trapezoid.h"
#include "lessons/triangles/AngleCalculations.h"
#include "lessons/triangles/AngleCalculationsOracle.h"
#include "lessons/triangles/AnglesAboutTriangle.h"
#include "lessons/triangles/CongruentAngles.h"
#include "lessons/triangles/IsoscelesTriangles.h"
#include "lessons/triangles/ParallelLines.h"
#include "lessons/triangles/ParallelLinesOracle.h"
#include "lessons/triangles/TriangleOracles.h"

#include <algorithm>
#include <map>

namespace geo {

namespace {

using namespace lessons;

// Binds the type into a drawer that takes a seed and a faults list, for the paged statement
// lessons. Their row's procedure runs the lesson itself, so the sweep draws and checks their
// problems through this drawer rather than through a make and an oracle.
std::function<Problem(long, std::vector<std::string>*)> statementRow(int type) {
    return [type](long seed, std::vector<std::string>* faults) {
        return fundamentals::SweepStatementProblem(type, seed, faults);
    };
}

// Oracles that read only the printed problem.
Oracle printed(Verdict (*check)(const Problem&)) {
    // The check is captured as a plain function pointer and the surface argument is ignored. Such
    // an oracle gives the same verdict with or without a drawn figure, and even with a null
    // surface.
    return [check](const Problem& p, const platform::Surface*) { return check(p); };
}

// Stored-page explanations: the page every problem of the type shows.
ExplanationOracle page(int n) {
    // Ignores the problem and always reports page n, so page(32) on type 8 names page 32 whatever
    // was drawn.
    return showsPage([n](const Problem&) { return n; });
}
// Type 4 explains an equation with a given value on one page, without on another.
const ExplanationOracle kEquationPage =
    showsPage([](const Problem& p) { return p.questionText().find(" when ") != std::string::npos ? 10 : 11; });

// Sorted by type; a new lesson adds its rows here.
const std::vector<LessonRow> kLessons = {
    {.type = 1, .entryPoint = "DoProblemGE01", .procedure = DoProblemGE01, .drawChecked = statementRow(1)},
    {.type = 2, .entryPoint = "DoProblemGE02", .procedure = DoProblemGE02, .drawChecked = statementRow(2)},
    {.type = 3, .entryPoint = "DoProblemGE03", .procedure = DoProblemGE03, .drawChecked = statementRow(3)},
    {.type = 4, .entryPoint = "DoProblemALG13", .make = makeLesson<EquationsLesson>, .oracle = printed(checkEquation),
     .explains = kEquationPage},
    {.type = 5, .entryPoint = "DoProblemALG04", .make = makeLesson<FractionsLesson>,
     .oracle = printed(checkFractionComparison), .explains = page(3)},
    {.type = 6, .entryPoint = "DoProblemALG04", .make = makeLesson<FractionsLesson>,
     .oracle = printed(checkFractionQualitative), .explains = page(4)},
    {.type = 7, .entryPoint = "DoProblemALG06", .make = makeLesson<ArithmeticComparisonsLesson>,
     .oracle = printed(checkArithmeticComparison), .explains = page(5)},
    {.type = 8, .entryPoint = "DoProblemGE09", .make = makeLesson<AngleAdditionLesson>, .oracle = angles::checkAddition,
     .explains = page(32)},
    {.type = 9, .entryPoint = "DoProblemGE09", .make = makeLesson<AngleAdditionLesson>, .oracle = angles::checkAddition,
     .explains = page(33)},
    {.type = 10, .entryPoint = "DoProblemGE11", .make = makeLesson<ConclusionsLesson>,
     .oracle = printed(angles::checkConclusions), .explains = page(34)},
    {.type = 11, .entryPoint = "DoProblemGE11", .make = makeLesson<ConclusionsLesson>,
     .oracle = printed(angles::checkConclusions), .explains = page(35)},
    {.type = 12, .entryPoint = "DoProblemGE13", .make = makeLesson<IsoscelesTrianglesLesson>,
     .oracle = triangles::checkMostUseful, .explains = triangles::explainsMostUseful},
    {.type = 13, .entryPoint = "DoProblemGE14", .make = makeLesson<AnglesAboutTriangleLesson>,
     .oracle = triangles::checkAnglesAboutTriangle, .explains = page(36)},
    {.type = 14, .entryPoint = "DoProblemGE13", .make = makeLesson<IsoscelesTrianglesLesson>,
     .oracle = triangles::checkMostUseful, .explains = triangles::explainsMostUseful},
    {.type = 15, .entryPoint = "DoProblemGE16", .make = makeLesson<CongruentAnglesLesson>,
     .oracle = triangles::checkMostUseful, .explains = triangles::explainsMostUseful},
    {.type = 16, .entryPoint = "DoProblemGE17", .make = makeLesson<AngleCalculationsLesson>,
     .oracle = triangles::checkAngleCalculation},
    {.type = 17, .entryPoint = "DoProblemGE18", .make = makeLesson<ParallelLinesLesson>,
     .oracle = triangles::checkParallelLines, .explains = triangles::explainsParallelLines},
    {.type = 18, .entryPoint = "DoProblemGE18", .make = makeLesson<ParallelLinesLesson>,
     .oracle = triangles::checkIndirectProof, .explains = triangles::explainsParallelLines},
    {.type = 19, .entryPoint = "DoProblemGE17", .make = makeLesson<AngleCalculationsLesson>,
     .oracle = triangles::checkTriangleInequality},
    {.type = 20, .entryPoint = "DoProblemGE21", .make = makeLesson<QuadrilateralFactsLesson>,
     .oracle = quadrilateralFacts::checkProblem, .explains = quadrilateralFacts::checkExplanation},
    {.type = 21, .entryPoint = "DoProblemKW24", .make = makeLesson<RectangleAnglesLesson>,
     .oracle = quadrilaterals::checkRectangleAngles},
    {.type = 22, .entryPoint = "DoProblemGE24", .make = makeLesson<ParallelogramStatementsLesson>,
     .oracle = quadrilaterals::checkParallelogramStatements,
     .explains = quadrilaterals::explainsParallelogramStatements},
    {.type = 23, .entryPoint = "DoProblemKW21", .make = makeLesson<RectangleCoordinatesLesson>,
     .oracle = quadrilaterals::checkRectangleCoordinates, .explains = quadrilaterals::checkCoordinatesExplanation},
    {.type = 24, .entryPoint = "DoProblemGE26", .make = makeLesson<TrapezoidLesson>,
     .oracle = quadrilaterals::checkTrapezoid},
    {.type = 25, .entryPoint = "DoProblemGE27", .make = makeLesson<MidpointLesson>,
     .oracle = quadrilaterals::checkMidpointAngles},
    {.type = 26, .entryPoint = "DoProblemGE28", .make = makeLesson<RectangleDiagonalsLesson>,
     .oracle = quadrilaterals::checkRectangle},
    {.type = 27, .entryPoint = "DoProblemGE29", .make = makeLesson<ProportionLesson>,
     .oracle = proportion::checkRatio, .explains = proportion::explainedRatio},
    {.type = 28, .entryPoint = "DoProblemKW07", .make = makeLesson<InscribedTriangleLesson>,
     .oracle = arcs::checkInscribed},
    {.type = 29, .entryPoint = "DoProblemGE31", .make = makeLesson<CircumscribedTriangleLesson>,
     .oracle = arcs::checkCircumscribed},
    // The procedure keeps the last given length from run to run; a lesson of the
    // row's own (the sweep's) starts afresh.
    {.type = 30, .entryPoint = "DoProblemKW01", .make = makeLesson<AreaBetweenLesson>, .oracle = areas::checkArea,
     .explains = areas::explainedArea, .procedure = DoProblemKW01},
    {.type = 31, .entryPoint = "DoProblemGE27", .make = makeLesson<MidpointLesson>,
     .oracle = quadrilaterals::checkMidpointAreas},
    {.type = 32, .entryPoint = "DoProblemGE35", .make = makeLesson<TangentsLesson>, .oracle = tangents::checkAngle},
    {.type = 33, .entryPoint = "DoProblemGE36", .make = makeLesson<HistoryLesson>, .oracle = history::checkEra,
     .explains = history::explainedEra},
};

// Built on first call, so it exists before any caller needs it, even one running during another
// file's static initialisation. An entry that holds an empty function is kept, and it means the
// type is hidden, not restored.
std::map<int, std::function<void()>>& overrides() {
    static std::map<int, std::function<void()>> table;
    return table;
}

}  // namespace

// Returns the constant table itself. Its rows never change, so pointers into it, such as those
// lessonRow returns, stay valid for the whole run.
const std::vector<LessonRow>& lessonTable() { return kLessons; }

// The binary search relies on kLessons being sorted by ascending type with no duplicates; a new
// row out of order could make existing types unreachable. For type 34, lower_bound reaches the end
// and null comes back. For type 0 it lands on the type-1 row, whose type differs, so null comes
// back as well.
const LessonRow* lessonRow(int type) {
    auto it = std::lower_bound(kLessons.begin(), kLessons.end(), type,
                               [](const LessonRow& r, int t) { return r.type < t; });
    return it != kLessons.end() && it->type == type ? &*it : nullptr;
}

// An override decides first, even over a table row. Overriding type 5 with an empty function makes
// it report absent, while overriding type 40 with a real procedure makes it exist with no row at
// all.
bool lessonExists(int type) {
    if (auto it = overrides().find(type); it != overrides().end()) return bool(it->second);
    return lessonRow(type) != nullptr;
}

// Precedence is the override, then the row's procedure, then a closure over make. Type 30 has both
// a procedure and a make, so it runs DoProblemKW01 and its make serves only the sweep. An unknown
// type returns an empty function, which callers must test before calling.
std::function<void()> lessonProcedureFor(int type) {
    if (auto it = overrides().find(type); it != overrides().end()) return it->second;
    const LessonRow* row = lessonRow(type);
    if (!row) return {};
    if (row->procedure) return row->procedure;
    // The captured row pointer stays valid as long as the static table lives. Each call builds a
    // new lesson, so no lesson state carries from one run to the next.
    return [row] {
        auto lesson = row->make();
        lessons::runLesson(*lesson, row->entryPoint);
    };
}

// operator[] inserts or replaces, so a second override of the same type wins. Passing an empty
// function hides the type rather than restoring its row.
void overrideLessonProcedure(int type, std::function<void()> procedure) {
    overrides()[type] = std::move(procedure);
}

// Drops every override at once and returns all types to their table rows; there is no call that
// drops just one.
void clearLessonOverrides() { overrides().clear(); }

}  // namespace geo
