/*
 * Judges triangle-lesson problems against their recorded figures and the explanations shown for
 * them. For type 13, three black lines give the triangle's vertices and red digit labels show
 * which angle each number marks. Types 12, 14 and 15 are decided numerically: texts become chains
 * of equal terms over a fixed construction, random figures are projected onto the conditions by
 * damped Newton steps, and the conclusion's measure is tested on each, with results cached by
 * text. explainsMostUseful replays the congruences an explanation states through a Knowledge
 * record.
 */
#include "lessons/triangles/TriangleOracles.h"

#include "lessons/triangles/Construction.h"
#include "lessons/triangles/Knowledge.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <vector>

namespace geo::triangles {

namespace {

using lessons::Verdict;
using platform::DrawKind;
using platform::DrawOp;

using oracles::angleAt;
using oracles::Construction;
using oracles::cross;
using oracles::dot;
using oracles::isPoint;
using oracles::Knowledge;
using oracles::length;
using oracles::Points;
using oracles::pt;
using oracles::Term;
using oracles::Vec;

// The prefix character that marks an angle name in question lines and explanations; readTerm
// strips it and bare drops it.
const std::string kAngle = platform::chr(217);

// A verdict lettered '?' carries the reason the problem could not be judged.
Verdict fault(std::string why) { return Verdict{'?', std::move(why)}; }

// Where two lines (through a, b and through c, d) meet; nothing when parallel.
std::optional<Vec> meet(Vec a, Vec b, Vec c, Vec d) {
    // Finds s in a + s(b - a) as cross(c - a, d - c) / cross(b - a, d - c). For a (0,0), b (1,0),
    // c (0.5,-1) and d (0.5,1) this gives 1 / 2, so the lines meet at (0.5, 0). The lines are
    // unbounded, so the point can lie outside both segments.
    const double den = cross(b - a, d - c);
    if (std::fabs(den) < 1e-12) return std::nullopt;
    return a + (cross(c - a, d - c) / den) * (b - a);
}

// --- reading the recorded figure

struct Segment {
    Vec a, b;
};
struct Label {
    std::string text;  // without blanks
    Vec centre;        // of the printed characters, in the figure's scale
};

std::vector<Segment> blackLines(const platform::Surface& f) {
    std::vector<Segment> out;
    for (const DrawOp& op : f.ops())
        if (op.kind == DrawKind::Line && op.colour == platform::colours::Black)
            out.push_back({{op.ux, op.uy}, {op.ux2, op.uy2}});
    return out;
}

// The red labels, each at the middle of its printed characters. Pixels become
// figure units by the lines' own pixel and unit ends.
std::vector<Label> redLabels(const platform::Surface& f) {
    // Pixels per unit on each axis, taken from the first line with a nonzero extent along it. A
    // line from unit x 0 to 2 drawn from pixel 100 to 300 gives kx = 100. A flipped axis gives a
    // negative factor.
    double kx = 0, ky = 0;
    for (const DrawOp& op : f.ops()) {
        if (op.kind != DrawKind::Line) continue;
        if (!kx && std::fabs(op.ux2 - op.ux) > 1e-9) kx = (op.x2 - op.x) / (op.ux2 - op.ux);
        if (!ky && std::fabs(op.uy2 - op.uy) > 1e-9) ky = (op.y2 - op.y) / (op.uy2 - op.uy);
    }
    std::vector<Label> out;
    // Without both factors no label can be placed, so the list stays empty and callers then report
    // labels as missing.
    if (!kx || !ky) return out;
    for (const DrawOp& op : f.ops()) {
        if (op.kind != DrawKind::Text || op.colour != platform::RGB(255, 0, 0)) continue;
        const std::string trimmed = vb::Trim(op.text);
        const QFontMetricsF m(platform::toQFont(op.font));
        // The text is anchored at its left edge. The width of the leading blanks plus half the
        // trimmed width is the pixel offset of its middle, and half the font height is the
        // vertical offset; kx and ky turn both into units. With 12 px of blanks and a 20 px digit,
        // px = 22, which at kx = 100 is 0.22 units.
        const std::size_t lead = op.text.find_first_not_of(' ');
        const double before = m.horizontalAdvance(platform::fromCp1252(op.text.substr(0, lead)));
        const double px = before + m.horizontalAdvance(platform::fromCp1252(trimmed)) / 2;
        const double py = m.height() / 2;
        out.push_back({trimmed, {op.ux + px / kx, op.uy + py / ky}});
    }
    return out;
}

}  // namespace

// --- type 13

Verdict checkAnglesAboutTriangle(const lessons::Problem& p, const platform::Surface* figure) {
    if (!figure) return fault("no figure was drawn");
    const auto lines = blackLines(*figure);
    // Any other count, such as extra lines, leaves the figure unreadable for this type.
    if (lines.size() != 3) return fault("the figure does not show three lines");
    // The crossings: vertex i is where the two lines other than line i meet.
    std::array<Vec, 3> vertex;
    for (int i = 0; i < 3; ++i) {
        const Segment& s = lines[(i + 1) % 3];
        const Segment& t = lines[(i + 2) % 3];
        const auto m = meet(s.a, s.b, t.a, t.b);
        if (!m) return fault("two of the lines do not cross");
        vertex[i] = *m;
    }
    // The centroid lies inside the triangle, so it marks the interior side of every line.
    const Vec centroid = (1.0 / 3) * (vertex[0] + vertex[1] + vertex[2]);
    // This is true on the left of s's direction. Only comparisons between two points are made, so
    // the direction s is drawn in does not matter.
    auto side = [](const Segment& s, Vec q) { return cross(s.b - s.a, q - s.a) > 0; };

    // Each label: the crossing it sits at, and whether its angle is the
    // triangle's angle there (or the vertical one) or a supplement of it.
    std::array<int, 4> at{-1, -1, -1, -1};
    std::array<bool, 4> interior{};
    for (const Label& l : redLabels(*figure)) {
        // Only the labels 1, 2 and 3 are accepted, each once. A longer text gives k = 0 and is
        // rejected.
        const int k = l.text.size() == 1 ? l.text[0] - '0' : 0;
        if (k < 1 || k > 3 || at[k] >= 0) return fault("unexpected label \"" + l.text + "\"");
        // The label belongs to the crossing nearest its centre.
        int best = 0;
        for (int i = 1; i < 3; ++i)
            if (length(l.centre - vertex[i]) < length(l.centre - vertex[best])) best = i;
        const Segment& s = lines[(best + 1) % 3];
        const Segment& t = lines[(best + 2) % 3];
        // The label is interior when it lies on the centroid's side of both lines through its
        // vertex, or on the far side of both (the vertical angle). On the centroid's side of just
        // one line, it marks a supplement.
        const bool a = side(s, l.centre) == side(s, centroid), b = side(t, l.centre) == side(t, centroid);
        at[k] = best;
        interior[k] = a == b;
    }
    for (int k = 1; k <= 3; ++k)
        if (at[k] < 0) return fault("label " + std::to_string(k) + " is missing");
    // Two given angles at one vertex would leave the triangle with only one known angle.
    if (at[1] == at[2]) return fault("the two given angles share a crossing");

    std::array<std::optional<double>, 4> given;
    bool asks = false;
    for (const auto& line : p.question) {
        const std::string& t = line.text;
        if (t == "What is " + kAngle + "3?") asks = true;
        // A given line reads as sign, digit, " =", value. The digit sits at index 1 and the value
        // starts at index 4, so the sign must be one character.
        if (t.size() > 3 && t.rfind(kAngle, 0) == 0 && t.substr(2, 2) == " =") {
            const int k = t[1] - '0';
            if (k < 1 || k > 2 || given[k]) return fault("given line \"" + t + "\" is not about angle 1 or 2");
            given[k] = vb::Val(t.substr(4));
        }
    }
    if (!given[1] || !given[2] || !asks) return fault("the question does not give angles 1 and 2 and ask for angle 3");
    std::array<double, 3> triangle{};
    // Each given becomes the triangle's angle at its vertex: kept if interior, otherwise 180 minus
    // it. A given angle 1 of 110 that is exterior at vertex 0 gives 70.
    for (int k = 1; k <= 2; ++k) triangle[at[k]] = interior[k] ? *given[k] : 180 - *given[k];
    // The vertex indices 0, 1 and 2 sum to 3, so the remaining index is 3 minus the other two. For
    // example, at[1] = 0 and at[2] = 2 leave 1.
    const int third = 3 - at[1] - at[2];
    triangle[third] = 180 - triangle[at[1]] - triangle[at[2]];
    // Givens that sum to 180 or more leave a zero or negative third angle, and so does a given of
    // 180 or more.
    for (double v : triangle)
        if (v <= 0) return fault("the given angles leave no triangle");
    // Angle 3 is the triangle's angle at its crossing or its supplement, chosen by the same side
    // test as the givens.
    const double expected = interior[3] ? triangle[at[3]] : 180 - triangle[at[3]];
    return lessons::angleBoxShowing(p, expected);
}

// --- types 12, 14 and 15: which statement forces the conclusion

namespace {

// Draws evenly on a log scale, so a range such as 0.1 to 12 yields flat and tall shapes alike.
double logUniform(std::mt19937& g, double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(g));
}
double uniform(std::mt19937& g, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); }
Vec& at(Points& p, char c) { return *(p[c - 'A'] = Vec{}); }

