/*
 * Fills the shared program state's problem-type catalogue from fixed tables: a title for each of
 * the 33 types, the sizes of the five areas, and the map from an area and a position within it to
 * a type number. Every array is used from index 1.
 */
#include "shell/PackageData.h"

#include "presentation/ProgramState.h"

namespace geo {

void LoadPackageData() {
    static const char* const titles[] = {
        "Definitions", "Theorems/formulas", "Converses", "Solving an algebraic equation",
        "Fractions: Comparisons", "Fractions: Qualitative", "Arithmetic Comparisons",
        "Angles: addition/subt.", "Line segments: addition/subt.", "Angles: Correct conclusions",
        "Angles: False conclusions", "Isosceles Triangles", "Angles about a triangle",
        "Congruent triangles", "Congruent angles", "Angle calculations", "Parallel lines",
        "Indirect proof", "Inequalities in a triangle", "Quadrilaterals", "Angle comparisons",
        "Parallelograms", "Coordinates/rectangle", "Trapezoid/right triangle",
        "Triangle(connect midpts.)/angles", "Rectangle/angles", "Proportion (length,area,volume)",
        "Arcs/angles (triangle in a circle)", "Arcs/angles (circle in a triangle)",
        "Area between two figures", "Triangles/midpoints (areas)", "Tangents and secants",
        "Historical summary"};
    for (int t = 1; t <= 33; ++t) G.ProblemTypeTitle[t] = titles[t - 1];
    G.gContentRange = 7;
    const std::int16_t sizes[] = {3, 8, 8, 7, 7};
    for (int a = 1; a <= 5; ++a) G.SectionSize[a] = sizes[a - 1];
    G.NumProblemTypes = 33;
    std::int16_t k = 0;
    // Types are numbered on through the areas in order, so with sizes 3, 8, 8, 7, 7 area 2
    // position 1 is type 4 and area 5 position 7 is type 33.
    for (int a = 1; a <= 5; ++a)
        for (int j = 1; j <= G.SectionSize[a]; ++j) G.ProblemIndex[a][j] = ++k;
}

}  // namespace geo
