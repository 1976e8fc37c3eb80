#pragma once
#include "lessons/framework/AngleReading.h"
#include "platform/Colour.h"

#include <string>
#include <vector>

namespace platform {
class Surface;
}

// What the oracles of this area read back from a recorded figure.
namespace geo::quadrilaterals {

using lessons::AngleReading;
using lessons::degrees;
using lessons::distance;
using lessons::distanceToSegment;
using lessons::NamedAngle;
using lessons::Point;
using lessons::readAngles;
using lessons::Segment;

struct Label {
    std::string text;
    Point centre;  // the middle of the printed text, in user units
};

// The lines drawn in a colour, and the texts printed in a colour.
std::vector<Segment> segmentsIn(const platform::Surface& figure, platform::Colour colour);
std::vector<Label> labelsIn(const platform::Surface& figure, platform::Colour colour);

// The distinct end points of the segments.
std::vector<Point> cornersOf(const std::vector<Segment>& segments);

// Each corner named by the one-letter label nearest to it; empty names when a
// corner has no label within reach or two corners would share a name.
std::vector<std::string> nameCorners(const std::vector<Point>& corners, const std::vector<Label>& letters,
                                     double reach, std::string& fault);

// A number as these lessons print it: digits, at most `decimals` after the
// point, a zero before the point of a fraction, no trailing zero, no exponent.
bool isPlainNumber(const std::string& text, int decimals);

}  // namespace geo::quadrilaterals
