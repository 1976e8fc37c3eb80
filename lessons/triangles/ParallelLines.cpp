#include "lessons/triangles/ParallelLines.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/triangles/ChoiceBoxes.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "presentation/LessonInterface.h"
#include "presentation/LineBreak.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace geo::parallel {

namespace {

using Vec = std::array<std::int64_t, 3>;

// Each crossing's upper-left angle x_g; its four angles are x_g, 180 - x_g, x_g,
// 180 - x_g from the upper left round. With y_g = x_g - 90 and the lines'
// directions, y_1 + y_4 = y_2 + y_3; every statement is then a homogeneous
// equation in y_1, y_2, y_3 (all angles right is always a solution, so the
// statements never contradict each other and force exactly what their span holds).
Vec angleVector(int n) {
    const int g = (n + 3) / 4;
    const std::int64_t sign = (n - 1) % 4 % 2 == 0 ? 1 : -1;
    Vec e = g == 1 ? Vec{1, 0, 0} : g == 2 ? Vec{0, 1, 0} : g == 3 ? Vec{0, 0, 1} : Vec{-1, 1, 1};
    for (auto& c : e) c *= sign;
    return e;
}

Vec equation(const Statement& s) {
    const Vec a = angleVector(s.first), b = angleVector(s.second);
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
bool isZero(const Vec& v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }
std::int64_t dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Whether target lies in the span of the equations (at most two of them).
bool inSpan(const std::vector<Vec>& eqs, const Vec& target) {
    std::vector<Vec> basis;
    for (const Vec& e : eqs) {
        if (isZero(e)) continue;
        if (basis.empty() || !isZero(cross(basis[0], e))) basis.push_back(e);
    }
    if (isZero(target)) return true;
    if (basis.empty()) return false;
    if (basis.size() == 1) return isZero(cross(basis[0], target));
    return dot(cross(basis[0], basis[1]), target) == 0;
}

// a || b: x_1 = x_3; c || d: x_1 = x_2.
const Vec kAB{1, 0, -1}, kCD{1, -1, 0};

Forced forcedBy(const std::vector<Vec>& eqs) { return {inSpan(eqs, kAB), inSpan(eqs, kCD)}; }

std::string angleSign() { return platform::chr(217); }
std::string parallelSign() { return platform::chr(169); }

// Angles 1 to 16 in the problem's figure (labels with a leading blank) and in
// the explanation's (numbers alone), each at least 3 pixels clear of the lines.
constexpr lessons::LabelPlace kProblemPlaces[17] = {
    {},           {-4.6, 6.6},  {-2.5, 6.6},  {-2.9, 4.6},  {-5.2, 4.8}, {3.6, 5.5},  {5.7, 5.5},  {5.1, 3.5},  {3.1, 3.7},
    {-6, -2.5},   {-3.9, -2.5}, {-4.5, -4.3}, {-6.9, -4.3}, {0.7, -2.5}, {3.2, -2.5}, {2.6, -4.3}, {0.2, -4.3}};
constexpr lessons::LabelPlace kExplanationPlaces[17] = {
    {},           {-4.4, 6.6},  {-2.5, 6.6},  {-3, 4.6},    {-5, 4.8},   {3.7, 5.7},  {5.6, 5.5},  {5.1, 3.5},  {3.3, 3.7},
    {-6, -2.5},   {-3.9, -2.5}, {-4.3, -4.3}, {-6.7, -4.3}, {0.9, -2.5}, {3.2, -2.5}, {2.6, -4.3}, {0.4, -4.3}};

// Boxes 3 and 4 print their statement on two lines.
const char* const kIndirectTexts[5] = {"", "Statement 1 is false", "Statement 2 is false",
                                       "Statements 1 and 2\rcannot both be true", "Statements 1 and 2\rare both false"};

constexpr platform::Colour kLightYellow = platform::RGB(255, 255, 128);

bool isType17(const lessons::Problem& p) { return p.type == 17; }

int groupOf(int n) { return (n + 3) / 4; }

// The pairs of equal angles the explanation lists as making a and b, or c and d, parallel.
constexpr std::pair<int, int> kListedAB[] = {{3, 11}, {2, 10}, {4, 10}, {4, 12}, {7, 13}, {7, 15}, {8, 14}, {8, 16}};
constexpr std::pair<int, int> kListedCD[] = {{1, 5}, {1, 7}, {2, 6}, {2, 8}, {9, 13}, {9, 15}, {10, 14}, {10, 16}};

// "(1,5), (1,7), ..., (10,16)."
std::string listText(std::span<const std::pair<int, int>> list) {
    std::string out;
    for (const auto& [m, n] : list) out += (out.empty() ? "(" : ", (") + std::to_string(m) + "," + std::to_string(n) + ")";
    return out + ".";
}

// Two crossings on one line: -1 on c or d (a || b follows), 1 on a or b.
int lineOf(int g, int h) {
    const int product = g * h;
    return product == 2 || product == 12 ? 1 : product == 3 || product == 8 ? -1 : 0;
}

// The angles inside the four-sided figure the lines enclose, at crossings 1 to
// 4; every other angle equals one of them or is its supplement.
constexpr int kInside[5] = {0, 3, 8, 10, 13};

bool isSupplement(int n) {
    const int inside = kInside[groupOf(n)];
    return n != inside && std::abs(n - inside) != 2;
}

std::string angleText(int n) { return platform::chr(217) + std::to_string(n); }
std::string insideText(int g) { return angleText(kInside[g]); }

// A statement read as inside angles: equal, adding up to 180, one of them a
// right angle (equal adjacent angles) or nothing (vertical angles).
struct Relation {
    enum Kind { Equal, Sum, Right, Vertical } kind = Vertical;
    int g = 0, h = 0;  // their crossings (one crossing: g == h)
    bool joins(int c) const { return g == c || h == c; }
};

Relation relationOf(const Statement& st) {
    const int gm = groupOf(st.first), gn = groupOf(st.second);
    const bool same = isSupplement(st.first) == isSupplement(st.second);
    if (gm == gn) return {same ? Relation::Vertical : Relation::Right, gm, gn};
    return {same ? Relation::Equal : Relation::Sum, gm, gn};
}

// The statement in inside angles; empty for an equality of two inside angles.
std::string insideLine(const Statement& st) {
    const Relation r = relationOf(st);
    if (r.kind == Relation::Vertical)
        return angleText(st.first) + " and " + angleText(st.second) + " are vertical angles, equal whatever the lines.";
    if (st.first == kInside[r.g] && st.second == kInside[r.h]) return {};
    auto term = [](int n) { return (isSupplement(n) ? "180 - " : "") + insideText(groupOf(n)); };
    std::string line = angleText(st.first) + " = " + angleText(st.second) + " gives " + term(st.first) + " = " +
                       term(st.second);
    if (r.kind == Relation::Equal && isSupplement(st.first)) line += ", so " + insideText(r.g) + " = " + insideText(r.h);
    else if (r.kind == Relation::Sum) line += ", so " + insideText(r.g) + " + " + insideText(r.h) + " = 180";
    else if (r.kind == Relation::Right) line += ", so " + insideText(r.g) + " = 90";
    return line + ".";
}

// Pairs of crossings whose inside angles add up to 180.
using Sums = std::vector<std::pair<int, int>>;

Forced reached(const Sums& sums) {
    Forced f;
    for (const auto& [g, h] : sums) {
        f.ab = f.ab || lineOf(g, h) < 0;
        f.cd = f.cd || lineOf(g, h) > 0;
    }
    return f;
}

bool covers(const Sums& sums, Forced want) {
    const Forced f = reached(sums);
    return (f.ab || !want.ab) && (f.cd || !want.cd);
}

// The lines by which the two statements give sums on the lines that `want`
// names; the sums go to `sums`. Only the patterns below force more than one
// statement's own sum.
void deriveSums(const Relation& r1, const Relation& r2, Forced want, Sums& sums, std::vector<std::string>& out) {
    for (const Relation& r : {r1, r2})
        if (r.kind == Relation::Sum) sums.push_back({r.g, r.h});
    if (covers(sums, want)) return;
    const std::string plus = " + ", equals = " = ";
    auto ofKinds = [&](Relation::Kind k1, Relation::Kind k2) -> std::optional<std::pair<Relation, Relation>> {
        if (r1.kind == k1 && r2.kind == k2) return std::pair{r1, r2};
        if (r2.kind == k1 && r1.kind == k2) return std::pair{r2, r1};
        return std::nullopt;
    };
    if (const auto rr = ofKinds(Relation::Right, Relation::Right)) {
        // Right angles at two crossings.
        const int g = rr->first.g, h = rr->second.g;
        out.push_back("So " + insideText(g) + plus + insideText(h) + " = 90 + 90 = 180.");
        sums.push_back({g, h});
    } else if (const auto re = ofKinds(Relation::Right, Relation::Equal); re && re->second.joins(re->first.g)) {
        // A right angle equal to another.
        const int g = re->first.g, h = re->second.g == g ? re->second.h : re->second.g;
        out.push_back("So " + insideText(h) + equals + insideText(g) + " = 90, and " + insideText(g) + plus +
                      insideText(h) + " = 180.");
        sums.push_back({g, h});
    } else if (const auto ee = ofKinds(Relation::Equal, Relation::Equal)) {
        // Two equalities pair off the four inside angles: the sum is twice one of each pair.
        const Relation& one = ee->first;
        const Relation& two = ee->second;
        const int p = one.g, r = lineOf(p, two.g) ? two.g : two.h;
        out.push_back("So " + insideText(1) + plus + insideText(2) + plus + insideText(3) + plus + insideText(4) +
                      " = 2" + insideText(p) + " + 2" + insideText(r) + " = 360, and " + insideText(p) + plus +
                      insideText(r) + " = 180.");
        sums.push_back({p, r});
        // With the other angle of the first pair in its place.
        const int q = one.h;
        if (lineOf(q, r) && lineOf(q, r) != lineOf(p, r)) {
            out.push_back("As " + insideText(q) + equals + insideText(p) + ", " + insideText(q) + plus + insideText(r) +
                          " = 180 as well.");
            sums.push_back({q, r});
        }
    } else if (const auto es = ofKinds(Relation::Equal, Relation::Sum)) {
        // The equality puts its other angle into the sum.
        const Relation& equal = es->first;
        const Relation& sum = es->second;
        const int x = sum.joins(equal.g) ? equal.g : equal.h, y = x == equal.g ? equal.h : equal.g;
        const int s = sum.g == x ? sum.h : sum.g;
        out.push_back("As " + insideText(x) + equals + insideText(y) + ", " + insideText(y) + plus + insideText(s) +
                      " = 180.");
        sums.push_back({y, s});
    }
    if (!covers(sums, want)) platform::endProgram("DoProblemGE18: no deduction reaches the key");
}

// "<angle>4 = 180 - <angle>3 = <angle>10": a listed equality that the sums give,
// one for each pair of lines that `want` names, and the pairs it names.
std::string listedEqualities(const Sums& sums, Forced want) {
    std::string out;
    for (const bool ab : {true, false}) {
        if (ab ? !want.ab : !want.cd) continue;
        const auto at = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return lineOf(s.first, s.second) == (ab ? -1 : 1); });
        auto [g, h] = *at;
        if (g > h) std::swap(g, h);
        std::string e;
        if (g == 1 && h == 3) e = angleText(4) + " = 180 - " + angleText(3) + " = " + angleText(10);
        else if (g == 2 && h == 4) e = angleText(16) + " = 180 - " + angleText(13) + " = " + angleText(8);
        else if (g == 1 && h == 2) e = angleText(2) + " = 180 - " + angleText(3) + " = " + angleText(8);
        else e = angleText(14) + " = 180 - " + angleText(13) + " = " + angleText(10);
        out += (out.empty() ? "" : " and ") + e;
    }
    return out;
}

