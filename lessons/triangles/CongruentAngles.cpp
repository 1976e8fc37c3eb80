/*
 * Builds the type-15 problem and its explanation. statementTable holds every fact, distractor and
 * fourth-choice text; generate draws a fact row and a conclusion, adjusts them so the fact helps
 * without being the conclusion, fills four text choices with the fact first and stores the pair as
 * a Drawn with setData. showExplanation reads that Drawn back and prints the paragraphs
 * explanationParagraphs derives from it, narrow beside the figure and wide below it.
 */
#include "lessons/triangles/CongruentAngles.h"

#include "lessons/triangles/TriangleExplanation.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/ExpLines.h"
#include "presentation/LessonInterface.h"

namespace geo {

namespace congruentAngles {

namespace {

const std::string kAngle = platform::chr(217);

// Conclusion 1 is the equality of the angles at C, any other value that of the angles at A and D;
// the same text ends both the question and the explanation.
std::string conclusionText(int conclusion) {
    return conclusion == 1 ? kAngle + "BCA = " + kAngle + "DCE." : kAngle + "A = " + kAngle + "D.";
}

}  // namespace

// Built once, on the first call, and shared by generate and the explanation; generate reaches
// distractors as row 6 plus a draw and the fourth choice as row 16 plus an offset, so moving a row
// changes which texts those draws reach.
const std::array<std::string, 22>& statementTable() {
    static const std::array<std::string, 22> table = [] {
        const std::string& a = kAngle;
        return std::array<std::string, 22>{
            "",
            // facts 1 to 6 (5 for the first conclusion, 6 for the second)
            "DE = EF", a + "D = " + a + "F", a + "DCE = " + a + "FCE", "DC = CF", a + "A = " + a + "D",
            a + "BCA = " + a + "DCE",
            // distractors 7 to 16
            a + "A = " + a + "F", a + "B = " + a + "CED", a + "B = " + a + "CEF", a + "CED = " + a + "CEF",
            "DE = CD/2", "EF = CF/2", "AB = AC/2", "AB = DE", "AB = EF", "AB = BC",
            // fourth choices 17 to 21, completed by a number
            a + "A =", a + "CDE =", "DE =", "BC =", "AB ="};
    }();
    return table;
}

std::vector<std::string> explanationParagraphs(const Drawn& d) {
    const std::string& a = kAngle;
    const std::string fact = "If " + statementTable()[d.factRow] + ", then ";
    auto congruent = [](const std::string& rule) {
        return "triangle CDE is congruent to triangle CFE: " + rule + ".";
    };
    // Each way ends with the conclusion asked, from the corresponding angles of
    // the congruent triangles.
    const std::string viaCorresponding =
        d.conclusion == 1
            ? "So " + a + "DCE = " + a + "FCE (corresponding angles) and " + a + "FCE = " + a + "BCA (vertical angles): " +
                  conclusionText(1)
            : "So " + a + "D = " + a + "F (corresponding angles) and " + a + "F = " + a + "A (similar triangles): " +
                  conclusionText(2);
    std::vector<std::string> para{"Triangle ABC is similar to triangle FEC: AAA.", ""};
    // Rows 1, 3, 4, 5 and 6 prove CDE congruent to CFE and then fall through to viaCorresponding
    // after a blank row; row 2 returns early with its own closing paragraph instead.
    switch (d.factRow) {
    case 1: para.push_back(fact + congruent("SAS")); break;
    case 3: para.push_back(fact + congruent("ASA")); break;
    // Right triangles with equal hypotenuses and a common leg.
    case 4: para.push_back(fact + "right " + congruent("HL")); break;
    case 5: para.push_back(fact + a + "D = " + a + "F (as " + a + "A = " + a + "F), so " + congruent("AAS")); break;
    case 6:
        para.push_back(fact + a + "DCE = " + a + "FCE (as " + a + "BCA = " + a + "FCE), so " + congruent("ASA"));
        break;
    case 2:
        // Equal angles at D and F give the conclusion without a congruence.
        if (d.conclusion == 1) {
            para.push_back(fact + a + "DCE = " + a + "FCE (the third angles of right triangles CDE and CFE).");
            para.push_back("");
            para.push_back("And " + a + "FCE = " + a + "BCA (vertical angles): " + conclusionText(1));
        } else {
            para.push_back("If " + statementTable()[2] + ", then, as " + a + "F = " + a + "A (similar triangles), " +
                          conclusionText(2));
        }
        return para;
    }
    para.push_back("");
    para.push_back(viaCorresponding);
    return para;
}

}  // namespace congruentAngles

using lessons::Problem;

void CongruentAnglesLesson::generate(Problem& p, lessons::Draws& draws) {
    const auto& table = congruentAngles::statementTable();
    congruentAngles::Drawn d;
    d.factRow = draws.distinct(5, 2)[1];
    const int offset = draws.distinct(5, 2)[1];
    const auto distractor = draws.distinct(10, 2);
    // Drawn before the adjustment below, which depends on it: with a fact draw of 5, conclusion 1
    // turns factRow into 5 (angle A = angle D) and conclusion 2 into 6 (angle BCA = angle DCE).
    d.conclusion = draws.distinct(2, 2)[1];
    const auto r = draws.random(10, 2);
    const int angle = 5 * r[1] + 15, length = r[2] + 2;
    // The fifth fact row is the one that fits the conclusion asked: never the conclusion itself.
    if (d.factRow > 4) d.factRow = 4 + d.conclusion;
    // Nor the conclusion by vertical angles: angle DCE = angle FCE is angle BCA =
    // angle DCE, since angles FCE and BCA are vertical; that fact asks the other.
    if (d.factRow == 3) d.conclusion = 2;

    p.kind = lessons::ChoiceKind::Texts;
    p.correctIndex = 1;
    p.text[1] = table[d.factRow];
    p.text[2] = table[6 + distractor[1]];
    p.text[3] = table[6 + distractor[2]];
    // Offsets 1 and 2 reach the angle rows 17 and 18 and take angle (r[1] = 3 gives 30); offsets 3
    // to 5 reach the length rows and take length.
    p.text[4] = table[16 + offset] + vb::Str(offset <= 2 ? angle : length);
    // Read back by showExplanation as a Drawn.
    p.setData(d);

    p.note("fact", d.factRow);
    p.note("fourth", 16 + offset);
    p.note("distractor1", 6 + distractor[1]);
    p.note("distractor2", 6 + distractor[2]);
    p.note("conclusion", d.conclusion);

    p.locate(5, 1);
    p.printLine("In the figure you are");
    p.printLine("given that AB and DF are");
    p.printLine("both perpendicular to");
    p.printLine("BE, and that AF inter-");
    p.printLine("sects BE at point C.");
    p.printLine("");
    p.printLine("Problem: To conclude");
    p.printWrapped("that " + congruentAngles::conclusionText(d.conclusion));
    p.printLine("");
    p.printLine("Which of the following");
    p.printLine("would be the single");
    p.printLine("most useful piece of");
    p.printLine("additional information?");
    p.printLine("");
    // The same letters drawFigure prints.
    for (const char* label : {"A", "B", "C", "D", "E", "F"}) p.figureLabels.push_back(label);
}

lessons::AnswerLayout CongruentAnglesLesson::answerLayout(const Problem&) const {
    return {.row = 19.5, .widthCols = 19, .heightPx = 50, .gapPx = 25, .choiceCount = 4};
}

std::optional<lessons::FigureBox> CongruentAnglesLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 5, .col = 25, .widthCols = 15, .heightRows = 10};
}