// Triangle ABC on the base AB, D and E on the base between A and B.
const Construction& baseConstruction() {
    static const Construction c{
        .parameters = 5,
        .place =
            [](const std::vector<double>& x, Points& p) {
                const double cx = x[0], cy = x[1], d = x[2], e = x[3];
                // place rejects parameters outside the construction. It keeps C above AB, D
                // strictly before E with both inside AB, and the scale positive. project relies on
                // this to stay among valid figures.
                if (cy < 0.02 || d < -0.99 || e - d < 0.01 || e > 0.99 || x[4] <= 0) return false;
                at(p, 'A') = {-1, 0};
                at(p, 'B') = {1, 0};
                at(p, 'C') = {cx, cy};
                at(p, 'D') = {d, 0};
                at(p, 'E') = {e, 0};
                return true;
            },
        .sample =
            [](std::mt19937& g, std::vector<double>& x) {
                // d and e are sorted so that D comes first. The last parameter is the scale that
                // turns drawn lengths into printed numbers in residuals.
                double d = uniform(g, -0.98, 0.98), e = uniform(g, -0.98, 0.98);
                if (d > e) std::swap(d, e);
                x = {uniform(g, -0.9, 0.9), logUniform(g, 0.1, 12), d, e, logUniform(g, 0.2, 40)};
            },
        .runs = {"ADEB", "AC", "BC", "DC", "EC"},
        .rightAngles = {},
    };
    return c;
}

