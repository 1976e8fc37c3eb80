#include "lessons/quadrilaterals/RectangleAngles.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/quadrilaterals/FigureReading.h"
#include "lessons/quadrilaterals/QuadrilateralLessons.h"
#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "platform/Cp1252.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <cmath>

namespace geo {

namespace quadrilaterals {

namespace {

// Where the number of each of the eight angles is printed, in the figure's
// scale, at least 3 pixels clear of the lines.
constexpr lessons::LabelPlace kLabelAt[9] = {{0, 0},     {6.6, -4.9},  {-7.5, 5.8},  {-5.9, 7.6}, {4.7, -6.3},
                                             {6.3, 6.8}, {-1.6, 3.2}, {-7.5, -6.5}, {-3.4, 5}};

const std::string kNoneDetermined = "None of the above\rcan be determined";

}  // namespace

void drawRectangleWithDiagonal(platform::Surface& s) {
    s.setScale(-10, 10, 10, -10);
    s.setDrawWidth(1);
    s.setForeColor(platform::colours::Black);
    s.box(-8, 8, 8, -8);
    s.line(-8, 8, 8, -8);
    s.line(8, 8, -3, 3);
    s.setFontSize(6);
    printAt(s, -9.4, 9, "A");
    printAt(s, 8.5, 9, "B");
    printAt(s, 8.5, -8, "C");
    printAt(s, -9.4, -8, "D");
    printAt(s, -4.4, 3.2, "E");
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
    int label = 1;
    for (int angle : {pair.first, pair.second})
        lessons::printNumberedLabel(s, quadrilaterals::kLabelAt, angle, " " + std::to_string(label++), "PrintAngleLabel");
}

lessons::AnswerLayout RectangleAnglesLesson::answerLayout(const Problem&) const {
    return {.row = 19, .widthCols = 19, .heightPx = 50, .gapPx = 15, .choiceCount = 4};
}

bool RectangleAnglesLesson::printOwnChoices(const Problem& p) {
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
    // Only angles 3 and 4 against 5 and 6 are ordered by no line of the chain.
    if (low < 3 || low > 4 || high < 5 || high > 6) return {};
    const std::string a = angleSign();
    return (high == 6 ? a + "CEB = " : "") + a + "CBE = 90 - " + platform::chr(189) + a + "ACB > 90 - " + a +
           "ACB = " + a + "CAB" + (low == 4 ? " = " + a + "DCA" : "") +
           ": the angles of triangles CBE and ABC add up to 180.";
}

}  // namespace quadrilaterals

void RectangleAnglesLesson::showExplanation(const Problem& p) {
    using namespace quadrilaterals;
    const std::string ordering = orderingLine(p.data<MarkedPair>("DoProblemKW24"));
    if (!ordering.empty()) {
        // The window scrolls on over the added line.
        const lessons::ExplanationWindow window = explanationWindow(p.type);
        SetUpExpWindow(3, window.scrollLines, window.headingLines);
    }
    G.gMaxLineChars = 25;
    showHeadingPicture(3);
    ExpLocate(1.5, 1);
    for (const char* t : {"You are given rectangle ABCD with diagonal AC.", "Suppose that DA > DC.", "",
                          "E is a point on AC such that CE = CB.", ""})
        ExpPrintParagraph(t);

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
    const AngleReading f = readAngles(*figure);
    if (!f.fault.empty()) return fault(f.fault);
    if (f.angles.size() != 2 || !f.angles.count("1") || !f.angles.count("2"))
        return fault("the figure does not mark exactly angles 1 and 2");

    // Rectangles with DC = 1 and DA longer, E on AC at the distance CB from C.
    int less = 0, greater = 0, equal = 0;
    for (double h : {1.05, 1.4, 2.0, 3.5, 9.0}) {
        const double diagonal = std::hypot(1.0, h);
        std::map<char, Point> model{{'A', {0, h}}, {'B', {1, h}}, {'C', {1, 0}}, {'D', {0, 0}},
                                    {'E', {1 - h / diagonal, h * h / diagonal}}};
        const double first = degrees(model, f.angles.at("1")), second = degrees(model, f.angles.at("2"));
        if (std::isnan(first) || std::isnan(second)) return fault("a marked angle names a point the problem lacks");
        if (std::abs(first - second) < 1e-9) ++equal;
        else if (first < second) ++less;
        else ++greater;
    }
    std::string wanted = "None of the above can be determined";
    if (less == 5) wanted = "1<2";
    if (greater == 5) wanted = "1>2";
    if (equal == 5) wanted = "1=2";

    lessons::Verdict v{'?', {}};
    for (int b = 1; b <= 4; ++b) {
        std::string shown;
        for (char c : p.box[b]) shown += c == '\r' ? ' ' : c;
        shown = vb::Replace(vb::Replace(shown, angleSign(), ""), " ", "");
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
