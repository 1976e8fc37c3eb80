#include "lessons/quadrilaterals/FigureReading.h"
#include "lessons/quadrilaterals/QuadrilateralOracles.h"

#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace geo::quadrilaterals {

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;
using Verdict = lessons::Verdict;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point half(Point p) { return {p.x / 2, p.y / 2}; }

double angleAt(Point vertex, Point p, Point q) {
    const Point u = p - vertex, v = q - vertex;
    return std::fabs(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y)) * kDeg;
}

// The boxes hold values: the letter of the one equal to `expected`, "E" when none.
Verdict findValue(const lessons::Problem& p, double expected) {
    Verdict v{'E', {}};
    double shown[5];
    for (int b = 1; b <= 4; ++b) {
        if (!isPlainNumber(p.box[b], 3)) return fault("box " + std::to_string(b) + " \"" + p.box[b] + "\" is no plain number");
        shown[b] = vb::Val(p.box[b]);
        for (int a = 1; a < b; ++a)
            if (std::fabs(shown[a] - shown[b]) <= 0.01)
                return fault("boxes " + std::to_string(a) + " and " + std::to_string(b) + " agree");
        if (std::fabs(shown[b] - expected) < 1e-6) v.letter = lessons::boxLetter(b);
    }
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return v;
}

// The triangle DEF and its midpoints, by name.
using Figure = std::map<char, Point>;

Figure withMidpoints(Point d, Point e, Point f) {
    return {{'D', d}, {'E', e}, {'F', f}, {'G', half(d + e)}, {'H', half(e + f)}, {'I', half(d + f)}};
}

// A triangle with the angles a, b, c (degrees) at its first, second and third
// corner: the first at the origin, the third at (1, 0), the second above them;
// by the law of sines the side from the first to the second is sin c / sin b.
std::array<Point, 3> triangleWithAngles(double a, double b, double c) {
    const double firstToSecond = std::sin(c / kDeg) / std::sin(b / kDeg);
    return {Point{0, 0}, Point{firstToSecond * std::cos(a / kDeg), firstToSecond * std::sin(a / kDeg)}, Point{1, 0}};
}

}  // namespace