// Triangle ABC, D on AC, E on BC; AE and BD cross at F.
const Construction& crossingConstruction() {
    static const Construction c{
        .parameters = 5,
        .place =
            [](const std::vector<double>& x, Points& p) {
                const double t = x[2], u = x[3];
                if (x[1] < 0.02 || t < 0.01 || t > 0.99 || u < 0.01 || u > 0.99 || x[4] <= 0) return false;
                const Vec a{-1, 0}, b{1, 0}, cc{x[0], x[1]};
                // t and u are the fractions of the way from A to C for D and from B to C for E.
                const Vec d = a + t * (cc - a), e = b + u * (cc - b);
                // F is where AE meets BD; if those lines are parallel, the figure is rejected.
                const auto f = meet(a, e, b, d);
                if (!f) return false;
                at(p, 'A') = a;
                at(p, 'B') = b;
                at(p, 'C') = cc;
                at(p, 'D') = d;
                at(p, 'E') = e;
                at(p, 'F') = *f;
                return true;
            },
        .sample =
            [](std::mt19937& g, std::vector<double>& x) {
                x = {uniform(g, -0.9, 0.9), logUniform(g, 0.1, 20), uniform(g, 0.05, 0.95), uniform(g, 0.05, 0.95),
                     logUniform(g, 0.2, 40)};
            },
        .runs = {"ADC", "BEC", "AFE", "BFD", "AB"},
        .rightAngles = {},
    };
    return c;
}

// AB and DF perpendicular to BE at B and at E, AF crossing BE at C, CD drawn.
const Construction& perpendicularsConstruction() {
    static const Construction c{
        .parameters = 4,
        .place =
            [](const std::vector<double>& x, Points& p) {
                const double a = x[0], f = x[1], g = x[2];
                if (a < 0.01 || f < 0.01 || g < 0.01 || x[3] <= 0) return false;
                at(p, 'B') = {0, 0};
                at(p, 'E') = {1, 0};
                at(p, 'A') = {0, a};
                at(p, 'F') = {1, -f};
                at(p, 'D') = {1, g};
                // C is where AF crosses BE, the x-axis. From A (0, a) to F (1, -f) the height
                // reaches zero at a / (a + f), so a = 1 and f = 3 give C = (0.25, 0).
                at(p, 'C') = {a / (a + f), 0};
                return true;
            },
        .sample =
            [](std::mt19937& g, std::vector<double>& x) {
                x = {logUniform(g, 0.05, 20), logUniform(g, 0.05, 20), logUniform(g, 0.05, 20), logUniform(g, 0.2, 40)};
            },
        .runs = {"BCE", "DEF", "CD", "AB", "ACF"},
        .rightAngles = {"ABC", "CED"},
    };
    return c;
}

// Only types 12, 14 and 15 have a construction. Any other type throws, and checkMostUseful turns
// that into a fault.
const Construction& constructionFor(int type) {
    if (type == 12) return baseConstruction();
    if (type == 14) return crossingConstruction();
    if (type == 15) return perpendicularsConstruction();
    throw std::invalid_argument("no construction for type " + std::to_string(type));
}

// A condition: chains of equal terms, or a named kind of cevian pair.
struct Condition {
    std::vector<std::vector<Term>> chains;
};

// Trims, drops trailing full stops, then trims again, so "AB = AC. " becomes "AB = AC".
std::string stripped(std::string_view text) {
    std::string t = vb::Trim(std::string(text));
    while (!t.empty() && t.back() == '.') t.pop_back();
    return vb::Trim(t);
}

// The two neighbours of a point along the drawn runs, for a one-letter angle.
std::string oneLetterAngle(const Construction& c, char y) {
    // Collects every neighbour the point has along all runs, so it names one angle only when
    // exactly two are found. In the base construction, A has D in ADEB and C in AC, giving DAC. C
    // has four neighbours, so it throws.
    std::string around;
    for (const std::string& run : c.runs)
        for (std::size_t i = 0; i < run.size(); ++i)
            if (run[i] == y) {
                if (i > 0) around += run[i - 1];
                if (i + 1 < run.size()) around += run[i + 1];
            }
    if (around.size() != 2) throw std::invalid_argument(std::string("the angle at ") + y + " is not one angle");
    return std::string{around[0], y, around[1]};
}

Term readTerm(const Construction& c, std::string t) {
    t = vb::Trim(t);
    Term term;
    // An angle is the sign followed by one letter, which is expanded through the runs, or by three
    // letters, which are taken as written.
    if (t.rfind(kAngle, 0) == 0) {
        t = t.substr(1);
        term.kind = Term::Angle;
        if (t.size() == 1 && isPoint(t[0])) term.points = oneLetterAngle(c, t[0]);
        else if (t.size() == 3 && std::all_of(t.begin(), t.end(), isPoint)) term.points = t;
        else throw std::invalid_argument("unreadable angle \"" + t + "\"");
        return term;
    }
    // A text that starts with a digit is a number term, read by vb::Val.
    if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) {
        term.value = vb::Val(t);
        return term;
    }
    // "AB/2" is half the length AB; termValue applies the factor.
    if (t.size() == 4 && t.substr(2) == "/2") {
        term.factor = 0.5;
        t = t.substr(0, 2);
    }
    if (t.size() != 2 || !isPoint(t[0]) || !isPoint(t[1])) throw std::invalid_argument("unreadable term \"" + t + "\"");
    term.kind = Term::Length;
    term.points = t;
    return term;
}