std::string linesText(Forced f) {
    const std::string par = parallelSign();
    return f.ab && f.cd ? "a" + par + "b and c" + par + "d" : f.ab ? "a" + par + "b" : "c" + par + "d";
}

// Values of the inside angles (crossings 1 to 4) that make both statements true
// with neither pair parallel; steps of 10 near 90, so the figure keeps its shape.
std::array<int, 5> example(const Statement& s1, const Statement& s2) {
    static constexpr int kTried[] = {80, 110, 90, 70, 100, 120, 60};
    std::array<int, 5> x{};
    auto value = [&](int n) { return isSupplement(n) ? 180 - x[groupOf(n)] : x[groupOf(n)]; };
    for (int x1 : kTried)
        for (int x2 : kTried)
            for (int x3 : kTried) {
                x = {0, x1, x2, x3, 360 - x1 - x2 - x3};
                if (x[4] < 50 || x[4] > 130 || x1 + x3 == 180 || x1 + x2 == 180) continue;
                if (value(s1.first) == value(s1.second) && value(s2.first) == value(s2.second)) return x;
            }
    platform::endProgram("DoProblemGE18: no figure shows the statements without parallel lines");
}

// The figure numbers of the problem's equalities.
std::string namingLine(const Statement& s1, const Statement& s2) {
    return "Numbered as in this figure, the problem's equalities are " + angleText(s1.first) + " = " +
           angleText(s1.second) + " and " + angleText(s2.first) + " = " + angleText(s2.second) + ".";
}

}  // namespace

