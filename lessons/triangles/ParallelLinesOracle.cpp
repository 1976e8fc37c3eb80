/*
 * Decides the key of a parallel-lines problem, in which four lettered lines carry two angle
 * equalities, and checks an explanation of one; on any failure it returns '?' with a reason. Each
 * of the sixteen angles is a linear form in the directions of a, b, c and d. An equality of two
 * angles becomes one linear fact, and LinearFacts tells whether the facts fix the difference of
 * two directions; a fixed difference that is a multiple of 180 makes those lines parallel. Printed
 * labels become figure numbers by naming each line from the nearest black letter and placing each
 * red label at a crossing and corner. The explanation check reads its listed pairs and the
 * problem's equalities, then either a deduction whose every equation must follow from them or an
 * example figure whose values are solved for directions and tested.
 */
#include "lessons/triangles/ParallelLinesOracle.h"

#include "lessons/quadrilaterals/ParallelogramStatements.h"
#include "lessons/triangles/FigureReading.h"
#include "lessons/triangles/LinearFacts.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace geo::triangles {

namespace {

using lessons::Verdict;

// Every failing check ends here: '?' in place of a box letter, with the reason.
Verdict fault(std::string why) { return {'?', std::move(why)}; }

// Unknowns: the directions of a and b (pointing right) and of c and d (pointing up).
enum { kA, kB, kC, kD };

// An angle's size as constant plus the sum of c[k] times the direction of line k, in degrees, with
// k one of kA to kD.
struct Form {
    std::vector<double> c = std::vector<double>(4, 0.0);
    double constant = 0;
};

// Upper left and lower right lie between the across line's left (right) ray and
// the slanting line's upper (lower) ray: 180 + across - slant; the other two
// corners are its supplements: slant - across.
Form angleForm(int n) {
    // Worked: n = 7 gives g = 2 (a with d) and corner 2 (lower right), so the form is 180 + a - d;
    // n = 10 gives g = 3 and corner 1, so c - b.
    const int g = (n + 3) / 4, corner = (n - 1) % 4;
    const int across = g <= 2 ? kA : kB, slant = g % 2 == 1 ? kC : kD;
    Form f;
    const bool between = corner == 0 || corner == 2;
    f.c[across] = between ? 1 : -1;
    f.c[slant] = between ? -1 : 1;
    f.constant = between ? 180 : 0;
    return f;
}

// True when the facts fix x - y to a multiple of 180, so the two lines share a direction; an
// unsettled difference counts as not forced. A settled 180 gives remainder 0, a settled 90 gives
// 90.
bool forcedEqual(const LinearFacts& facts, int x, int y) {
    std::vector<double> c(4, 0.0);
    c[x] = 1;
    c[y] = -1;
    const auto d = facts.settles(c);
    return d && std::abs(std::remainder(*d, 180.0)) < 1e-6;
}

struct Segment {
    Point p, q;
};

// t is the projection parameter of x on the segment, clamped to 0..1 so that points beyond an end
// are measured to that end.
double distanceTo(const Segment& s, Point x) {
    const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y;
    double t = ((x.x - s.p.x) * dx + (x.y - s.p.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(s.p.x + t * dx - x.x, s.p.y + t * dy - x.y);
}

// Where the infinite lines through the two segments meet, which may lie beyond either drawn
// segment; nearly parallel directions give nothing.
std::optional<Point> crossing(const Segment& s, const Segment& t) {
    const double d1x = s.q.x - s.p.x, d1y = s.q.y - s.p.y, d2x = t.q.x - t.p.x, d2y = t.q.y - t.p.y;
    const double den = d1x * d2y - d1y * d2x;
    if (std::abs(den) < 1e-12) return std::nullopt;
    const double u = ((t.p.x - s.p.x) * d2y - (t.p.y - s.p.y) * d2x) / den;
    return Point{s.p.x + u * d1x, s.p.y + u * d1y};
}

// The four lines, named by the letter printed nearest to each.
std::optional<std::map<char, platform::DrawOp>> namedLines(const platform::Surface& figure) {
    // Only black line ops count as the four lines; any other number of them fails.
    std::vector<platform::DrawOp> lines;
    for (const auto& op : figure.ops())
        if (op.kind == platform::DrawKind::Line && op.colour == platform::colours::Black) lines.push_back(op);
    if (lines.size() != 4) return std::nullopt;
    std::map<char, platform::DrawOp> named;
    // Each single black letter a to d names the line whose segment, in unit coordinates, lies
    // nearest its centre; a later label with the same letter replaces the earlier one.
    for (const auto& op : textsOfColour(figure, platform::colours::Black)) {
        if (op.text.size() != 1 || op.text[0] < 'a' || op.text[0] > 'd') continue;
        const Point c = labelCentre(figure, op);
        auto gap = [&](const platform::DrawOp& l) { return distanceTo({{l.ux, l.uy}, {l.ux2, l.uy2}}, c); };
        named[op.text[0]] = *std::min_element(lines.begin(), lines.end(), [&](const auto& x, const auto& y) { return gap(x) < gap(y); });
    }
    // All four letters must have been found, or the lines stay unnamed.
    if (named.size() != 4) return std::nullopt;
    return named;
}

std::string trimmed(const std::string& s) {
    // Strips blanks only; a line of nothing but blanks gives an empty string.
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The two statements as printed: " k: <angle>m = <angle>n".
std::optional<std::array<int, 4>> printedStatements(const lessons::Problem& p) {
    const std::string sign = platform::chr(217);
    std::array<int, 4> shown{};
    int found = 0;
    for (const auto& line : p.question) {
        const std::string t = trimmed(line.text);
        // Only lines shaped like "k:" count; they must come as 1 then 2, and a third such line
        // fails.
        if (t.size() < 3 || t[1] != ':') continue;
        if (found >= 2 || t[0] != '1' + found) return std::nullopt;
        const auto eq = t.find(" = ");
        // The second sign is searched from the " = " so that the first side's sign is not found
        // twice.
        const auto first = t.find(sign), second = t.find(sign, eq == std::string::npos ? 0 : eq);
        if (eq == std::string::npos || first == std::string::npos || second == std::string::npos) return std::nullopt;
        // The number directly after each sign: "1: <angle>5 = <angle>12" gives shown[0] = 5 and
        // shown[1] = 12. These are printed labels, not figure numbers.
        shown[2 * found] = std::atoi(t.c_str() + first + 1);
        shown[2 * found + 1] = std::atoi(t.c_str() + second + 1);
        ++found;
    }
    if (found != 2) return std::nullopt;
    return shown;
}

// The question never gives a pair as parallel, so a figure must not show one so:
// what it shows as parallel, empty when nothing.
std::string drawnAsParallel(const platform::Surface& figure) {
    // Checks a with b, then c with d, and reports the first problem found.
    for (const auto& [one, other] : {std::pair{'a', 'b'}, std::pair{'c', 'd'}}) {
        const auto apart = drawnAngle(figure, one, other);
        if (!apart) return "the figure's lines are not lettered a to d";
        // A pair whose screen directions are closer than kLeastApart degrees is reported as drawn
        // parallel.
        if (*apart < kLeastApart) return std::string("lines ") + one + " and " + other + " are drawn parallel";
    }
    return {};
}

// The statements in figure numbers, read from the question and the labels.
std::optional<std::array<int, 4>> statementAngles(const lessons::Problem& p, const platform::Surface* figure,
                                                  std::string& why) {
    // The checks run in this order and the first that fails sets why; the comma operator both sets
    // it and returns nothing.
    if (!figure) return why = "no figure was drawn", std::nullopt;
    if (why = drawnAsParallel(*figure); !why.empty()) return std::nullopt;
    const auto shown = printedStatements(p);
    if (!shown) return why = "the question does not state two equalities", std::nullopt;
    std::array<int, 4> angle{};
    for (int k = 0; k < 4; ++k) {
        // Each printed number must mark exactly one figure angle; markedAngleNumber gives nothing
        // when its labels disagree or none is found.
        const auto n = markedAngleNumber(*figure, std::to_string((*shown)[k]));
        if (!n) return why = "label " + std::to_string((*shown)[k]) + " marks no one angle", std::nullopt;
        angle[k] = *n;
    }
    // A statement whose two labels lead to the same angle is refused.
    if (angle[0] == angle[1] || angle[2] == angle[3]) return why = "a statement names one angle twice", std::nullopt;
    return angle;
}

// True when the equalities together force a || b or c || d.
bool forcesAny(const std::vector<std::pair<int, int>>& eqs) {
    const ForcedPairs f = forcedPairs(eqs);
    return f.ab || f.cd;
}

// The facts the equalities give about the directions of a, b, c and d.
LinearFacts factsOf(const std::vector<std::pair<int, int>>& equalities) {
    // Each equality m = n adds (form m - form n) times the directions = constant n - constant m.
    // Worked: (7, 10) gives a + b - c - d = -180, from 180 + a - d = c - b.
    LinearFacts facts(4);
    for (const auto& [m, n] : equalities) {
        const Form fm = angleForm(m), fn = angleForm(n);
        std::vector<double> c(4);
        for (int k = 0; k < 4; ++k) c[k] = fm.c[k] - fn.c[k];
        facts.add(c, fn.constant - fm.constant);
    }
    return facts;
}

// A sum of numbers and angles as the explanation writes it ("2<angle>3 + 180 -
// (<angle>8 + <angle>10)"), as a form in the directions; nothing when it is not one.
class FormReader {
public:
    // Recursive descent: a sum is a term followed by any run of '+' or '-' and a term; a term is a
    // bracketed sum, an optional number times an angle sign and number, or a bare number.
    explicit FormReader(std::string_view t) : t_(t) {}
    std::optional<Form> read() {
        auto f = sum();
        skipBlanks();
        // The whole text must be consumed; anything left over makes it unreadable.
        if (!f || at_ != t_.size()) return std::nullopt;
        return f;
    }

private:
    void skipBlanks() {
        while (at_ < t_.size() && t_[at_] == ' ') ++at_;
    }
    // Reads digits after blanks; with no digit, at_ stays where it was and nothing is returned.
    std::optional<int> number() {
        skipBlanks();
        std::size_t end = at_;
        while (end < t_.size() && std::isdigit(static_cast<unsigned char>(t_[end]))) ++end;
        if (end == at_) return std::nullopt;
        const int n = std::atoi(std::string(t_.substr(at_, end - at_)).c_str());
        at_ = end;
        return n;
    }
    std::optional<Form> term() {
        skipBlanks();
        if (at_ < t_.size() && t_[at_] == '(') {
            ++at_;
            auto f = sum();
            skipBlanks();
            if (!f || at_ >= t_.size() || t_[at_] != ')') return std::nullopt;
            ++at_;
            return f;
        }
        const auto factor = number();
        Form f;
        // The angle sign is matched by its first byte. A number before it is a factor, so
        // "2<angle>3" is twice form 3; a missing factor means 1.
        if (at_ < t_.size() && t_[at_] == platform::chr(217)[0]) {
            ++at_;
            const auto angle = number();
            // Only figure numbers 1 to 16 have a form.
            if (!angle || *angle < 1 || *angle > 16) return std::nullopt;
            f = angleForm(*angle);
            const double k = factor.value_or(1);
            for (double& c : f.c) c *= k;
            f.constant *= k;
            return f;
        }
        // A bare number is a constant, such as 180.
        if (!factor) return std::nullopt;
        f.constant = *factor;
        return f;
    }
    std::optional<Form> sum() {
        auto f = term();
        while (f) {
            skipBlanks();
            if (at_ >= t_.size() || (t_[at_] != '+' && t_[at_] != '-')) break;
            // Each following term is added or subtracted coefficient by coefficient; one failing
            // term spoils the whole sum.
            const double sign = t_[at_++] == '+' ? 1 : -1;
            const auto g = term();
            if (!g) return std::nullopt;
            for (int k = 0; k < 4; ++k) f->c[k] += sign * g->c[k];
            f->constant += sign * g->constant;
        }
        return f;
    }
    std::string_view t_;
    std::size_t at_ = 0;
};

// Every separator, in the given order, becomes '|' and the text is cut at each '|', so pieces may
// be empty and a '|' already in the text also cuts. With " gives " and " and ", "x gives y and z"
// yields x, y and z.
std::vector<std::string> splitAt(std::string text, const std::vector<std::string>& separators) {
    for (const auto& sep : separators)
        for (std::size_t at; (at = text.find(sep)) != std::string::npos;) text.replace(at, sep.size(), "|");
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
        out.push_back(text.substr(from, bar - from));
    out.push_back(text.substr(from));
    return out;
}

}  // namespace

ForcedPairs forcedPairs(const std::vector<std::pair<int, int>>& equalities) {
    // Both pairs are judged from the same facts, so two equalities can together force a pair that
    // neither forces alone.
    const LinearFacts facts = factsOf(equalities);
    return {forcedEqual(facts, kA, kB), forcedEqual(facts, kC, kD)};
}

std::optional<double> drawnAngle(const platform::Surface& figure, char first, char second) {
    const auto lines = namedLines(figure);
    if (!lines) return std::nullopt;
    // In pixels, as the student sees them.
    auto pixelDirection = [](const platform::DrawOp& op) { return std::atan2(op.y2 - op.y, op.x2 - op.x) * 180 / std::numbers::pi; };
    // The difference taken modulo 180 and made positive lies in 0 to 90: directions 10 and 175
    // differ by -165, which gives 15.
    return std::abs(std::remainder(pixelDirection(lines->at(first)) - pixelDirection(lines->at(second)), 180.0));
}

std::optional<int> markedAngleNumber(const platform::Surface& figure, const std::string& text) {
    const auto lines = namedLines(figure);
    if (!lines) return std::nullopt;
    std::map<char, Segment> line;
    for (const auto& [letter, op] : *lines) line[letter] = {{op.ux, op.uy}, {op.ux2, op.uy2}};

    std::optional<int> found;
    // Every red label with this text must resolve to the same angle; if there is no such label,
    // nothing is returned.
    for (const auto& op : textsOfColour(figure, platform::colours::Red)) {
        if (trimmed(op.text) != text) continue;
        const Point c = labelCentre(figure, op);
        int group = 0;
        double best = 1e9;
        Point at;
        // The label belongs to the nearest of the four crossings, numbered as in the statements: a
        // or b with c or d.
        for (int g = 1; g <= 4; ++g) {
            const auto x = crossing(line[g <= 2 ? 'a' : 'b'], line[g % 2 ? 'c' : 'd']);
            // Two lines with no crossing leave the numbering undefined, so the whole lookup fails.
            if (!x) return std::nullopt;
            const double d = std::hypot(c.x - x->x, c.y - x->y);
            if (d < best) best = d, group = g, at = *x;
        }
        // The rays from the crossing: across to the right and left, slanting up and down.
        const Segment& across = line[group <= 2 ? 'a' : 'b'];
        const Segment& slant = line[group % 2 ? 'c' : 'd'];
        // The endpoint with the larger x gives the rightward ray, and the endpoint with the larger
        // y gives the upward ray.
        const Point right = across.p.x > across.q.x ? across.p : across.q;
        const Point up = slant.p.y > slant.q.y ? slant.p : slant.q;
        const double r = direction(at, right), u = direction(at, up);
        const double l = r + 180, dn = u + 180;
        // Counter-clockwise from the right: right, up, left, down.
        std::vector<double> rays{r, u, l, dn};
        // sectorOf tells which gap between the four rays the label's direction falls in; no gap
        // fails the lookup.
        const auto sector = sectorOf(rays, direction(at, c), 2);
        if (!sector) return std::nullopt;
        static constexpr int kCorner[4] = {1, 0, 3, 2};  // right-up: upper right, up-left: upper left, ...
        // Worked: crossing 3 (b with c) and sector 1, between up and left, give corner 0 and n = 4
        // * 2 + 0 + 1 = 9, the upper left angle at b with c.
        const int n = 4 * (group - 1) + kCorner[*sector] + 1;
        if (found && *found != n) return std::nullopt;
        found = n;
    }
    return found;
}

Verdict checkParallelLines(const lessons::Problem& p, const platform::Surface* figure) {
    // The question must carry type 17's wording before anything else is read.
    if (p.questionText().find("Which lines MUST") == std::string::npos) return fault("the question asks no such thing");
    std::string why;
    const auto angle = statementAngles(p, figure, why);
    if (!angle) return fault(why);
    const ForcedPairs f = forcedPairs({{(*angle)[0], (*angle)[1]}, {(*angle)[2], (*angle)[3]}});
    const std::string ab = std::string("a") + platform::chr(169) + "b", cd = std::string("c") + platform::chr(169) + "d";
    char letter = 0;
    // Boxes 1 to 4 must each name a || b, c || d or both, or say "None of the above". The key is
    // the one box whose named pairs are exactly the forced ones, so when nothing is forced only
    // "None of the above" matches.
    for (int b = 1; b <= 4; ++b) {
        const std::string& t = p.box[b];
        const bool saysAB = t.find(ab) != std::string::npos, saysCD = t.find(cd) != std::string::npos;
        if (!saysAB && !saysCD && t != "None of the above") return fault("box " + std::to_string(b) + " names no lines");
        if (saysAB == f.ab && saysCD == f.cd) {
            // Two matching boxes leave no single key.
            if (letter) return fault("two boxes say the same");
            letter = lessons::boxLetter(b);
        }
    }
    if (!letter) return fault("no box names the parallel lines");
    return {letter, {}};
}

Verdict checkIndirectProof(const lessons::Problem& p, const platform::Surface* figure) {
    if (p.questionText().find("are NOT parallel.") == std::string::npos) return fault("the question assumes nothing");
    std::string why;
    const auto angle = statementAngles(p, figure, why);
    if (!angle) return fault(why);
    const std::pair<int, int> s1{(*angle)[0], (*angle)[1]}, s2{(*angle)[2], (*angle)[3]};
    // Because the question assumes neither pair parallel, a statement that alone forces a pair
    // must be false; if only both together force one, they cannot both hold.
    const bool false1 = forcesAny({s1}), false2 = forcesAny({s2}), notBoth = forcesAny({s1, s2});
    // Both false ranks above one false, and either ranks above "cannot both". Worked: statement 1
    // forcing a || b while statement 2 forces nothing gives "Statement 1 is false".
    const std::string wanted = false1 && false2 ? "Statements 1 and 2 are both false"
                               : false1         ? "Statement 1 is false"
                               : false2         ? "Statement 2 is false"
                               : notBoth        ? "Statements 1 and 2 cannot both be true"
                                                : "None of the above";
    char letter = 0;
    for (int b = 1; b <= 5; ++b) {
        std::string said = p.box[b];
        std::replace(said.begin(), said.end(), '\r', ' ');  // a box of two lines
        // '!' marks a second match, so the key must appear in exactly one box.
        if (said == wanted) letter = letter ? '!' : lessons::boxLetter(b);
    }
    if (!letter || letter == '!') return fault("no one box says \"" + wanted + "\"");
    return {letter, {}};
}

namespace {

// The pairs "(m,n)" listed after `heading` up to the next "Also," or the end.
std::vector<std::pair<int, int>> listedAfter(const std::string& text, const std::string& heading) {
    std::vector<std::pair<int, int>> out;
    const auto from = text.find(heading);
    if (from == std::string::npos) return out;
    const auto to = text.find("Also,", from + heading.size());
    const std::string list = text.substr(from + heading.size(), to == std::string::npos ? std::string::npos : to - from);
    // Every '(' after the heading starts a candidate; text not of the form "(m,n)" is skipped, and
    // a missing heading gives an empty list.
    for (std::size_t at = list.find('('); at != std::string::npos; at = list.find('(', at + 1)) {
        int m = 0, n = 0;
        if (std::sscanf(list.c_str() + at, "(%d,%d)", &m, &n) == 2) out.push_back({m, n});
    }
    return out;
}

bool hasLetter(const std::string& token) {
    // A token with any letter in it is a word, not part of an equation.
    return std::any_of(token.begin(), token.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// The equation a clause states, its words dropped ("As <13 = <3" gives "<13 =
// <3"); empty where it states none.
std::string equationIn(const std::string& clause) {
    std::vector<std::string> tokens;
    // Splits at blanks and drops the empty tokens that runs of blanks leave.
    for (std::size_t at = 0; at < clause.size();) {
        const auto blank = std::min(clause.find(' ', at), clause.size());
        if (blank > at) tokens.push_back(clause.substr(at, blank - at));
        at = blank + 1;
    }
    auto first = tokens.begin(), last = tokens.end();
    while (first != last && hasLetter(*first)) ++first;
    while (last != first && hasLetter(*(last - 1))) --last;
    std::string out;
    for (auto t = first; t != last; ++t) out += (out.empty() ? "" : " ") + *t;
    while (!out.empty() && out.back() == '.') out.pop_back();
    return out.find('=') == std::string::npos ? std::string() : out;
}

// The sides of every equation the text states: "x = y = z" gives x, y, z.
std::optional<std::vector<std::vector<Form>>> equationsIn(const std::string& text, std::string& why) {
    std::vector<std::vector<Form>> out;
    // Clauses are cut at sentence ends, commas, colons, " gives " and " and ", so "Then x = y and
    // z = w" yields two equations.
    for (const std::string& clause : splitAt(text, {". ", ", ", ": ", " gives ", " and "})) {
        const std::string eq = equationIn(clause);
        if (eq.empty()) continue;
        std::vector<Form> sides;
        for (const std::string& side : splitAt(eq, {" = "})) {
            const auto f = FormReader(side).read();
            // Every clause holding an equation must read entirely; one bad side fails the whole
            // text.
            if (!f) return why = "unreadable equation \"" + eq + "\"", std::nullopt;
            sides.push_back(*f);
        }
        out.push_back(std::move(sides));
    }
    return out;
}

double valueOf(const Form& f, const std::array<double, 4>& direction) {
    double v = f.constant;
    for (int k = 0; k < 4; ++k) v += f.c[k] * direction[k];
    return v;
}

// '\r' breaks a box over two lines, and boxes are compared with these texts exactly as written.
const std::string kBothFalse = "Statements 1 and 2\rare both false", kCannotBoth = "Statements 1 and 2\rcannot both be true";

std::string statementFalse(int k) { return "Statement " + std::to_string(k) + " is false"; }

// The box a figure shows in which both statements hold and neither pair is
// parallel: the values it gives the inside angles 3, 8, 10 and 13 must make a
// figure of this layout, and every equation it states must hold there.
Verdict checkExample(const lessons::Problem& p, const std::string& added, const std::array<int, 4>& angle) {
    std::string why;
    const auto equations = equationsIn(added, why);
    if (!equations) return fault(why);
    // <k = value, for the inside angles.
    std::map<int, double> inside;
    for (const auto& sides : *equations) {
        if (sides.size() != 2) continue;
        const auto& f = sides[0];
        const auto& v = sides[1];
        if (std::any_of(v.c.begin(), v.c.end(), [](double c) { return c != 0; })) continue;
        // Only an equation "single angle = number" counts: the left side must equal the bare form
        // of 3, 8, 10 or 13 with factor 1, and the right side must contain no angle.
        for (int n : {3, 8, 10, 13}) {
            const Form g = angleForm(n);
            if (g.c == f.c && g.constant == f.constant) inside[n] = v.constant;
        }
    }
    if (inside.size() != 4) return fault("the explanation gives no value to every angle inside the lines");
    // a across at 0; c, d pointing up between 0 and 180; b across between -90 and 90.
    const double c = 180 - inside[3], d = inside[8], b = c - inside[10];
    const std::array<double, 4> direction{0, b, c, d};
    // Angles 3, 8 and 10 hold by construction, so this mainly tests 13; every given value must
    // also lie strictly between 0 and 180.
    for (const auto& [n, v] : inside)
        if (v <= 0 || v >= 180 || std::abs(valueOf(angleForm(n), direction) - v) > 1e-6)
            return fault("the angles the explanation gives make no figure of four lines");
    if (b <= -90 || b >= 90) return fault("the angles the explanation gives turn line b upright");
    auto value = [&](int n) { return valueOf(angleForm(n), direction); };
    // The problem's statements, in figure numbers, must hold at these directions.
    if (std::abs(value(angle[0]) - value(angle[1])) > 1e-6 || std::abs(value(angle[2]) - value(angle[3])) > 1e-6)
        return fault("the statements do not hold where the explanation says they do");
    // b must not differ from a by a multiple of 180, nor c from d.
    if (std::abs(std::remainder(b, 180.0)) < 1e-6 || std::abs(std::remainder(c - d, 180.0)) < 1e-6)
        return fault("the explanation's example has parallel lines");
    // Every chain in the added text, not only the inside angles, must hold at the example.
    for (const auto& sides : *equations)
        for (std::size_t k = 1; k < sides.size(); ++k)
            if (std::abs(valueOf(sides[k - 1], direction) - valueOf(sides[k], direction)) > 1e-6)
                return fault("an equation of the explanation's example does not hold there");
    // The text must also say in words what the example shows for this type.
    const char* says = p.type == 17 ? "Neither pair must be parallel" : "Both can be true with neither pair parallel";
    if (added.find(says) == std::string::npos) return fault("the explanation does not say what its example shows");
    // Such an example means nothing is forced, so the key is the "None of the above" box.
    for (int b = 1; b <= 5; ++b)
        if (p.box[b] == "None of the above") return {lessons::boxLetter(b), {}};
    return fault("no box says \"None of the above\"");
}

}  // namespace

Verdict explainsParallelLines(const lessons::Problem& p, const lessons::ExplanationRecord& shown) {
    // The rows with their drawn symbols; the text runs alone where no window was recorded.
    std::string text;
    // Rows are trimmed and joined by single blanks, so phrases split across rows still match.
    for (const std::string& row : shown.windows.empty() ? shown.lines : quadrilaterals::explanationRows(shown))
        text += trimmed(row) + ' ';
    const std::string sign = platform::chr(217), par = platform::chr(169);
    const std::string ab = "a" + par + "b", cd = "c" + par + "d";

    // The pairs it lists, each of which must make its lines parallel.
    const auto listedAB = listedAfter(text, "ensures that " + ab + ":");
    const auto listedCD = listedAfter(text, "ensures that " + cd + ":");
    // Both lists must be present.
    if (listedAB.empty() || listedCD.empty()) return fault("the explanation lists no pairs of equal angles");
    if (shown.figure)
        if (const std::string why = drawnAsParallel(*shown.figure); !why.empty()) return fault("in the explanation, " + why);
    // Each listed pair must on its own force the pair it is listed under.
    for (const bool forAB : {true, false})
        for (const auto& pair : forAB ? listedAB : listedCD) {
            const ForcedPairs f = forcedPairs({pair});
            if (!(forAB ? f.ab : f.cd))
                return fault("the pair (" + std::to_string(pair.first) + "," + std::to_string(pair.second) +
                             ") does not make " + (forAB ? ab : cd));
        }

    // The statements in figure numbers: from the problem's figure, and as the explanation names them.
    const auto shownNumbers = printedStatements(p);
    if (!shownNumbers) return fault("the question does not state two equalities");
    std::optional<std::array<int, 4>> angle;
    // A recorded problem figure gives figure numbers; without one, only the explanation's own
    // naming can supply them.
    if (shown.problemFigure) {
        std::string why;
        angle = statementAngles(p, shown.problemFigure.get(), why);
        if (!angle) return fault(why);
    }
    const std::string opening = "the problem's equalities are ";
    const auto open = text.find(opening);
    std::string added;
    if (open != std::string::npos) {
        // " <angle>m = <angle>n and <angle>p = <angle>q."
        const auto stop = text.find(". ", open);
        if (stop == std::string::npos) return fault("the problem's equalities end nowhere");
        std::array<int, 4> named{};
        int found = 0;
        // The first four angle signs before the sentence ends are the statements' angles, in
        // order.
        for (std::size_t at = text.find(sign, open); at != std::string::npos && at < stop && found < 4;
             at = text.find(sign, at + 1))
            named[found++] = std::atoi(text.c_str() + at + 1);
        if (found != 4) return fault("the explanation does not name the problem's two equalities");
        // The same angle where the question shows the same number, and only there.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (((*shownNumbers)[i] == (*shownNumbers)[j]) != (named[i] == named[j]))
                    return fault("the explanation's equalities are not the question's");
        if (angle && *angle != named) return fault("the explanation's equalities are not the figure's");
        // From here on the explanation's numbers are used, and the rest of the text is what it
        // adds.
        angle = named;
        added = text.substr(stop + 2);
    }
    if (!angle) return fault("nothing shows which angles the statements name");
    const std::pair<int, int> s1{(*angle)[0], (*angle)[1]}, s2{(*angle)[2], (*angle)[3]};

    auto boxSaying = [&](const std::string& wanted) -> Verdict {
        for (int b = 1; b <= 5; ++b)
            if (p.box[b] == wanted) return {lessons::boxLetter(b), {}};
        return fault("no box says what the explanation concludes");
    };
    auto pairsText = [&](bool saysAB, bool saysCD) { return saysAB && saysCD ? ab + " and " + cd : saysAB ? ab : cd; };

    if (open == std::string::npos) {
        // The listed pairs decide it.
        auto listed = [](const std::vector<std::pair<int, int>>& list, std::pair<int, int> s) {
            return std::any_of(list.begin(), list.end(), [&](const auto& q) {
                return q == s || q == std::pair{s.second, s.first};
            });
        };
        if (p.type == 17) {
            // a || b is named when either statement is in its list, and c || d likewise.
            const bool saysAB = listed(listedAB, s1) || listed(listedAB, s2);
            const bool saysCD = listed(listedCD, s1) || listed(listedCD, s2);
            if (!saysAB && !saysCD) return fault("neither statement is a pair the explanation lists");
            return boxSaying(pairsText(saysAB, saysCD));
        }
        // Under type 18's assumption a listed statement forces a pair and is therefore false.
        const bool false1 = listed(listedAB, s1) || listed(listedCD, s1);
        const bool false2 = listed(listedAB, s2) || listed(listedCD, s2);
        if (!false1 && !false2) return fault("neither statement is a pair the explanation lists");
        return boxSaying(false1 && false2 ? kBothFalse : statementFalse(false1 ? 1 : 2));
    }

    const auto rules = added.find("(adjacent angles). ");
    // After "(adjacent angles). " the deduction starts; without that marker the text must show an
    // example figure instead.
    if (rules == std::string::npos) {
        if (added.find(" inside the lines, ") == std::string::npos)
            return fault("the explanation neither works the problem through nor shows a figure for it");
        return checkExample(p, added, *angle);
    }

    // Every equation from there on follows from the two equalities.
    const std::string deduction = added.substr(rules + 19);
    const LinearFacts facts = factsOf({s1, s2});
    std::string why;
    const auto equations = equationsIn(deduction, why);
    if (!equations) return fault(why);
    for (const auto& sides : *equations)
        for (std::size_t k = 1; k < sides.size(); ++k) {
            std::vector<double> c(4);
            for (int i = 0; i < 4; ++i) c[i] = sides[k - 1].c[i] - sides[k].c[i];
            // Neighbouring sides of a chain must differ by an amount the two equalities fix
            // exactly, not only modulo 180.
            const auto value = facts.settles(c);
            if (!value || std::abs(*value - (sides[k].constant - sides[k - 1].constant)) > 1e-6)
                return fault("an equation of the explanation does not follow from the problem's equalities");
        }

    // Its conclusions: "Then ..., so <lines>[, which is assumed false: <what follows>]."
    bool namesAB = false, namesCD = false, cannotBoth = false;
    bool isFalse[3] = {false, false, false};
    for (const std::string& sentence : splitAt(deduction, {". "})) {
        // Only sentences opening with "Then " are conclusions, and the last ", so " introduces the
        // lines they name.
        if (sentence.rfind("Then ", 0) != 0) continue;
        const auto so = sentence.rfind(", so ");
        if (so == std::string::npos) return fault("a conclusion of the explanation names no lines");
        const std::string conclusion = sentence.substr(so + 5);
        const bool saysAB = conclusion.find(ab) != std::string::npos, saysCD = conclusion.find(cd) != std::string::npos;
        std::vector<std::pair<int, int>> from{s1, s2};
        // For type 18 a conclusion also says what follows: "cannot both be true" draws on both
        // statements, "statement k is false" on statement k alone, and the named pairs must be
        // forced by just those.
        if (p.type == 18) {
            const auto colon = conclusion.find("assumed false: ");
            if (colon == std::string::npos) return fault("a conclusion of the explanation says nothing of the statements");
            const std::string follows = conclusion.substr(colon + 15);
            if (follows.rfind("statements 1 and 2 cannot both be true", 0) == 0) {
                cannotBoth = true;
            } else {
                int k = 0;
                if (std::sscanf(follows.c_str(), "statement %d is false", &k) != 1 || k < 1 || k > 2)
                    return fault("a conclusion of the explanation says nothing of the statements");
                // isFalse is indexed by statement number 1 or 2; slot 0 is unused.
                isFalse[k] = true;
                from = {k == 1 ? s1 : s2};  // that statement alone
            }
        }
        const ForcedPairs f = forcedPairs(from);
        if ((!saysAB && !saysCD) || (saysAB && !f.ab) || (saysCD && !f.cd))
            return fault("the explanation's conclusion does not follow from the problem's equalities");
        namesAB = namesAB || saysAB;
        namesCD = namesCD || saysCD;
    }
    // Type 17's key names every pair that the conclusions reached.
    if (p.type == 17) {
        if (!namesAB && !namesCD) return fault("the explanation concludes nothing");
        return boxSaying(pairsText(namesAB, namesCD));
    }
    // Calling both statements false needs a conclusion for each of them.
    if (deduction.find("statements 1 and 2 are both false") != std::string::npos && !(isFalse[1] && isFalse[2]))
        return fault("the explanation calls both statements false without showing it");
    // Exactly one kind of conclusion must be drawn: "cannot both", or one or more statements
    // false.
    if (cannotBoth == (isFalse[1] || isFalse[2])) return fault("the explanation concludes nothing, or two answers");
    // Worked: conclusions that statement 1 and statement 2 are each false give the both-false box.
    return boxSaying(cannotBoth ? kCannotBoth : isFalse[1] && isFalse[2] ? kBothFalse : statementFalse(isFalse[1] ? 1 : 2));
}

}  // namespace geo::triangles