// The foot of a cevian named by two points: the one inside a drawn run that does
// not hold the other; the run's ends are the side it stands on.
struct Cevian {
    char vertex, foot, end1, end2;
};
Cevian readCevian(const Construction& c, const std::string& name) {
    // Tries each letter as the foot, which must lie strictly inside a run that does not hold the
    // vertex. In the base construction, "CD" fails with C as the foot (an end of AC) but succeeds
    // with D inside ADEB. That gives vertex C on side AB.
    for (int i = 0; i < 2; ++i) {
        const char foot = name[i], vertex = name[1 - i];
        for (const std::string& run : c.runs) {
            const auto pos = run.find(foot);
            if (pos == std::string::npos || pos == 0 || pos + 1 == run.size() || run.find(vertex) != std::string::npos)
                continue;
            return {vertex, foot, run.front(), run.back()};
        }
    }
    throw std::invalid_argument("\"" + name + "\" is not a cevian of the figure");
}

Condition readCondition(const Construction& c, std::string_view text) {
    const std::string t = stripped(text);
    Condition cond;
    // Positions count from one here. In "CD and CE are medians", the blank before "are" is at
    // index are - 1, so names is "CD and CE". kind starts after the five characters of " are ".
    const long are = vb::InStr(t, " are ");
    if (are > 0) {
        // "XY and UV are angle bisectors / altitudes / medians"
        const std::string names = t.substr(0, are - 1), kind = t.substr(are + 4);
        const long andAt = vb::InStr(names, " and ");
        // Both names must be two letters joined by " and ", nine characters in all.
        if (andAt != 3 || names.size() != 9) throw std::invalid_argument("unreadable pair \"" + names + "\"");
        for (const std::string& n : {names.substr(0, 2), names.substr(7, 2)}) {
            const Cevian cv = readCevian(c, n);
            auto angle = [](char a, char b, char d) { return Term{Term::Angle, std::string{a, b, d}}; };
            auto len = [](char a, char b) { return Term{Term::Length, std::string{a, b}}; };
            // A bisector splits the vertex angle at the foot, and an altitude makes the angle at
            // its foot equal 90. A median's foot halves the side between the run's ends.
            if (kind == "angle bisectors")
                cond.chains.push_back({angle(cv.end1, cv.vertex, cv.foot), angle(cv.foot, cv.vertex, cv.end2)});
            else if (kind == "altitudes")
                cond.chains.push_back({angle(cv.vertex, cv.foot, cv.end1), Term{Term::Number, {}, 1, 90}});
            else if (kind == "medians")
                cond.chains.push_back({len(cv.end1, cv.foot), len(cv.foot, cv.end2)});
            else
                throw std::invalid_argument("unknown kind of line \"" + kind + "\"");
        }
        return cond;
    }
    std::vector<Term> chain;
    std::size_t from = 0;
    // Splits at each '=', so "AB = AC = BC" is one chain of three terms. A single term is no
    // equality.
    for (std::size_t eq; (eq = t.find('=', from)) != std::string::npos; from = eq + 1)
        chain.push_back(readTerm(c, t.substr(from, eq - from)));
    chain.push_back(readTerm(c, t.substr(from)));
    if (chain.size() < 2) throw std::invalid_argument("\"" + t + "\" is no equality");
    bool angles = false, lengths = false;
    for (const Term& term : chain) {
        angles = angles || term.kind == Term::Angle;
        lengths = lengths || term.kind == Term::Length;
    }
    // A chain must hold angles or lengths but not both. Numbers alone, which are neither kind,
    // also fail here.
    if (angles == lengths) throw std::invalid_argument("\"" + t + "\" equates angles with lengths");
    cond.chains.push_back(chain);
    return cond;
}

// The conclusion as a measure that is zero exactly when it holds.
using Measure = std::function<double(const Points&)>;

double dist(const Points& p, char a, char b) { return length(pt(p, a) - pt(p, b)); }

double termValue(const Term& t, const Points& p, double scale) {
    switch (t.kind) {
    case Term::Angle: return angleAt(pt(p, t.points[0]), pt(p, t.points[1]), pt(p, t.points[2]));
    case Term::Length: return t.factor * scale * dist(p, t.points[0], t.points[1]);
    case Term::Number: return t.value;
    }
    return 0;
}

std::string threePoints(const std::string& s) {
    if (s.size() != 3 || !std::all_of(s.begin(), s.end(), isPoint))
        throw std::invalid_argument("\"" + s + "\" names no triangle");
    return s;
}