Forced deduce(const Statement& s) { return forcedBy({equation(s)}); }
Forced deduce(const Statement& s1, const Statement& s2) { return forcedBy({equation(s1), equation(s2)}); }

int parallelAnswer(const Statement& s1, const Statement& s2) {
    const Forced f = deduce(s1, s2);
    return f.ab && f.cd ? 3 : f.ab ? 1 : f.cd ? 2 : 4;
}

int indirectAnswer(const Statement& s1, const Statement& s2) {
    const Forced one = deduce(s1), two = deduce(s2), both = deduce(s1, s2);
    const bool falseOne = one.ab || one.cd, falseTwo = two.ab || two.cd;
    if (falseOne && falseTwo) return 4;
    if (falseOne) return 1;
    if (falseTwo) return 2;
    return both.ab || both.cd ? 3 : 5;
}

Forced listedPair(const Statement& s) {
    auto in = [&](std::span<const std::pair<int, int>> list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& q) {
            return (q.first == s.first && q.second == s.second) || (q.first == s.second && q.second == s.first);
        });
    };
    return {in(kListedAB), in(kListedCD)};
}

std::vector<std::string> deductionLines(const Statements& s, int type) {
    const Statement s1{s.angle[1], s.angle[2]}, s2{s.angle[3], s.angle[4]};
    const Forced l1 = listedPair(s1), l2 = listedPair(s2), exact = deduce(s1, s2);
    const bool listed1 = l1.ab || l1.cd, listed2 = l2.ab || l2.cd;
    const int key = type == 17 ? parallelAnswer(s1, s2) : indirectAnswer(s1, s2);
    // Where the pairs the explanation lists decide the key, they are enough.
    if (type == 17 && key != 4 && (l1.ab || l2.ab) == exact.ab && (l1.cd || l2.cd) == exact.cd) return {};
    if (type == 18 && ((key == 1 && listed1) || (key == 2 && listed2) || (key == 4 && listed1 && listed2))) return {};

    std::vector<std::string> out{namingLine(s1, s2)};
    if (key == (type == 17 ? 4 : 5)) {
        // One figure in which both hold and neither pair is parallel.
        const std::array<int, 5> x = example(s1, s2);
        auto value = [&](int n) { return std::to_string(isSupplement(n) ? 180 - x[groupOf(n)] : x[groupOf(n)]); };
        std::string line = type == 17 ? "Neither pair must be parallel: when " : "Both can be true with neither pair parallel: when ";
        for (int g = 1; g <= 4; ++g)
            line += insideText(g) + " = " + std::to_string(x[g]) + (g < 3 ? ", " : g == 3 ? " and " : " inside the lines, ");
        for (int k = 1; k <= 3; k += 2)
            line += angleText(s.angle[k]) + " = " + angleText(s.angle[k + 1]) + " = " + value(s.angle[k]) +
                    (k == 1 ? " and " : ", while ");
        line += insideText(1) + " + " + insideText(3) + " = " + std::to_string(x[1] + x[3]) + " and " + insideText(1) +
                " + " + insideText(2) + " = " + std::to_string(x[1] + x[2]) + ", not 180.";
        out.push_back(line);
        return out;
    }
    out.push_back("The angles 3, 8, 10 and 13 inside lines a, b, c and d add up to 360; every other angle equals "
                  "one of them (vertical angles) or is 180 minus one (adjacent angles).");
    if (type == 18 && key != 3) {
        // Each false statement forces a pair on its own.
        for (int k = 1; k <= 2; ++k) {
            const Statement& st = k == 1 ? s1 : s2;
            if (key != 4 && key != k) continue;
            const Forced alone = deduce(st);
            Sums sums;
            out.push_back(insideLine(st));
            deriveSums(relationOf(st), {}, alone, sums, out);
            out.push_back("Then " + listedEqualities(sums, alone) + ", so " + linesText(alone) +
                          ", which is assumed false: statement " + std::to_string(k) + " is false.");
        }
        if (key == 4) out.push_back("So statements 1 and 2 are both false.");
        return out;
    }
    for (const Statement& st : {s1, s2})
        if (std::string line = insideLine(st); !line.empty()) out.push_back(std::move(line));
    Sums sums;
    deriveSums(relationOf(s1), relationOf(s2), exact, sums, out);
    std::string last = "Then " + listedEqualities(sums, exact) + ", so " + linesText(exact);
    if (type == 17) last += ".";
    else last += std::string(exact.ab && exact.cd ? ", which are" : ", which is") +
                 " assumed false: statements 1 and 2 cannot both be true.";
    out.push_back(last);
    return out;
}

