/*
 * Holds linear equations over n_ unknowns in reduced form and tells whether a combination of the
 * unknowns has a fixed value. add reduces a new equation by the stored rows and takes its first
 * remaining coefficient as pivot. It then clears that column from the older rows. settles reduces
 * a query the same way and sums the values it used.
 */
#include "lessons/triangles/LinearFacts.h"

#include <cmath>

namespace geo::triangles {

namespace {
constexpr double kTiny = 1e-9;
}

void LinearFacts::add(std::vector<double> c, double v) {
    c.resize(n_, 0.0);
    for (const Row& r : rows_) {
        const double f = c[r.pivot];
        if (f == 0) continue;
        for (int j = 0; j < n_; ++j) c[j] -= f * r.c[j];
        v -= f * r.v;
    }
    int pivot = -1;
    for (int j = 0; j < n_ && pivot < 0; ++j)
        if (std::abs(c[j]) > kTiny) pivot = j;
    // All coefficients have cancelled, so any value left over means the equations disagree.
    if (pivot < 0) {
        if (std::abs(v) > 1e-6) consistent_ = false;
        return;
    }
    const double p = c[pivot];
    for (double& x : c) x /= p;
    v /= p;
    for (Row& r : rows_) {
        const double f = r.c[pivot];
        if (f == 0) continue;
        for (int j = 0; j < n_; ++j) r.c[j] -= f * c[j];
        r.v -= f * v;
    }
    rows_.push_back({std::move(c), v, pivot});
}

std::optional<double> LinearFacts::settles(std::vector<double> c) const {
    c.resize(n_, 0.0);
    double value = 0;
    for (const Row& r : rows_) {
        const double f = c[r.pivot];
        if (f == 0) continue;
        for (int j = 0; j < n_; ++j) c[j] -= f * r.c[j];
        // With x0 = 30 stored, the query 2·x0 subtracts twice that row and collects 60.
        value += f * r.v;
    }
    for (double x : c)
        if (std::abs(x) > kTiny) return std::nullopt;
    return value;
}

}  // namespace geo::triangles
