/*
 * Independently checks drawn angle problems, judging only what the student sees. checkAddition
 * reads the recorded draw operations back into sorted boundaries: ray directions in degrees, or x
 * positions on AE. It maps each red label to the pieces its arc, bar or position covers, solves
 * the printed givens and the whole as a 4 x 4 linear system, and looks for the asked sum among the
 * boxes. statementTruth reduces a statement to a linear form in angle 1 and angle 3 and tests its
 * sign over every allowed pair; checkConclusions applies it to each box. Each check returns a box
 * letter, 'E' when no box fits, or '?' with a reason.
 */
#include "lessons/angles/AnglesOracle.h"

#include "platform/Surface.h"

#include "platform/Cp1252.h"
#include "platform/Vb.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace geo::angles {

namespace {

using platform::DrawKind;
using platform::DrawOp;

constexpr double kDeg = 180.0 / std::numbers::pi;

// Normalises to (-180, 180] so arc ends compare with atan2 results; 3*pi/2 radians gives 270, then
// -90.
double degreesOf(double radians) {
    double d = std::fmod(radians * kDeg, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Index of the boundary within tolerance of v, or -1.
int nearest(const std::vector<double>& bounds, double v, double tolerance) {
    // Returns the first boundary within tolerance, not the closest, so with rays nearer than the
    // tolerance the lower one wins.
    for (size_t i = 0; i < bounds.size(); ++i)
        if (std::abs(bounds[i] - v) <= tolerance) return static_cast<int>(i);
    return -1;
}

// The piece (0-based) whose open interval between neighbouring boundaries holds v.
int pieceOf(const std::vector<double>& bounds, double v) {
    // A value exactly on a boundary, or outside the outer two, lies in no piece and gives -1.
    for (size_t i = 0; i + 1 < bounds.size(); ++i)
        if (v > bounds[i] && v < bounds[i + 1]) return static_cast<int>(i);
    return -1;
}

// Each ray or tick is met several times, for example both ends of a line, so only values more than
// 1e-6 from every stored one are added.
void addBound(std::vector<double>& bounds, double v) {
    if (nearest(bounds, v, 1e-6) < 0) bounds.push_back(v);
}

// Solves a 4 x 4 system; false when it does not settle every unknown.
bool solve(std::array<std::array<double, 5>, 4> m, std::array<double, 4>& x) {
    // Gauss-Jordan elimination with partial pivoting: each column's largest entry is swapped up
    // and cleared from every other row, leaving one coefficient per row.
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(m[r][c]) > std::abs(m[pivot][c])) pivot = r;
        // A near-zero pivot means the equations leave some piece free, for example when a given
        // covers all four pieces and repeats row 0.
        if (std::abs(m[pivot][c]) < 1e-9) return false;
        std::swap(m[c], m[pivot]);
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            double f = m[r][c] / m[c][c];
            for (int k = c; k < 5; ++k) m[r][k] -= f * m[c][k];
        }
    }
    for (int c = 0; c < 4; ++c) x[c] = m[c][4] / m[c][c];
    return true;
}

struct Range {
    int first = -1, last = -1;  // pieces, inclusive
};

}  // namespace