void setUpProblem(lessons::Problem& p, const Statements& s) {
    const Statement s1{s.angle[1], s.angle[2]}, s2{s.angle[3], s.angle[4]};
    p.kind = lessons::ChoiceKind::Texts;
    p.fixedOrder = true;
    p.figureLabels.clear();
    for (int k = 1; k <= 4; ++k) {
        // As the figure prints it, after a blank.
        const std::string shown = " " + std::to_string(s.display[k]);
        if (std::find(p.figureLabels.begin(), p.figureLabels.end(), shown) == p.figureLabels.end()) {
            p.figureLabels.push_back(shown);
            p.note("label" + std::to_string(s.display[k]), s.angle[k]);
        }
    }

    p.locate(5, 1);
    p.printLine("In the figure, the pairs");
    p.printLine("of straight lines");
    p.printLine("(a,b and c,d)");
    if (isType17(p)) {
        p.printLine("need not be parallel.");
        p.printLine("It is given that:");
    } else {
        p.printLine("are NOT parallel.");
        p.printLine("Consider the following");
        p.printLine("statements:");
    }
    p.printLine("");
    for (int k = 1; k <= 2; ++k)
        p.printWrapped(" " + std::to_string(k) + ": " + angleSign() + std::to_string(s.display[2 * k - 1]) + " = " +
                       angleSign() + std::to_string(s.display[2 * k]));
    p.printLine("");
    if (isType17(p)) {
        p.printLine("Which lines MUST");
        p.printLine("be parallel?");
        const std::string a = "a" + parallelSign() + "b", c = "c" + parallelSign() + "d";
        p.text = {"", a, c, a + " and " + c, triangles::kNoneOfTheAbove, ""};
        p.correctIndex = parallelAnswer(s1, s2);
    } else {
        p.printLine("Which of the following");
        p.printLine("is most appropriate?");
        for (int k = 1; k <= 4; ++k) p.text[k] = kIndirectTexts[k];
        p.correctIndex = indirectAnswer(s1, s2);
    }
    p.setData(s);
}

