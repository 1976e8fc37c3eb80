/*
 * Checks the tangents problem by building its figure anew. checkAngle reads the four arcs from the
 * question, places D, E, C and F on a unit circle, and intersects the secants, tangent and chords
 * to find A, B and G. It then measures the asked angle from coordinates rather than from arc
 * formulas. Before looking for that angle's box, markFault checks that the blue mark 1 stands in
 * the asked angle close to its corner or arc, and that no two labels crowd each other.
 */
#include "lessons/circles/TangentsOracle.h"

#include "lessons/framework/AngleReading.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"

#include <QFontMetricsF>
#include <QRectF>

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
    // Cramer's rule on t u - s w = q - p: crossing both sides with w gives t, and crossing with u
    // gives s.
    const double d = cross(u, w);
    if (std::abs(d) < 1e-12) return std::nullopt;
    return std::pair{cross(q - p, w) / d, cross(q - p, u) / d};
}

double degreesBetween(V vertex, V a, V b) {
    const V u = a - vertex, w = b - vertex;
    // Rounding can push the cosine just past ±1, where acos gives NaN. The result lies between 0
    // and 180 degrees.
    return std::acos(std::clamp(dot(u, w) / std::sqrt(dot(u, u) * dot(w, w)), -1.0, 1.0)) * 180 / std::numbers::pi;
}

// Whether the figure's mark "1" marks the angle asked, plainly: read by the
// shared angle reader, it must stand in that angle; with no arc beside it, it
// must be at least a fifth nearer its corner than any other point, and with one,
// nearer its arc than any point but its corner. Every label must also keep a
// blank's width from every other.
std::string markFault(const platform::Surface& figure, const std::string& name) {
    constexpr platform::Colour kMark = platform::RGB(0, 0, 255);
    const auto reading = lessons::readAngles(figure, kMark);
    if (!reading.fault.empty()) return "figure: " + reading.fault;
    const auto marked = reading.angles.find("1");
    if (marked == reading.angles.end()) return "the figure marks no angle 1";
    const lessons::NamedAngle a = marked->second;
    const std::string shown{a.from, a.vertex, a.to};
    auto at = [&](char letter) { return reading.points.count(letter) ? &reading.points.at(letter) : nullptr; };
    auto sameRay = [&](char vertex, char p, char q) {
        const auto *v = at(vertex), *s = at(p), *t = at(q);
        if (!v || !s || !t) return false;
        // remainder folds the difference of directions into ±pi; under 0.02 radians counts as one
        // ray.
        const double d = std::atan2(s->y - v->y, s->x - v->x) - std::atan2(t->y - v->y, t->x - v->x);
        return std::abs(std::remainder(d, 2 * std::numbers::pi)) < 0.02;
    };
    // A one-letter name fixes only the corner. For three letters, the reader may name the arms by
    // other points on the same rays. For ACB, F lies between C and A, so a reading of FCB passes.
    const bool asked =
        name.size() == 1 ? a.vertex == name[0]
                         : a.vertex == name[1] && ((sameRay(a.vertex, name[0], a.from) && sameRay(a.vertex, name[2], a.to)) ||
                                                   (sameRay(a.vertex, name[0], a.to) && sameRay(a.vertex, name[2], a.from)));
    if (!asked) return "the mark 1 stands in angle " + shown + ", not in angle " + name;

    // The last blue text "1" and the last blue circle drawn are taken as the mark and its arc.
    const platform::DrawOp *mark = nullptr, *arc = nullptr;
    std::vector<const platform::DrawOp*> labels;
    for (const auto& op : figure.ops()) {
        if (op.kind == platform::DrawKind::Text && !vb::Trim(op.text).empty()) {
            labels.push_back(&op);
            if (op.colour == kMark && vb::Trim(op.text) == "1") mark = &op;
        }
        if (op.kind == platform::DrawKind::Circle && op.colour == kMark) arc = &op;
    }
    const QPointF c = lessons::inkRect(*mark).center();
    auto from = [&](lessons::Point q) { return std::hypot(c.x() - q.x, c.y() - q.y); };
    // With an arc, the mark's distance from it is its distance from the arc's centre less the
    // radius held in x2.
    const double own = arc ? std::abs(std::hypot(c.x() - arc->x, c.y() - arc->y) - arc->x2) : from(*at(a.vertex));
    for (const auto& [letter, q] : reading.points) {
        if (letter == a.vertex) continue;
        // Without an arc, if another point is 50 px from the mark, the mark must be within 40 px
        // of its corner.
        if (arc ? !(own < from(q)) : !(own <= 0.8 * from(q)))
            return "the mark 1 of angle " + name + " is " + std::to_string(int(own)) + " px from its " +
                   (arc ? "arc" : "corner") + " and " + std::to_string(int(from(q))) + " px from " + letter;
    }

    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const QRectF r = lessons::inkRect(*labels[i]), t = lessons::inkRect(*labels[j]);
            // The largest of the four separations is positive when the boxes clear each other
            // along some axis, and negative when they overlap.
            const double gap = std::max({t.left() - r.right(), r.left() - t.right(), t.top() - r.bottom(), r.top() - t.bottom()});
            const double blank = QFontMetricsF(platform::toQFont(labels[i]->font)).horizontalAdvance(" ");
            if (gap < blank)
                return "labels \"" + vb::Trim(labels[i]->text) + "\" and \"" + vb::Trim(labels[j]->text) +
                       "\" stand closer than a blank";
        }
    return {};
}

