/*
 * Checks a type 24 problem using the question text and the drawn figure, which must be present. It
 * names the corners from the black segments and letters, and attaches each red label to its
 * nearest segment. From those labels it derives every side with AD = BC and the Pythagorean
 * theorem, repeating until nothing new follows. It then computes the asked side, perimeter or
 * median and compares it with the four boxes, returning a box letter or '?' with a reason.
 */
#include "lessons/quadrilaterals/FigureReading.h"
#include "lessons/quadrilaterals/QuadrilateralOracles.h"

#include "platform/Surface.h"
#include "platform/Vb.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace geo::quadrilaterals {

namespace {

using Verdict = lessons::Verdict;
Verdict fault(std::string why) { return {'?', std::move(why)}; }

// The two letters are put in order, so the segments BA and AB share the key "AB".
std::string segmentName(std::string a, std::string b) { return a < b ? a + b : b + a; }

bool whole(double v) { return std::fabs(v - std::round(v)) < 1e-9; }

}  // namespace

Verdict checkTrapezoid(const lessons::Problem& p, const platform::Surface* figure) {
    if (!figure) return fault("no figure was drawn");
    // Joining with spaces lets phrases broken across printed lines match whole.
    const std::string question = vb::Replace(p.questionText(), "\n", " ");
    if (vb::InStr(question, "trapezoid ABEF with altitudes BC and AD.") == 0)
        return fault("the question does not name the trapezoid ABEF and its altitudes");
    enum class Asks { Side, Perimeter, Median } asks;
    if (vb::InStr(question, "find the length of side x.")) asks = Asks::Side;
    else if (vb::InStr(question, "find the perimeter of the trapezoid.")) asks = Asks::Perimeter;
    else if (vb::InStr(question, "find the median of the trapezoid.")) asks = Asks::Median;
    else return fault("the question asks nothing this oracle knows");

    // The segments of the figure by the letters at their ends, and the red
    // labels by the segment they sit nearest to.
    const auto segments = segmentsIn(*figure, platform::colours::Black);
    const auto corners = cornersOf(segments);
    std::string why;
    const auto names = nameCorners(corners, labelsIn(*figure, platform::colours::Black), 2.5, why);
    if (!why.empty()) return fault(why);
    // An endpoint that is not a named corner yields an empty name, so its segment key has fewer
    // than two letters.
    auto nameOf = [&](Point q) {
        for (size_t c = 0; c < corners.size(); ++c)
            if (distance(corners[c], q) < 1e-6) return names[c];
        return std::string();
    };
    // A label belongs to the segment it is closest to, and a second label on the same segment is a
    // fault.
    std::map<std::string, std::string> label;
    for (const auto& l : labelsIn(*figure, platform::colours::Red)) {
        const Segment* best = nullptr;
        for (const auto& s : segments)
            if (!best || distanceToSegment(l.centre, s) < distanceToSegment(l.centre, *best)) best = &s;
        if (!best) return fault("a label without a segment");
        const std::string seg = segmentName(nameOf(best->a), nameOf(best->b));
        if (label.count(seg)) return fault("two labels at " + seg);
        label[seg] = l.text;
    }
    // This only requires both end letters to be corner names; it does not look for the segment
    // itself.
    for (const char* seg : {"AB", "AD", "DF", "AF", "BC", "CE", "BE"})
        if (std::find(names.begin(), names.end(), std::string(1, seg[0])) == names.end() ||
            std::find(names.begin(), names.end(), std::string(1, seg[1])) == names.end())
            return fault(std::string("the figure has no segment ") + seg);

    // Lengths: the labelled ones, then AD = BC (ABCD is a rectangle) and the
    // Pythagorean theorem in the right triangles ADF and BCE until nothing changes.
    std::map<std::string, double> len;
    std::string xAt;
    for (const auto& [seg, text] : label) {
        if (text == "x") {
            xAt = seg;
            continue;
        }
        if (!isPlainNumber(text, 0)) return fault("the label \"" + text + "\" at " + seg + " is no whole number");
        len[seg] = vb::Val(text);
    }
    if (!len.count("AB")) return fault("the top base AB is not labelled");
    // A figure must show x exactly when a side is asked, and must show no x for perimeter and
    // median questions.
    if ((asks == Asks::Side) != !xAt.empty()) return fault("the figure shows x exactly when no side is asked");
    const std::array<std::array<const char*, 3>, 2> triangles{{{"AD", "DF", "AF"}, {"BC", "CE", "BE"}}};
    // Each pass copies AD to BC or back, then fills a hypotenuse from two legs or a leg from the
    // hypotenuse and one leg. settle never overwrites a value. Example: labels DF = 8 and AF = 10
    // give AD = 6 in the first pass, and BC = 6 only in the second.
    for (bool changed = true; changed;) {
        changed = false;
        auto settle = [&](const std::string& seg, double v) {
            if (len.count(seg)) return;
            len[seg] = v;
            changed = true;
        };
        if (len.count("AD")) settle("BC", len["AD"]);
        if (len.count("BC")) settle("AD", len["BC"]);
        for (const auto& [a, b, c] : triangles) {
            const bool hasA = len.count(a), hasB = len.count(b), hasC = len.count(c);
            if (hasA && hasB) settle(c, std::hypot(len[a], len[b]));
            if (hasC && (hasA != hasB)) {
                const double leg = hasA ? len[a] : len[b];
                // A hypotenuse not longer than the known leg is rejected before a negative square
                // root could arise.
                if (len[c] <= leg) return fault(std::string("the hypotenuse ") + c + " is not the longest side");
                settle(hasA ? b : a, std::sqrt(len[c] * len[c] - leg * leg));
            }
        }
    }
    // Because settle keeps the first value, a label that contradicts the derived ones is caught
    // only by this check.
    for (const auto& [a, b, c] : triangles) {
        if (!len.count(a) || !len.count(b) || !len.count(c)) return fault(std::string("the figure does not fix ") + c);
        if (std::fabs(len[a] * len[a] + len[b] * len[b] - len[c] * len[c]) > 1e-6)
            return fault(std::string("the sides of the triangle with hypotenuse ") + c + " are no right triangle");
    }
    for (const auto& [seg, v] : len)
        if (!whole(v) || v <= 0) return fault(seg + " = " + vb::CStr(v) + " is no positive whole number");

    // FE is FD + DC + CE, and DC equals AB because ABCD is a rectangle.
    const double bottom = len["DF"] + len["AB"] + len["CE"];  // FE = FD + DC + CE, DC = AB
    double expected = 0;
    switch (asks) {
    case Asks::Side: expected = len[xAt]; break;
    case Asks::Perimeter: expected = len["AB"] + len["BE"] + bottom + len["AF"]; break;
    case Asks::Median: expected = (len["AB"] + bottom) / 2; break;
    }

    Verdict v{'E', {}};
    double shown[5];
    for (int b = 1; b <= 4; ++b) {
        if (!isPlainNumber(p.box[b], 1)) return fault("box " + std::to_string(b) + " \"" + p.box[b] + "\" is no plain number");
        shown[b] = vb::Val(p.box[b]);
        for (int a = 1; a < b; ++a)
            if (std::fabs(shown[a] - shown[b]) <= 0.01)
                return fault("boxes " + std::to_string(a) + " and " + std::to_string(b) + " agree");
        if (std::fabs(shown[b] - expected) < 1e-9) v.letter = lessons::boxLetter(b);
    }
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    // generate always puts the answer in box 1, so a problem where no box matches is reported as a
    // fault rather than 'E'.
    if (v.letter == 'E') return fault("no box shows the answer, and \"None of the above\" is never right here");
    return v;
}

}  // namespace geo::quadrilaterals
