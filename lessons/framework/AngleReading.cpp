/*
 * This file reads a recorded figure's draw operations back into geometry. Black lines and box
 * edges become segments, and their ends and crossings become vertices. A single black capital
 * names the nearest vertex and a single black lowercase letter names the nearest drawn side.
 * Coloured texts are labels, each placed in an angle by the arc beside it or else by the nearest
 * suitable vertex. The first problem found stops the reading with fault set. degrees measures a
 * named angle in a point model.
 */
#include "lessons/framework/AngleReading.h"

#include "platform/Cp1252.h"
#include "platform/Surface.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace geo::lessons {

namespace {

using platform::DrawKind;

// The crossing of two segments inside both, if any.
std::optional<Point> crossing(const Segment& s, const Segment& t) {
    // This solves s.a + u·r = t.a + v·q. A near-zero cross product d means the segments are
    // parallel, and no crossing is returned.
    const double rx = s.b.x - s.a.x, ry = s.b.y - s.a.y, qx = t.b.x - t.a.x, qy = t.b.y - t.a.y;
    const double d = rx * qy - ry * qx;
    if (std::abs(d) < 1e-9) return std::nullopt;
    const double u = ((t.a.x - s.a.x) * qy - (t.a.y - s.a.y) * qx) / d;
    const double v = ((t.a.x - s.a.x) * ry - (t.a.y - s.a.y) * rx) / d;
    // The inequalities are strict, so a touch at a segment's end is not a crossing; those ends are
    // added as vertices anyway.
    if (u <= 0 || u >= 1 || v <= 0 || v >= 1) return std::nullopt;
    return Point{s.a.x + u * rx, s.a.y + u * ry};
}

std::string trimmed(const std::string& t) {
    const auto b = t.find_first_not_of(' ');
    // An all-blank text returns empty, and callers skip it.
    if (b == std::string::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// The middle of a printed text, in pixels.
Point textCentre(const platform::DrawOp& op) {
    // The one-pixel static image only gives the font metrics a paint device. Half the converted
    // text's advance and half the line height are added to the print position.
    static QImage probe(1, 1, QImage::Format_ARGB32);
    const QFontMetricsF fm(platform::toQFont(op.font), &probe);
    return {op.x + fm.horizontalAdvance(platform::fromCp1252(op.text)) / 2, op.y + fm.height() / 2};
}

}  // namespace

double distance(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

double distanceToSegment(Point p, const Segment& s) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the projection of p onto the segment, clamped to its ends; a zero-length segment
    // measures to a. For p = (5, 5) and (0, 0)–(10, 0), t = 0.5, so the distance is 5.
    double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return distance(p, {s.a.x + t * dx, s.a.y + t * dy});
}

AngleReading readAngles(const platform::Surface& figure, std::optional<platform::Colour> marks) {
    AngleReading r;
    std::vector<Segment> segments;
    auto addSegment = [&](Point a, Point b) {
        // Segments under 12 px are dropped, so short strokes form no arms or vertices.
        if (distance(a, b) >= 12) segments.push_back({a, b});
    };
    for (const auto& op : figure.ops()) {
        // Only black strokes count as figure lines; coloured ones are marks and arcs.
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
    auto addVertex = [&](Point p) {
        // Points within 2 px of a known vertex merge into it, and the first one found is kept.
        for (const Point& v : vertices)
            if (distance(v, p) < 2) return;
        vertices.push_back(p);
    };
    for (size_t i = 0; i < segments.size(); ++i) {
        addVertex(segments[i].a);
        addVertex(segments[i].b);
        // Each pair of segments is tested once, with j below i.
        for (size_t j = 0; j < i; ++j)
            if (auto c = crossing(segments[i], segments[j])) addVertex(*c);
    }

    struct Mark {
        std::string text;
        Point centre;
        platform::Colour colour;
    };
    std::vector<Mark> numbers;
    for (const auto& op : figure.ops()) {
        if (op.kind != DrawKind::Text) continue;
        const std::string text = trimmed(op.text);
        if (text.empty()) continue;
        const Point c = textCentre(op);
        if (op.colour != platform::colours::Black) {
            // A non-black text is a label. When marks is given, only that colour's labels are
            // kept.
            if (!marks || op.colour == *marks) numbers.push_back({text, c, op.colour});
            continue;
        }
        const char letter = text[0];
        if (text.size() == 1 && letter >= 'A' && letter <= 'Z') {
            const Point* best = nullptr;
            for (const Point& v : vertices)
                if (!best || distance(v, c) < distance(*best, c)) best = &v;
            // A capital more than 30 px from every vertex, or in a figure with no vertices, is a
            // fault.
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
    // This gives 0 for a point that carries no letter.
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
                // Requiring p2 above p skips a point paired with itself and counts each pair once.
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

    // The arms at a vertex, each named by the lettered far end of its segment,
    // by direction (radians, counter-clockwise on screen).
    auto armsAt = [&](char vertex) {
        const Point v = r.points[vertex];
        std::vector<std::pair<double, char>> arms;
        for (const Segment& s : segments) {
            if (distanceToSegment(v, s) > 1.5) continue;
            for (Point end : {s.a, s.b}) {
                if (distance(end, v) < 3) continue;
                const char name = nameOf(end);
                if (!name) continue;
                // y is negated because screen y grows downward, which makes directions
                // counter-clockwise. Directions within 1e-3 of a known arm are taken once, and the
                // arms end up sorted by angle.
                const double direction = std::atan2(-(end.y - v.y), end.x - v.x);
                bool known = false;
                for (const auto& arm : arms) known = known || std::abs(arm.first - direction) < 1e-3;
                if (!known) arms.emplace_back(direction, name);
            }
        }
        std::sort(arms.begin(), arms.end());
        return arms;
    };
    // How far counter-clockwise direction `to` lies from `from`, 0 to a full turn.
    auto turn = [](double from, double to) {
        // fmod keeps the sign of its input, so a negative result gains a full turn. From 3 to -3
        // rad gives -6 + 2π ≈ 0.283.
        double t = std::fmod(to - from, 2 * std::numbers::pi);
        return t < 0 ? t + 2 * std::numbers::pi : t;
    };
    auto directionTo = [&](char vertex, Point c) {
        const Point v = r.points[vertex];
        return std::atan2(-(c.y - v.y), c.x - v.x);
    };

    // The angle less than a straight angle at v, between two neighbouring arms,
    // in which c lies (none when c lies where v has no such angle); `straight`
    // tells whether c lies on the side of a straight line through v that no
    // segment leaves v on.
    auto angleAt = [&](char vertex, Point c, bool& straight) {
        const auto arms = armsAt(vertex);
        const double at = directionTo(vertex, c);
        NamedAngle found;
        straight = false;
        // At least two arms are needed. The last arm pairs with the first, so the gaps between
        // neighbours cover the full turn.
        for (size_t i = 0; i < arms.size() && arms.size() >= 2; ++i) {
            const auto& lo = arms[i];
            const auto& hi = arms[(i + 1) % arms.size()];
            double span = turn(lo.first, hi.first), offset = turn(lo.first, at);
            // Coinciding neighbour directions give a span of 0, which counts as a full turn.
            if (span <= 0) span += 2 * std::numbers::pi;
            if (offset <= 0 || offset >= span) continue;
            // Only a gap narrower than a straight angle names an angle. A gap within 0.02 rad of π
            // sets straight instead.
            if (span < std::numbers::pi - 1e-6) found = {lo.second, vertex, hi.second};
            straight = std::abs(span - std::numbers::pi) < 0.02;
        }
        return found;
    };

    // The arc of the label's colour beside the label, centred on a lettered point.
    auto arcBeside = [&](const Mark& m) -> const platform::DrawOp* {
        constexpr double reach = 12;  // pixels between the label's middle and the arc
        const platform::DrawOp* found = nullptr;
        double nearest = reach;
        for (const auto& op : figure.ops()) {
            if (op.kind != DrawKind::Circle || op.colour != m.colour || !op.start || !op.end) continue;
            // For an arc op, x2 holds its radius, so off is how far the label's middle sits from
            // the arc's circle. Only arcs of the label's colour, with both ends given and centred
            // on a lettered point, qualify.
            const double off = std::abs(distance(m.centre, {op.x, op.y}) - op.x2);
            if (nameOf({op.x, op.y}) && off < nearest) {
                nearest = off;
                found = &op;
            }
        }
        return found;
    };
    // The angle an arc spans from the arm at its start to the arm at its end,
    // when the label lies inside it.
    auto arcAngle = [&](const platform::DrawOp& arc, Point c) {
        const char vertex = nameOf({arc.x, arc.y});
        // The start and end directions are used as magnitudes. Each is matched to an arm within
        // 0.05 rad either way round.
        const double start = std::abs(*arc.start), end = std::abs(*arc.end);
        char from = 0, to = 0;
        for (const auto& [direction, name] : armsAt(vertex)) {
            if (std::min(turn(direction, start), turn(start, direction)) < 0.05) from = name;
            if (std::min(turn(direction, end), turn(end, direction)) < 0.05) to = name;
        }
        const double span = turn(start, end), offset = turn(start, directionTo(vertex, c));
        // Either end missing an arm, a span of a straight angle or more, or a label outside the
        // span gives an empty angle.
        if (!from || !to || span >= std::numbers::pi || offset <= 0 || offset >= span) return NamedAngle{};
        return NamedAngle{from, vertex, to};
    };

    for (const auto& m : numbers) {
        const std::string& text = m.text;
        const Point c = m.centre;
        // A figure with no named points cannot place any label.
        if (r.points.empty()) {
            r.fault = "the figure names no point";
            return r;
        }
        NamedAngle found;
        if (const auto* arc = arcBeside(m)) {
            found = arcAngle(*arc, c);
            if (!found.vertex) {
                r.fault = "the label " + text + " lies outside the angle its arc spans";
                return r;
            }
        }
        // Without an arc, the nearest point, passing over a point inside a
        // straight line when the label stands on the side that no segment leaves
        // it on: there is no angle there, and the label belongs to the next corner.
        std::vector<std::pair<double, char>> byDistance;
        // byDistance is filled only when no arc placed the label, so with an arc the loop below
        // does nothing.
        if (!found.vertex)
            for (const auto& [letter, q] : r.points) byDistance.emplace_back(distance(q, c), letter);
        std::sort(byDistance.begin(), byDistance.end());
        for (const auto& [d, letter] : byDistance) {
            bool straight = false;
            found = angleAt(letter, c, straight);
            // The nearest vertex ends the search unless the label stands on the free side of a
            // straight line there. In that case the next nearest vertex is tried.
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
        // A label's text may name only one angle.
        if (r.angles.count(text)) {
            r.fault = "the label " + text + " is printed twice";
            return r;
        }
        r.angles[text] = found;
    }
    return r;
}

}  // namespace geo::lessons

namespace geo::lessons {

double degrees(const std::map<char, Point>& model, NamedAngle a) {
    const auto v = model.find(a.vertex), p = model.find(a.from), q = model.find(a.to);
    // If any of the three letters is missing from the model, the result is NaN.
    if (v == model.end() || p == model.end() || q == model.end()) return std::nan("");
    const double ux = p->second.x - v->second.x, uy = p->second.y - v->second.y;
    const double wx = q->second.x - v->second.x, wy = q->second.y - v->second.y;
    // atan2 of the cross and dot products gives the signed angle, and its magnitude runs from 0 to
    // 180. For u = (1, 0) and w = (0, 1): cross 1, dot 0, giving 90.
    return std::abs(std::atan2(ux * wy - uy * wx, ux * wx + uy * wy)) * 180 / std::numbers::pi;
}

}  // namespace geo::lessons
