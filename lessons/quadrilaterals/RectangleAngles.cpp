/*
 * Builds, draws, explains and checks type 21: two of eight angles in rectangle ABCD, with diagonal
 * AC and segment BE where CE = CB, are marked 1 and 2, and the student picks the comparison that
 * holds. generate draws the pair and picks the right box from the angles' order of size. It stores
 * the pair as a MarkedPair, which drawFigure and showExplanation read back to number the angles
 * and to add an ordering line. checkRectangleAngles reads the marked angles from the drawn figure
 * itself and measures them in five rectangles of different proportions.
 */
#include "lessons/quadrilaterals/RectangleAngles.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/quadrilaterals/FigureReading.h"
#include "lessons/quadrilaterals/QuadrilateralLessons.h"
#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <cmath>
#include <utility>

namespace geo {

namespace quadrilaterals {

namespace {

// The eight angles in order of size, each by a point on one arm, its vertex and
// a point on the other arm.
constexpr const char* kAngle[9] = {"", "ACB", "DAC", "CAB", "DCA", "CBE", "CEB", "ADC", "AEB"};

// The \r breaks the text into two lines; checkRectangleAngles expects box 4 to hold this exact
// text.
const std::string kNoneDetermined = "None of the above\rcan be determined";

// The corners of the rectangle in the figure's scale.
std::pair<double, double> corner(char name) {
    // Corners sit at ±8 on the -10 to 10 scale set by drawRectangleWithDiagonal; any other letter,
    // D among them, gives (-8, -8).
    switch (name) {
    case 'A': return {-8, 8};
    case 'B': return {8, 8};
    case 'C': return {8, -8};
    default: return {-8, -8};
    }
}

// E on AC with CE = CB as drawn: the box is taller than wide, so where that is
// in the scale depends on the box's proportions.
std::pair<double, double> pointE(const platform::Surface& s) {
    // The length of CB is measured in pixels and laid off from C along the pixel direction towards
    // A, then turned back into the scale. E therefore lies where CE = CB on screen; user units
    // match on both axes only in a square box.
    const double cb = std::fabs(s.toPixelY(8) - s.toPixelY(-8));
    const auto [dx, dy] = pixelDirection(s, -16, 16);  // from C towards A
    return {s.toUserX(s.toPixelX(8) + cb * dx), s.toUserY(s.toPixelY(-8) + cb * dy)};
}

std::pair<double, double> pointOf(const platform::Surface& s, char name) {
    return name == 'E' ? pointE(s) : corner(name);
}

void printAngleNumber(platform::Surface& s, int angle, const std::string& text) {
    platform::requireIndex("PrintAngleLabel", "label", angle, 1, 8);
    const char* name = kAngle[angle];
    // name[1] is the vertex, and name[0] and name[2] are points on the arms, passed as offsets
    // from it. Example: 5 is CBE, with vertex B at (8, 8) and arms towards C, offset (0, -16), and
    // towards E.
    const auto [x, y] = pointOf(s, name[1]);
    const auto [ax, ay] = pointOf(s, name[0]);
    const auto [bx, by] = pointOf(s, name[2]);
    printInAngle(s, x, y, ax - x, ay - y, bx - x, by - y, text);
}

}  // namespace

void drawRectangleWithDiagonal(platform::Surface& s) {
    // pointE reads this scale, so the scale has to be set before pointE is called.
    s.setScale(-10, 10, 10, -10);
    s.setDrawWidth(1);
    s.setForeColor(platform::colours::Black);
    s.box(-8, 8, 8, -8);
    s.line(-8, 8, 8, -8);
    const auto [ex, ey] = pointE(s);
    s.line(8, 8, ex, ey);
    s.setFontSize(6);
    printAt(s, -9.4, 9, "A");
    printAt(s, 8.5, 9, "B");
    printAt(s, 8.5, -8, "C");
    printAt(s, -9.4, -8, "D");
    // Below AC, on the side where no segment leaves E.
    printOutsideCorner(s, ex, ey, -1, -1, "E");
    // Left red, so the angle numbers that drawFigure prints next come out red.
    s.setForeColor(platform::colours::Red);
}

}  // namespace quadrilaterals

using lessons::Problem;
using quadrilaterals::angleSign;

void RectangleAnglesLesson::generate(Problem& p, lessons::Draws& draws) {
    const auto drawn = draws.distinct(8, 2);
    const quadrilaterals::MarkedPair pair{drawn[1], drawn[2]};
    const std::string a = angleSign();
    p.kind = lessons::ChoiceKind::Texts;
    p.fixedOrder = true;
    p.text[1] = " " + a + "1  <  " + a + "2";
    p.text[2] = " " + a + "1  >  " + a + "2";
    p.text[3] = " " + a + "1  =  " + a + "2";
    p.text[4] = quadrilaterals::kNoneDetermined;
    // Numbered by size: 1 = 2 < 3 = 4 < 5 = 6 < 7 < 8.
    const bool equalPair = std::abs(pair.first - pair.second) == 1 && std::max(pair.first, pair.second) % 2 == 0 &&
                           std::max(pair.first, pair.second) != 8;
    p.correctIndex = equalPair ? 3 : pair.first < pair.second ? 1 : 2;
    // drawFigure and showExplanation read this back as a MarkedPair under the key "DoProblemKW24".
    p.setData(pair);
    p.note("label1", pair.first);
    p.note("label2", pair.second);
    p.figureLabels = {"1", "2"};

    p.locate(4, 1);
    p.printLine("You are given rectangle ABCD");
    p.printLine("with diagonal AC.");
    p.printLine("Suppose that DA > DC.");
    p.printLine("");
    p.printLine("E is a point on AC");
    p.printLine("such that CE = CB.");
    p.printLine("");
    p.printLine(a + "1 and " + a + "2 are the angles");
    p.printLine("indicated in the figure.");
    p.printLine("");
    p.printLine("Which of the following");
    p.printLine("statements is correct?");
    p.printLine("");
}

std::optional<lessons::FigureBox> RectangleAnglesLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 6, .col = 26.5, .widthCols = 13, .heightRows = 10};
}

void RectangleAnglesLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    quadrilaterals::drawRectangleWithDiagonal(s);
    const auto& pair = p.data<quadrilaterals::MarkedPair>("DoProblemKW24");
    quadrilaterals::printAngleNumber(s, pair.first, " 1");
    quadrilaterals::printAngleNumber(s, pair.second, " 2");
}

lessons::AnswerLayout RectangleAnglesLesson::answerLayout(const Problem&) const {
    return {.row = 19, .widthCols = 19, .heightPx = 50, .gapPx = 15, .choiceCount = 4};
}

bool RectangleAnglesLesson::printOwnChoices(const Problem& p) {
    // Boxes 1 to 3 go through the exponent printer; box 4 is printed in bold Times New Roman as
    // two lines, at y 0 and y 20.
    for (int k = 1; k <= 3; ++k) {
        SetAnswerPosition(k, 12, 55);
        isPrintExponentExpression(k, p.box[k], 14);
    }
    SetAnswerFont(4, "Times New Roman", true, 14);
    SetAnswerPosition(4, 0, 55);
    PrintAnswerText(4, "None of the above");
    SetAnswerPosition(4, 20, 55);
    PrintAnswerText(4, "can be determined");
    ResetAnswerFont(4);
    return true;
}

std::optional<lessons::BoxFont> RectangleAnglesLesson::boxFont(const Problem&, int k) const {
    if (k == 4) return lessons::BoxFont{.name = "Times New Roman", .bold = true, .size = 14};
    return std::nullopt;
}

namespace quadrilaterals {

std::string orderingLine(const MarkedPair& pair) {
    const int low = std::min(pair.first, pair.second), high = std::max(pair.first, pair.second);
    // The chain of comparisons orders every pair but angles CAB and DCA against
    // the larger angles CBE, CEB, ADC and AEB.
    if (low < 3 || low > 4 || high < 5) return {};
    const std::string a = angleSign();
    const std::string larger = high == 5   ? a + "CBE = 90 - " + platform::chr(189) + a + "ACB"
                               : high == 6 ? a + "CEB = " + a + "CBE = 90 - " + platform::chr(189) + a + "ACB"
                               : high == 7 ? a + "ADC = 90"
                                           : a + "AEB > 90";
    return larger + " > 90 - " + a + "ACB = " + a + "CAB" + (low == 4 ? " = " + a + "DCA" : "") +
           (high <= 6 ? ": the angles of triangles CBE and ABC add up to 180."
                      : ": the angles of triangle ABC add up to 180.");
}

}  // namespace quadrilaterals