Measure readConclusion(const Construction& c, std::string_view text) {
    const std::string t = stripped(text);
    // For "ABC is isosceles", the measure is the smallest difference between two sides over the
    // perimeter. It is zero when any two sides are equal and does not depend on scale.
    if (t.size() > 13 && t.substr(3) == " is isosceles") {
        const std::string n = threePoints(t.substr(0, 3));
        return [n](const Points& p) {
            const double a = dist(p, n[0], n[1]), b = dist(p, n[1], n[2]), d = dist(p, n[0], n[2]);
            return std::min({std::fabs(a - b), std::fabs(b - d), std::fabs(a - d)}) / (a + b + d);
        };
    }
    const std::string congruent = " is congruent to triangle ";
    // For "triangle ABC is congruent to triangle DEF", the names sit at fixed positions. The
    // measure sums the differences of corresponding sides relative to the first triangle's
    // perimeter.
    if (t.rfind("triangle ", 0) == 0 && t.size() == 9 + 3 + congruent.size() + 3 && t.substr(12, congruent.size()) == congruent) {
        const std::string m = threePoints(t.substr(9, 3)), n = threePoints(t.substr(12 + congruent.size()));
        return [m, n](const Points& p) {
            double diff = 0, total = 0;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                diff += std::fabs(dist(p, m[i], m[j]) - dist(p, n[i], n[j]));
                total += dist(p, m[i], m[j]);
            }
            return diff / total;
        };
    }
    // Otherwise the conclusion is an equality chain. Its measure is the largest gap from the first
    // term, divided by 180, with lengths at scale 1.
    const Condition cond = readCondition(c, t);
    return [cond](const Points& p) {
        double worst = 0;
        for (const auto& chain : cond.chains)
            for (std::size_t i = 1; i < chain.size(); ++i)
                worst = std::max(worst, std::fabs(termValue(chain[i], p, 1) - termValue(chain[0], p, 1)) / 180);
        return worst;
    };
}

// The residuals of all conditions at parameters x; nothing outside the construction.
std::optional<std::vector<double>> residuals(const Construction& c, const std::vector<Condition>& conds,
                                             const std::vector<double>& x, Points& p) {
    // Points are cleared first, so no point from an earlier figure survives a failed placement.
    p = {};
    if (!c.place(x, p)) return std::nullopt;
    std::vector<double> r;
    for (const Condition& cond : conds)
        for (const auto& chain : cond.chains) {
            // Lengths meet a printed number in the scale; among themselves they
            // compare as drawn (a vanishing scale would make any two equal).
            bool number = false;
            for (const Term& t : chain) number = number || t.kind == Term::Number;
            const double scale = number ? x.back() : 1;
            for (std::size_t i = 1; i < chain.size(); ++i)
                r.push_back(termValue(chain[i], p, scale) - termValue(chain[0], p, scale));
        }
    return r;
}

double largest(const std::vector<double>& r) {
    double m = 0;
    for (double v : r) m = std::max(m, std::fabs(v));
    return m;
}

// Solves a k x k system in place (k small); false when singular.
bool solveSmall(std::vector<std::vector<double>> a, std::vector<double>& b) {
    // Gauss-Jordan elimination with partial pivoting on a copy of a. Each column is cleared above
    // and below its pivot, and b is overwritten by the solution.
    const std::size_t k = b.size();
    for (std::size_t col = 0; col < k; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < k; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-300) return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t r = 0; r < k; ++r) {
            if (r == col) continue;
            const double f = a[r][col] / a[col][col];
            for (std::size_t j = col; j < k; ++j) a[r][j] -= f * a[col][j];
            b[r] -= f * b[col];
        }
    }
    for (std::size_t r = 0; r < k; ++r) b[r] /= a[r][r];
    return true;
}

// Moves x onto the figures that satisfy every condition, by least-change Newton
// steps that stay inside the construction; false when it gets no closer.
bool project(const Construction& c, const std::vector<Condition>& conds, std::vector<double>& x, Points& p) {
    auto r = residuals(c, conds, x, p);
    if (!r) return false;
    // The residual count k depends only on the conditions, so every successful call returns k
    // values.
    const std::size_t n = x.size(), k = r->size();
    for (int iteration = 0; iteration < 80; ++iteration) {
        if (largest(*r) < 1e-10) return true;
        std::vector<std::vector<double>> jac(k, std::vector<double>(n));
        for (std::size_t j = 0; j < n; ++j) {
            // Central differences with a step relative to the parameter's size. A nudge that
            // leaves the construction ends the projection.
            const double h = 1e-7 * (1 + std::fabs(x[j]));
            std::vector<double> up = x, down = x;
            up[j] += h;
            down[j] -= h;
            Points scratch;
            auto ru = residuals(c, conds, up, scratch), rd = residuals(c, conds, down, scratch);
            if (!ru || !rd) return false;
            for (std::size_t i = 0; i < k; ++i) jac[i][j] = ((*ru)[i] - (*rd)[i]) / (2 * h);
        }
        // The step is the least-norm solution of J step = r: solve (J Jᵀ + 1e-12 I) y = r, then
        // step = Jᵀ y. The small diagonal term keeps rows that depend on each other from giving a
        // zero pivot.
        std::vector<std::vector<double>> jjt(k, std::vector<double>(k));
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t b = 0; b < k; ++b) {
                for (std::size_t j = 0; j < n; ++j) jjt[a][b] += jac[a][j] * jac[b][j];
                if (a == b) jjt[a][b] += 1e-12;
            }
        std::vector<double> y = *r;
        if (!solveSmall(jjt, y)) return false;
        std::vector<double> step(n);
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t i = 0; i < k; ++i) step[j] += jac[i][j] * y[i];
        bool moved = false;
        // Backtracking tries the full step, then halves it down to about 1e-5. It accepts the
        // first step that stays inside the construction and lowers the largest residual.
        for (double f = 1; f > 1e-5 && !moved; f /= 2) {
            std::vector<double> next = x;
            for (std::size_t j = 0; j < n; ++j) next[j] -= f * step[j];
            auto rn = residuals(c, conds, next, p);
            if (rn && largest(*rn) < largest(*r)) {
                x = std::move(next);
                r = std::move(rn);
                moved = true;
            }
        }
        if (!moved) return false;
    }
    // Places the final x again so that p matches it.
    residuals(c, conds, x, p);
    return largest(*r) < 1e-10;
}

