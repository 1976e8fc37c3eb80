#pragma once
#include <optional>
#include <vector>

// What a set of linear equations about a figure's quantities settles: the oracles
// of the angle lessons state the givens and the figure's laws as equations and
// ask whether the quantity in question follows from them.
namespace geo::triangles {

class LinearFacts {
public:
    explicit LinearFacts(int unknowns) : n_(unknowns) {}
    // coefficients . x = value
    void add(std::vector<double> coefficients, double value);
    // False when the equations contradict each other.
    bool consistent() const { return consistent_; }
    // The value of coefficients . x when the equations settle it.
    std::optional<double> settles(std::vector<double> coefficients) const;

private:
    struct Row {
        std::vector<double> c;
        double v;
        int pivot;
    };
    int n_;
    std::vector<Row> rows_;  // reduced: each pivot column is zero in the other rows
    bool consistent_ = true;
};

}  // namespace geo::triangles
