/*
 * Keeps the statements for the converse lesson as one fixed array of sentences and copies them
 * into a caller's ConverseTable through FillConverseTable. The table it fills is 1-based: slot 0
 * holds no statement and slot n holds array element n-1, so the row numbers in the array's
 * comments are also table indices. The true-converse group comes first and the false-converse
 * group follows it, and the lesson's explanation splits the table at kConverseTrueRowCount to page
 * through the two groups in turn. A problem is drawn from the filled table, so the order of rows
 * here decides which group each statement is counted in.
 */
#include "lessons/fundamentals/FundamentalsTables.h"

namespace geo {
namespace {

// Rows 1 to 54: statements whose converse is true; rows 55 to 104: statements whose
// converse is false. Where swapping the two clauses alone would change the truth of a
// converse, the shared condition stands in a leading given- or in-a- clause.
const char* const kRows[kConverseRowCount] = {
    // --- true converses
    "If two angles are equal, then their complements are equal.",
    "If two angles are equal and supplementary, then each of them is a right angle.",
    "If two angles are equal, then their supplements are equal.",
    "If two angles are equal and complementary, then each of them measures 45 degrees.",
    "A line segment lies on the X axis with length 2m. If the coordinates of the endpoint are (0,0) and (2m,0), "
    "then the midpoint is (m,0).",
    "If two distinct lines intersect, then they meet in exactly one point.",
    "If two distinct planes intersect, then they meet in exactly one line.",
    "If three points are noncollinear, then there is exactly one plane that contains them.",
    "Given two angles that form a linear pair, if one of them is a right angle, then the other is a right angle.",
    "If two distinct lines in a plane intersect, then they are not parallel.",
    "If two distinct lines in a plane are parallel, then they do not intersect.",
    "If two sides and the included angle of one triangle are equal to the corresponding parts of another, "
    "then the triangles are congruent.",
    "If two angles and the included side of one triangle are equal to the corresponding parts of another, "
    "then the triangles are congruent.",
    "If the three sides of one triangle are equal to the three sides of another, then the triangles are congruent.",
    "If two sides of a triangle are equal, then the angles opposite them are equal.",
    "If two angles of a triangle are equal, then the sides opposite them are equal.",
    "If a triangle is equiangular, then it is equilateral.",
    "If a triangle is equilateral, then it is equiangular.",
    "If a point is equidistant from the endpoints of a segment, then it lies on the perpendicular bisector of the "
    "segment.",
    "If a point lies on the perpendicular bisector of a segment, then it is equidistant from the endpoints of the "
    "segment.",
    "Given a point inside an angle, if it lies on the bisector of the angle, then it is equidistant from the sides "
    "of the angle.",
    "Given a point inside an angle, if it is equidistant from the sides of the angle, then it lies on the bisector "
    "of the angle.",
    "If two parallel lines are cut by a transversal, then the alternate interior angles are equal.",
    "If two parallel lines are cut by a transversal, then the corresponding angles are equal.",
    "If two lines in a plane are perpendicular to the same line, then they are parallel.",
    "If two angles of a triangle are unequal, then the sides opposite them are unequal, the greater side being "
    "opposite the greater angle.",
    "If no two sides of a triangle are equal, then no two of its angles are equal.",
    // Not a repeat of row 17, so that no two answer boxes can show the same sentence.
    "If each angle of a triangle measures 60 degrees, then the triangle is equilateral.",
    "If both pairs of opposite sides of a quadrilateral are equal, then the quadrilateral is a parallelogram.",
    "If the diagonals of a quadrilateral bisect each other, then the quadrilateral is a parallelogram.",
    "If two opposite sides of a quadrilateral are both parallel and equal, then the quadrilateral is a "
    "parallelogram.",
    "If the diagonals of a parallelogram are equal, then the parallelogram is a rectangle.",
    "In a triangle, if a segment with its ends on two sides joins their midpoints, then it is parallel to the third "
    "side and half as long.",
    "Given a line that meets two sides of a triangle, if it is parallel to the third side, then it divides the two "
    "sides proportionally.",
    "If two regular polygons have the same number of sides, then they are similar.",
    "If two angles of one triangle are equal to two angles of another, then the triangles are similar.",
    "If two triangles are similar, then their corresponding sides are proportional.",
    "If two triangles can be placed so that their sides are respectively parallel, then the triangles are similar.",
    "In a proportion whose numerators are not zero, if the numerators are equal, then the denominators are equal.",
    "If the hypotenuse of a right triangle is twice as long as one of its legs, then the triangle is a 30-60-90 "
    "triangle.",
    "If the hypotenuse and a leg of one right triangle are equal to the hypotenuse and a leg of another, then the "
    "triangles are congruent.",
    "Given two chords in a circle, if they are equal, then their arcs are equal.",
    "Given two arcs in a circle, if they are equal, then their chords are equal.",
    "If two chords of a circle are equidistant from the center, then their arcs are equal.",
    "If two chords of a circle are equal, then they are equidistant from the center.",
    "Given a chord that is not a diameter, if a diameter is perpendicular to the chord, then it bisects the chord.",
    "Given a chord that is not a diameter, if a diameter bisects the chord, then it is perpendicular to the chord.",
    "If a chord divides a circle into two equal arcs, then the chord is a diameter.",
    "If two chords of a circle are unequal, then they are not at the same distance from the center.",
    "Given two chords of a circle that do not intersect, if they are parallel, then the arcs between them are equal.",
    "If an angle is inscribed in a semicircle, then it is a right angle.",
    "Given two angles inscribed in a circle, if they intercept equal arcs, then the angles are equal.",
    "Given two central angles of a circle, if they are equal, then their arcs are equal.",
    "If a circle is divided into equal arcs, then the chords of the arcs form a regular polygon.",
    // --- false converses
    "If two angles are right angles, then the angles are equal.",
    "If two angles of one triangle are equal to two angles of another, then the third angles are equal.",
    "If a triangle has an obtuse angle, then its other two angles are acute.",
    "If two angles are vertical angles, then they are equal.",
    "If a polygon has two right angles, then it is not a triangle.",
    "If a statement is true, then its converse is true.",
    "If equals are added to equals, then the sums are equal.",
    "If a=b and b=c, then a=c.",
    "If two angles each measure 45 degrees, then they are equal.",
    "If an isosceles triangle is obtuse, then its base is its longest side.",
    "If a triangle is equilateral, then it is isosceles.",
    "If a triangle is equiangular, then it is isosceles.",
    "Given two lines cut by a transversal, if a pair of corresponding angles each measure 90 degrees, then the lines "
    "are parallel.",
    "Given two lines cut by a transversal, if a pair of alternate interior angles each measure 45 degrees, then the "
    "lines are parallel.",
    "If lines a and b are each parallel to line c, then line a is parallel to line b.",
    "If each interior angle of a triangle measures 60 degrees, then its exterior angles, one at each vertex, add up "
    "to 360 degrees.",
    "If a regular polygon has n sides and n is even, then the sum of its interior angles is (n-2)180 degrees.",
    "If two triangles are congruent, then their angles are equal respectively.",
    "If two right triangles are congruent, then their acute angles are equal respectively.",
    "If a triangle has two angles of 30 degrees, then the sides opposite them are equal.",
    "If two triangles are congruent, then two sides and an angle of one are equal respectively to two sides and an "
    "angle of the other.",
    "If a quadrilateral is a rectangle, then it is a parallelogram.",
    "If a quadrilateral is a square, then it is a parallelogram.",
    "If a quadrilateral is a square, then it is a rectangle.",
    "If a parallelogram is a square, then it is a rhombus.",
    "If a quadrilateral is a square, then its diagonals meet at right angles.",
    "If a quadrilateral is a rectangle, then its opposite sides are equal.",
    "If a quadrilateral is a square, then it is equilateral.",
    "If three segments are the medians of a triangle, then they meet in one point.",
    "If three lines contain the altitudes of a triangle, then they meet in one point.",
    "In a triangle, if a segment joins the midpoints of two sides, then it is parallel to the third side.",
    // Row 35's statement has a true converse, so this row takes one whose converse is false.
    "If two polygons are congruent, then they are similar.",
    "If two polygons are similar, then their perimeters have the same ratio as any two corresponding sides.",
    "If two polygons are similar, then their areas have the same ratio as the squares of any two corresponding "
    "sides.",
    "If three segments are the angle bisectors of a triangle, then they meet in one point.",
    "If three lines are the perpendicular bisectors of the sides of a triangle, then they meet in one point.",
    "In a triangle, if a segment joins the midpoints of two sides, then it is half as long as the third side.",
    "If two angles of a triangle measure 30 and 60 degrees, then it is a right triangle.",
    "If two points are (1,1) and (4,5), then the distance between them is 5.",
    "If angle A is less than 45 degrees, then sin\x91"
    "A + cos\x91"
    "A = 1.",
    "If AB and CD are diameters of the same circle, then arc AB equals arc CD.",
    "If two triangles have equal bases and equal altitudes, then they have equal areas.",
    "If a quadrilateral inscribed in a circle is a square, then each of its diagonals is a diameter.",
    "If two chords of a circle intersect and cut the circle into four equal arcs, then the chords are diameters.",
    "If a triangle is a right triangle, then a circle can be inscribed in it.",
    "If a triangle is acute, then a circle can be circumscribed about it.",
    "If two triangles are congruent, then they have equal areas.",
    "If two quadrilaterals are congruent, then they have equal perimeters.",
    "If a regular polygon has an even number of sides, then a circle can be circumscribed about the polygon.",
    "If a regular polygon has an odd number of sides, then a circle can be inscribed in the polygon.",
};

}  // namespace

// Rebuilds the whole table from kRows on every call, so it does not matter what an earlier fill or
// any other code left in it. ConversesLesson::newProblem calls this before every problem it draws,
// and each slot from 1 to kConverseRowCount is overwritten on each call. The table needs
// kConverseRowCount + 1 slots, because the loop below writes up to index kConverseRowCount
// inclusive and slot 0 is kept apart from the statements.
void FillConverseTable(ConverseTable& table) {
    // Slot 0 is not a statement; it is emptied so that the statement rows start at index 1. Code
    // that reads the table as an offset plus a row number counted from 1 then lands on the
    // intended sentence without subtracting one.
    table[0].clear();
    // Shifts each array index up by one. Row 1 takes kRows[0], the first true converse. Row 55
    // takes kRows[54], which is the first false-converse sentence when the true group has 54 rows.
    // Reordering or inserting a sentence in kRows moves every later row number, and it moves the
    // true/false split unless kConverseTrueRowCount moves with it.
    for (int row = 1; row <= kConverseRowCount; ++row) table[row] = kRows[row - 1];
}

}  // namespace geo
