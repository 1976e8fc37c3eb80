#pragma once
#include "platform/Colour.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace platform {
class Surface;
}

// Reads a recorded figure of points, segments and labels back into what a
// student sees: which letter names which point, which small letter names which
// side, and which angle each numbered label sits in. Oracles judge a figure on
// this reading, never on the lesson's own tables.
namespace geo::lessons {

// A point of a figure, in whichever units its reader works.
struct Point {
    double x = 0, y = 0;
};

struct Segment {
    Point a, b;
};

double distance(Point p, Point q);
double distanceToSegment(Point p, const Segment& s);

// An angle named by its vertex and a point on each of its arms.
struct NamedAngle {
    char from = 0, vertex = 0, to = 0;
};

struct AngleReading {
    std::map<char, Point> points;                   // capital letters, pixels
    std::map<char, std::pair<char, char>> sides;    // small letters, the side's end points
    std::map<std::string, NamedAngle> angles;       // angle labels, trimmed, to their angle
    std::string fault;                              // empty when the figure reads cleanly
};

// Segments are the black lines and outlines of the figure (strokes shorter than
// 12 pixels are marks, not segments); their end points and crossings are its
// points. A capital letter names the point nearest to it, a small letter the
// side nearest to it. An angle label (a text in the marks' colour, or in any
// colour but black when none is given) names the angle at its nearest lettered
// point between the two arms on either side of it, passing over a point inside
// a straight line when the label stands on the side that no segment leaves it
// on. A label beside an arc of its own colour centred on a lettered point names
// the angle at that point instead: the arc ties it to its corner.
AngleReading readAngles(const platform::Surface& figure, std::optional<platform::Colour> marks = std::nullopt);

// The size in degrees of an angle of a model whose points carry the figure's letters
// (NaN when the model lacks one of its points).
double degrees(const std::map<char, Point>& model, NamedAngle a);

}  // namespace geo::lessons
