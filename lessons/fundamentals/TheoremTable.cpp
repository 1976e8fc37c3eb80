/*
 * Holds the type 2 pairs of first and second halves as fixed text and copies them into a
 * TheoremTable in the layout DrawMatchingProblem reads: entry 2p - 1 is pair p's first half, entry
 * 2p its second half, and entry 0 is empty. TheoremsLesson refills its table this way before every
 * draw, so each problem starts from these literals. The symbol macros splice one-byte glyph codes
 * into the literals and are undefined right after the table, so no later code in this file can use
 * them. The table and the macros stay inside the anonymous namespace; only FillTheoremTable is
 * visible elsewhere.
 */
#include "lessons/fundamentals/FundamentalsTables.h"

namespace geo {
namespace {

// Symbol codes inside the texts, spliced in by literal concatenation so that a
// hex escape never swallows the letter after it.
#define SQUARED "\x91"  // superscript two, turned into "^2^" or code 178 before printing
// A text holding this code or PI fails TheoremBoxesPrintable whenever it is drawn into one of the
// four offered boxes, and DrawTheoremsProblem then draws the whole problem again.
#define ROOT "\x85"     // drawn radical sign
#define PI "\xF9"       // drawn pi
#define HALF "\xBD"     // the code page's one-half character

// One row of kPairs: the first half is what a box can offer, and the second half is what the list
// can show. Both point at string literals with static storage, so FillTheoremTable can read them
// at any time.
struct Pair {
    const char* firstHalf;
    const char* secondHalf;
};

// If-clauses end with a comma and are completed by a lower-case then-clause with a
// full stop; postulates are whole sentences; formulas, measures and lists of cases
// carry no final punctuation. Second halves are kept to about two rows of the list,
// and none of them also completes another pair's first half.
const Pair kPairs[kTheoremPairCount] = {
    {"If two lines intersect,", "then they are either identical or they intersect in one and only one point."},
    {"If two angles are both right angles,", "then they are equal."},
    {"If two angles are congruent and supplementary,", "then each of them is a right angle."},
    {"Postulate concerning the number of points on a line", "A line contains at least two points."},
    {"Postulate concerning lines through two points", "Through any two points there is exactly one line."},
    {"Postulate concerning points in a plane", "A plane contains at least three points not all on one line."},
    {"Postulate concerning plane through three points",
     "Through any three points not on one line there is exactly one plane."},
    {"Given a line and a point not on the line,", "there is exactly one line through the point perpendicular to the line."},
    {"If two lines intersect uniquely,", "then they form vertical angles."},
    {"Parallel line postulate",
     "Given a line and a point not on the line, there is a unique line through the point and parallel to the line."},
    {"Theorems to show triangles congruent", "ASA=ASA,SAS=SAS,SSS=SSS"},
    {"If a triangle is isosceles,", "then the angles opposite its equal sides are equal."},
    {"If a triangle is equiangular,", "then each angle measures 60 degrees."},
    {"(n-2)180", "sum of the interior angles of an n-sided polygon"},
    {"180 degrees", "sum of the angles of a triangle"},
    {"360 degrees", "sum of the angles of a quadrilateral"},
    {"If two sides of a triangle are unequal,", "then the angles opposite them are unequal in the same order."},
    {"If two angles of a triangle are unequal,", "then the sides opposite them are unequal in the same order."},
    {"A point on the bisector of an angle", "is equidistant from the sides of the angle."},
    {"A point equidistant from the ends of a segment", "lies on its perpendicular bisector."},
    {"A point equidistant from the sides of an angle", "lies on the bisector of the angle."},
    {"If a point is on the perpendicular bisector of a segment,", "then it is equidistant from the ends of the segment."},
    {"The sum of two sides of a triangle", "is greater than the third side."},
    {"If two lines are perpendicular to the same line,", "then they are parallel."},
    {"If parallel lines are cut by a transversal,", "then the alternate interior angles it forms are equal."},
    {"If parallels intercept equal segments on a transversal,", "then they intercept equal segments on every transversal."},
    {"If two figures are congruent,", "then corresponding parts are equal."},
    {"The medians of a triangle", "meet in a point two-thirds of the way along each from its vertex."},
    {"If a quadrilateral is a parallelogram,", "then the quadrilateral has equal opposite sides and angles."},
    {"A diagonal and the sides of a parallelogram", "form two congruent triangles."},
    {"If the diagonals of a quadrilateral bisect each other,", "then the quadrilateral is a parallelogram."},
    {"A line connecting the midpoints of two sides of a triangle", "is parallel to the third side and half as long."},
    {"The median of a trapezoid", "is parallel to the bases and equal to half their sum."},
    {"If the diagonals of a parallelogram are equal,", "then it is a rectangle."},
    {"If a parallelogram is a rhombus,", "then its diagonals are perpendicular and bisect its angles."},
    {"If a line parallel to a side of a triangle intersects the other two sides,", "then it divides them proportionally."},
    {"On any two transversals, parallel lines cut off segments", "that are proportional from one transversal to the other."},
    {"An angle bisector in a triangle divides the opposite side into segments",
     "proportional to the adjacent sides."},
    {"If an altitude is drawn to the hypotenuse of a right triangle,",
     "then the three triangles in the figure are similar."},
    {"If two triangles are similar,", "then their corresponding sides are proportional."},
    {"Postulates to show triangles similar", "AA,SSS,SAS"},
    {"The ratio of the perimeters of two similar triangles", "equals the ratio of any two corresponding sides."},
    {"If two lines are parallel,", "then they lie in one plane and do not meet."},
    {"In a proportion", "the product of the means equals the product of the extremes."},
    {"c" SQUARED " = a" SQUARED " + b" SQUARED, "Pythagorean theorem"},
    // Chosen so that it cannot also complete pair 47's first half, whose second
    // half is this pair's first half.
    {HALF " the length of the hypotenuse", "altitude to the hypotenuse of an isosceles right triangle"},
    {"length of side opposite 30 degree angle in a 30-60-90 right triangle", HALF " the length of the hypotenuse"},
    {"length of hypotenuse = (" ROOT "2)(length of a leg)", "in a 45-45-90 triangle"},
    {"If two chords are equidistant from the center of a circle,", "then they are equal chords."},
    {"If two chords in a circle are equal,", "then they are equidistant from the center."},
    {"If two arcs of a circle are equal,", "then the chords of the two arcs are equal."},
    {"If a diameter is perpendicular to a chord,", "then it bisects the chord."},
    {"Three noncollinear points", "determine exactly one circle."},
    {"A tangent to a circle at a point", "is perpendicular to the radius drawn to that point."},
    {"If two circles are tangent,", "then their centers and the point of contact lie on one line."},
    {"The measure of an intercepted arc", "equals its central angle."},
    {"If two chords of a circle are unequal,", "then the longer chord is nearer the center."},
    {HALF " the measure of an intercepted arc", "measure of an inscribed angle"},
    {HALF " the sum of intercepted arcs", "measure of an angle formed by two chords that intersect inside a circle"},
    {HALF "(b+b')", "length of the median of a trapezoid with bases b and b'"},
    {HALF " the difference of the intersected arcs", "measure of an angle formed by two secants that meet outside a circle"},
    {"If two parallel lines intersect a circle,", "then the arcs between them are equal."},
    {"If a circle is divided into equal arcs,", "then the chords of the arcs form a regular polygon."},
    {"A = bh", "area of a parallelogram with base b and height h"},
    {"A = " HALF "bh", "area of a triangle with base b and height h"},
    {"A = " HALF "h(b+b')", "area of a trapezoid with bases b and b' and height h"},
    {"Heron's formula", "area of a triangle found from the lengths of its three sides"},
    {"A = s" SQUARED, "area of a square with side s"},
    {"A = (" ROOT "3)s" SQUARED "/4", "area of an equilateral triangle with side s"},
    {"360/n", "measure of each exterior angle of a regular polygon of n sides"},
    {"180(n-2)/n", "measure of each interior angle of a regular polygon of n sides"},
    {"C = " PI "d", "circumference of a circle"},
    {"A = " PI "r" SQUARED, "area of a circle with radius r"},
    {"90 degree angle", "angle inscribed in a semicircle"},
};

#undef SQUARED
#undef ROOT
#undef PI
#undef HALF

}  // namespace

// Rebuilds the whole table from kPairs and overwrites whatever a previous problem left in it. Pair
// p, counted from 1, goes to entries 2p - 1 and 2p. For p = 1, entry 1 receives "If two lines
// intersect," and entry 2 receives its then-clause. The last pair fills entries
// 2·kTheoremPairCount - 1 and 2·kTheoremPairCount, so the table needs at least 2·kTheoremPairCount
// + 1 entries. The explanation's paging reads the same layout back through entries 2p - 1 and 2p.
void FillTheoremTable(TheoremTable& table) {
    // Entry 0 belongs to no pair, so it is emptied rather than left holding earlier text.
    table[0].clear();
    // The loop covers every pair, so a table filled here has no gap between entry 1 and entry
    // 2·kTheoremPairCount.
    for (int p = 1; p <= kTheoremPairCount; ++p) {
        // kPairs is indexed from 0 while pairs are counted from 1, hence p - 1 here against 2p - 1
        // and 2p in the table.
        table[2 * p - 1] = kPairs[p - 1].firstHalf;
        table[2 * p] = kPairs[p - 1].secondHalf;
    }
}

}  // namespace geo