Verdict checkMidpointAngles(const lessons::Problem& p, const platform::Surface* figure) {
    if (!figure) return fault("no figure was drawn");
    // The givens: "\xd9D =50" or "\xd9GHI =50", several to a line.
    std::map<std::string, double> given;
    bool asksMark = false;
    for (const auto& line : p.question) {
        const std::string& t = line.text;
        if (t == "of " + platform::chr(217) + "1?") asksMark = true;
        for (size_t at = t.find(char(217)); at != std::string::npos; at = t.find(char(217), at + 1)) {
            size_t end = at + 1;
            while (end < t.size() && t[end] >= 'A' && t[end] <= 'Z') ++end;
            const std::string name = t.substr(at + 1, end - at - 1);
            const size_t eq = t.find_first_not_of(' ', end);
            if (name.empty() || eq == std::string::npos || t[eq] != '=') continue;
            given[name] = vb::Val(t.substr(eq + 1));
        }
    }
    if (!asksMark || given.size() != 3) return fault("the question does not give three angles and ask for angle 1");

    // The triangle the givens fix, built to their measures.
    std::map<char, double> at;
    for (const auto& [name, value] : given) {
        if (name.size() == 1) at[name[0]] = value;
        else if (name.size() == 3 && vb::InStr("GHI", std::string(1, name[0])) && vb::InStr("GHI", name.substr(1, 1)) &&
                 vb::InStr("GHI", name.substr(2, 1)) && name[0] != name[2])
            at[name[1]] = value;
        else return fault("the given angle " + name + " is no angle of DEF or GHI");
    }
    double sum = 0;
    for (const auto& [v, value] : at) sum += value;
    const bool ofDef = at.count('D') && at.count('E') && at.count('F');
    const bool ofGhi = at.count('G') && at.count('H') && at.count('I');
    if (!(ofDef || ofGhi) || std::fabs(sum - 180) > 1e-9) return fault("the given angles are not those of one triangle");
    Figure exact;
    if (ofDef) {
        const auto [d, e, f] = triangleWithAngles(at['D'], at['E'], at['F']);
        exact = withMidpoints(d, e, f);
    } else {
        const auto [g, h, i] = triangleWithAngles(at['G'], at['H'], at['I']);
        // G, H and I are the midpoints of DE, EF and DF.
        exact = withMidpoints(g + i - h, g + h - i, h + i - g);
    }

    // Where the mark sits: the corner nearest to it and the two rays round it.
    const auto segments = segmentsIn(*figure, platform::colours::Black);
    const auto corners = cornersOf(segments);
    std::string why;
    const auto names = nameCorners(corners, labelsIn(*figure, platform::colours::Black), 2.5, why);
    if (!why.empty()) return fault(why);
    if (corners.size() != 6) return fault("the figure does not show six points");
    std::vector<Label> marks;
    for (const auto& l : labelsIn(*figure, platform::colours::Red))
        if (l.text == "1") marks.push_back(l);
    if (marks.size() != 1) return fault("the figure shows the mark 1 " + std::to_string(marks.size()) + " times");
    size_t vertex = 0;
    for (size_t c = 1; c < corners.size(); ++c)
        if (distance(corners[c], marks[0].centre) < distance(corners[vertex], marks[0].centre)) vertex = c;
    const Point v = corners[vertex];
    struct Ray {
        double direction;
        size_t to;
    };
    std::vector<Ray> rays;
    for (const auto& s : segments) {
        if (distanceToSegment(v, s) > 1e-6) continue;
        for (Point end : {s.a, s.b}) {
            if (distance(end, v) < 1e-6) continue;
            // The first named point along the ray.
            size_t to = corners.size();
            for (size_t c = 0; c < corners.size(); ++c) {
                if (c == vertex || distanceToSegment(corners[c], {v, end}) > 1e-6) continue;
                if (to == corners.size() || distance(corners[c], v) < distance(corners[to], v)) to = c;
            }
            rays.push_back({std::atan2(end.y - v.y, end.x - v.x) * kDeg, to});
        }
    }
    std::sort(rays.begin(), rays.end(), [](const Ray& a, const Ray& b) { return a.direction < b.direction; });
    const double toMark = std::atan2(marks[0].centre.y - v.y, marks[0].centre.x - v.x) * kDeg;
    std::string marked;
    for (size_t r = 0; r < rays.size() && marked.empty(); ++r) {
        const Ray& from = rays[r];
        const Ray& to = rays[(r + 1) % rays.size()];
        const double width = std::fmod(to.direction - from.direction + 720, 360);
        const double offset = std::fmod(toMark - from.direction + 720, 360);
        if (offset > 0 && offset < width && width < 180)
            marked = names[from.to] + names[vertex] + names[to.to];
    }
    if (marked.size() != 3) return fault("the mark 1 lies in no angle of the figure");

    // A question never asks for an angle it states.
    for (const auto& [name, value] : given) {
        const std::string full = name.size() == 3 ? name : name == "D" ? "EDF" : name == "E" ? "DEF" : "DFE";
        auto sameRay = [&](char vertexName, char a, char b) {
            return angleAt(exact[vertexName], exact[a], exact[b]) < 1e-9;
        };
        if (full[1] == marked[1] && ((sameRay(full[1], full[0], marked[0]) && sameRay(full[1], full[2], marked[2])) ||
                                     (sameRay(full[1], full[0], marked[2]) && sameRay(full[1], full[2], marked[0]))))
            return fault("angle 1 is the given angle " + name);
    }
    return findValue(p, angleAt(exact[marked[1]], exact[marked[0]], exact[marked[2]]));
}