Leads decide(int type, std::string_view given, std::string_view statement, std::string_view conclusion) {
    const Construction& c = constructionFor(type);
    std::vector<Condition> conds;
    if (!given.empty()) conds.push_back(readCondition(c, given));
    conds.push_back(readCondition(c, statement));
    const Measure holds = readConclusion(c, conclusion);
    // A fixed seed makes every decision reproducible.
    std::mt19937 g(20261212);
    int found = 0;
    for (int start = 0; start < 64; ++start) {
        std::vector<double> x;
        c.sample(g, x);
        Points p;
        if (!project(c, conds, x, p)) continue;
        // One valid figure where the conclusion fails is a counterexample, so the statement does
        // not lead to the conclusion.
        if (holds(p) > 1e-6) return Leads::No;
        ++found;
    }
    // Yes needs at least 4 of the 64 starts to reach figures that satisfy every condition. Fewer
    // gives Impossible.
    return found >= 4 ? Leads::Yes : Leads::Impossible;
}

}  // namespace

Leads statementLeads(int type, std::string_view given, std::string_view statement, std::string_view conclusion) {
    // Each combination is decided once: the boxes repeat a few hundred texts.
    static std::map<std::string, Leads> known;
    const std::string key = std::to_string(type) + '\n' + std::string(given) + '\n' + std::string(statement) + '\n' +
                            std::string(conclusion);
    // Only the first request for a combination runs decide; later ones return the stored result.
    if (auto it = known.find(key); it != known.end()) return it->second;
    const Leads l = decide(type, given, statement, conclusion);
    known.emplace(key, l);
    return l;
}