int arcAfter(const std::string& q, const std::string& name) {
    const size_t at = q.find("arc " + name + " =");
    // The value starts after "arc ", the name and " =", which is name.size() + 6 characters on. A
    // missing arc gives -1, which the positivity check refuses.
    return at == std::string::npos ? -1 : static_cast<int>(vb::Val(q.substr(at + name.size() + 6)));
}

}  // namespace

Verdict checkAngle(const lessons::Problem& p, const platform::Surface* figure) {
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
    // D sits at 135 degrees, and the points follow clockwise by arcs DE, EC and FC; the rest of
    // the circle is arc DF. With DE 90, EC 100 and FC 80, E is at 45, C at -55 and F at -135
    // degrees.
    const V D = on(135), E = on(135 - de), C = on(135 - de - ec), F = on(135 - de - ec - fc);
    const V tangent{-C.y, C.x};
    const auto a = meet(E, D - E, C, F - C);   // past D from E, past F from C
    const auto b = meet(D, E - D, C, tangent);  // past E from D
    const auto g = meet(D, C - D, F, E - F);    // inside both chords
    // Parameters above 1 put A beyond D on line ED and beyond F on line CF.
    if (!a || a->first <= 1 || a->second <= 1) return fault("the secants DE and CF do not meet beyond D and F");
    if (!b || b->first <= 1) return fault("the tangent at C does not meet DE beyond E");
    if (!g || g->first <= 0 || g->first >= 1 || g->second <= 0 || g->second >= 1)
        return fault("the chords DC and FE do not cross");
    const V A = E + a->first * (D - E), B = D + b->first * (E - D), G = D + g->first * (C - D);
    // The reflection of B through C.
    const V H = C + (C - B);  // the tangent continued beyond C
    const std::map<char, V> point = {{'A', A}, {'B', B}, {'C', C}, {'D', D}, {'E', E}, {'F', F}, {'G', G}, {'H', H}};

    const std::string sign(1, static_cast<char>(217));
    const size_t from = q.find("What is " + sign), to = q.find(" (labeled " + sign + "1 in the diagram)?");
    if (from == std::string::npos || to == std::string::npos) return fault("the question asks no angle");
    // Skips "What is " and the sign, 9 characters in all.
    const std::string name = q.substr(from + 9, to - from - 9);
    double expected = 0;
    if (name == "A") expected = degreesBetween(A, D, F);
    else if (name == "B") expected = degreesBetween(B, A, C);
    else if (name.size() == 3 && point.count(name[0]) && point.count(name[1]) && point.count(name[2]))
        expected = degreesBetween(point.at(name[1]), point.at(name[0]), point.at(name[2]));
    else return fault("no such angle in the figure: " + name);
    if (!figure) return fault("no figure was drawn");
    if (auto why = markFault(*figure, name); !why.empty()) return fault(why);

    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    // Measured through acos: a few millionths of a degree off.
    return lessons::angleBoxShowing(p, expected, 1e-4);
}

}  // namespace geo::tangents
