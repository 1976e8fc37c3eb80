/*
 * Checks generated type 16 and 19 problems against the drawn figure and the printed question. It
 * models the figure as twelve unknown sectors, the angles between neighbouring rays at A, B, C and
 * D. These sectors obey linear laws for full turns, straight angles and triangle sums. readFigure
 * finds the sector that each red label 1 to 4 lies in and adds the printed givens as facts.
 * LinearFacts::settles then decides whether the asked angle, or the angle opposite each boxed
 * side, is fixed. The two checks turn that into the correct box's letter or a '?' fault.
 */
#include "lessons/triangles/AngleCalculationsOracle.h"

#include "lessons/triangles/FigureReading.h"
#include "lessons/triangles/LinearFacts.h"
#include "platform/Cp1252.h"
#include "platform/Vb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace geo::triangles {

namespace {

using lessons::Verdict;

// '?' marks a rejected problem and carries the reason.
Verdict fault(std::string why) { return {'?', std::move(why)}; }

// The figure's points, and its lines as the points they pass through in order.
// B and D lie on the upper side AU, C on the lower side AL.
const std::map<char, Point> kPoints = {{'A', {-7, 0}},         {'B', {-2, 20.0 / 7}}, {'D', {2, 36.0 / 7}},
                                       {'U', {7, 8}},          {'C', {5.5, -50.0 / 7}}, {'L', {7, -8}}};
// A point's neighbours in a string are its rays, and inner points are where straight angles lie. U
// and L are only far ends, never vertices.
const std::vector<std::string> kLines = {"ABDU", "ACL", "CD", "CB"};

// firstSector is this vertex's offset among all unknowns. Sector k runs from ray k to ray k + 1,
// and the last sector wraps to ray 0.
struct Vertex {
    char name;
    std::vector<char> rays;  // towards these points, by direction
    std::vector<double> directions;
    int firstSector = 0;     // index of the sector from ray 0 to ray 1
};

// Every angle between neighbouring rays at A, B, C and D is an unknown.
class Figure {
public:
    // Rays are the neighbouring points on each line through v, sorted by direction, and each
    // vertex gets one sector per ray. A has rays to B and C, B to A, D and C, C to A, L, D and B,
    // and D to B, U and C. So firstSector is 0, 2, 5 and 9, and there are 12 unknowns.
    Figure() {
        for (char v : std::string("ABCD")) {
            Vertex vx{v, {}, {}, count_};
            for (const auto& line : kLines) {
                auto at = line.find(v);
                if (at == std::string::npos) continue;
                if (at > 0) vx.rays.push_back(line[at - 1]);
                if (at + 1 < line.size()) vx.rays.push_back(line[at + 1]);
            }
            std::sort(vx.rays.begin(), vx.rays.end(), [&](char a, char b) { return dir(v, a) < dir(v, b); });
            for (char r : vx.rays) vx.directions.push_back(dir(v, r));
            count_ += static_cast<int>(vx.rays.size());
            vertices_.push_back(vx);
        }
    }
    int unknowns() const { return count_; }
    // Precondition: v is one of A to D.
    const Vertex& vertex(char v) const {
        return *std::find_if(vertices_.begin(), vertices_.end(), [&](const Vertex& x) { return x.name == v; });
    }
    static double dir(char from, char to) { return direction(kPoints.at(from), kPoints.at(to)); }

    // The sectors from the ray towards p counter-clockwise to the ray towards q.
    std::vector<double> between(char v, char p, char q) const {
        const Vertex& vx = vertex(v);
        std::vector<double> form(count_, 0.0);
        const int n = static_cast<int>(vx.rays.size());
        int i = rayIndex(vx, dir(v, p)), j = rayIndex(vx, dir(v, q));
        // Walks from p's ray to q's ray in ray order, wrapping past the last ray; when p and q are
        // the same, the form is empty.
        for (int k = i; k != j; k = (k + 1) % n) form[vx.firstSector + k] = 1;
        return form;
    }
    // The angle of triangle vpq at v (less than a straight angle).
    std::vector<double> triangleAngle(char v, char p, char q) const {
        // Picks the order whose counter-clockwise sweep is under 180, so the inner angle results
        // whichever way the corners are named.
        return turn(dir(v, p), dir(v, q)) < 180 ? between(v, p, q) : between(v, q, p);
    }