namespace {

// The question as one text; a line ending in a hyphen runs on into the next.
std::string questionProse(const lessons::Problem& p) {
    std::string out;
    for (const auto& line : p.question) {
        // Lines printed by Locate are skipped. The rest are trimmed and joined by one blank,
        // except after a trailing hyphen, which is removed, so "isos-" and "celes" give
        // "isosceles".
        if (line.printer == lessons::QuestionLine::Printer::Locate) continue;
        const std::string t = vb::Trim(line.text);
        if (t.empty()) continue;
        if (!out.empty() && out.back() == '-') out.pop_back();
        else if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

// The text after `opening` up to the next full stop, or nothing.
std::optional<std::string> sentenceAfter(const std::string& text, const std::string& opening) {
    const std::size_t at = text.find(opening);
    if (at == std::string::npos) return std::nullopt;
    // Only the first occurrence of opening counts, and the result stops before the full stop.
    const std::size_t from = at + opening.size(), stop = text.find('.', from);
    if (stop == std::string::npos) return std::nullopt;
    return text.substr(from, stop - from);
}

// The labelled points of the figure: each letter at the nearest line end or crossing.
std::optional<Points> figurePoints(const platform::Surface& f, std::string& why) {
    // Candidate points are the segment ends plus each crossing of two lines that falls on both
    // segments.
    const auto lines = blackLines(f);
    std::vector<Vec> corners;
    for (const Segment& s : lines) {
        corners.push_back(s.a);
        corners.push_back(s.b);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const auto m = meet(lines[i].a, lines[i].b, lines[j].a, lines[j].b);
            auto within = [&](const Segment& s) {
                // A point lies on a segment when its vectors to the two ends point apart, giving a
                // dot product of at most zero. The small tolerance is scaled by the segment's
                // length.
                return m && dot(*m - s.a, *m - s.b) <= 1e-9 * (1 + dot(s.b - s.a, s.b - s.a));
            };
            if (within(lines[i]) && within(lines[j])) corners.push_back(*m);
        }
    Points points;
    for (const Label& l : redLabels(f)) {
        if (l.text.size() != 1 || !isPoint(l.text[0])) {
            why = "unexpected label \"" + l.text + "\"";
            return std::nullopt;
        }
        const Vec* best = nullptr;
        for (const Vec& v : corners)
            if (!best || length(v - l.centre) < length(*best - l.centre)) best = &v;
        // Each letter must lie within 1.5 figure units of a candidate point. A second label with
        // the same letter replaces the first.
        if (!best || length(*best - l.centre) > 1.5) {
            why = "label " + l.text + " stands at no point of the figure";
            return std::nullopt;
        }
        points[l.text[0] - 'A'] = *best;
    }
    return points;
}

// Whether the recorded figure stands as the construction says: every point
// labelled, each run of points in order along one line, the right angles right.
std::string figureDisagrees(const Construction& c, const platform::Surface& f) {
    std::string why;
    const auto points = figurePoints(f, why);
    if (!points) return why;
    auto known = [&](char ch) { return (*points)[ch - 'A'].has_value(); };
    for (const std::string& run : c.runs) {
        for (char ch : run)
            if (!known(ch)) return std::string("the figure does not label ") + ch;
        // Each run is checked against the line through its ends: every point must lie within 0.3
        // units of it, and their projections must never go back. For ADEB, D and E must project
        // between A and B, with D before E.
        const Vec a = *(*points)[run.front() - 'A'], b = *(*points)[run.back() - 'A'];
        double last = -1;
        for (char ch : run) {
            const Vec q = *(*points)[ch - 'A'];
            const double along = dot(q - a, b - a) / dot(b - a, b - a);
            if (std::fabs(cross(b - a, q - a)) / length(b - a) > 0.3 || along < last - 1e-9)
                return "the points " + run + " are not in order on one line";
            last = along;
        }
    }
    // angleAt is compared with 90, so a listed right angle may be drawn up to 3 degrees off.
    for (const std::string& r : c.rightAngles) {
        const double a = angleAt(*(*points)[r[0] - 'A'], *(*points)[r[1] - 'A'], *(*points)[r[2] - 'A']);
        if (std::fabs(a - 90) > 3) return "the angle " + r + " is not drawn right";
    }
    // An empty text means the figure agrees; otherwise the text gives the reason it does not.
    return {};
}

}  // namespace

Verdict checkMostUseful(const lessons::Problem& p, const platform::Surface* figure) {
    // Parser errors thrown as invalid_argument anywhere below become a fault carrying their
    // message.
    try {
        const Construction& c = constructionFor(p.type);
        if (!figure) return fault("no figure was drawn");
        if (std::string why = figureDisagrees(c, *figure); !why.empty()) return fault(why);
        const std::string prose = questionProse(p);
        const auto conclusion = sentenceAfter(prose, "Problem: To conclude that ");
        if (!conclusion) return fault("the question states no conclusion");
        if (vb::InStr(prose, "would be the single most useful piece of additional information?") == 0)
            return fault("the question does not ask for the most useful information");
        std::string given;
        // Type 15 states its construction in a fixed sentence and has no separate given. given
        // therefore stays empty, and decide uses only the box's statement.
        if (p.type == 15) {
            if (vb::InStr(prose, "given that AB and DF are both perpendicular to BE, and that AF intersects BE at "
                                 "point C.") == 0)
                return fault("the question does not give the construction");
        } else {
            const auto g = sentenceAfter(prose, "you are given that ");
            if (!g) return fault("the question gives nothing");
            given = *g;
        }
        Verdict v{'?', {}};
        // Boxes 1 to 4 must all differ, exactly one of them must lead, and box 5 must be empty.
        // The letter of the leading box is the answer.
        for (int b = 1; b <= 4; ++b) {
            for (int a = 1; a < b; ++a)
                if (p.box[a] == p.box[b]) return fault("boxes " + std::to_string(a) + " and " + std::to_string(b) + " agree");
            // No and Impossible both count as not leading.
            if (statementLeads(p.type, given, p.box[b], *conclusion) != Leads::Yes) continue;
            if (v.letter != '?') return fault("two boxes lead to the conclusion");
            v.letter = lessons::boxLetter(b);
        }
        if (!p.box[5].empty()) return fault("a fifth box is shown");
        if (v.letter == '?') return fault("no box leads to the conclusion");
        return v;
    } catch (const std::invalid_argument& e) {
        return fault(e.what());
    }
}

namespace {

// A statement compared as printed, without blanks, angle signs and a final stop.
std::string bare(std::string s) {
    std::string out;
    // Dropping blanks, the angle sign and the character byRule puts between words makes "AB = AC."
    // and "AB=AC" compare equal.
    for (char ch : s)
        if (ch != ' ' && ch != kAngle[0] && ch != platform::chr(255)[0]) out += ch;
    while (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

// Whether the equal corresponding parts give a congruence by the rule: side[i]
// is the side opposite vertex i, angle[i] the angle at it.
std::optional<bool> ruleHolds(const std::string& rule, const std::array<bool, 3>& side,
                              const std::array<bool, 3>& angle) {
    // Each vertex i is tried as the centre of the rule, with j and k the other two.
    bool holds = false;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        // SAS needs an equal angle at i and equal sides opposite j and k, which both end at i.
        if (rule == "SAS") holds = holds || (angle[i] && side[j] && side[k]);
        // ASA needs equal angles at j and k and the equal side opposite i, which joins them.
        if (rule == "ASA") holds = holds || (angle[j] && angle[k] && side[i]);
        // AAS needs equal angles at j and k and an equal side opposite one of them. angle[1],
        // angle[2] and side[1] give AAS with i = 0.
        if (rule == "AAS") holds = holds || (angle[j] && angle[k] && (side[j] || side[k]));
    }
    if (rule == "SSS") return side[0] && side[1] && side[2];
    if (rule == "SAS" || rule == "ASA" || rule == "AAS") return holds;
    // A rule other than the four gives nothing, which the caller reports as no congruence.
    return std::nullopt;
}

// Follows the explanation from the question's given and the fact it starts
// from, and names the first congruence whose rule the lines before it do not
// give: "Then by SAS:" heads the congruences after it, one written "... by ASA."
// names its own. Each congruence stated adds its corresponding parts.
std::string congruenceFault(const lessons::Problem& p, const lessons::ExplanationRecord& shown,
                            const std::string& fact) {
    const Construction& c = constructionFor(p.type);
    // Which ray lies between which at a point is the same in every figure of the
    // construction: any one will do.
    std::mt19937 g(20261213);
    std::vector<double> x;
    Points points;
    // Samples until place accepts, since sample can give parameters that place rejects, such as D
    // and E less than 0.01 apart.
    do c.sample(g, x);
    while (!c.place(x, points));
    Knowledge known(c, points);
    const auto given = sentenceAfter(questionProse(p), "you are given that ");
    if (!given) return "the question gives nothing";
    // The given equal sides make the triangle isosceles: the angles opposite them are equal.
    for (const auto& chain : readCondition(c, *given).chains) {
        for (std::size_t i = 1; i < chain.size(); ++i) known.learn(chain[0], chain[i]);
        // Only a chain of exactly two lengths can give base angles. For AC = BC, the shared letter
        // is C, so u = A and w = B, and when AB is drawn, angle CAB = angle CBA is learned.
        if (chain.size() != 2 || chain[0].kind != Term::Length || chain[1].kind != Term::Length) continue;
        const std::string& x = chain[0].points;
        const std::string& y = chain[1].points;
        for (char apex : x) {
            if (y.find(apex) == std::string::npos) continue;
            const char u = x[0] == apex ? x[1] : x[0], w = y[0] == apex ? y[1] : y[0];
            if (known.drawn(u, w)) known.learn(Term{Term::Angle, {apex, u, w}}, Term{Term::Angle, {apex, w, u}});
        }
    }
    // The fact the explanation starts from is learned after the given.
    for (const auto& chain : readCondition(c, fact).chains)
        for (std::size_t i = 1; i < chain.size(); ++i) known.learn(chain[0], chain[i]);

    std::string text;
    for (const std::string& line : shown.lines) text += line + ' ';
    // The lines are joined and the unbreakable blank is turned back into a plain one, so the
    // pattern sees spaced words.
    text = vb::Replace(text, platform::chr(255), " ");
    // Group 1 catches a heading such as "by SAS:", groups 2 and 3 catch the triangles of a
    // congruence, and group 4 catches its own rule. Matches are taken in text order.
    static const std::regex step(
        "by +([A-Z]+):|triangle +([A-Z]{3}) +is +congruent +to +triangle +([A-Z]{3})(?: +by +([A-Z]+))?");
    std::string heading;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), step); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            heading = m[1];
            continue;
        }
        // A congruence without its own rule uses the last heading; with neither, it names no rule.
        const std::string one = m[2], two = m[3], rule = m[4].matched ? std::string(m[4]) : heading;
        const std::string named = "triangle " + one + " congruent to triangle " + two;
        if (rule.empty()) return named + " names no rule";
        std::array<bool, 3> side{}, angle{};
        std::vector<std::pair<Term, Term>> parts;
        // For vertex i, side i joins the other two vertices and angle i is the angle at i between
        // them. The two triangles are paired letter by letter.
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            for (const std::string& t : {one, two})
                if (!known.drawn(t[j], t[k])) return named + ": the side " + t[j] + t[k] + " is not drawn";
            parts.emplace_back(Term{Term::Length, {one[j], one[k]}}, Term{Term::Length, {two[j], two[k]}});
            side[i] = known.knows(parts.back().first, parts.back().second);
            parts.emplace_back(Term{Term::Angle, {one[j], one[i], one[k]}},
                               Term{Term::Angle, {two[j], two[i], two[k]}});
            angle[i] = known.knows(parts.back().first, parts.back().second);
        }
        const auto holds = ruleHolds(rule, side, angle);
        if (!holds) return named + " by \"" + rule + "\", which is no congruence";
        if (!*holds) return named + " by " + rule + ", which the lines before it do not give";
        // Once a congruence is accepted, all six pairs of corresponding parts are learned, so
        // later congruences can use them.
        for (const auto& [x, y] : parts) known.learn(x, y);
    }
    return {};
}

}  // namespace

