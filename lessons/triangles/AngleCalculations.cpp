/*
 * Builds, draws and explains the angle problems of types 16 and 19, which share one fixed figure.
 * generate draws the sizes of angles 1, 2 and 5 and derives the rest with angleSizes. It then
 * picks which figure angles carry labels 1 to 4, prints the question and stores the Figure with
 * setData. drawFigure and showExplanation read that Figure back and call drawLines before any
 * label, because drawLines sets the scale, font and colour the labels print in. Type 16 offers
 * numeric choices for one angle; type 19 ranks a triangle's sides by their opposite angles.
 */
#include "lessons/triangles/AngleCalculations.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/triangles/ChoiceBoxes.h"
#include "platform/Cp1252.h"
#include "presentation/LessonInterface.h"
#include "resources/pictures/PictureRegistry.h"

#include <algorithm>

namespace geo::anglecalc {

namespace {

// The 28 triples of given angles (figure numbers).
constexpr int kGivenTriples[28][3] = {
    {1, 2, 5}, {1, 2, 6}, {1, 2, 7}, {1, 2, 8}, {1, 3, 5}, {1, 3, 6}, {1, 3, 7}, {1, 3, 8}, {1, 4, 5}, {1, 4, 6},
    {1, 4, 7}, {1, 4, 8}, {1, 5, 6}, {1, 6, 7}, {2, 3, 5}, {2, 3, 6}, {2, 3, 7}, {2, 3, 8}, {2, 4, 5}, {2, 4, 6},
    {2, 4, 7}, {2, 4, 8}, {2, 5, 6}, {2, 6, 8}, {3, 5, 7}, {4, 5, 7}, {5, 6, 7}, {6, 7, 8}};

// Where the labels of angles 1 to 8 print, in the figure's scale: inside their
// angles and 3 pixels clear of the lines also on the smaller explanation figure,
// which puts 2 and 6 well out along the narrow angles at C.
constexpr lessons::LabelPlace kLabelPlaces[9] = {
    {}, {-5.45, 0.5}, {1.95, -3.7}, {-2.5, 2.2}, {-0.9, 3.1}, {1.3, 4.3}, {3.25, -2.5}, {5.9, -5.8}, {2.7, 5}};

// x and y are where currentX and currentY go before printing, so they mark the start of the text
// in the scale drawLines sets.
struct PointLetter {
    const char* letter;
    double x, y;
};
// Beside their points, 3 pixels clear of the lines on both figures.
constexpr PointLetter kPointLetters[4] = {{"A", -8.05, 0.5}, {"B", -2.7, 4.35}, {"C", 5.15, -7.8}, {"D", 1.3, 6.8}};

// A triangle's sides and the figure numbers of the angles opposite them.
struct SideGroup {
    const char* name;
    const char* side[3];
    int opposite[3];
};
// opposite holds figure numbers that index Figure::size. Number 9 is angle ACD at C: angleSizes
// computes it as angle 2 plus angle 6, but it is never labelled. Side AD of ACD ranks by that
// angle.
constexpr SideGroup kTriangles[3] = {{"ABC", {"AB", "BC", "AC"}, {2, 1, 3}},
                                     {"BCD", {"BD", "CD", "BC"}, {6, 4, 5}},
                                     {"ACD", {"AD", "DC", "AC"}, {9, 1, 5}}};

// Indexed by kind, 1 to 3. generate prints kind 2 as two shorter lines instead, so only entries 1
// and 3 reach a question.
const char* const kQuestionEnding[4] = {"", "the largest?", "neither the largest nor the smallest?", "the smallest?"};

constexpr platform::Colour kLightYellow = platform::RGB(255, 255, 128);

std::string angleSign() { return platform::chr(217); }

}  // namespace

// Each derived angle closes one of the explanation's equations. Angle 3 completes 1 + 2 + 3, angle
// 4 is supplementary to 3, angle 6 completes 4 + 5 + 6, angle 7 completes 2 + 6 + 7, angle 8 is
// supplementary to 5, and angle 9 is 2 + 6. Example: 40, 30 and 50 give 3 = 110, 4 = 70, 6 = 60, 7
// = 90, 8 = 130 and 9 = 90. Index 0 stays 0.
std::array<int, 10> angleSizes(int angle1, int angle2, int angle5) {
    std::array<int, 10> a{};
    a[1] = angle1;
    a[2] = angle2;
    a[5] = angle5;
    a[3] = 180 - a[1] - a[2];
    a[4] = 180 - a[3];
    a[6] = 180 - a[4] - a[5];
    a[7] = 180 - a[2] - a[6];
    a[8] = 180 - a[5];
    a[9] = a[2] + a[6];
    return a;
}

// Sets a scale of -10 to 10 on both axes and draws four lines from A: to the upper end, to the
// lower end, and from C to D and to B. It leaves font size 6 and red current for the labels
// printed next.
void drawLines(platform::Surface& s) {
    s.setScale(-10, 10, 10, -10);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.line(-7, 0, 7, 8, platform::colours::Black);
    s.line(-7, 0, 7, -8, platform::colours::Black);
    s.line(5.5, -7.14, 2, 5.143, platform::colours::Black);
    s.line(5.5, -7.14, -2, 2.9, platform::colours::Black);
    s.setFontSize(6);
    s.setForeColor(platform::colours::Red);
}

// Sets red on every call, because printPointLetters may have left another colour current.
// Placement comes from kLabelPlaces by figure number 1 to 8.
void printAngleLabel(platform::Surface& s, int figureNumber, const std::string& text) {
    s.setForeColor(platform::colours::Red);
    lessons::printNumberedLabel(s, kLabelPlaces, figureNumber, text, "DoProblemGE17");
}

// Letters print in black on type 19's problem figure and in red in its explanation; type 16 never
// shows them.
void printPointLetters(platform::Surface& s, platform::Colour letterColour) {
    s.setForeColor(letterColour);
    for (const auto& p : kPointLetters) {
        s.currentX = p.x;
        s.currentY = p.y;
        s.print(p.letter);
    }
}

}  // namespace geo::anglecalc

