#include "lessons/triangles/ParallelLines.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/triangles/ChoiceBoxes.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "presentation/LessonInterface.h"
#include "presentation/LineBreak.h"

#include <algorithm>
#include <cstdint>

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
    {},           {-3.4, 5.5},  {-1.3, 5.5},  {-1.8, 3.7},  {-4, 3.7},   {3.6, 5.5},  {5.7, 5.5},  {5.1, 3.7},  {3.1, 3.7},
    {-5.9, -2.5}, {-3.8, -2.5}, {-4.4, -4.3}, {-6.8, -4.3}, {0.7, -2.5}, {3.2, -2.5}, {2.6, -4.3}, {0.2, -4.3}};
constexpr lessons::LabelPlace kExplanationPlaces[17] = {
    {},           {-3.2, 5.5},  {-1.3, 5.5},  {-1.9, 3.7},  {-3.8, 3.7}, {3.8, 5.5},  {5.6, 5.5},  {5.1, 3.7},  {3.3, 3.7},
    {-5.9, -2.5}, {-3.8, -2.5}, {-4.4, -4.3}, {-6.6, -4.3}, {0.9, -2.5}, {3.2, -2.5}, {2.6, -4.3}, {0.4, -4.3}};

// Boxes 3 and 4 print their statement on two lines.
const char* const kIndirectTexts[5] = {"", "Statement 1 is false", "Statement 2 is false",
                                       "Statements 1 and 2\rcannot both be true", "Statements 1 and 2\rare both false"};

constexpr platform::Colour kLightYellow = platform::RGB(255, 255, 128);

bool isType17(const lessons::Problem& p) { return p.type == 17; }

int groupOf(int n) { return (n + 3) / 4; }

// One equality by the listed rules: -1 a || b, 1 c || d, 0 nothing.
int pairRule(int x, int y) {
    const int gx = groupOf(x), gy = groupOf(y), product = gx * gy;
    if (gx == gy || product == 4 || product == 6 || (x + y) % 2 != 0) return 0;
    return product == 2 || product == 12 ? 1 : -1;
}

// Two crossings on one line: -1 on c or d (a || b follows), 1 on a or b.
int lineOf(int g, int h) {
    const int product = g * h;
    return product == 2 || product == 12 ? 1 : product == 3 || product == 8 ? -1 : 0;
}

bool adjacent(int x, int y) { return groupOf(x) == groupOf(y) && std::abs(x - y) != 2; }

// The angles inside the four-sided figure the lines enclose, at crossings 1 to
// 4; every other angle equals one of them or is its supplement.
constexpr int kInside[5] = {0, 3, 8, 10, 13};

bool isSupplement(int n) {
    const int inside = kInside[groupOf(n)];
    return n != inside && std::abs(n - inside) != 2;
}

std::string angleText(int n) { return platform::chr(217) + std::to_string(n); }
std::string insideText(int g) { return angleText(kInside[g]); }

// A statement between inside angles: equal, or adding up to 180.
struct Relation {
    bool sum = false;
    int g = 0, h = 0;
};

// The listed equality that an inside pair adding up to 180 gives, and the lines
// it makes parallel (true: a || b).
struct Conclusion {
    std::string equality;
    bool ab = false;
};
Conclusion conclusionOf(int g, int h) {
    if (g > h) std::swap(g, h);
    if (g == 1 && h == 3) return {angleText(4) + " = 180 - " + angleText(3) + " = " + angleText(10), true};
    if (g == 2 && h == 4) return {angleText(16) + " = 180 - " + angleText(13) + " = " + angleText(8), true};
    if (g == 1 && h == 2) return {angleText(2) + " = 180 - " + angleText(3) + " = " + angleText(8), false};
    return {angleText(14) + " = 180 - " + angleText(13) + " = " + angleText(10), false};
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

Forced byListedRules(const Statement& s1, const Statement& s2) {
    Forced f;
    auto add = [&](int v) {
        f.ab = f.ab || v < 0;
        f.cd = f.cd || v > 0;
    };
    add(pairRule(s1.first, s1.second));
    add(pairRule(s2.first, s2.second));
    const int one[2] = {s1.first, s1.second}, two[2] = {s2.first, s2.second};
    // Equal to one angle, or to two vertical angles.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            if (one[1 - i] == two[1 - j]) add(pairRule(one[i], two[j]));
            if (groupOf(one[i]) == groupOf(two[j]) && std::abs(one[i] - two[j]) == 2) add(pairRule(one[1 - i], two[1 - j]));
        }
    // Equal adjacent angles are right angles: right angles at two crossings on one line.
    for (const auto& [st, other] : {std::pair{s1, s2}, std::pair{s2, s1}}) {
        if (!adjacent(st.first, st.second)) continue;
        const int g = groupOf(st.first);
        int h = 0;
        if (groupOf(other.second) == g) h = groupOf(other.first);
        else if (groupOf(other.first) == g) h = groupOf(other.second);
        else if (adjacent(other.first, other.second)) h = groupOf(other.first);
        if (h) add(lineOf(g, h));
    }
    return f;
}