    // The laws: a full turn at each point, straight angles along the lines, the
    // angle sums of the triangles.
    LinearFacts laws() const {
        LinearFacts facts(count_);
        for (const Vertex& vx : vertices_) {
            std::vector<double> all(count_, 0.0);
            for (size_t k = 0; k < vx.rays.size(); ++k) all[vx.firstSector + k] = 1;
            facts.add(all, 360);
        }
        // Yields three straight-angle facts: at B and at D on ABDU, and at C on ACL.
        for (const auto& line : kLines)
            for (size_t at = 1; at + 1 < line.size(); ++at)
                if (line[at] != 'U' && line[at] != 'L') facts.add(between(line[at], line[at - 1], line[at + 1]), 180);
        const std::string corners = "ABCD";
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                for (int c = b + 1; c < 4; ++c) {
                    char x = corners[a], y = corners[b], z = corners[c];
                    // Skips corner triples that lie on one line. Of the four triples only ABD is
                    // collinear, which leaves the sums of ABC, ACD and BCD.
                    if (std::abs(turn(dir(x, y), dir(x, z)) - 180) < 1e-6 || turn(dir(x, y), dir(x, z)) < 1e-6) continue;
                    std::vector<double> sum(count_, 0.0);
                    for (const auto& part : {triangleAngle(x, y, z), triangleAngle(y, x, z), triangleAngle(z, x, y)})
                        for (int k = 0; k < count_; ++k) sum[k] += part[k];
                    facts.add(sum, 180);
                }
        return facts;
    }

private:
    static int rayIndex(const Vertex& vx, double d) {
        for (size_t k = 0; k < vx.directions.size(); ++k)
            if (std::abs(turn(vx.directions[k], d)) < 1e-6 || std::abs(turn(vx.directions[k], d) - 360) < 1e-6)
                return static_cast<int>(k);
        return -1;
    }
    std::vector<Vertex> vertices_;
    int count_ = 0;
};

const Figure& figureFacts() {
    // Built once on first use and shared by every check.
    static const Figure f;
    return f;
}

// The sector a label lies in: at the nearest of A to D, between two of its rays.
struct Marked {
    char vertex;
    int ray;  // the sector from this ray to the next
};
// Returns nothing when no red text equals text, or when two do, so a repeated label becomes a
// fault. Otherwise the vertex is whichever of A to D lies nearest the label's centre, and the
// sector comes from the label's direction seen from that vertex.
std::optional<Marked> markedSector(const platform::Surface& figure, const std::string& text) {
    std::optional<Marked> found;
    for (const auto& op : textsOfColour(figure, platform::colours::Red)) {
        if (op.text != text) continue;
        if (found) return std::nullopt;
        const Point c = labelCentre(figure, op);
        char nearest = 0;
        double best = 1e9;
        for (char v : std::string("ABCD")) {
            const Point at = kPoints.at(v);
            const double d = std::hypot(c.x - at.x, c.y - at.y);
            if (d < best) best = d, nearest = v;
        }
        const Vertex& vx = figureFacts().vertex(nearest);
        auto s = sectorOf(vx.directions, direction(kPoints.at(nearest), c), 2);
        if (!s) return std::nullopt;
        found = Marked{nearest, *s};
    }
    return found;
}

// Angle k's given size from the printed line "<angle sign>k = v".
std::map<int, double> givenSizes(const lessons::Problem& p) {
    std::map<int, double> given;
    const std::string sign = platform::chr(217);
    for (const auto& line : p.question) {
        const std::string& t = line.text;
        // Needs the sign as the first byte and " = " at bytes 2 to 4. The byte between is the
        // label digit, and the rest is read with vb::Val, so "<sign>3 = 110" sets given[3] to 110.
        // A repeated label overwrites the earlier one and shrinks the count readFigure compares.
        if (t.size() < 5 || t.compare(0, 1, sign) != 0 || t.compare(2, 3, " = ") != 0) continue;
        given[t[1] - '0'] = vb::Val(t.substr(5));
    }
    return given;
}

// fault is empty on success; once it is set, the other members are not used.
struct Reading {
    LinearFacts facts;
    std::array<std::vector<double>, 5> label;  // the sector each label marks, as a form
    std::string fault;
};

// Each early return sets fault through the comma operator. All four labels must mark a sector,
// including the asked one, because the checks need its form. Only labels 1 to givenCount get their
// printed value added as a fact, and the keys must be exactly 1 to givenCount.
Reading readFigure(const lessons::Problem& p, const platform::Surface* figure, int givenCount) {
    Reading r{figureFacts().laws(), {}, {}};
    if (!figure) return r.fault = "no figure was drawn", r;
    for (int k = 1; k <= 4; ++k) {
        auto m = markedSector(*figure, std::to_string(k));
        if (!m) return r.fault = "label " + std::to_string(k) + " marks no angle of the figure", r;
        r.label[k].assign(figureFacts().unknowns(), 0.0);
        r.label[k][figureFacts().vertex(m->vertex).firstSector + m->ray] = 1;
    }
    const auto given = givenSizes(p);
    if (static_cast<int>(given.size()) != givenCount) return r.fault = "the question does not give angles 1 to " + std::to_string(givenCount), r;
    for (const auto& [k, v] : given) {
        if (k < 1 || k > givenCount) return r.fault = "a given angle " + std::to_string(k), r;
        r.facts.add(r.label[k], v);
    }
    if (!r.facts.consistent()) r.fault = "the givens contradict the figure";
    return r;
}

}  // namespace