lessons::Verdict checkAddition(const lessons::Problem& p, const platform::Surface* figure) {
    auto fault = [](std::string why) { return lessons::Verdict{'?', std::move(why)}; };
    if (!figure) return fault("no figure was drawn");
    const auto& ops = figure->ops();
    // Type 8 reads the figure as rays from a vertex at the origin; any other type reads it as
    // points on a horizontal AE.
    const bool angle = p.type == 8;

    // The figure's own boundaries: ray directions from the vertex, or the points on AE.
    std::vector<double> bounds;
    for (const DrawOp& op : ops) {
        // Only black lines are structure; red lines are the bars that mark a label's span.
        if (op.kind != DrawKind::Line || op.colour != platform::colours::Black) continue;
        if (angle) {
            // Each endpoint away from the origin gives a ray direction; the vertex end is skipped
            // because atan2 has no direction there.
            for (auto [x, y] : {std::pair{op.ux, op.uy}, std::pair{op.ux2, op.uy2}})
                if (std::hypot(x, y) > 1e-9) addBound(bounds, std::atan2(y, x) * kDeg);
        } else if (std::abs(op.ux - op.ux2) < 1e-9) {
            // Only vertical lines, the point ticks, contribute their x; the horizontal AE itself
            // adds nothing.
            addBound(bounds, op.ux);
        }
    }
    std::sort(bounds.begin(), bounds.end());
    // Four pieces need exactly five sorted boundaries, for example 0, 40, 90, 130 and 180 degrees.
    if (bounds.size() != 5) return fault("the figure does not show four pieces");

    std::array<std::optional<Range>, 5> marked;  // labels 1..4
    for (size_t i = 0; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        if (op.kind != DrawKind::Text || op.colour != platform::RGB(255, 0, 0)) continue;
        // Only a single digit 1..4 is a label; "10" or "A" gives 0 and faults, and so does a
        // second label with the same digit.
        int k = op.text.size() == 1 ? op.text[0] - '0' : 0;
        if (k < 1 || k > 4 || marked[k]) return fault("unexpected label \"" + op.text + "\"");
        Range r;
        // The operation right after a label is read as its marking; without one, the label's own
        // position picks a single piece.
        const DrawOp* mark = i + 1 < ops.size() ? &ops[i + 1] : nullptr;
        if (angle && mark && mark->kind == DrawKind::Circle) {
            if (std::hypot(mark->ux, mark->uy) > 1e-9 || !mark->start || !mark->end) return fault("an arc off the vertex");
            // The 3-degree tolerance absorbs arc ends that sit slightly off the rays. With the
            // bounds above, an arc from 40 to 130 gives a = 1 and b = 3, so the label spans pieces
            // 1 and 2.
            int a = nearest(bounds, degreesOf(*mark->start), 3), b = nearest(bounds, degreesOf(*mark->end), 3);
            if (a < 0 || b <= a) return fault("an arc that does not run from one ray to a later one");
            r = {a, b - 1};
            double at = std::atan2(op.uy, op.ux) * kDeg;
            // The label must lie strictly inside the angular span of its own arc.
            if (at <= bounds[a] || at >= bounds[b]) return fault("label " + op.text + " lies outside its arc");
        } else if (!angle && mark && mark->kind == DrawKind::Line && mark->colour == platform::RGB(255, 0, 0)) {
            // Both bar ends must land on points within 1e-6, and the bar must be horizontal.
            int a = nearest(bounds, std::min(mark->ux, mark->ux2), 1e-6);
            int b = nearest(bounds, std::max(mark->ux, mark->ux2), 1e-6);
            if (a < 0 || b <= a || std::abs(mark->uy - mark->uy2) > 1e-9) return fault("a bar that does not join two points");
            r = {a, b - 1};
        } else {
            int piece = pieceOf(bounds, angle ? std::atan2(op.uy, op.ux) * kDeg : op.ux);
            if (piece < 0) return fault("label " + op.text + " lies on no piece");
            r = {piece, piece};
        }
        marked[k] = r;
    }
    for (int k = 1; k <= 4; ++k)
        if (!marked[k]) return fault("label " + std::to_string(k) + " is missing");

    // The givens as the question prints them, and the whole the pieces fill: a
    // straight angle, or the length of AE that the question states.
    std::array<std::array<double, 5>, 4> m{};
    // Row 0 states that the four pieces fill the whole: 180, unless the question gives the length
    // of AE.
    m[0] = {1, 1, 1, 1, 180};
    int givens = 0;
    bool asksForFour = false;
    for (const auto& line : p.question) {
        const std::string& t = line.text;
        // "AE has length " is 14 characters long, so the number starts at substr(14).
        if (vb::InStr(t, "AE has length ") == 1) m[0][4] = vb::Val(t.substr(14));
        // The asked line must end in "4?"; a later "What is" line overrides an earlier one.
        if (vb::InStr(t, "What is ") == 1) asksForFour = vb::Right(t, 2) == "4?";
        // InStr is 1-based, so t[eq - 2] is the character just before " = ". For "Segment 2 = 35",
        // eq is 10, t[8] is '2' and substr(12) is "35".
        long eq = vb::InStr(t, " = ");
        if (eq < 2) continue;
        int k = t[eq - 2] - '0';
        // Each given adds a row with 1 on every piece its label spans; more than three givens
        // fault.
        if (k < 1 || k > 3 || ++givens > 3) return fault("given line \"" + t + "\" is not about 1, 2 or 3");
        for (int c = marked[k]->first; c <= marked[k]->last; ++c) m[k][c] = 1;
        m[k][4] = vb::Val(t.substr(eq + 2));
    }
    if (givens != 3 || !asksForFour) return fault("the question does not give 1, 2 and 3 and ask for 4");
    std::array<double, 4> x{};
    if (!solve(m, x)) return fault("the givens do not settle the asked quantity");
    // All four pieces must be positive, or the figure could not show these values.
    for (double v : x)
        if (v <= 0) return fault("a piece of the figure would not be positive");
    double expected = 0;
    // The asked quantity is the sum of the solved pieces that label 4 spans.
    for (int c = marked[4]->first; c <= marked[4]->last; ++c) expected += x[c];

    std::array<double, 5> shown{};
    lessons::Verdict v{'E', {}};
    // Boxes within 0.01 of each other count as duplicates, while a match with the answer must be
    // within 1e-6.
    for (int b = 1; b <= 4; ++b) {
        shown[b] = vb::Val(p.box[b]);
        for (int a = 1; a < b; ++a)
            if (std::abs(shown[a] - shown[b]) <= 0.01)
                return fault("boxes " + std::to_string(a) + " and " + std::to_string(b) + " agree");
        if (std::abs(shown[b] - expected) < 1e-6) {
            if (v.letter != 'E') return fault("two boxes hold the answer");
            v.letter = lessons::boxLetter(b);
        }
    }
    // Box 5 is checked last, so duplicate or double answers are reported before it.
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return v;
}

