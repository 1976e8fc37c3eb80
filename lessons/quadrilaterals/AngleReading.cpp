/*
 * Reads a drawn figure back from a Surface's recorded operations into lettered points, side
 * letters and angle labels, and measures angles from a point model. readAngles turns black lines
 * and box outlines into segments, and their ends and crossings into vertices. A single black
 * capital names the nearest vertex within 30 pixels, and a single black lower-case letter names
 * the nearest drawn side between two lettered points. Text in any other colour is an angle label,
 * placed in the angle at the nearest suitable lettered point. The first problem found is stored in
 * fault and returned at once, so callers must check fault before the maps.
 */
#include "lessons/quadrilaterals/AngleReading.h"

#include "platform/Cp1252.h"
#include "platform/Surface.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace geo::quadrilaterals {

namespace {

using platform::DrawKind;

// The crossing of two segments inside both, if any.
std::optional<Point> crossing(const Segment& s, const Segment& t) {
    // Solves s.a + u·r = t.a + v·q with cross products. For example, s (0,0)-(2,0) and t
    // (1,-1)-(1,1) give d = 4, u = v = 0.5 and the point (1,0).
    const double rx = s.b.x - s.a.x, ry = s.b.y - s.a.y, qx = t.b.x - t.a.x, qy = t.b.y - t.a.y;
    const double d = rx * qy - ry * qx;
    // A near-zero d means the segments are parallel, which counts as no crossing.
    if (std::abs(d) < 1e-9) return std::nullopt;
    const double u = ((t.a.x - s.a.x) * qy - (t.a.y - s.a.y) * qx) / d;
    const double v = ((t.a.x - s.a.x) * ry - (t.a.y - s.a.y) * rx) / d;
    // Strict bounds drop meetings at an endpoint, which are added as vertices anyway.
    if (u <= 0 || u >= 1 || v <= 0 || v >= 1) return std::nullopt;
    return Point{s.a.x + u * rx, s.a.y + u * ry};
}

std::string trimmed(const std::string& t) {
    const auto b = t.find_first_not_of(' ');
    // An all-blank text becomes empty.
    if (b == std::string::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// The middle of a printed text, in pixels.
Point textCentre(const platform::DrawOp& op) {
    // A single static 1×1 image serves as the paint device for every measurement. The centre is
    // taken as op.x plus half the advance and op.y plus half the height.
    static QImage probe(1, 1, QImage::Format_ARGB32);
    const QFontMetricsF fm(platform::toQFont(op.font), &probe);
    return {op.x + fm.horizontalAdvance(platform::fromCp1252(op.text)) / 2, op.y + fm.height() / 2};
}

}  // namespace

AngleReading readAngles(const platform::Surface& figure) {
    AngleReading r;
    std::vector<Segment> segments;
    auto addSegment = [&](Point a, Point b) {
        // Segments shorter than 12 pixels are ignored, so they add no vertices.
        if (distance(a, b) >= 12) segments.push_back({a, b});
    };
    for (const auto& op : figure.ops()) {
        if (op.colour != platform::colours::Black) continue;
        if (op.kind == DrawKind::Line) addSegment({op.x, op.y}, {op.x2, op.y2});
        if (op.kind == DrawKind::Box) {
            addSegment({op.x, op.y}, {op.x2, op.y});
            addSegment({op.x2, op.y}, {op.x2, op.y2});
            addSegment({op.x2, op.y2}, {op.x, op.y2});
            addSegment({op.x, op.y2}, {op.x, op.y});
        }
    }
    std::vector<Point> vertices;
    // A point within 2 pixels of an existing vertex is merged into it.
    auto addVertex = [&](Point p) {
        for (const Point& v : vertices)
            if (distance(v, p) < 2) return;
        vertices.push_back(p);
    };
    for (size_t i = 0; i < segments.size(); ++i) {
        addVertex(segments[i].a);
        addVertex(segments[i].b);
        // Each pair of segments is tested once (j < i).
        for (size_t j = 0; j < i; ++j)
            if (auto c = crossing(segments[i], segments[j])) addVertex(*c);
    }

    std::vector<std::pair<std::string, Point>> numbers;
    for (const auto& op : figure.ops()) {
        if (op.kind != DrawKind::Text) continue;
        const std::string text = trimmed(op.text);
        if (text.empty()) continue;
        const Point c = textCentre(op);
        // Text in any colour other than black is kept as an angle label, resolved after all points
        // and sides are known.
        if (op.colour != platform::colours::Black) {
            numbers.emplace_back(text, c);
            continue;
        }
        const char letter = text[0];
        if (text.size() == 1 && letter >= 'A' && letter <= 'Z') {
            const Point* best = nullptr;
            for (const Point& v : vertices)
                if (!best || distance(v, c) < distance(*best, c)) best = &v;
            if (!best || distance(*best, c) > 30) {
                r.fault = std::string("the letter ") + letter + " names no point";
                return r;
            }
            if (r.points.count(letter)) {
                r.fault = std::string("the letter ") + letter + " is printed twice";
                return r;
            }
            r.points[letter] = *best;
        }
    }
    // Gives the letter of a named point within 2 pixels of p, or 0 when there is none.
    auto nameOf = [&](Point p) -> char {
        for (const auto& [letter, q] : r.points)
            if (distance(p, q) < 2) return letter;
        return 0;
    };

    for (const auto& op : figure.ops()) {
        if (op.kind != DrawKind::Text || op.colour != platform::colours::Black) continue;
        const std::string text = trimmed(op.text);
        if (text.size() != 1 || text[0] < 'a' || text[0] > 'z') continue;
        const Point c = textCentre(op);
        std::optional<std::pair<char, char>> side;
        double nearest = 1e300;
        for (const auto& [p, q] : r.points)
            for (const auto& [p2, q2] : r.points) {
                // Each unordered pair of points is taken once. The pair counts as a side only if
                // one segment passes within 2 pixels of both points.
                if (p2 <= p) continue;
                bool drawn = false;
                for (const Segment& s : segments)
                    drawn = drawn || (distanceToSegment(q, s) < 2 && distanceToSegment(q2, s) < 2);
                if (!drawn) continue;
                const double d = distanceToSegment(c, {q, q2});
                if (d < nearest) {
                    nearest = d;
                    side = std::pair{p, p2};
                }
            }
        if (!side) {
            r.fault = "the side letter " + text + " names no side";
            return r;
        }
        r.sides[text[0]] = *side;
    }

    // The angle less than a straight angle at v, between two neighbouring arms,
    // in which c lies (none when c lies where v has no such angle); `straight`
    // tells whether c lies on the side of a straight line through v that no
    // segment leaves v on.
    auto angleAt = [&](char vertex, Point c, bool& straight) {
        const Point v = r.points[vertex];
        // The arms at the vertex, each named by the lettered far end of its segment.
        std::vector<std::pair<double, char>> arms;
        for (const Segment& s : segments) {
            if (distanceToSegment(v, s) > 1.5) continue;
            for (Point end : {s.a, s.b}) {
                if (distance(end, v) < 3) continue;
                const char name = nameOf(end);
                if (!name) continue;
                // y is negated so directions turn counter-clockwise on a screen whose y grows
                // downward.
                const double direction = std::atan2(-(end.y - v.y), end.x - v.x);
                bool known = false;
                // Arms within 1e-3 radians of a known direction are dropped, keeping the first
                // name found.
                for (const auto& arm : arms) known = known || std::abs(arm.first - direction) < 1e-3;
                if (!known) arms.emplace_back(direction, name);
            }
        }
        // Sorting by direction makes neighbouring arms adjacent, and the last arm pairs with the
        // first.
        std::sort(arms.begin(), arms.end());
        const double at = std::atan2(-(c.y - v.y), c.x - v.x);
        NamedAngle found;
        straight = false;
        for (size_t i = 0; i < arms.size() && arms.size() >= 2; ++i) {
            const auto& lo = arms[i];
            const auto& hi = arms[(i + 1) % arms.size()];
            // Span and offset are wrapped into the positive range. For example, lo at 170° and hi
            // at -170° give a span of 20°.
            double span = hi.first - lo.first, offset = at - lo.first;
            if (span <= 0) span += 2 * std::numbers::pi;
            if (offset < 0) offset += 2 * std::numbers::pi;
            if (offset <= 0 || offset >= span) continue;
            // Only spans under π yield an angle. A span within 0.02 radians of π marks the label
            // as lying beside a straight line.
            if (span < std::numbers::pi - 1e-6) found = {lo.second, vertex, hi.second};
            straight = std::abs(span - std::numbers::pi) < 0.02;
        }
        return found;
    };

    for (const auto& [text, c] : numbers) {
        if (r.points.empty()) {
            r.fault = "the figure names no point";
            return r;
        }
        // The nearest point, passing over a point inside a straight line when
        // the label stands on the side that no segment leaves it on: there is
        // no angle there, and the label belongs to the next corner.
        std::vector<std::pair<double, char>> byDistance;
        for (const auto& [letter, q] : r.points) byDistance.emplace_back(distance(q, c), letter);
        std::sort(byDistance.begin(), byDistance.end());
        NamedAngle found;
        for (const auto& [d, letter] : byDistance) {
            bool straight = false;
            found = angleAt(letter, c, straight);
            // Stops at the first point that yields an angle. A point that yields none is a fault,
            // unless the label lies beside a straight line there, in which case the next nearest
            // point is tried.
            if (found.vertex || !straight) {
                if (!found.vertex) {
                    r.fault = "the label " + text + " lies in no angle at " + letter;
                    return r;
                }
                break;
            }
        }
        if (!found.vertex) {
            r.fault = "the label " + text + " lies in no angle";
            return r;
        }
        if (r.angles.count(text)) {
            r.fault = "the label " + text + " is printed twice";
            return r;
        }
        r.angles[text] = found;
    }
    return r;
}

}  // namespace geo::quadrilaterals

namespace geo::quadrilaterals {

// atan2 of the cross and dot products gives the signed angle between the arms, and its absolute
// value runs from 0 to 180. For example, v (0,0), from (1,0) and to (0,1) give 90. The result is
// NaN if any of the three letters is missing from the model.
double degrees(const std::map<char, Point>& model, NamedAngle a) {
    const auto v = model.find(a.vertex), p = model.find(a.from), q = model.find(a.to);
    if (v == model.end() || p == model.end() || q == model.end()) return std::nan("");
    const double ux = p->second.x - v->second.x, uy = p->second.y - v->second.y;
    const double wx = q->second.x - v->second.x, wy = q->second.y - v->second.y;
    return std::abs(std::atan2(ux * wy - uy * wx, ux * wx + uy * wy)) * 180 / std::numbers::pi;
}

}  // namespace geo::quadrilaterals