void CongruentAnglesLesson::drawFigure(const Problem&, platform::Surface& s) const {
    s.setScale(-10, 10, 10, -10);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    // B is at (-8, 0) and E at (8, 0); DF is the vertical at x = 8, and AB rises from B to A at
    // (-8, 4.4).
    s.line(-8, 0, 8, 0);
    s.line(8, 7, 8, -7);
    s.line(-2, 0, 8, 7);
    s.line(-8, 0, -8, 4.4);
    s.line(-8, 4.4, 8, -7);
    s.setFontSize(6);
    s.setForeColor(platform::RGB(255, 0, 0));
    // Each text starts just above and left of its point, e.g. A at (-9, 4.8) beside A at (-8,
    // 4.4).
    for (auto [x, y, text] : {std::tuple{-9.0, 4.8, "A"}, {-9.0, 0.4, "B"}, {-2.7, -0.3, "C"}, {8.4, 7.4, "D"},
                              {8.4, 0.4, "E"}, {8.4, -6.6, "F"}}) {
        s.currentX = x;
        s.currentY = y;
        s.print(text);
    }
}

void CongruentAnglesLesson::showExplanation(const Problem& p) {
    const auto para = congruentAngles::explanationParagraphs(p.data<congruentAngles::Drawn>("DoProblemGE16"));
    triangles::startFigureExplanation(4);
    ExpLocate(2, 1);
    for (const std::string& text : para) {
        // Narrow beside the figure (rows 2 to 11), the window's width below it.
        ExpUpdateRowCol();
        // Set once per paragraph, from the row it starts on, so a paragraph begun on row 11 keeps
        // the narrow width throughout.
        G.gMaxLineChars = G.gExpCurRow < 12 ? 19 : 38;
        if (text.empty()) ExpPrintLine("");
        else ExpPrintParagraph(text);
    }
}

}  // namespace geo
