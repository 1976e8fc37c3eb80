#pragma once
#include "platform/Surface.h"

#include <optional>
#include <string>
#include <vector>

// Reading a recorded figure back for the oracles: where a printed label sits and
// between which two rays from a point it lies.
namespace geo::triangles {

struct Point {
    double x = 0, y = 0;
};

// The middle of a printed text, in the figure's user units.
Point labelCentre(const platform::Surface& figure, const platform::DrawOp& text);

// The rays from a point, by direction in degrees (-180 to 180].
double direction(Point from, Point to);

// Of rays sorted by direction, the index i such that `d` lies strictly between
// ray i and ray i + 1 (counter-clockwise, the last ray followed by the first),
// at least `margin` degrees from both; nothing when `d` lies too near a ray.
std::optional<int> sectorOf(const std::vector<double>& sortedRays, double d, double margin);

// Counter-clockwise turn from direction a to direction b, in [0, 360).
double turn(double a, double b);

// The text ops of one colour.
std::vector<platform::DrawOp> textsOfColour(const platform::Surface& figure, platform::Colour colour);

}  // namespace geo::triangles