std::vector<std::string> deductionLines(const Statements& s, int type) {
    const Statement s1{s.angle[1], s.angle[2]}, s2{s.angle[3], s.angle[4]};
    const Forced listed = byListedRules(s1, s2);
    const Forced exact = deduce(s1, s2);
    if (type == 17 ? listed.ab == exact.ab && listed.cd == exact.cd
                   : indirectAnswer(s1, s2) != 3 || listed.ab || listed.cd)
        return {};

    std::vector<std::string> out;
    const std::string plus = " + ", equals = " = ";
    out.push_back("Numbered as in this figure, the problem's equalities are " + angleText(s1.first) + equals +
                  angleText(s1.second) + " and " + angleText(s2.first) + equals + angleText(s2.second) + ".");
    out.push_back("The angles 3, 8, 10 and 13 inside lines a, b, c and d add up to 360; every other angle equals "
                  "one of them (vertical angles) or is 180 minus one (adjacent angles).");

    Relation rel[2];
    int k = 0;
    for (const Statement& st : {s1, s2}) {
        const int gm = groupOf(st.first), gn = groupOf(st.second);
        const bool sm = isSupplement(st.first), sn = isSupplement(st.second);
        rel[k++] = {sm != sn, gm, gn};
        if (st.first == kInside[gm] && st.second == kInside[gn]) continue;  // already between inside angles
        auto term = [&](int g, bool supplement) { return (supplement ? "180 - " : "") + insideText(g); };
        std::string line = angleText(st.first) + equals + angleText(st.second) + " gives " + term(gm, sm) + equals +
                           term(gn, sn);
        if (sm && sn) line += ", so " + insideText(gm) + equals + insideText(gn);
        else if (sm != sn) line += ", so " + insideText(gm) + plus + insideText(gn) + " = 180";
        out.push_back(line + ".");
    }

    // Pairs of inside angles that add up to 180, as the lines derive them.
    std::vector<std::pair<int, int>> sums;
    if (!rel[0].sum && !rel[1].sum) {
        // Two equalities pair off the four inside angles: the sum is twice one of each pair.
        const int p = rel[0].g, r = lineOf(p, rel[1].g) ? rel[1].g : rel[1].h;
        out.push_back("So " + insideText(1) + plus + insideText(2) + plus + insideText(3) + plus + insideText(4) +
                      " = 2" + insideText(p) + " + 2" + insideText(r) + " = 360, and " + insideText(p) + plus +
                      insideText(r) + " = 180.");
        sums.push_back({p, r});
        // With the other angle of the first pair in its place.
        const int q = rel[0].h;
        if (lineOf(q, r) && lineOf(q, r) != lineOf(p, r)) {
            out.push_back("As " + insideText(q) + equals + insideText(p) + ", " + insideText(q) + plus + insideText(r) +
                          " = 180 as well.");
            sums.push_back({q, r});
        }
    } else if (rel[0].sum != rel[1].sum) {
        const Relation& sum = rel[0].sum ? rel[0] : rel[1];
        const Relation& equal = rel[0].sum ? rel[1] : rel[0];
        sums.push_back({sum.g, sum.h});
        int t = 0, u = 0;
        for (int g = 1; g <= 4; ++g)
            if (g != sum.g && g != sum.h) (t ? u : t) = g;
        out.push_back("So " + insideText(t) + plus + insideText(u) + " = 360 - (" + insideText(sum.g) + plus +
                      insideText(sum.h) + ") = 180.");
        sums.push_back({t, u});
        // One angle of the equality is among t and u: the other takes its place.
        const bool firstOut = equal.g == t || equal.g == u;
        const int inOut = firstOut ? equal.g : equal.h, inSum = firstOut ? equal.h : equal.g;
        const int rest = inOut == t ? u : t;
        out.push_back("As " + insideText(inOut) + equals + insideText(inSum) + ", " + insideText(inSum) + plus +
                      insideText(rest) + " = 180.");
        sums.push_back({inSum, rest});
    }

    // The listed equalities that the sums give, one for each pair of lines the key names.
    std::vector<std::string> equalities;
    bool ab = false, cd = false;
    for (const auto& [g, h] : sums) {
        if (!lineOf(g, h)) continue;
        const Conclusion c = conclusionOf(g, h);
        bool& done = c.ab ? ab : cd;
        if (done) continue;
        done = true;
        equalities.push_back(c.equality);
    }
    // Only the patterns above fall short of the listed rules.
    if (ab != exact.ab || cd != exact.cd) platform::endProgram("DoProblemGE18: no deduction reaches the key");
    std::string last = "Then " + equalities[0] + (equalities.size() > 1 ? " and " + equalities[1] : std::string()) + ", so ";
    const std::string par = parallelSign();
    last += ab && cd ? "a" + par + "b and c" + par + "d" : ab ? "a" + par + "b" : "c" + par + "d";
    if (type == 17) last += ".";
    else last += std::string(ab && cd ? ", which are" : ", which is") + " assumed false: statements 1 and 2 cannot both be true.";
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
    s.line(-8, 4, 8, 4, platform::colours::Black);
    s.line(-8, -4, 8, -4, platform::colours::Black);
    s.line(-1, 8, -6, -8, platform::colours::Black);
    s.line(6, 8, 1, -8, platform::colours::Black);
    s.setFontSize(6);
    s.setForeColor(platform::colours::Black);
    const struct {
        const char* letter;
        double x, y;
    } letters[] = {{"a", -9, 4.6}, {"b", -9, -3.4}, {"c", -1, 9.8}, {"d", 6, 9.8}};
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
        "Each of the following pairs of equal angles ensure that c" + par + "d:",
        "\r(1,5), (1,7), (2,6), (2,8), (9,13), (9,15), (10,14), (10,16).",
        "",
        "\rAlso, each of these pairs of equal angles ensure that a" + par + "b:",
        "\r(3,11), (2,10), (4,10), (4,12), (7,13), (7,15), (8,14), (8,16).",
        "",
        "\rAlso, if certain pairs of adjacent angles are equal, then the lines are parallel.",
        "",
        "\rFor example, if " + a + "1 = " + a + "2 and " + a + "5 = " + a + "6, then c" + par + "d.\r",
        "Since it is assumed that  a" + par + "b\rand c" + par +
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
