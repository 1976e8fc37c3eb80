/*
 * Checks an area-between problem against its printed text alone. areaBetween recovers the two
 * figure names, the dimension and the given length from the question's sentences, then computes
 * the area with the library's pi. checkArea and explainedArea each hand a value to boxShowing,
 * which needs exactly one box within rounding of it and no two boxes showing nearly the same
 * number. Any parse or consistency failure comes back as a '?' verdict carrying the reason.
 */
#include "lessons/circles/AreaBetweenOracle.h"

#include "platform/Vb.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace geo::areas {

namespace {

using lessons::Verdict;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

std::optional<double> areaBetween(const lessons::Problem& p, std::string& why) {
    std::string q = p.questionText();
    // Wrapped printing can split a sentence across lines, so line breaks become blanks before the
    // phrases are searched.
    for (char& c : q)
        if (c == '\n') c = ' ';
    // Returns the text between the first occurrence of before and the next occurrence of after. In
    // "A square is inscribed in a circle.", word("A ", " is inscribed in a ") gives "square".
    auto word = [&](const std::string& before, const std::string& after) -> std::optional<std::string> {
        const size_t a = q.find(before);
        if (a == std::string::npos) return std::nullopt;
        const size_t b = q.find(after, a + before.size());
        if (b == std::string::npos) return std::nullopt;
        return q.substr(a + before.size(), b - a - before.size());
    };
    std::string outer, inner;
    if (auto x = word("A ", " is circumscribed about a ")) {
        outer = *x;
        inner = word(" is circumscribed about a ", ".").value_or("");
    } else if (auto y = word("A ", " is inscribed in a ")) {
        inner = *y;
        outer = word(" is inscribed in a ", ".").value_or("");
    }
    // The dimension sentence is taken from the first "The " onward. For "The radius of the circle
    // is …" the parts below give the dimension "radius", the figure "circle", and the length as
    // the text between " is " and the point.
    const size_t second = q.find("The ");
    const std::string sentence = second == std::string::npos ? "" : q.substr(second);
    auto part = [&](const std::string& before, const std::string& after) -> std::optional<std::string> {
        const size_t a = sentence.find(before);
        const size_t b = a == std::string::npos ? a : sentence.find(after, a + before.size());
        if (b == std::string::npos) return std::nullopt;
        return sentence.substr(a + before.size(), b - a - before.size());
    };
    const auto dimension = part("The ", " of the ");
    const auto figure = part(" of the ", " is ");
    const auto given = part(" is ", ".");
    if (outer.empty() || inner.empty() || !dimension || !figure || !given) {
        why = "the question does not describe two nested figures";
        return std::nullopt;
    }
    const double L = vb::Val(*given);
    // Written as !(L > 0), so anything not strictly positive is refused, zero included.
    if (!(L > 0)) {
        why = "the given length is not positive";
        return std::nullopt;
    }
    constexpr double pi = std::numbers::pi;
    if (*figure != outer && *figure != inner) {
        why = "the length belongs to neither figure";
        return std::nullopt;
    }
    // For a radius of 3 the circle is 9π ≈ 28.2743 and the square 18, leaving about 10.2743,
    // within the tolerance below of the lesson's 10.274.
    if (outer == "circle" && inner == "square") {
        // The square's diagonal is the circle's diameter.
        const double r = *figure == "circle" && *dimension == "radius" ? L
                         : *figure == "square" && *dimension == "side"  ? L * std::sqrt(2.0) / 2
                                                                        : -1;
        // The comma expression stores the reason and then returns an empty result.
        if (r < 0) return why = "an unknown length of the figures", std::nullopt;
        const double s = r * std::sqrt(2.0);
        return pi * r * r - s * s;
    }
    if (outer == "square" && inner == "circle") {
        const double s = *figure == "square" && *dimension == "side"    ? L
                         : *figure == "circle" && *dimension == "radius" ? 2 * L
                                                                         : -1;
        if (s < 0) return why = "an unknown length of the figures", std::nullopt;
        // πs²/4 is the inscribed circle of diameter s; side 4 gives 16 - 12.5664 = 3.4336.
        return s * s - pi * s * s / 4;
    }
    if (outer == "square" && inner == "triangle") {
        if (q.find("A side of the square coincides with a side of the triangle.") == std::string::npos)
            return why = "the triangle is not placed on a side of the square", std::nullopt;
        if (*dimension != "side") return why = "an unknown length of the figures", std::nullopt;
        return L * L - L * L / 2;  // base and height both the square's side
    }
    why = "no such pair of figures: a " + inner + " in a " + outer;
    return std::nullopt;
}

// The box within a rounding of the area (boxes show three places).
Verdict boxShowing(const lessons::Problem& p, double area) {
    // The letter stays 'E' unless a box matches.
    Verdict v{'E', {}};
    for (int k = 1; k <= 4; ++k) {
        const double shown = vb::Val(p.box[k]);
        // Any two boxes within half a hundredth of each other are a fault, checked as each box is
        // reached.
        for (int j = 1; j < k; ++j)
            if (std::abs(vb::Val(p.box[j]) - shown) <= 0.005)
                return fault("boxes " + std::to_string(j) + " and " + std::to_string(k) + " agree");
        // The 0.0015 bound covers the box's rounding to three places plus the gap between 3.14159
        // and pi.
        if (std::abs(shown - area) <= 0.0015) {  // a rounding of each area, and pi to five places
            if (v.letter != 'E') return fault("two boxes hold the answer");
            v.letter = lessons::boxLetter(k);
        }
    }
    return v;
}

}  // namespace

Verdict checkArea(const lessons::Problem& p, const platform::Surface*) {
    std::string why;
    const auto area = areaBetween(p, why);
    if (!area) return fault(why);
    // Box 5 must hold this exact text before the boxes are compared.
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return boxShowing(p, *area);
}

Verdict explainedArea(const lessons::Problem& p, const lessons::ExplanationRecord& shown) {
    // Scans from the end and takes the last line whose first non-blank characters are "= ". In the
    // lesson's explanation that is the final difference line, such as "   = 10.274".
    for (auto it = shown.lines.rbegin(); it != shown.lines.rend(); ++it) {
        const size_t eq = it->find("= ");
        if (eq == std::string::npos || it->find_first_not_of(' ') != eq) continue;
        // substr(eq + 1) keeps the blank after the sign, and the number is read from there.
        return boxShowing(p, vb::Val(it->substr(eq + 1)));
    }
    return fault("the explanation states no area");
}

}  // namespace geo::areas
