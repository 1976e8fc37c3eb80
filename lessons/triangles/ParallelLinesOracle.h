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

// The figure number of the angle that the label `text` (blanks aside) marks in
// the recorded figure, read from where the lines a, b, c, d cross.
std::optional<int> markedAngleNumber(const platform::Surface& figure, const std::string& text);

// Type 17: the box naming exactly the pairs that must be parallel.
lessons::Verdict checkParallelLines(const lessons::Problem& p, const platform::Surface* figure);
// Type 18 (neither pair parallel): a statement that forces a parallel pair is
// false; two that force one only together cannot both be true.
lessons::Verdict checkIndirectProof(const lessons::Problem& p, const platform::Surface* figure);

// The answer the explanation states where it works the problem through: the
// box of the lines its last sentence makes parallel (type 17) or of "cannot both
// be true" (type 18); letter 0 where it only lists the rules. Every equation it
// writes on the way must hold whenever its two equalities do, and those must be
// the problem's as the question numbers them.
lessons::Verdict explainsParallelLines(const lessons::Problem& p, const lessons::ExplanationRecord& shown);

}  // namespace geo::triangles
