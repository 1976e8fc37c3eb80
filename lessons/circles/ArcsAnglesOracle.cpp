#include "lessons/circles/ArcsAnglesOracle.h"

#include "lessons/framework/AngleReading.h"
#include "platform/Vb.h"

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>

namespace geo::arcs {

namespace {

using lessons::Verdict;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

constexpr double kPi = std::numbers::pi;
struct V {
    double x, y;
};
V at(double degrees, double r = 1) { return {r * std::cos(degrees * kPi / 180), r * std::sin(degrees * kPi / 180)}; }
double direction(V p) { return std::atan2(p.y, p.x) * 180 / kPi; }
double angleAt(V vertex, V a, V b) {
    const double ux = a.x - vertex.x, uy = a.y - vertex.y, wx = b.x - vertex.x, wy = b.y - vertex.y;
    const double c = (ux * wx + uy * wy) / std::sqrt((ux * ux + uy * uy) * (wx * wx + wy * wy));
    return std::acos(std::max(-1.0, std::min(1.0, c))) * 180 / kPi;
}
// Degrees from point a to point b counter-clockwise round the centre.
double ccw(V a, V b) {
    double d = direction(b) - direction(a);
    while (d < 0) d += 360;
    while (d >= 360) d -= 360;
    return d;
}

// The measure of a named arc or angle; the points lie round the centre O = (0, 0).
std::optional<double> measure(const std::string& name, const std::map<char, V>& point, std::string& why) {
    auto has = [&](char c) { return point.count(c) > 0; };
    const std::string sign(1, static_cast<char>(217));
    if (name.rfind(sign, 0) == 0 && name.size() == 4 && has(name[1]) && has(name[2]) && has(name[3]))
        return angleAt(point.at(name[2]), point.at(name[1]), point.at(name[3]));
    const bool major = name.rfind("major arc ", 0) == 0;
    const std::string letters = name.substr(major ? 10 : name.rfind("arc ", 0) == 0 ? 4 : name.size());
    for (char c : letters)
        if (!has(c)) {
            why = "no such arc or angle: " + name;
            return std::nullopt;
        }
    if (letters.size() == 2) {
        const double minor = angleAt({0, 0}, point.at(letters[0]), point.at(letters[1]));
        return major ? 360 - minor : minor;
    }
    if (letters.size() == 3 && !major) {
        const V a = point.at(letters[0]), m = point.at(letters[1]), b = point.at(letters[2]);
        const double there = ccw(a, b);
        return ccw(a, m) < there ? there : 360 - there;  // the way round that passes the middle point
    }
    why = "no such arc or angle: " + name;
    return std::nullopt;
}

// The number a line ends with before its full stop: "that <angle>BAC = 40." gives 40.
std::optional<double> givenAngle(const std::string& q, const std::string& before) {
    const size_t at = q.find(before);
    if (at == std::string::npos) return std::nullopt;
    return vb::Val(q.substr(at + before.size()));
}

std::string askedName(const std::string& q, const std::string& intro) {
    const size_t at = q.rfind(intro);
    if (at == std::string::npos) return {};
    const size_t end = q.find('.', at + intro.size());
    return q.substr(at + intro.size(), end - at - intro.size());
}

Verdict boxShowing(const lessons::Problem& p, double value) {
    Verdict v{'E', {}};
    for (int k = 1; k <= 4; ++k) {
        const double shown = vb::Val(p.box[k]);
        for (int j = 1; j < k; ++j)
            if (p.box[j] == p.box[k] || std::abs(vb::Val(p.box[j]) - shown) < 1e-9)
                return fault("boxes " + std::to_string(j) + " and " + std::to_string(k) + " agree");
        if (std::abs(shown - value) < 1e-6) {
            if (v.letter != 'E') return fault("two boxes hold the answer");
            v.letter = lessons::boxLetter(k);
        }
    }
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return v;
}

// Whether the triangle drawn contradicts the angles given at its corners: each
// angle must be drawn acute, right or obtuse as given, and of two angles the
// larger drawn larger and equal ones equal (for equal angles face equal sides).
// The angles as drawn are read in pixels, as the student sees them.
std::string drawingContradicts(const platform::Surface& figure, const std::map<char, double>& given) {
    const auto drawn = lessons::readAngles(figure);
    if (!drawn.fault.empty()) return "the figure cannot be read: " + drawn.fault;
    constexpr double kTolerance = 1;  // degrees
    auto order = [](double x, double y) { return std::abs(x - y) < kTolerance ? 0 : x < y ? -1 : 1; };
    std::map<char, double> measured;
    for (const auto& [corner, angle] : given) {
        char others[2];
        int n = 0;
        for (const auto& [other, unused] : given)
            if (other != corner) others[n++] = other;
        measured[corner] = lessons::degrees(drawn.points, {others[0], corner, others[1]});
        if (std::isnan(measured[corner])) return std::string("the figure does not letter the corner ") + corner;
        if (order(measured[corner], 90) != order(angle, 90))
            return std::string("angle ") + corner + " is drawn at " + std::to_string(std::lround(measured[corner])) +
                   " degrees, given " + vb::numberText(angle);
    }
    for (const auto& [x, angleX] : given)
        for (const auto& [y, angleY] : given)
            if (x < y && order(measured[x], measured[y]) != order(angleX, angleY))
                return std::string("angles ") + x + " and " + y + " are drawn at " +
                       std::to_string(std::lround(measured[x])) + " and " + std::to_string(std::lround(measured[y])) +
                       " degrees, given " + vb::numberText(angleX) + " and " + vb::numberText(angleY);
    return {};
}

}  // namespace

Verdict checkInscribed(const lessons::Problem& p, const platform::Surface*) {
    const std::string q = p.questionText();
    if (q.find("A, B, and C is inscribed\nin a circle with center O\nand radius 1.") == std::string::npos)
        return fault("the question does not inscribe ABC in a circle of radius 1");
    const std::string sign(1, static_cast<char>(217));
    // A at the top; B and C placed by the triangle the question describes.
    std::map<char, V> point = {{'A', at(90)}, {'O', {0, 0}}};
    if (q.find("is equilateral.") != std::string::npos) {
        point['B'] = at(210);
        point['C'] = at(330);
    } else if (q.find("AB has length 1 and\nAC has length 2.") != std::string::npos) {
        point['C'] = at(270);                             // a chord of 2 is a diameter
        point['B'] = at(90 + 2 * std::asin(0.5) * 180 / kPi);  // a chord of 1 spans 60 degrees
    } else if (auto a = givenAngle(q, "Suppose AB = AC and\nthat " + sign + "BAC = ")) {
        if (!(*a > 0 && *a < 180)) return fault("no triangle has that apex angle");
        point['B'] = at(270 - *a);  // the inscribed angle a spans the arc 2a opposite A
        point['C'] = at(270 + *a);
    } else {
        return fault("the question describes no triangle");
    }
    std::string why;
    const auto value = measure(askedName(q, "Find the measure\nof "), point, why);
    if (!value) return fault(why);
    return boxShowing(p, *value);
}

Verdict checkCircumscribed(const lessons::Problem& p, const platform::Surface* figure) {
    const std::string q = p.questionText();
    if (q.find("D, E, and F is circum-\nscribed about a circle\nwith center O.  A, B,\nand C are tangent points.") ==
        std::string::npos)
        return fault("the question does not circumscribe DEF about a circle");
    const std::string sign(1, static_cast<char>(217));
    double d = 0, e = 0;
    if (q.find("is equilateral.") != std::string::npos) {
        d = e = 60;
    } else if (auto a = givenAngle(q, "Suppose DE = DF and that\n" + sign + "D =")) {
        d = *a;
        e = (180 - d) / 2;
    } else if (auto g = givenAngle(q, "Suppose " + sign + "D is a right\nangle and that " + sign + "E =")) {
        d = 90;
        e = *g;
    } else {
        return fault("the question describes no triangle");
    }
    const double f = 180 - d - e;
    if (!(d > 0 && e > 0 && f > 0)) return fault("no triangle has those angles");
    if (figure) {
        if (auto why = drawingContradicts(*figure, {{'D', d}, {'E', e}, {'F', f}}); !why.empty()) return fault(why);
    }
    // The radii to the touch points meet the sides at right angles, so the touch
    // points about each vertex are 180 degrees less its angle apart.
    const double aDir = 90, cDir = aDir + (180 - d), bDir = aDir - (180 - e);
    auto vertex = [](double from, double to) {  // where the tangents at two touch points meet
        const double mid = (from + to) / 2, half = std::abs(to - from) / 2;
        return at(mid, 1 / std::cos(half * kPi / 180));
    };
    const std::map<char, V> point = {{'A', at(aDir)},           {'B', at(bDir)},
                                     {'C', at(cDir)},           {'O', {0, 0}},
                                     {'D', vertex(aDir, cDir)}, {'E', vertex(bDir, aDir)},
                                     {'F', vertex(cDir, bDir + 360)}};
    std::string why;
    const auto value = measure(askedName(q, "Find the measure of "), point, why);
    if (!value) return fault(why);
    return boxShowing(p, *value);
}

}  // namespace geo::arcs
