/*
 * Judges a proportion problem from its printed text alone. readQuestion cuts the question at fixed
 * phrases, checks that the two sentences agree and that the measures suit the figure, and derives
 * the asked ratio as r to the power da/dg. checkRatio looks for the box showing that ratio.
 * explainedRatio instead uses the value in the explanation's last ratio statement, once that
 * statement names the asked measure in the asked order.
 */
#include "lessons/circles/ProportionOracle.h"

#include "platform/Vb.h"

#include <cmath>
#include <optional>
#include <string>

namespace geo::proportion {

namespace {

using lessons::Verdict;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

// The dimension of a measure of a solid or plane figure; 0 when the figure has no such measure.
int dimension(const std::string& figure, const std::string& measure) {
    // Round figures measure length by RADIUS and solids measure area by SURFACE AREA, so "AREA" of
    // a cube or "SIDE" of a sphere gives 0.
    const bool solid = figure == "sphere" || figure == "cube";
    const bool round = figure == "sphere" || figure == "circle";
    if (measure == (round ? "RADIUS" : "SIDE")) return 1;
    if (measure == (solid ? "SURFACE AREA" : "AREA")) return 2;
    if (measure == "VOLUME" && solid) return 3;
    return 0;
}

// The text between `before` and `after` in s, from position from.
std::optional<std::string> between(const std::string& s, const std::string& before, const std::string& after,
                                   size_t from = 0) {
    const size_t a = s.find(before, from);
    if (a == std::string::npos) return std::nullopt;
    const size_t b = s.find(after, a + before.size());
    if (b == std::string::npos) return std::nullopt;
    return s.substr(a + before.size(), b - a - before.size());
}

struct Asked {
    std::string figure, measure;
    double ratio = 0;        // of the asked measure, first figure named over the second
    bool secondFirst = false;
};

std::optional<Asked> readQuestion(const lessons::Problem& p, std::string& why) {
    const std::string q = p.questionText();
    auto given = between(q, "The ", " of a ");
    auto figure = between(q, " of a ", " is ");
    auto times = between(q, " is ", " times\n");
    auto again = between(q, "\nthe ", " of another ");
    // Each piece is the first occurrence of its phrase, and the line breaks belong to the phrases:
    // the asked sentence follows a blank line.
    auto asked = between(q, "\n\nThe ", " of the ");
    auto first = between(q, " of the ", " is how many times that of the ");
    auto second = between(q, " is how many times that of the ", "?");
    if (!given || !figure || !times || !again || !asked || !first || !second) {
        why = "the question is not a proportion question";
        return std::nullopt;
    }
    if (*again != *given || q.find(" of another " + *figure + ".") == std::string::npos) {
        why = "the two sentences speak of different things";
        return std::nullopt;
    }
    const int dg = dimension(*figure, *given), da = dimension(*figure, *asked);
    if (!dg || !da || dg == da) {
        why = "a " + *figure + " has no such pair of measures: " + *given + ", " + *asked;
        return std::nullopt;
    }
    const bool secondFirst = *first == "SECOND" && *second == "FIRST";
    if (!secondFirst && !(*first == "FIRST" && *second == "SECOND")) {
        why = "the question does not compare the first and the second figure";
        return std::nullopt;
    }
    const double r = vb::Val(*times);
    // The negated form also refuses NaN.
    if (!(r > 1)) {
        why = "the given ratio is not above 1";
        return std::nullopt;
    }
    // A sphere whose RADIUS is 3 times, asked for VOLUME, gives 3^(3/1) = 27, or 1/27 when the
    // second figure is named first.
    const double ratio = std::pow(r, double(da) / dg);
    return Asked{*figure, *asked, secondFirst ? 1 / ratio : ratio, secondFirst};
}

// The box showing value (boxes are rounded to four places); E when none does.
Verdict boxShowing(const lessons::Problem& p, double value) {
    // 'E' stays the verdict while none of boxes 1 to 4 shows the value.
    Verdict v{'E', {}};
    for (int b = 1; b <= 4; ++b) {
        const double shown = vb::Val(p.box[b]);
        // Any two boxes within 0.01 of each other are refused as agreeing.
        for (int a = 1; a < b; ++a)
            if (std::abs(vb::Val(p.box[a]) - shown) <= 0.01)
                return fault("boxes " + std::to_string(a) + " and " + std::to_string(b) + " agree");
        // The tolerance is half a unit in the fourth place plus slack for floating error. 1/27 =
        // 0.037037... matches a box showing .037.
        if (std::abs(shown - value) <= 0.00005 + 1e-9) {
            if (v.letter != 'E') return fault("two boxes hold the answer");
            v.letter = lessons::boxLetter(b);
        }
    }
    return v;
}

}  // namespace

Verdict checkRatio(const lessons::Problem& p, const platform::Surface*) {
    std::string why;
    const auto asked = readQuestion(p, why);
    if (!asked) return fault(why);
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return boxShowing(p, asked->ratio);
}

Verdict explainedRatio(const lessons::Problem& p, const lessons::ExplanationRecord& shown) {
    std::string why;
    const auto asked = readQuestion(p, why);
    if (!asked) return fault(why);
    std::string all;
    for (const auto& line : shown.lines) all += line + " ";
    // The last statement: "so (A1/A2) = v.", "Therefore, (A1/A2) = (L1/L2)^a^ = v." or
    // "Therefore, (A2/A1) = v."
    const size_t so = all.rfind("so ("), therefore = all.rfind("Therefore, (");
    // The later of the two openings starts the last statement; either one may be missing.
    size_t open = so == std::string::npos ? therefore : therefore == std::string::npos ? so : std::max(so, therefore);
    if (open == std::string::npos) return fault("the explanation states no ratio");
    open = all.find('(', open);
    // The last " =" in the whole text comes just before the value, even in "Therefore, (A1/A2) =
    // (L1/L2)^a^ = v.". If eq lies before open, the statement has no value of its own.
    const size_t eq = all.rfind(" =");
    const std::string ratioName = all.substr(open, all.find(')', open) - open + 1);
    const std::string want = asked->secondFirst ? "(" + asked->measure + "2/" + asked->measure + "1)"
                                                : "(" + asked->measure + "1/" + asked->measure + "2)";
    if (ratioName != want || eq < open) return fault("the explanation ends with " + ratioName + ", not " + want);
    return boxShowing(p, vb::Val(all.substr(eq + 2)));
}

}  // namespace geo::proportion
