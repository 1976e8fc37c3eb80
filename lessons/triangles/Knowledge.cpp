/*
 * Keeps what has been shown equal about one drawn figure as a reduced system of linear forms, and
 * answers whether a new equality follows from it. The constructor gives a column to each segment
 * between two points of a run and to each non-straight angle at each point the figure has. It then
 * seeds the system with the figure's own laws: lengths along a run add up, and an angle split by a
 * ray is the sum of its parts. learn and knows turn Terms into forms over those columns plus a
 * trailing constant. equate stores a reduced row, and knows reduces a difference and checks that
 * nothing is left.
 */
#include "lessons/triangles/Knowledge.h"

#include <cmath>
#include <stdexcept>

namespace geo::triangles::oracles {

Knowledge::Knowledge(const Construction& c, const Points& at) : c_(c), at_(at) {
    // Columns are numbered in order of first sight: for the run "ABC", AB gets 0, AC gets 1 and BC
    // gets 2.
    for (const std::string& run : c.runs)
        for (std::size_t i = 0; i < run.size(); ++i)
            for (std::size_t j = i + 1; j < run.size(); ++j) segments_[key(run[i], run[j])] = columns_++;
    for (char v = 'A'; v <= 'Z'; ++v) {
        if (!at_[v - 'A']) continue;
        const auto rays = raysAt(v);
        for (std::size_t i = 0; i < rays.size(); ++i)
            for (std::size_t j = i + 1; j < rays.size(); ++j)
                if (!straight(v, rays[i], rays[j])) angles_[angleKey(v, rays[i], rays[j])] = columns_++;
    }
    // For three points in run order, the outer segment equals the two inner ones; in ABC this
    // gives AC = AB + BC.
    for (const std::string& run : c.runs)
        for (std::size_t i = 0; i < run.size(); ++i)
            for (std::size_t j = i + 1; j < run.size(); ++j)
                for (std::size_t k = j + 1; k < run.size(); ++k)
                    equate({{1, seg(run[i], run[k])}}, {{1, seg(run[i], run[j])}, {1, seg(run[j], run[k])}});
    for (char v = 'A'; v <= 'Z'; ++v) {
        if (!at_[v - 'A']) continue;
        const auto rays = raysAt(v);
        // An angle split by a ray between its arms is the sum of its parts.
        for (const Ray& a : rays)
            for (const Ray& b : rays)
                for (const Ray& m : rays) {
                    // Each unordered pair of arms is taken once, with the splitting ray distinct
                    // from both.
                    if (!(a < b) || m == a || m == b) continue;
                    // m lies between a and b when the two partial spreads add up to the whole
                    // within 1e-6. When a and b form a straight pair, this records that the two
                    // parts sum to 180.
                    if (std::fabs(spread(v, a, m) + spread(v, m, b) - spread(v, a, b)) < 1e-6)
                        equate(angle(v, a, b), add(angle(v, a, m), angle(v, m, b)));
                }
    }
}

void Knowledge::learn(const Term& x, const Term& y) { equate(form(x), form(y)); }

bool Knowledge::knows(const Term& x, const Term& y) const {
    Form d = difference(form(x), form(y));
    reduce(d);
    // Every entry must vanish, the constant included; a leftover constant means the two sides
    // differ by a fixed amount.
    for (double v : d)
        if (std::fabs(v) > 1e-7) return false;
    return true;
}

bool Knowledge::drawn(char x, char y) const { return segments_.count(key(x, y)) > 0; }

std::string Knowledge::key(char x, char y) { return x < y ? std::string{x, y} : std::string{y, x}; }

std::string Knowledge::angleKey(char v, Ray a, Ray b) const {
    // Sorting the rays first makes (a, b) and (b, a) name the same angle.
    if (b < a) std::swap(a, b);
    return std::string{v} + char('0' + a.run) + char('1' + a.towards) + char('0' + b.run) + char('1' + b.towards);
}

Vec Knowledge::point(char p) const { return pt(at_, p); }

std::vector<Knowledge::Ray> Knowledge::raysAt(char v) const {
    std::vector<Ray> rays;
    for (std::size_t r = 0; r < c_.runs.size(); ++r) {
        const auto i = c_.runs[r].find(v);
        if (i == std::string::npos) continue;
        // A point inside a run has a ray each way; an end point has only the ray into the run.
        if (i > 0) rays.push_back({int(r), -1});
        if (i + 1 < c_.runs[r].size()) rays.push_back({int(r), 1});
    }
    return rays;
}

Vec Knowledge::direction(char v, Ray a) const {
    const std::string& run = c_.runs[a.run];
    const auto i = run.find(v);
    return point(run[a.towards > 0 ? i + 1 : i - 1]) - point(v);
}

double Knowledge::spread(char v, Ray a, Ray b) const {
    return angleAt(point(v) + direction(v, a), point(v), point(v) + direction(v, b));
}

bool Knowledge::straight(char v, Ray a, Ray b) const { return a.run == b.run && a.towards != b.towards; }

Knowledge::Ray Knowledge::rayThrough(char v, char p) const {
    for (std::size_t r = 0; r < c_.runs.size(); ++r) {
        const auto i = c_.runs[r].find(v), j = c_.runs[r].find(p);
        // The first run holding both points decides, and the ray points towards the run's end when
        // p comes after v.
        if (i != std::string::npos && j != std::string::npos) return {int(r), j > i ? 1 : -1};
    }
    throw std::invalid_argument(std::string("no drawn line joins ") + v + " and " + p);
}

int Knowledge::seg(char x, char y) const {
    const auto it = segments_.find(key(x, y));
    if (it == segments_.end()) throw std::invalid_argument("the segment " + key(x, y) + " is not drawn");
    return it->second;
}

Knowledge::Parts Knowledge::angle(char v, Ray a, Ray b) const {
    if (a == b) throw std::invalid_argument(std::string("an angle at ") + v + " between one ray");
    if (straight(v, a, b)) return {{180, -1}};
    return {{1, angles_.at(angleKey(v, a, b))}};
}

Knowledge::Parts Knowledge::add(Parts x, const Parts& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
}

Knowledge::Form Knowledge::formOf(const Parts& parts) const {
    Form f(columns_ + 1);
    // Column -1 maps to the last entry, so the 180 of a straight angle lands in the constant.
    for (auto [k, col] : parts) f[col < 0 ? columns_ : col] += k;
    return f;
}

Knowledge::Form Knowledge::form(const Term& t) const {
    switch (t.kind) {
    case Term::Length: return formOf({{t.factor, seg(t.points[0], t.points[1])}});
    case Term::Angle: {
        // The middle point is the vertex, and the outer points pick the two rays.
        const char v = t.points[1];
        return formOf(angle(v, rayThrough(v, t.points[0]), rayThrough(v, t.points[2])));
    }
    case Term::Number: return formOf({{t.value, -1}});
    }
    return formOf({});
}

Knowledge::Form Knowledge::difference(Form x, const Form& y) {
    for (std::size_t i = 0; i < x.size(); ++i) x[i] -= y[i];
    return x;
}

void Knowledge::equate(const Parts& x, const Parts& y) { equate(formOf(x), formOf(y)); }

void Knowledge::equate(const Form& x, const Form& y) {
    Form d = difference(x, y);
    reduce(d);
    int pivot = -1;
    for (int i = 0; i < columns_; ++i)
        if (std::fabs(d[i]) > 1e-9 && (pivot < 0 || std::fabs(d[i]) > std::fabs(d[pivot]))) pivot = i;
    if (pivot < 0) return;  // known already
    const double p = d[pivot];
    for (double& v : d) v /= p;
    // Clearing the new pivot from the older rows keeps each pivot column zero in every other row,
    // which reduce needs.
    for (auto& [col, row] : rows_) {
        const double k = row[pivot];
        if (k != 0)
            for (std::size_t i = 0; i < row.size(); ++i) row[i] -= k * d[i];
    }
    rows_.emplace_back(pivot, std::move(d));
}

void Knowledge::reduce(Form& f) const {
    for (const auto& [col, row] : rows_) {
        // Since the rows are fully reduced, subtracting each one once cancels its pivot column
        // without disturbing the others.
        const double k = f[col];
        if (k != 0)
            for (std::size_t i = 0; i < f.size(); ++i) f[i] -= k * row[i];
    }
}

}  // namespace geo::triangles::oracles