void drawLines(platform::Surface& s) {
    s.setScale(-10, 10, 10, -10);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    // Neither pair is given as parallel, so neither is drawn so: a and c lean
    // 7 to 9 degrees off b and d in either figure.
    s.line(-8, 5.7, 8, 3.6, platform::colours::Black);
    s.line(-8, -4, 8, -4, platform::colours::Black);
    s.line(-3, 8, -5.4, -8, platform::colours::Black);
    s.line(6, 8, 1, -8, platform::colours::Black);
    s.setFontSize(6);
    s.setForeColor(platform::colours::Black);
    const struct {
        const char* letter;
        double x, y;
    } letters[] = {{"a", -9, 6.3}, {"b", -9, -3.4}, {"c", -3, 9.8}, {"d", 6, 9.8}};
    for (const auto& l : letters) {
        s.currentX = l.x;
        s.currentY = l.y;
        s.print(l.letter);
    }
    s.setForeColor(platform::colours::Red);
}

void printAngleLabel(platform::Surface& s, int angle, const std::string& text, bool explanation) {
    s.setForeColor(platform::colours::Red);
    lessons::printNumberedLabel(s, explanation ? std::span(kExplanationPlaces) : std::span(kProblemPlaces), angle, text, "DoProblemGE18");
}

}  // namespace geo::parallel

