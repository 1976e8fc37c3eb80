#pragma once
#include "lessons/framework/Checks.h"
#include "lessons/framework/Lesson.h"

#include <optional>
#include <string>

// Independent checks of the parallel-lines problems. The exact model: every
// numbered angle is the difference of two lines' directions or its supplement,
// and a pair of lines is parallel when the given equalities force their
// directions to agree. The angles are numbered as the figure fixes them: crossing
// g = 1 (a, c), 2 (a, d), 3 (b, c), 4 (b, d); at each the upper left, upper
// right, lower right and lower left angle are 4g - 3 to 4g.
namespace geo::triangles {

struct ForcedPairs {
    bool ab = false, cd = false;
};
// What the equalities "angle m = angle n" force.
ForcedPairs forcedPairs(const std::vector<std::pair<int, int>>& equalities);

// The angle in degrees (0 to 90) between the drawn lines lettered `first` and
// `second`, in pixels; nothing when the figure's four lines are not lettered.
std::optional<double> drawnAngle(const platform::Surface& figure, char first, char second);
// Less than this apart, two lines read as parallel.
inline constexpr double kLeastApart = 5;

// The figure number of the angle that the label `text` (blanks aside) marks in
// the recorded figure, read from where the lines a, b, c, d cross.
std::optional<int> markedAngleNumber(const platform::Surface& figure, const std::string& text);

// Type 17: the box naming exactly the pairs that must be parallel.
lessons::Verdict checkParallelLines(const lessons::Problem& p, const platform::Surface* figure);
// Type 18 (neither pair parallel): a statement that forces a parallel pair is
// false; two that force one only together cannot both be true.
lessons::Verdict checkIndirectProof(const lessons::Problem& p, const platform::Surface* figure);

// The answer the explanation leads to. Every pair of equal angles it lists must
// make its lines parallel. Where it adds nothing, the listed pairs that the
// statements are (read from the problem's figure) give the answer; where it
// works the problem through, every equation it writes must hold whenever the
// problem's two equalities do, and the lines each conclusion names must follow
// from the statements it draws on; where it shows a figure in which both
// statements hold, the figure must be one of four such lines with neither pair
// parallel: "None of the above". The equalities it names must be the question's.
lessons::Verdict explainsParallelLines(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

}  // namespace geo::triangles
