/*
 * Exact rational arithmetic on __int128 fractions. make keeps each result in lowest terms with a
 * positive denominator, and the operations build on it by cross multiplication. parse reads either
 * a decimal or one quotient of two decimals into a fraction.
 */
#include "lessons/sweep/Exact.h"

#include <string>

namespace geo::lessons::exact {

namespace {
__int128 gcd(__int128 a, __int128 b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Digits gather into num and each one after the point multiplies den by 10, so 4.25 gives 425/100,
// reduced to 17/4. A second point, a sign after the first character or no digit at all returns
// nullopt.
std::optional<Q> parseDecimal(std::string_view s) {
    if (s.empty()) return std::nullopt;
    bool negative = false;
    size_t i = 0;
    if (s[0] == '-') negative = true, i = 1;
    __int128 num = 0, den = 1;
    bool point = false, digit = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            num = num * 10 + (c - '0');
            if (point) den *= 10;
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return make(negative ? -num : num, den);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

Q make(__int128 num, __int128 den) {
    if (den < 0) num = -num, den = -den;
    // gcd(0, den) is den, so a zero becomes 0/1.
    __int128 g = gcd(num, den);
    if (g > 1) num /= g, den /= g;
    return {num, den};
}

Q add(Q a, Q b) { return make(a.num * b.den + b.num * a.den, a.den * b.den); }
Q sub(Q a, Q b) { return make(a.num * b.den - b.num * a.den, a.den * b.den); }
Q mul(Q a, Q b) { return make(a.num * b.num, a.den * b.den); }
Q div(Q a, Q b) { return make(a.num * b.den, a.den * b.num); }
Q abs(Q a) { return {a.num < 0 ? -a.num : a.num, a.den}; }

int compare(Q a, Q b) {
    // Cross multiplication keeps the order because both denominators are positive.
    __int128 l = a.num * b.den, r = b.num * a.den;
    return l < r ? -1 : (l > r ? 1 : 0);
}

double toDouble(Q a) { return double(a.num) / double(a.den); }

std::optional<Q> parse(std::string_view text) {
    text = trim(text);
    auto slash = text.find('/');
    if (slash == std::string_view::npos) return parseDecimal(text);
    auto top = parseDecimal(trim(text.substr(0, slash)));
    auto bottom = parseDecimal(trim(text.substr(slash + 1)));
    // Only the first slash splits the text, so a second slash fails the denominator's decimal
    // parse. A zero denominator is refused before dividing.
    if (!top || !bottom || bottom->num == 0) return std::nullopt;
    return div(*top, *bottom);
}

}  // namespace geo::lessons::exact
