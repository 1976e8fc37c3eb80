#include "lessons/triangles/ParallelLines.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/triangles/ChoiceBoxes.h"
#include "platform/Cp1252.h"
#include "presentation/LessonInterface.h"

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
// the explanation's (numbers alone).
constexpr lessons::LabelPlace kProblemPlaces[17] = {{},          {-3.4, 5.5}, {-1.7, 5.5}, {-2.2, 3.7}, {-3.9, 3.7}, {3.6, 5.5},
                                      {5.3, 5.5},  {4.8, 3.7},  {3.1, 3.7},  {-5.9, -2.5}, {-4.2, -2.5}, {-4.7, -4.3},
                                      {-6.4, -4.3}, {1.1, -2.5}, {2.8, -2.5}, {2.3, -4.3}, {0.6, -4.3}};
constexpr lessons::LabelPlace kExplanationPlaces[17] = {{},          {-3.2, 5.5}, {-1.7, 5.5}, {-2.2, 3.7}, {-3.7, 3.7}, {3.8, 5.5},
                                          {5.5, 5.5},  {5, 3.7},    {3.3, 3.7},  {-5.9, -2.5}, {-4.2, -2.5}, {-4.7, -4.3},
                                          {-6.6, -4.3}, {1, -2.5},   {2.8, -2.5}, {2.3, -4.3}, {0.5, -4.3}};

// Boxes 3 and 4 print their statement on two lines.
const char* const kIndirectTexts[5] = {"", "Statement 1 is false", "Statement 2 is false",
                                       "Statements 1 and 2\rcannot both be true", "Statements 1 and 2\rare both false"};

constexpr platform::Colour kLightYellow = platform::RGB(255, 255, 128);

bool isType17(const lessons::Problem& p) { return p.type == 17; }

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
        if (piece.substr(0, 5) == "Also,") G.gMaxLineChars = 37;  // below it
        ExpPrintParagraph(piece);
    }
}

}  // namespace geo
