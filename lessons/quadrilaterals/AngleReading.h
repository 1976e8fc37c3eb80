#pragma once
#include "lessons/quadrilaterals/FigureReading.h"

#include <map>
#include <string>
#include <utility>

// Reads a recorded figure of points, segments and labels back into what a
// student sees: which letter names which point, which small letter names which
// side, and which angle each numbered label sits in. The quadrilateral oracles
// judge their statements on this reading, never on the lesson's own tables.
namespace geo::quadrilaterals {

// An angle named by its vertex and a point on each of its arms.
struct NamedAngle {
    char from = 0, vertex = 0, to = 0;
};

struct AngleReading {
    std::map<char, Point> points;                   // capital letters, pixels
    std::map<char, std::pair<char, char>> sides;    // small letters, the side's end points
    std::map<std::string, NamedAngle> angles;       // red labels, trimmed, to their angle
    std::string fault;                              // empty when the figure reads cleanly
};

// Segments are the black lines and outlines of the figure (strokes shorter than
// 12 pixels are marks, not segments); their end points and crossings are its
// points. A capital letter names the point nearest to it, a small letter the
// side nearest to it; a red label names the angle at its nearest lettered point
// between the two arms on either side of it, passing over a point inside a
// straight line when the label stands on the side that no segment leaves it on.
AngleReading readAngles(const platform::Surface& figure);

}  // namespace geo::quadrilaterals

namespace geo::quadrilaterals {

// The size in degrees of an angle of a model whose points carry the figure's letters
// (NaN when the model lacks one of its points).
double degrees(const std::map<char, Point>& model, NamedAngle a);

}  // namespace geo::quadrilaterals