Verdict explainsMostUseful(const lessons::Problem& p, const lessons::ExplanationRecord& shown) {
    std::string all;
    for (const std::string& line : shown.lines) all += line + ' ';
    // Blanks are dropped before searching, so ".Thenby" matches ". Then by" and ",then" matches ",
    // then".
    const std::string text = bare(all);
    std::string fact;
    // The fact is the sentence before "Then by": in "... AC = BC. Then by SAS: ..." it is "AC=BC".
    // Otherwise it is the words between "If" and ", then".
    if (const std::size_t by = text.find(".Thenby"); by != std::string::npos) {
        const std::size_t before = text.rfind('.', by - 1);
        fact = text.substr(before == std::string::npos ? 0 : before + 1, by - (before == std::string::npos ? 0 : before + 1));
    } else if (const std::size_t at = text.find("If"), then = text.find(",then"); at != std::string::npos && then != std::string::npos && then > at) {
        fact = text.substr(at + 2, then - at - 2);
    } else {
        // With neither form, the verdict carries letter 0 and no reason.
        return Verdict{0, {}};
    }
    // For type 15, the bare conclusion must close the text and follow a colon or a comma.
    if (p.type == 15) {
        // It must reach what the question asks to conclude, as its last words.
        const auto conclusion = sentenceAfter(questionProse(p), "Problem: To conclude that ");
        if (!conclusion) return fault("the question states no conclusion");
        const std::string end = bare(*conclusion);
        if (text.size() < end.size() + 1 || text.compare(text.size() - end.size(), end.size(), end) != 0 ||
            std::string(":,").find(text[text.size() - end.size() - 1]) == std::string::npos)
            return fault("the explanation does not end with the conclusion \"" + *conclusion + "\"");
    }
    for (int b = 1; b <= 4; ++b) {
        // The fact must equal a box, both bare; the first box that matches decides.
        if (bare(p.box[b]) != fact) continue;
        // Only types 12 and 14 have their congruence steps checked.
        if (p.type == 12 || p.type == 14) {
            try {
                if (std::string why = congruenceFault(p, shown, p.box[b]); !why.empty()) return fault(why);
            } catch (const std::invalid_argument& e) {
                return fault(e.what());
            }
        }
        return Verdict{lessons::boxLetter(b), {}};
    }
    return fault("the explanation starts from \"" + fact + "\", which no box shows");
}

}  // namespace geo::triangles