void RectangleAnglesLesson::showExplanation(const Problem& p) {
    using namespace quadrilaterals;
    const std::string ordering = orderingLine(p.data<MarkedPair>("DoProblemKW24"));
    // The window is set up again only when the ordering line will follow, so that it has room to
    // scroll.
    if (!ordering.empty()) {
        // The window scrolls on over the added line.
        const lessons::ExplanationWindow window = explanationWindow(p.type);
        SetUpExpWindow(3, window.scrollLines, window.headingLines);
    }
    // The first paragraphs sit beside the figure, so their lines are kept to 25 characters.
    G.gMaxLineChars = 25;
    showHeadingPicture(3);
    ExpLocate(1.5, 1);
    for (const char* t : {"You are given rectangle ABCD with diagonal AC.", "Suppose that DA > DC.", "",
                          "E is a point on AC such that CE = CB.", ""})
        ExpPrintParagraph(t);

    // The figure is drawn without angle numbers, so the explanation shows no 1 or 2.
    showExplanationFigure(2, 27.5, 10, 8, drawRectangleWithDiagonal);

    const std::string a = angleSign();
    const std::string lines[] = {
        a + "ACB = " + a + "DAC: alternate interior angles.",
        a + "CAB = " + a + "DCA: alternate interior angles.",
        a + "CBE = " + a + "CEB: base angles of isosceles triangle.",
        a + "ACB < 45 < " + a + "CBE < 90 < " + a + "AEB.",
        a + "CAB > 45 and " + a + "ADC = 90.",
    };
    for (int i = 0; i < 5; ++i) {
        // The first two lines run beside the figure, the others below it.
        if (i == 2) G.gMaxLineChars = 43;
        ExpPrintParagraph(lines[i]);
    }
    if (!ordering.empty()) {
        G.gMaxLineChars = 38;  // beside the scroll bar
        ExpPrintParagraph(ordering);
    }
}

namespace quadrilaterals {

lessons::Verdict checkRectangleAngles(const Problem& p, const platform::Surface* figure) {
    auto fault = [](std::string why) { return lessons::Verdict{'?', std::move(why)}; };
    if (!figure) return fault("no figure was drawn");
    const std::string q = p.questionText();
    for (const char* fact : {"rectangle ABCD", "diagonal AC", "DA > DC", "E is a point on AC", "CE = CB"})
        if (vb::InStr(q, fact) == 0) return fault(std::string("the question does not say ") + fact);
    // The figure must mark exactly the labels 1 and 2 and nothing more.
    const AngleReading f = readAngles(*figure);
    if (!f.fault.empty()) return fault(f.fault);
    if (f.angles.size() != 2 || !f.angles.count("1") || !f.angles.count("2"))
        return fault("the figure does not mark exactly angles 1 and 2");

    // Rectangles with DC = 1 and DA longer, E on AC at the distance CB from C.
    int less = 0, greater = 0, equal = 0;
    // DC is 1 and DA = h. CB is also h, so E lies h from C towards A: for h = 2 the diagonal is
    // about 2.236 and E is about (0.106, 1.789). A comparison counts as determined only when it
    // holds for all five heights.
    for (double h : {1.05, 1.4, 2.0, 3.5, 9.0}) {
        const double diagonal = std::hypot(1.0, h);
        std::map<char, Point> model{{'A', {0, h}}, {'B', {1, h}}, {'C', {1, 0}}, {'D', {0, 0}},
                                    {'E', {1 - h / diagonal, h * h / diagonal}}};
        const double first = degrees(model, f.angles.at("1")), second = degrees(model, f.angles.at("2"));
        if (std::isnan(first) || std::isnan(second)) return fault("a marked angle names a point the problem lacks");
        // Angles within 1e-9 degrees of each other count as equal.
        if (std::abs(first - second) < 1e-9) ++equal;
        else if (first < second) ++less;
        else ++greater;
    }
    // wanted keeps the none text unless one outcome holds in all five rectangles. Its length over
    // 3 marks that case, because "1<2", "1>2" and "1=2" are three characters long.
    std::string wanted = "None of the above can be determined";
    if (less == 5) wanted = "1<2";
    if (greater == 5) wanted = "1>2";
    if (equal == 5) wanted = "1=2";

    lessons::Verdict v{'?', {}};
    for (int b = 1; b <= 4; ++b) {
        std::string shown;
        // Box text is flattened: carriage returns become blanks, then angle signs and blanks are
        // removed, so " ∠1  <  ∠2" reads "1<2".
        for (char c : p.box[b]) shown += c == '\r' ? ' ' : c;
        shown = vb::Replace(vb::Replace(shown, angleSign(), ""), " ", "");
        // Box 4 matches only when no comparison is determined; any other box matches when its
        // flattened text equals wanted. A second match is a fault.
        if (b == 4 ? p.box[b] == "None of the above\rcan be determined" && wanted.size() > 3 : shown == wanted) {
            if (v.letter != '?') return fault("two boxes hold the answer");
            v.letter = lessons::boxLetter(b);
        }
    }
    if (v.letter == '?') return fault("no box holds the comparison " + wanted);
    return v;
}

}  // namespace quadrilaterals
}  // namespace geo
