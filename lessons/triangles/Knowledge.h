#pragma once
#include "lessons/triangles/Construction.h"

#include <compare>
#include <map>
#include <string>
#include <utility>
#include <vector>

// For the explanation oracle of types 12 and 14 (explainsMostUseful in
// TriangleOracles.h), which checks each congruence an explanation states against
// what the lines before it have shown.
namespace geo::triangles::oracles {

// What a chain of reasoning has shown equal about a figure: equalities of
// lengths and angles, closed under adding and taking away. Lengths along a drawn
// line add up, angles about a point add up, a straight angle is 180 degrees; an
// equality is known when it is a sum of multiples of the known ones. Nothing
// else is inferred: not the angle sum of a triangle (which would blur ASA into
// AAS), not equal sides from equal angles, no congruence left unstated.
//
// Which ray lies between which at a point is read from `at`, one figure of the
// construction; both must outlive the Knowledge. Naming a segment that is not
// drawn, or an angle between rays of no drawn line, throws std::invalid_argument.
class Knowledge {
public:
    Knowledge(const Construction& c, const Points& at);

    // Takes x = y as shown.
    void learn(const Term& x, const Term& y);
    // Whether x = y follows from what is shown.
    bool knows(const Term& x, const Term& y) const;
    // Whether the segment XY is drawn: part of one line of the figure.
    bool drawn(char x, char y) const;

private:
    // A ray from a point: along which run, towards its end (+1) or its start (-1).
    struct Ray {
        int run = 0, towards = 1;
        auto operator<=>(const Ray&) const = default;
    };
    // A linear form over the columns; the last entry is the constant.
    using Form = std::vector<double>;
    using Parts = std::vector<std::pair<double, int>>;  // multiples of columns; column -1 the constant

    static std::string key(char x, char y);
    std::string angleKey(char v, Ray a, Ray b) const;
    Vec point(char p) const;
    std::vector<Ray> raysAt(char v) const;
    Vec direction(char v, Ray a) const;
    double spread(char v, Ray a, Ray b) const;
    bool straight(char v, Ray a, Ray b) const;
    // The ray from v through p.
    Ray rayThrough(char v, char p) const;
    int seg(char x, char y) const;
    Parts angle(char v, Ray a, Ray b) const;
    static Parts add(Parts x, const Parts& y);
    Form formOf(const Parts& parts) const;
    Form form(const Term& t) const;
    static Form difference(Form x, const Form& y);
    void equate(const Parts& x, const Parts& y);
    void equate(const Form& x, const Form& y);
    void reduce(Form& f) const;

    const Construction& c_;
    const Points& at_;
    std::map<std::string, int> segments_, angles_;
    int columns_ = 0;
    std::vector<std::pair<int, Form>> rows_;  // reduced: each pivot column zero in every other row
};

}  // namespace geo::triangles::oracles