namespace geo {

using lessons::Problem;
using namespace anglecalc;

void AngleCalculationsLesson::generate(Problem& p, lessons::Draws& draws) {
    // A zero in entry 1 selects the none-correct mode; entry 2 steps angle 2 up from 15 in fives.
    const auto first = draws.random(8, 2);
    const int none = first[1];
    const int angle2 = 15 + 5 * first[2];
    const int angle1 = 20 + 5 * draws.random(13, 1)[1];
    // Caps angle 5 so that angle 6, which is 180 − angle 1 − angle 2 − angle 5, stays positive.
    // Example: angles 80 and 50 give m = (160 − 136) / 5 = 4. With draws below m, angle 5 is 20 to
    // 35, so angle 6 is at least 15. The cap of 15 bounds angle 5 at 90.
    const int m = std::min(15, (160 - angle1 - angle2 - 6) / 5);
    const int angle5 = 20 + 5 * draws.random(m, 1)[1];
    Figure f;
    f.size = angleSizes(angle1, angle2, angle5);
    // The draw is used as a zero-based index into kGivenTriples; that triple's figure numbers
    // become labels 1 to 3.
    const int triple = draws.random(28, 1)[1];
    for (int k = 1; k <= 3; ++k) f.labelled[k] = kGivenTriples[triple][k - 1];
    auto given = [&](int n) { return n == f.labelled[1] || n == f.labelled[2] || n == f.labelled[3]; };
    // Label 4 is the first figure number in a drawn order of seven that is not already labelled;
    // the loop stops once it is set.
    const auto order = draws.distinct(7, 7);
    for (int k = 1; k <= 7 && !f.labelled[4]; ++k)
        if (!given(order[k])) f.labelled[4] = order[k];

    for (int k = 1; k <= 4; ++k) p.note("label" + std::to_string(k), f.labelled[k]);
    p.figureLabels = {"1", "2", "3", "4"};
    // Type 16 prints labels 1 to 3 as givens and asks for label 4; type 19 prints all four values.
    const int givenLines = p.type == 16 ? 3 : 4;

    p.locate(5, 1);
    if (p.type == 16) {
        for (const char* line : {"In the figure", "(not drawn to scale)", "you are given", "the following:", ""})
            p.printLine(line);
    } else {
        for (const char* line : {"In the figure (not", "drawn to scale) you are", "given the following:", ""})
            p.printLine(line);
    }
    for (int k = 1; k <= givenLines; ++k)
        p.printWrapped(angleSign() + std::to_string(k) + " = " + std::to_string(f.size[f.labelled[k]]));
    p.printLine("");

    if (p.type == 16) {
        // The three distractors start at the lowest angle neither given nor asked.
        int distractor = 1;
        while (given(distractor) || distractor == f.labelled[4]) ++distractor;
        // Boxes 1 to 3 start at the distractor's size and box 4 holds the answer; none is zero
        // when the first draw was zero.
        p.kind = lessons::ChoiceKind::Values;
        p.value[1] = p.value[2] = p.value[3] = f.size[distractor];
        p.value[4] = f.size[f.labelled[4]];
        p.correctIndex = 4;
        p.step = 10;
        p.mode = none == 0 ? lessons::ChoiceMode::NoneCorrect : lessons::ChoiceMode::Ordinary;
        p.printWrapped("What is " + angleSign() + "4?");
        p.printWrapped("");
        p.setData(f);
        return;
    }

    const auto kindAndTriangle = draws.random(3, 2);
    const int kind = kindAndTriangle[1] + 1;  // 1 the largest, 2 neither, 3 the smallest
    const SideGroup& t = kTriangles[kindAndTriangle[2]];
    // Sides in order of decreasing opposite angle; equal angles are exchanged too.
    std::array<int, 4> rank{0, 1, 2, 3};
    // rank holds side indices 1 to 3 and opposite holds the figure numbers of the angles facing
    // them; both are swapped together.
    std::array<int, 4> opposite{0, t.opposite[0], t.opposite[1], t.opposite[2]};
    // Two bubble passes fully sort three entries by decreasing angle. Example, triangle ABC with
    // 40, 30, 110: AB faces 30, BC faces 40 and AC faces 110, so rank ends as {0, 3, 2, 1} and
    // largest gives AC.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i <= 2; ++i)
            if (!(f.size[opposite[i]] > f.size[opposite[i + 1]])) {
                std::swap(rank[i], rank[i + 1]);
                std::swap(opposite[i], opposite[i + 1]);
            }
    // A tie at the top or bottom blanks that rank, so there is no single largest or smallest side.
    // Neither also becomes 0 when either end ties, and 0 selects box 4, None of the above.
    if (f.size[opposite[1]] == f.size[opposite[2]]) rank[1] = 0;
    if (f.size[opposite[2]] == f.size[opposite[3]]) rank[3] = 0;
    int answer = kind == 1 ? rank[1] : kind == 3 ? rank[3] : (rank[1] == 0 || rank[3] == 0 ? 0 : rank[2]);

    p.kind = lessons::ChoiceKind::Texts;
    p.fixedOrder = true;
    for (int k = 1; k <= 3; ++k) p.text[k] = t.side[k - 1];
    p.text[4] = triangles::kNoneOfTheAbove;
    p.correctIndex = answer == 0 ? 4 : answer;
    p.figureLabels.insert(p.figureLabels.end(), {"A", "B", "C", "D"});
    p.note("triangle", t.name);
    p.note("kind", kind);

    p.printLine("Which side of");
    p.printLine(std::string("triangle ") + t.name + " is");
    if (kind == 2) {
        p.printLine("neither the largest");
        p.printLine("nor the smallest?");
    } else {
        p.printLine(kQuestionEnding[kind]);
    }
    p.setData(f);
}

// Both types use the same fixed box, whatever the problem.
std::optional<lessons::FigureBox> AngleCalculationsLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 5, .col = 25, .widthCols = 15, .heightRows = 10};
}

void AngleCalculationsLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    const auto& f = p.data<Figure>("DoProblemGE17");
    drawLines(s);
    for (int k = 1; k <= 4; ++k) printAngleLabel(s, f.labelled[k], std::to_string(k));
    if (p.type == 19) printPointLetters(s, platform::colours::Black);
}

// Type 19 fixes four choices: three sides and None of the above. Type 16 sets no choice count.
lessons::AnswerLayout AngleCalculationsLesson::answerLayout(const Problem& p) const {
    if (p.type == 16)
        return {.row = 17.5, .widthCols = 19, .heightPx = 45, .gapPx = 18, .yOffset = -5, .noneFontSize = 16};
    return {.row = 19.5, .widthCols = 19, .heightPx = 50, .gapPx = 25, .noneFontSize = 16, .choiceCount = 4};
}

std::optional<lessons::BoxFont> AngleCalculationsLesson::boxFont(const Problem& p, int k) const {
    return triangles::noneBoxFont(p, k, 16);
}

// Type 16 shows all eight numbered angles and the equations linking them in a larger window. Type
// 19 shows the point letters and the triangle inequality.
void AngleCalculationsLesson::showExplanation(const Problem& p) {
    auto& form = frmKW();
    form.picExpWindowHeading->setPicture(resources::picture(resources::Holder::ExpHeading, 4), "picHdg(4)");
    form.picExpWindowHeading->refresh();

    auto* box = form.picGraphExp;
    if (p.type == 16)
        PlaceGraphExp(4.5, 24.5, 14.5, 9);
    else
        PlaceGraphExp(4.5, 26, 12.5, 8);
    auto& s = box->surface();
    s.setBackColor(kLightYellow);
    drawLines(s);
    if (p.type == 16) {
        for (int n = 1; n <= 8; ++n) printAngleLabel(s, n, std::to_string(n));
    } else {
        printPointLetters(s, platform::colours::Red);
    }
    box->refresh();
    box->setVisible(true);

    // n is the number of entries after the empty first one (6 for type 16, 7 for type 19);
    // SplitProblemLines fills G.gProblemLines and sets count.
    std::array<std::string, 11> lines;
    const std::string a = angleSign(), deg = platform::chr(216);
    int n = 0;
    if (p.type == 16) {
        lines = {"",
                 "The essential equations are as follows:",
                 a + "1 + " + a + "2 + " + a + "3 = 180" + deg + ".",
                 a + "4 + " + a + "5 + " + a + "6 = 180" + deg + ".",
                 a + "3 + " + a + "4 = 180" + deg + ".",
                 a + "5 + " + a + "8 = 180" + deg + ".",
                 a + "2 + " + a + "6 + " + a + "7 = 180" + deg + "."};
        n = 6;
    } else {
        lines = {"",
                 "The basic inequality for triangles is as follows:\r",
                 "If two angles of a triangle are unequal,",
                 "then the opposite sides are unequal in the same order.",
                 "\rFor example, if in triangle ABC",
                 a + "A  >  " + a + "B, then BC > AC.",
                 "",
                 ""};
        n = 7;
    }
    int count = 0;
    SplitProblemLines(lines, count, n);
    ExpLocate(2, 1);
    G.gMaxLineChars = 25;
    for (int i = 1; i <= count; ++i) {
        std::string_view row = G.gProblemLines[i];
        // Strips leading spaces. min keeps an all-space row from using npos and leaves it empty.
        row.remove_prefix(std::min(row.size(), row.find_first_not_of(' ')));
        ExpPrintParagraph(row);
        // Type 16 prints a blank line after each equation.
        if (p.type == 16) ExpPrintLine();
    }
}

}  // namespace geo