namespace geo {

using lessons::Problem;
using namespace parallel;

void ParallelLinesLesson::generate(Problem& p, lessons::Draws& draws) {
    auto drawPair = [&] {
        const auto d = draws.distinct(16, 2);
        return Statement{d[1], d[2]};
    };
    auto same = [](const Statement& x, const Statement& y) {
        return (x.first == y.first && x.second == y.second) || (x.first == y.second && x.second == y.first);
    };
    std::array<Statement, 5> pair;
    for (int k = 1; k <= 4; ++k) pair[k] = drawPair();
    // Until the four pairs differ, in either order.
    for (bool redrawn = true; redrawn;) {
        redrawn = false;
        for (int i = 1; i <= 3; ++i)
            for (int j = i + 1; j <= 4; ++j)
                if (same(pair[i], pair[j])) {
                    pair[j] = drawPair();
                    redrawn = true;
                }
    }
    // Up to two pairs that prove nothing on their own are passed over.
    Statements s;
    int passed = 0, taken = 0;
    for (int k = 1; k <= 4 && taken < 2; ++k) {
        const Forced alone = deduce(pair[k]);
        if (!alone.ab && !alone.cd && passed < 2) {
            ++passed;
            continue;
        }
        s.angle[2 * taken + 1] = pair[k].first;
        s.angle[2 * taken + 2] = pair[k].second;
        ++taken;
    }
    s.display[1] = 1;
    s.display[2] = 2;
    int next = 3;
    for (int e = 3; e <= 4; ++e) {
        s.display[e] = 0;
        for (int earlier = 1; earlier < e && !s.display[e]; ++earlier)
            if (s.angle[earlier] == s.angle[e]) s.display[e] = s.display[earlier];
        if (!s.display[e]) s.display[e] = next++;
    }
    setUpProblem(p, s);
}

std::optional<lessons::FigureBox> ParallelLinesLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 6, .col = 25, .widthCols = 14.5, .heightRows = 10};
}

void ParallelLinesLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    const auto& st = p.data<Statements>("DoProblemGE18");
    drawLines(s);
    for (int k = 1; k <= 4; ++k) printAngleLabel(s, st.angle[k], " " + std::to_string(st.display[k]), false);
}

lessons::AnswerLayout ParallelLinesLesson::answerLayout(const Problem& p) const {
    if (isType17(p))
        return {.row = 20, .widthCols = 19, .heightPx = 45, .gapPx = 18, .yOffset = -4, .noneFontSize = 16,
                .choiceCount = 4};
    return {.row = 18, .widthCols = 19, .heightPx = 50, .gapPx = 10, .noneFontSize = 14};
}

