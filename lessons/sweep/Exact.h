#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Exact fractions for the oracles: a checker that works in floating point could
// agree with a generator for the wrong reason.
namespace geo::lessons::exact {

struct Q {
    __int128 num = 0, den = 1;  // den > 0, lowest terms
};

Q make(__int128 num, __int128 den);  // den != 0
Q add(Q a, Q b);
Q sub(Q a, Q b);
Q mul(Q a, Q b);
Q div(Q a, Q b);  // b != 0
Q abs(Q a);
int compare(Q a, Q b);  // -1, 0, 1
inline bool equal(Q a, Q b) { return compare(a, b) == 0; }
double toDouble(Q a);

// "47", "-3", " .047", "4.25", "-.8571", "3/4", " 13": blanks around ignored.
std::optional<Q> parse(std::string_view text);

}  // namespace geo::lessons::exact
