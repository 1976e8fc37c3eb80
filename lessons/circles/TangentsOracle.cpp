#include "lessons/circles/TangentsOracle.h"

#include "platform/Vb.h"

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>

namespace geo::tangents {

namespace {

using lessons::Verdict;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

struct V {
    double x, y;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator*(double k, V a) { return {k * a.x, k * a.y}; }
double cross(V a, V b) { return a.x * b.y - a.y * b.x; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y; }

// Where line p + t u meets line q + s w: t and s, or nothing for parallel lines.
std::optional<std::pair<double, double>> meet(V p, V u, V q, V w) {
    const double d = cross(u, w);
    if (std::abs(d) < 1e-12) return std::nullopt;
    return std::pair{cross(q - p, w) / d, cross(q - p, u) / d};
}

double degreesBetween(V vertex, V a, V b) {
    const V u = a - vertex, w = b - vertex;
    return std::acos(std::clamp(dot(u, w) / std::sqrt(dot(u, u) * dot(w, w)), -1.0, 1.0)) * 180 / std::numbers::pi;
}

int arcAfter(const std::string& q, const std::string& name) {
    const size_t at = q.find("arc " + name + " =");
    return at == std::string::npos ? -1 : static_cast<int>(vb::Val(q.substr(at + name.size() + 6)));
}

}  // namespace

Verdict checkAngle(const lessons::Problem& p, const platform::Surface*) {
    const std::string q = p.questionText();
    const int ec = arcAfter(q, "EC"), de = arcAfter(q, "DE"), df = arcAfter(q, "DF"), fc = arcAfter(q, "FC");
    for (int arc : {ec, de, df, fc})
        if (arc <= 0 || arc % 5 != 0) return fault("the arcs are not positive multiples of 5");
    if (ec + de + df + fc != 360) return fault("the arcs do not fill the circle");

    // D, E, C, F clockwise on the unit circle.
    auto on = [](double degrees) {
        const double r = degrees * std::numbers::pi / 180;
        return V{std::cos(r), std::sin(r)};
    };
    const V D = on(135), E = on(135 - de), C = on(135 - de - ec), F = on(135 - de - ec - fc);
    const V tangent{-C.y, C.x};
    const auto a = meet(E, D - E, C, F - C);   // past D from E, past F from C
    const auto b = meet(D, E - D, C, tangent);  // past E from D
    const auto g = meet(D, C - D, F, E - F);    // inside both chords
    if (!a || a->first <= 1 || a->second <= 1) return fault("the secants DE and CF do not meet beyond D and F");
    if (!b || b->first <= 1) return fault("the tangent at C does not meet DE beyond E");
    if (!g || g->first <= 0 || g->first >= 1 || g->second <= 0 || g->second >= 1)
        return fault("the chords DC and FE do not cross");
    const V A = E + a->first * (D - E), B = D + b->first * (E - D), G = D + g->first * (C - D);
    const V H = C + (C - B);  // the tangent continued beyond C
    const std::map<char, V> point = {{'A', A}, {'B', B}, {'C', C}, {'D', D}, {'E', E}, {'F', F}, {'G', G}, {'H', H}};

    const std::string sign(1, static_cast<char>(217));
    const size_t from = q.find("What is " + sign), to = q.find(" (labeled " + sign + "1 in the diagram)?");
    if (from == std::string::npos || to == std::string::npos) return fault("the question asks no angle");
    const std::string name = q.substr(from + 9, to - from - 9);
    double expected = 0;
    if (name == "A") expected = degreesBetween(A, D, F);
    else if (name == "B") expected = degreesBetween(B, A, C);
    else if (name.size() == 3 && point.count(name[0]) && point.count(name[1]) && point.count(name[2]))
        expected = degreesBetween(point.at(name[1]), point.at(name[0]), point.at(name[2]));
    else return fault("no such angle in the figure: " + name);

    Verdict v{'E', {}};
    for (int k = 1; k <= 4; ++k) {
        const double shown = vb::Val(p.box[k]);
        if (!(shown > 0)) return fault("box " + std::to_string(k) + " shows no positive angle");
        for (int j = 1; j < k; ++j)
            if (std::abs(vb::Val(p.box[j]) - shown) <= 0.01)
                return fault("boxes " + std::to_string(j) + " and " + std::to_string(k) + " agree");
        if (std::abs(shown - expected) < 1e-4) {
            if (v.letter != 'E') return fault("two boxes hold the answer");
            v.letter = lessons::boxLetter(k);
        }
    }
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return v;
}

}  // namespace geo::tangents