namespace {

// An angle of the figure as c + u * angle1 + v * angle3, with angle 1 = angle 2,
// angle 3 = angle 4, the straight line DAB and the triangle ABC.
struct Linear {
    double c = 0, u = 0, v = 0;
};
// Uses the givens angle 1 = angle 2 and angle 3 = angle 4. NaN marks an unknown angle number, and
// it survives every sum so that statementTruth returns Open.
Linear angleForm(int n) {
    switch (n) {
    case 1: case 2: return {0, 1, 0};
    case 3: case 4: return {0, 0, 1};
    case 5: case 7: return {180, -1, -1};  // the third angle at A, and its vertical angle
    case 6: return {0, 1, 1};              // supplement of angle 5 on line EAC
    default: return {std::nan(""), 0, 0};
    }
}

}  // namespace

Truth statementTruth(const std::string& statement) {
    Linear d;
    double sign = 1;
    char relation = 0;
    // Each angle sign followed by a digit adds that angle's form with the current sign. The
    // relation switches the sign to -1, so d ends as left minus right. For "∠1 + ∠3 = ∠2 + ∠4", d
    // is (0, 1, 1) - (0, 1, 1) = 0, which gives Must.
    for (size_t i = 0; i < statement.size(); ++i) {
        unsigned char ch = statement[i];
        if (ch == 217 && i + 1 < statement.size()) {
            Linear a = angleForm(statement[++i] - '0');
            d.c += sign * a.c;
            d.u += sign * a.u;
            d.v += sign * a.v;
        } else if (ch == '=' || ch == '<' || ch == '>') {
            relation = static_cast<char>(ch);
            sign = -1;
        }
    }
    if (!relation || std::isnan(d.c)) return Truth::Open;
    // Left minus right over the open triangle angle1, angle3 > 0, angle1 + angle3 < 180:
    // its range is the open interval between its values at the corners.
    const double corners[3] = {d.c, d.c + 180 * d.u, d.c + 180 * d.v};
    // The corners are (0, 0), (180, 0) and (0, 180). For "∠6 > ∠4", d is (0, 1, 0), so the corners
    // are 0, 180 and 0, lo is 0 and the statement is always positive: Must.
    const double lo = *std::min_element(corners, corners + 3), hi = *std::max_element(corners, corners + 3);
    const bool constant = d.u == 0 && d.v == 0;
    // The corners themselves are excluded, so a non-constant form can be zero only if its sign
    // changes strictly inside.
    const bool canBeZero = constant ? d.c == 0 : (lo < 0 && hi > 0);
    const bool canBePositive = constant ? d.c > 0 : hi > 0;
    const bool canBeNegative = constant ? d.c < 0 : lo < 0;
    const bool alwaysZero = constant && d.c == 0;
    // lo >= 0 counts as always positive because any zero lies on the excluded edge.
    const bool alwaysPositive = constant ? d.c > 0 : lo >= 0;
    const bool alwaysNegative = constant ? d.c < 0 : hi <= 0;
    bool can = relation == '=' ? canBeZero : relation == '>' ? canBePositive : canBeNegative;
    bool always = relation == '=' ? alwaysZero : relation == '>' ? alwaysPositive : alwaysNegative;
    // Must is tested before Cannot, so a constant zero under '=' gives Must.
    if (always) return Truth::Must;
    if (!can) return Truth::Cannot;
    return Truth::Open;
}

// Box strings are compared exactly for duplicates, and each box is judged by statementTruth, which
// ignores spaces.
lessons::Verdict checkConclusions(const lessons::Problem& p) {
    auto fault = [](std::string why) { return lessons::Verdict{'?', std::move(why)}; };
    const std::string question = p.questionText();
    const std::string a = platform::chr(217);
    if (vb::InStr(question, a + "1 = " + a + "2 and " + a + "3 = " + a + "4.") == 0)
        return fault("the question does not give the two equal pairs");
    const bool must = vb::InStr(question, "MUST be true?") > 0, cannot = vb::InStr(question, "CANNOT be true?") > 0;
    if (must == cannot) return fault("the question asks neither MUST nor CANNOT");
    const Truth wanted = must ? Truth::Must : Truth::Cannot;
    lessons::Verdict v{'E', {}};
    for (int b = 1; b <= 4; ++b) {
        for (int o = 1; o < b; ++o)
            if (p.box[o] == p.box[b]) return fault("boxes " + std::to_string(o) + " and " + std::to_string(b) + " agree");
        if (statementTruth(p.box[b]) == wanted) {
            if (v.letter != 'E') return fault("two boxes hold a right statement");
            v.letter = lessons::boxLetter(b);
        }
    }
    if (p.box[5] != "None of the above") return fault("box 5 is not \"None of the above\"");
    return v;
}

}  // namespace geo::angles