Verdict checkMidpointAreas(const lessons::Problem& p, const platform::Surface*) {
    std::map<std::string, double> side;
    double h = -1;
    std::string word, name;
    for (const auto& line : p.question) {
        std::string t = line.text;
        if (t.rfind("and ", 0) == 0) t = t.substr(4);
        if (t.size() > 15 && t.substr(2, 12) == " has length ") {
            if (t.back() != ',' && t.back() != '.') return fault("\"" + t + "\" does not end a clause");
            if (!isPlainNumber(t.substr(14, t.size() - 15), 0)) return fault("the side in \"" + t + "\" is no whole number");
            side[t.substr(0, 2)] = vb::Val(t.substr(14));
        }
        if (t.rfind("approximately ", 0) == 0) {
            if (!isPlainNumber(t.substr(14, t.size() - 15), 1) || t.back() != '.')
                return fault("the altitude \"" + t + "\" is not given to the tenths");
            h = vb::Val(t.substr(14));
        }
        if (t.rfind("Find the ", 0) == 0 && t.back() == '.') {
            const size_t of = t.find(" of ");
            if (of == std::string::npos) return fault("the question \"" + t + "\" names nothing");
            word = t.substr(9, of - 9);
            name = t.substr(of + 4, t.size() - of - 5);
        }
    }
    if (side.size() != 3 || !side.count("DE") || !side.count("EF") || !side.count("DF") || h < 0 || word.empty())
        return fault("the question does not give DE, EF, DF and the altitude and ask one thing");
    const double de = side["DE"], ef = side["EF"], df = side["DF"];
    if (!(de + ef > df && de + df > ef && ef + df > de)) return fault("the sides make no triangle");

    // Heron: 16 area^2 = (a+b+c)(-a+b+c)(a-b+c)(a+b-c); the altitude 2 area / DF is
    // stated cut off after the tenths: k / 10 <= altitude < (k + 1) / 10.
    const auto a = static_cast<long long>(de), b = static_cast<long long>(ef), c = static_cast<long long>(df);
    const long long heron16 = (a + b + c) * (-a + b + c) * (a - b + c) * (a + b - c);
    const auto k = static_cast<long long>(std::llround(h * 10));
    if (4 * k * k * c * c > 100 * heron16 || 4 * (k + 1) * (k + 1) * c * c <= 100 * heron16)
        return fault("the altitude " + vb::CStr(h) + " is not the one the sides give, cut after the tenths");

    // D and F on the x axis, E above DF: at its true height for lengths, at the
    // stated altitude for areas, which follow from the numbers the question shows.
    const double xE = (de * de - ef * ef + df * df) / (2 * df);
    const Figure exact = withMidpoints({0, 0}, {xE, std::sqrt(de * de - xE * xE)}, {df, 0});
    const Figure stated = withMidpoints({0, 0}, {xE, h}, {df, 0});
    auto has = [](const Figure& f, const std::string& n) {
        return !n.empty() && std::all_of(n.begin(), n.end(), [&](char ch) { return f.count(ch) > 0; });
    };
    if (!has(exact, name)) return fault("the question asks about \"" + name + "\"");
    double expected = 0;
    if (word == "length" && name.size() == 2) {
        expected = distance(exact.at(name[0]), exact.at(name[1]));
    } else if (word == "perimeter" && name.size() >= 3) {
        for (size_t i = 0; i < name.size(); ++i)
            expected += distance(exact.at(name[i]), exact.at(name[(i + 1) % name.size()]));
    } else if (word == "area" && name.size() >= 3) {
        for (size_t i = 0; i < name.size(); ++i) {
            const Point s = stated.at(name[i]), t = stated.at(name[(i + 1) % name.size()]);
            expected += s.x * t.y - t.x * s.y;
        }
        expected = std::fabs(expected) / 2;
    } else {
        return fault("the question asks the " + word + " of " + name);
    }
    return findValue(p, expected);
}

}  // namespace geo::quadrilaterals
