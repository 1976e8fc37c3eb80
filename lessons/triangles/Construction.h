#pragma once
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// What the oracles of types 12, 14 and 15 (TriangleOracles.cpp) and their
// Knowledge (Knowledge.h) say about a figure: its points, the construction that
// places them and the terms a statement compares. For the oracles only; the
// lessons draw their figures without them.
namespace geo::triangles::oracles {

inline constexpr double kDeg = 180.0 / std::numbers::pi;

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
inline double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double length(Vec a) { return std::hypot(a.x, a.y); }
// The angle XYZ at Y, in degrees.
inline double angleAt(Vec x, Vec y, Vec z) {
    const Vec a = x - y, b = z - y;
    return std::atan2(std::fabs(cross(a, b)), dot(a, b)) * kDeg;
}

// The points of a figure by letter, A to Z; a letter the figure has not is empty.
using Points = std::array<std::optional<Vec>, 26>;

inline bool isPoint(char c) { return c >= 'A' && c <= 'Z'; }

inline Vec pt(const Points& p, char c) {
    if (!isPoint(c) || !p[c - 'A']) throw std::invalid_argument(std::string("the figure has no point ") + c);
    return *p[c - 'A'];
}

// A construction: the points as functions of shape parameters, the last of which
// is the scale in which the printed lengths are measured.
struct Construction {
    int parameters = 0;
    // False outside the construction (points out of order, a degenerate figure).
    std::function<bool(const std::vector<double>&, Points&)> place;
    std::function<void(std::mt19937&, std::vector<double>&)> sample;
    // Runs of points along one drawn line, end to end ("ADEB").
    std::vector<std::string> runs;
    // Right angles XYZ of the construction.
    std::vector<std::string> rightAngles;
};

// One side of an equality: an angle XYZ, a length (times a factor), or a number.
struct Term {
    enum Kind { Angle, Length, Number } kind = Number;
    std::string points;
    double factor = 1, value = 0;
};

}  // namespace geo::triangles::oracles