// Names the sector as its vertex, a colon, then its bounding rays in ray order; for example, a
// label between rays A and B at C gives "C:A-B".
std::optional<std::string> markedAngle(const platform::Surface& figure, const std::string& text) {
    auto m = markedSector(figure, text);
    if (!m) return std::nullopt;
    const Vertex& vx = figureFacts().vertex(m->vertex);
    const int n = static_cast<int>(vx.rays.size());
    return std::string{m->vertex, ':', vx.rays[m->ray], '-', vx.rays[(m->ray + 1) % n]};
}

// Accepts only a question that asks for label 4 and a value the facts settle strictly between 0
// and 180. The letter starts at 'E' and becomes that of whichever box 1 to 4 shows the settled
// value. The duplicate check within 0.01 runs first, so no two boxes can both match.
Verdict checkAngleCalculation(const lessons::Problem& p, const platform::Surface* figure) {
    if (p.questionText().find("What is " + platform::chr(217) + "4?") == std::string::npos)
        return fault("the question does not ask for angle 4");
    Reading r = readFigure(p, figure, 3);
    if (!r.fault.empty()) return fault(r.fault);
    const auto asked = r.facts.settles(r.label[4]);
    if (!asked) return fault("the givens do not settle angle 4");
    if (*asked <= 0 || *asked >= 180) return fault("angle 4 would be " + vb::numberText(*asked));
    Verdict v{'E', {}};
    for (int b = 1; b <= 4; ++b) {
        const double shown = vb::Val(p.box[b]);
        for (int a = 1; a < b; ++a)
            if (std::abs(vb::Val(p.box[a]) - shown) <= 0.01) return fault("two boxes show one value");
        if (std::abs(shown - *asked) < 1e-6) v.letter = lessons::boxLetter(b);
    }
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return v;
}

Verdict checkTriangleInequality(const lessons::Problem& p, const platform::Surface* figure) {
    Reading r = readFigure(p, figure, 4);
    if (!r.fault.empty()) return fault(r.fault);
    const std::string q = p.questionText();
    const auto at = q.find("triangle ");
    // at + 12 ensures the three letters after "triangle " exist before they are read as the
    // triangle's name.
    if (at == std::string::npos || at + 12 > q.size()) return fault("the question names no triangle");
    const std::string tri = q.substr(at + 9, 3);
    // neither is tested first and excludes the others, because its question ends "nor the
    // smallest?", which alone would also read as smallest.
    const bool neither = q.find("neither the largest") != std::string::npos;
    const bool largest = !neither && q.find("the largest?") != std::string::npos;
    const bool smallest = !neither && q.find("the smallest?") != std::string::npos;
    if (neither + largest + smallest != 1) return fault("the question asks for no one side");

    // Each box's side and the size of the angle of the triangle opposite it.
    std::array<double, 4> opposite{};
    // Each box must name two of the triangle's letters. The leftover letter is the vertex of the
    // opposite angle, whose size must follow from the facts; in ABC, box BC leaves A, so the angle
    // at A counts.
    for (int b = 1; b <= 3; ++b) {
        const std::string& side = p.box[b];
        if (side.size() != 2) return fault("box " + std::to_string(b) + " shows no side");
        std::string rest;
        for (char c : tri)
            if (side.find(c) == std::string::npos) rest += c;
        if (rest.size() != 1) return fault("box " + std::to_string(b) + " is no side of " + tri);
        const auto size = r.facts.settles(figureFacts().triangleAngle(rest[0], side[0], side[1]));
        if (!size) return fault("the givens do not settle the angle opposite " + side);
        opposite[b] = *size;
    }
    if (p.box[4] != "None of the above") return fault("box 4 is not \"None of the above\"");
    // The larger angle lies opposite the larger side.
    int wanted = 0;
    // A side fits largest when both other angles are smaller, smallest when both are larger, and
    // neither when there is one of each. Differences under 1e-6 count as ties, so a tie at the
    // asked end fits no box and the verdict is 'D', box 4. Example: angles 30, 40 and 110 make box
    // 3 the largest.
    for (int b = 1; b <= 3; ++b) {
        int above = 0, below = 0;
        for (int o = 1; o <= 3; ++o) {
            if (o == b) continue;
            above += opposite[o] > opposite[b] + 1e-6;
            below += opposite[o] < opposite[b] - 1e-6;
        }
        const bool fits = largest ? below == 2 : smallest ? above == 2 : above == 1 && below == 1;
        if (fits) wanted = b;
    }
    return {wanted ? lessons::boxLetter(wanted) : 'D', {}};
}

}  // namespace geo::triangles