bool ParallelLinesLesson::printOwnChoices(const Problem& p) {
    if (isType17(p)) return false;
    auto print = [](int k, int y, const std::string& text) {
        SetAnswerFont(k, "Times New Roman", true, 14);
        SetAnswerPosition(k, y, 55);
        PrintAnswerText(k, text);
        ResetAnswerFont(k);
    };
    for (int k = 1; k <= 2; ++k) print(k, 12, p.box[k]);
    for (int k = 3; k <= 4; ++k) {
        const auto cut = p.box[k].find('\r');
        print(k, 0, p.box[k].substr(0, cut));
        print(k, 20, p.box[k].substr(cut + 1));
    }
    print(5, 12, triangles::kNoneOfTheAbove);
    return true;
}

std::optional<lessons::BoxFont> ParallelLinesLesson::boxFont(const Problem& p, int k) const {
    if (isType17(p)) return triangles::noneBoxFont(p, k, 16);
    return lessons::BoxFont{.name = "Times New Roman", .bold = true, .size = 14};
}

void ParallelLinesLesson::showExplanation(const Problem& p) {
    auto& form = frmKW();
    const std::vector<std::string> deduction = deductionLines(p.data<Statements>("DoProblemGE18"), p.type);
    constexpr int kBelowFigure = 37;  // characters a line below the figure
    if (!deduction.empty()) {
        // The window scrolls on over the added lines.
        int rows = 0;
        for (std::string_view rest : deduction) {
            for (; rest.size() > kBelowFigure; ++rows) rest = cutLine(rest, kBelowFigure, kBelowFigure).rest;
            ++rows;
        }
        const lessons::ExplanationWindow window = explanationWindow(p.type);
        SetUpExpWindow(window.layout, window.scrollLines + rows, window.headingLines);
    }
    form.picExpWindowHeading->setPicture(resources::picture(resources::Holder::ExpHeading, 4), "picHdg(4)");
    form.picExpWindowHeading->refresh();

    auto* box = form.picGraphExp;
    PlaceGraphExp(2, 23, 14, 8.5);
    auto& s = box->surface();
    s.setBackColor(kLightYellow);
    drawLines(s);
    for (int n = 1; n <= 16; ++n) printAngleLabel(s, n, std::to_string(n), true);
    box->refresh();
    box->setVisible(true);

    const std::string a = angleSign(), par = parallelSign();
    std::array<std::string, 11> lines = {
        "",
        "Each of the following pairs of equal angles ensures that c" + par + "d:",
        "\r" + listText(kListedCD),
        "",
        "\rAlso, each of these pairs of equal angles ensures that a" + par + "b:",
        "\r" + listText(kListedAB),
        "",
        "\rAlso, if certain pairs of adjacent angles are equal, then the lines are parallel.",
        "",
        "\rFor example, if " + a + "1 = " + a + "2 and " + a + "5 = " + a + "6, then c" + par + "d.\r",
        "Since it is assumed that a" + par + "b\rand c" + par +
            "d are both false, then various sets of angles, some of which are indicated above, cannot be equal.\r"};
    int count = 0;
    SplitProblemLines(lines, count, isType17(p) ? 9 : 10);
    ExpLocate(2, 1);
    G.gMaxLineChars = 22;  // beside the figure
    for (int i = 1; i <= count; ++i) {
        if (i > 1 && G.gProblemLines[i] == G.gProblemLines[i - 1]) continue;
        std::string_view piece = G.gProblemLines[i];
        piece.remove_prefix(std::min(piece.size(), piece.find_first_not_of(' ')));
        if (piece.substr(0, 5) == "Also,") G.gMaxLineChars = kBelowFigure;
        ExpPrintParagraph(piece);
    }
    for (const std::string& line : deduction) ExpPrintParagraph(line);
}

}  // namespace geo
