/*
 * Keeps the definition-lesson vocabulary as term and definition pairs and lays them into a flat
 * 1-based table through FillDefinitionTable: each term goes in an odd slot and its definition in
 * the even slot after it. The lesson's explanation reads the pairs back with the same index
 * arithmetic when it pages through the whole list. It adds a colon after each term and a full stop
 * after each definition, which is why the definitions here end without one. Slot 0 holds no text,
 * so both index formulas stay free of an off-by-one shift.
 */
#include "lessons/fundamentals/FundamentalsTables.h"

namespace geo {
namespace {

// One glossary entry: term is printed as the label and definition is printed under it. Both
// members point at string literals, which have static storage duration, so the pointers stay valid
// for the whole run. An entry's position in kPairs fixes its pair number p in the flattened table.
struct Pair {
    const char* term;
    const char* definition;
};

// Definitions are defining phrases: lower-case start, no final full stop. Kept to two
// lines of the lesson panel where possible, so that four of them leave room for the boxes.
const Pair kPairs[kDefinitionPairCount] = {
    {"Right triangle", "a triangle with a 90 degree angle"},
    {"Complementary angles", "two angles whose measures add up to 90 degrees"},
    {"Supplementary angles", "two angles whose measures add up to 180 degrees"},
    {"Isosceles triangle", "a triangle with at least two equal sides"},
    {"Equilateral triangle", "a triangle with all three sides equal"},
    {"Curved line", "a line no part of which is straight"},
    {"Angle", "the figure formed by two rays with a common endpoint"},
    {"Adjacent angles", "two angles with a common vertex and a common side between them"},
    {"Acute angle", "an angle whose measure is between 0 and 90 degrees"},
    {"Obtuse angle", "an angle whose measure is between 90 and 180 degrees"},
    {"Acute triangle", "a triangle whose three angles are all acute"},
    {"Obtuse triangle", "a triangle with one obtuse angle"},
    {"Degree (angle)", "1/360th of the angular magnitude about a point"},
    {"Angle bisector", "a ray that divides an angle into two equal angles"},
    {"Bisector of a segment", "a line, ray or segment that passes through the midpoint of a segment"},
    {"Collinear points", "points that lie on one straight line"},
    {"Equal (congruent) angles", "angles that have the same measure"},
    {"Equal (congruent) segments", "segments that have the same length"},
    {"Converse of 'if p then q'", "if q then p"},
    {"Postulate", "a statement accepted as true without proof"},
    {"Right angle", "an angle whose measure is 90 degrees"},
    {"Scalene triangle", "a triangle with no two sides equal"},
    {"Vertical angles", "two angles whose sides form two pairs of opposite rays"},
    {"Hypotenuse", "the side of a right triangle opposite the right angle"},
    {"Circle", "the set of points in a plane at a given distance from a given point"},
    {"Radius", "a segment from the center of a circle to a point on the circle"},
    {"Alternate interior angles", "non-adjacent interior angles on opposite sides of a transversal"},
    {"Alternate exterior angles", "non-adjacent exterior angles on opposite sides of a transversal"},
    {"Altitude (triangle)", "the perpendicular from a vertex to the line of the opposite side"},
    {"Congruent figures", "figures that have the same size and shape"},
    {"Corresponding angles",
     "two angles, one exterior and one interior, which are non-adjacent and on the same side of the transversal"},
    {"Diagonal (polygon)", "a segment joining two nonconsecutive vertices"},
    {"Exterior angle (polygon)", "the angle between a side and the extension of an adjacent side"},
    {"Included angle (triangle)", "the angle formed by two given sides of a triangle"},
    {"Included side (triangle)", "the side of a triangle between the vertices of two given angles"},
    {"Median (triangle)", "a segment from a vertex to the midpoint of the opposite side"},
    {"Parallel lines", "lines in the same plane that never meet"},
    {"Parallelogram", "a quadrilateral with both pairs of opposite sides parallel"},
    {"Polygon", "a closed plane figure made of segments meeting only at endpoints"},
    {"Quadrilateral", "a polygon with four sides"},
    {"Transversal", "a line that intersects two or more lines in different points"},
    {"Rectangle", "a parallelogram with a right angle"},
    {"Triangle", "a polygon with three sides"},
    {"Perpendicular lines", "lines that meet to form right angles"},
    {"Perpendicular bisector", "a line perpendicular to a segment at its midpoint"},
    {"Base of trapezoid", "either of the two parallel sides of a trapezoid"},
    {"Distance between parallel lines", "the length of a perpendicular from one line to the other"},
    {"Equivalence relations", "reflexive, symmetric, and transitive"},
    {"Geometric mean", "solution of x\xB2 = ab for positive a,b"},
    {"Legs of a trapezoid", "the two nonparallel sides of a trapezoid"},
    {"Locus", "the set of all points that satisfy a given condition, and no others"},
    {"Similar triangles", "triangles with equal corresponding angles and proportional sides"},
    {"Similar polygons", "polygons with equal corresponding angles and proportional sides"},
    {"Altitude (trapezoid)", "a segment perpendicular to both bases, with an end on each"},
    {"Isosceles trapezoid", "a trapezoid whose legs are equal"},
    {"Altitude (parallelogram)", "a segment perpendicular to a base from a point of the opposite side"},
    {"Proportion", "a statement that two ratios are equal"},
    {"Perimeter (polygon)", "the sum of the lengths of the sides of a polygon"},
    {"Base of parallelogram", "the side of a parallelogram to which an altitude is drawn"},
    {"Pentagon", "a polygon with five sides"},
    {"Hexagon", "a polygon with six sides"},
    {"Trapezoid", "a quadrilateral with exactly one pair of parallel sides"},
    {"Median (trapezoid)", "the segment joining the midpoints of the legs of a trapezoid"},
    {"Rhombus", "a parallelogram with all four sides equal"},
    {"Square", "a rectangle with all four sides equal"},
    {"Cosine ratio", "adjacent side/hypotenuse"},
    {"Sine ratio", "opposite side/hypotenuse"},
    {"Tangent ratio", "opposite side/adjacent side"},
    {"Apothem (regular polygon)", "the perpendicular from the center of a regular polygon to a side"},
    {"Area of circle", "the product of pi and the square of the radius"},
    {"Central angle (circle)", "an angle whose vertex is the center of the circle"},
    {"Central angle (regular polygon)", "the angle at the center formed by radii to two consecutive vertices"},
    {"Chord", "a segment whose endpoints lie on a circle"},
    {"Circumference (circle)", "the distance around a circle, pi times its diameter"},
    {"Circumscribed polygon", "a polygon whose sides are all tangent to a circle"},
    {"Common tangent", "a line that is tangent to each of two circles"},
    {"Concentric circles", "circles in the same plane with the same center"},
    {"Congruent circles", "circles with equal radii"},
    {"Degree (arc)", "an arc equal to 1/360th of a whole circle"},
    {"Inscribed angle", "an angle whose vertex is on a circle and whose sides are chords"},
    {"Inscribed polygon", "a polygon whose vertices all lie on a circle"},
    {"Diameter", "a chord that passes through the center of a circle"},
    {"Minor arc", "an arc smaller than a semicircle"},
    {"Major arc", "an arc larger than a semicircle"},
    {"Regular polygon", "a polygon that is both equilateral and equiangular"},
    {"Secant", "a line that intersects a circle in two points"},
    {"Sector", "a region bounded by two radii and the arc they intercept"},
    {"Semicircle", "an arc whose endpoints are the ends of a diameter"},
    {"Tangent to a circle", "a line in the plane of a circle that meets it in exactly one point"},
    {"Quadrant", "one fourth of a circle, cut off by two perpendicular radii"},
    {"Inscribed circle", "a circle tangent to every side of a polygon"},
    {"Concurrent lines", "three or more lines that pass through one point"},
    {"Circumcenter (triangle)", "point of intersection of the perpendicular bisectors"},
    {"Incenter (triangle)", "point of intersection of the angle bisectors"},
    {"Orthocenter (triangle)", "point of intersection of the lines containing the altitudes"},
    {"Centroid (triangle)", "point of intersection of medians"},
};

}  // namespace

// Flattens kPairs so that pair p lands in slots 2p-1 and 2p. For example, p = 1 puts "Right
// triangle" in slot 1 and its definition in slot 2, and p = 2 fills slots 3 and 4. The table needs
// 2 * kDefinitionPairCount + 1 slots. Every slot in that range is rewritten on each call, so the
// calls from newProblem before each problem rebuild the same table.
void FillDefinitionTable(DefinitionTable& table) {
    // Slot 0 belongs to no pair. Clearing it keeps the pair arithmetic 1-based and leaves nothing
    // stale there.
    table[0].clear();
    for (int p = 1; p <= kDefinitionPairCount; ++p) {
        // Odd slot for the term. DefinitionsLesson::explain reads the same pair back as slots 2p-1
        // and 2p, so the two formulas must change together.
        table[2 * p - 1] = kPairs[p - 1].term;
        table[2 * p] = kPairs[p - 1].definition;
    }
}

}  // namespace geo
