#include "lessons/triangles/ParallelLinesOracle.h"

#include "lessons/triangles/FigureReading.h"
#include "lessons/triangles/LinearFacts.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace geo::triangles {

namespace {

using lessons::Verdict;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

// Unknowns: the directions of a and b (pointing right) and of c and d (pointing up).
enum { kA, kB, kC, kD };

struct Form {
    std::vector<double> c = std::vector<double>(4, 0.0);
    double constant = 0;
};

// Upper left and lower right lie between the across line's left (right) ray and
// the slanting line's upper (lower) ray: 180 + across - slant; the other two
// corners are its supplements: slant - across.
Form angleForm(int n) {
    const int g = (n + 3) / 4, corner = (n - 1) % 4;
    const int across = g <= 2 ? kA : kB, slant = g % 2 == 1 ? kC : kD;
    Form f;
    const bool between = corner == 0 || corner == 2;
    f.c[across] = between ? 1 : -1;
    f.c[slant] = between ? -1 : 1;
    f.constant = between ? 180 : 0;
    return f;
}

bool forcedEqual(const LinearFacts& facts, int x, int y) {
    std::vector<double> c(4, 0.0);
    c[x] = 1;
    c[y] = -1;
    const auto d = facts.settles(c);
    return d && std::abs(std::remainder(*d, 180.0)) < 1e-6;
}

struct Segment {
    Point p, q;
};

double distanceTo(const Segment& s, Point x) {
    const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y;
    double t = ((x.x - s.p.x) * dx + (x.y - s.p.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(s.p.x + t * dx - x.x, s.p.y + t * dy - x.y);
}

std::optional<Point> crossing(const Segment& s, const Segment& t) {
    const double d1x = s.q.x - s.p.x, d1y = s.q.y - s.p.y, d2x = t.q.x - t.p.x, d2y = t.q.y - t.p.y;
    const double den = d1x * d2y - d1y * d2x;
    if (std::abs(den) < 1e-12) return std::nullopt;
    const double u = ((t.p.x - s.p.x) * d2y - (t.p.y - s.p.y) * d2x) / den;
    return Point{s.p.x + u * d1x, s.p.y + u * d1y};
}

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The two statements as printed: " k: <angle>m = <angle>n".
std::optional<std::array<int, 4>> printedStatements(const lessons::Problem& p) {
    const std::string sign = platform::chr(217);
    std::array<int, 4> shown{};
    int found = 0;
    for (const auto& line : p.question) {
        const std::string t = trimmed(line.text);
        if (t.size() < 3 || t[1] != ':') continue;
        if (found >= 2 || t[0] != '1' + found) return std::nullopt;
        const auto eq = t.find(" = ");
        const auto first = t.find(sign), second = t.find(sign, eq == std::string::npos ? 0 : eq);
        if (eq == std::string::npos || first == std::string::npos || second == std::string::npos) return std::nullopt;
        shown[2 * found] = std::atoi(t.c_str() + first + 1);
        shown[2 * found + 1] = std::atoi(t.c_str() + second + 1);
        ++found;
    }
    if (found != 2) return std::nullopt;
    return shown;
}

// The statements in figure numbers, read from the question and the labels.
std::optional<std::array<int, 4>> statementAngles(const lessons::Problem& p, const platform::Surface* figure,
                                                  std::string& why) {
    if (!figure) return why = "no figure was drawn", std::nullopt;
    const auto shown = printedStatements(p);
    if (!shown) return why = "the question does not state two equalities", std::nullopt;
    std::array<int, 4> angle{};
    for (int k = 0; k < 4; ++k) {
        const auto n = markedAngleNumber(*figure, std::to_string((*shown)[k]));
        if (!n) return why = "label " + std::to_string((*shown)[k]) + " marks no one angle", std::nullopt;
        angle[k] = *n;
    }
    if (angle[0] == angle[1] || angle[2] == angle[3]) return why = "a statement names one angle twice", std::nullopt;
    return angle;
}

bool forcesAny(const std::vector<std::pair<int, int>>& eqs) {
    const ForcedPairs f = forcedPairs(eqs);
    return f.ab || f.cd;
}

}  // namespace

ForcedPairs forcedPairs(const std::vector<std::pair<int, int>>& equalities) {
    LinearFacts facts(4);
    for (const auto& [m, n] : equalities) {
        const Form fm = angleForm(m), fn = angleForm(n);
        std::vector<double> c(4);
        for (int k = 0; k < 4; ++k) c[k] = fm.c[k] - fn.c[k];
        facts.add(c, fn.constant - fm.constant);
    }
    return {forcedEqual(facts, kA, kB), forcedEqual(facts, kC, kD)};
}

std::optional<int> markedAngleNumber(const platform::Surface& figure, const std::string& text) {
    // The four lines, named by the letter printed nearest to each.
    std::vector<Segment> segments;
    for (const auto& op : figure.ops())
        if (op.kind == platform::DrawKind::Line && op.colour == platform::colours::Black)
            segments.push_back({{op.ux, op.uy}, {op.ux2, op.uy2}});
    if (segments.size() != 4) return std::nullopt;
    std::map<char, Segment> line;
    for (const auto& op : textsOfColour(figure, platform::colours::Black)) {
        if (op.text.size() != 1 || op.text[0] < 'a' || op.text[0] > 'd') continue;
        const Point c = labelCentre(figure, op);
        const auto nearest = std::min_element(segments.begin(), segments.end(), [&](const Segment& x, const Segment& y) {
            return distanceTo(x, c) < distanceTo(y, c);
        });
        line[op.text[0]] = *nearest;
    }
    if (line.size() != 4) return std::nullopt;

    std::optional<int> found;
    for (const auto& op : textsOfColour(figure, platform::colours::Red)) {
        if (trimmed(op.text) != text) continue;
        const Point c = labelCentre(figure, op);
        int group = 0;
        double best = 1e9;
        Point at;
        for (int g = 1; g <= 4; ++g) {
            const auto x = crossing(line[g <= 2 ? 'a' : 'b'], line[g % 2 ? 'c' : 'd']);
            if (!x) return std::nullopt;
            const double d = std::hypot(c.x - x->x, c.y - x->y);
            if (d < best) best = d, group = g, at = *x;
        }
        // The rays from the crossing: across to the right and left, slanting up and down.
        const Segment& across = line[group <= 2 ? 'a' : 'b'];
        const Segment& slant = line[group % 2 ? 'c' : 'd'];
        const Point right = across.p.x > across.q.x ? across.p : across.q;
        const Point up = slant.p.y > slant.q.y ? slant.p : slant.q;
        const double r = direction(at, right), u = direction(at, up);
        const double l = r + 180, dn = u + 180;
        // Counter-clockwise from the right: right, up, left, down.
        std::vector<double> rays{r, u, l, dn};
        const auto sector = sectorOf(rays, direction(at, c), 2);
        if (!sector) return std::nullopt;
        static constexpr int kCorner[4] = {1, 0, 3, 2};  // right-up: upper right, up-left: upper left, ...
        const int n = 4 * (group - 1) + kCorner[*sector] + 1;
        if (found && *found != n) return std::nullopt;
        found = n;
    }
    return found;
}

Verdict checkParallelLines(const lessons::Problem& p, const platform::Surface* figure) {
    if (p.questionText().find("Which lines MUST") == std::string::npos) return fault("the question asks no such thing");
    std::string why;
    const auto angle = statementAngles(p, figure, why);
    if (!angle) return fault(why);
    const ForcedPairs f = forcedPairs({{(*angle)[0], (*angle)[1]}, {(*angle)[2], (*angle)[3]}});
    const std::string ab = std::string("a") + platform::chr(169) + "b", cd = std::string("c") + platform::chr(169) + "d";
    char letter = 0;
    for (int b = 1; b <= 4; ++b) {
        const std::string& t = p.box[b];
        const bool saysAB = t.find(ab) != std::string::npos, saysCD = t.find(cd) != std::string::npos;
        if (!saysAB && !saysCD && t != "None of the above") return fault("box " + std::to_string(b) + " names no lines");
        if (saysAB == f.ab && saysCD == f.cd) {
            if (letter) return fault("two boxes say the same");
            letter = lessons::boxLetter(b);
        }
    }
    if (!letter) return fault("no box names the parallel lines");
    return {letter, {}};
}

Verdict checkIndirectProof(const lessons::Problem& p, const platform::Surface* figure) {
    if (p.questionText().find("are NOT parallel.") == std::string::npos) return fault("the question assumes nothing");
    std::string why;
    const auto angle = statementAngles(p, figure, why);
    if (!angle) return fault(why);
    const std::pair<int, int> s1{(*angle)[0], (*angle)[1]}, s2{(*angle)[2], (*angle)[3]};
    const bool false1 = forcesAny({s1}), false2 = forcesAny({s2}), notBoth = forcesAny({s1, s2});
    const std::string wanted = false1 && false2 ? "Statements 1 and 2 are both false"
                               : false1         ? "Statement 1 is false"
                               : false2         ? "Statement 2 is false"
                               : notBoth        ? "Statements 1 and 2 cannot both be true"
                                                : "None of the above";
    char letter = 0;
    for (int b = 1; b <= 5; ++b) {
        std::string said = p.box[b];
        std::replace(said.begin(), said.end(), '\r', ' ');  // a box of two lines
        if (said == wanted) letter = letter ? '!' : lessons::boxLetter(b);
    }
    if (!letter || letter == '!') return fault("no one box says \"" + wanted + "\"");
    return {letter, {}};
}

}  // namespace geo::triangles
