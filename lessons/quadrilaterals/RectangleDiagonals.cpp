/*
 * Builds the type 26 problems about a rectangle ABCD with CD = 1 whose diagonals meet at E.
 * generate draws a case, an asked quantity and a miss selector, and fills the four boxes from the
 * fixed case table. It stores the draws with setData and prints the question. showExplanation
 * reads that stored Drawn record back, so it needs a problem that generate has already filled.
 * drawRectangle draws the same figure for the question and for the explanation, and
 * explanationLines supplies the worked text for each case.
 */
#include "lessons/quadrilaterals/RectangleDiagonals.h"

#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

namespace geo {

namespace rectangle {

namespace {

using platform::chr;

const std::string kAngle = chr(217);
const std::string kRoot = chr(133);
const std::string kHalf = chr(189);
const std::string kDot = chr(248);
const std::string kTie = chr(255);

// One row per case: the fact stated in the question, then the asked quantities and their box texts
// by asked index 1..4 (index 0 stays empty), then the text that replaces the answer when no box
// may be right.
struct Case {
    std::string given;
    std::array<std::string, 5> quantity;  // 1..4
    std::array<std::string, 5> value;     // 1..4, as the boxes show them
    std::string replacement;              // shown instead when no box may be right
};

// caseNo must be 1..4, because rows is indexed by caseNo - 1. The rows are built once, on the
// first call. Cases 1 and 2 share the angle quantities and degree values, and generate rewrites
// some of them for case 2. Example: caseRow(3).value[2] is "1", the length AD when angle BAC is 45
// degrees.
const Case& caseRow(int caseNo) {
    static const std::array<std::string, 5> angles{"", kAngle + "BAC", kAngle + "CAD", kAngle + "AED",
                                                   kAngle + "DAC+" + kAngle + "AED"};
    static const std::array<std::string, 5> lengths{"", "AC", "AD", "CE", "the area of triangle CDE"};
    static const std::array<std::string, 5> degrees{"", "60 degrees", "30 degrees", "120 degrees", "150 degrees"};
    static const Case rows[4] = {
        {"AC = 2 ", angles, degrees, "75 degrees"},
        {"AD=1", angles, degrees, "75 degrees"},
        {kAngle + "BAC=45 degrees", lengths, {"", kRoot + "2", "1", kRoot + "2 /2", "1/4"}, "3"},
        {kAngle + "BAC=60 degrees", lengths, {"", "2", kRoot + "3", "1", kRoot + "3 /4"}, "3"},
    };
    return rows[caseNo - 1];
}

}  // namespace

// The scale puts y = 10 at the top, so the box from (-8, 8) to (8, -8) is centred on the origin,
// and both diagonals cross there, where E is printed. A is top left, B top right, C bottom right
// and D bottom left. Each sign pair pushes its letter outward from its corner.
void drawRectangle(platform::Surface& s) {
    s.setScale(-10, 10, 10, -10);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.box(-8, 8, 8, -8);
    s.line(-8, 8, 8, -8);
    s.line(8, 8, -8, -8);
    s.setFontSize(6);
    // Placed in pixels: the explanation's copy is drawn in a smaller box.
    quadrilaterals::printOutsideCorner(s, -8, 8, -1, 1, "A");
    quadrilaterals::printOutsideCorner(s, 8, 8, 1, 1, "B");
    quadrilaterals::printOutsideCorner(s, 8, -8, 1, -1, "C");
    quadrilaterals::printOutsideCorner(s, -8, -8, -1, -1, "D");
    quadrilaterals::printInAngle(s, 0, 0, 8, 8, 8, -8, "E");
}

// Case 1 gives DAC = 30, BAC = 60, AED = 120 and a sum of 150, matching the "150 degrees" answer
// for asked 4. Case 2, the square, gives 45, 45, 90 and 135, which are the values generate writes
// into the boxes.
std::vector<std::string> explanationLines(int caseNo) {
    const std::string a = kAngle;
    if (caseNo <= 2) {
        const bool square = caseNo == 2;
        const std::string dac = square ? "45" : "30";
        const std::string aed = square ? "90" : "120";
        return {
            square ? "We are given that CD=1 and AD=1." : "We are given that CD=1 and AC=2.",
            "We know from triangle ADC that",
            square ? "tan(" + a + "DAC) = 1, so " + a + "DAC = 45 degrees."
                   : "sin(" + a + "DAC) = " + kHalf + ", so " + a + "DAC = 30 degrees.",
            "As " + a + "DAC and " + a + "BAC are complementary,",
            a + "BAC = 90 - " + a + "DAC = 90 - " + dac + " = " + (square ? "45" : "60") + " degrees.",
            "Since triangles ADB and DAC are congruent,",
            a + "ADB = " + a + "DAC = " + dac + " degrees.",
            "Since the angles of triangle ADE",
            "add up to 180, " + a + "AED = 180 - " + a + "DAC - " + a + "ADB = " + aed + " degrees.",
            "Also, " + a + "DAC + " + a + "AED = " + aed + " + " + dac + " = " + (square ? "135" : "150") +
                " degrees.",
        };
    }
    // Case 3 derives AC = root 2, AD = 1, CE = root 2 / 2 and an area of 1/4. Case 4 derives AC =
    // 2, AD = root 3, CE = 1 and an area of root 3 / 4. These are the box values in caseRow.
    const bool sixty = caseNo == 4;
    const std::string bac = sixty ? "60" : "45";
    // Both cases end their last line with this shared product; only the final factor AD (1 or root
    // 3) differs.
    const std::string area = "= " + kHalf + kDot + kHalf + kDot + "DC" + kDot + "AD = " + kHalf + kDot + kHalf +
                             kDot + "1" + kDot;
    return {
        "We are given that CD=1 and " + a + "BAC=" + bac + " degrees",
        a + "DCA = " + a + "BAC = " + bac + " degrees (Alternate interior angles).",
        sixty ? "From triangle DAC, we get AC=2 and AD" + kTie + "=" + kTie + kRoot + "3."
              : "From triangle DAC, we get AC=" + kRoot + "2 and AD" + kTie + "=" + kTie + "1.",
        "Since the diagonals bisect",
        sixty ? "each other, CE = " + kHalf + "CA = " + kHalf + kDot + "2 = 1."
              : "each other, CE = " + kHalf + "CA = " + kHalf + kRoot + "2.",
        "Since DE is a median of triangle ADC,",
        "the area of DEC is one-half of DAC:",
        "area(DEC) = " + kHalf + "area(ADC) = " + kHalf + kDot + "(" + kHalf + kDot + "base" + kDot + "height)",
        sixty ? area + kRoot + "3 = .25" + kRoot + "3." : area + "1 = 1/4.",
    };
}

}  // namespace rectangle

using lessons::Problem;

// caseNo, miss and asked come from three separate draws, and each is used as 1..4, as caseRow and
// the boxes need.
void RectangleDiagonalsLesson::generate(Problem& p, lessons::Draws& draws) {
    rectangle::Drawn d;
    d.caseNo = draws.distinct(4, 1)[1];
    d.miss = draws.distinct(4, 1)[1];
    d.asked = draws.distinct(4, 1)[1];
    const auto& row = rectangle::caseRow(d.caseNo);

    p.kind = lessons::ChoiceKind::Texts;
    // Box i shows the answer to quantity i, so the right box is always the asked one and
    // correctIndex is simply asked.
    for (int i = 1; i <= 4; ++i) p.text[i] = row.value[i];
    if (d.caseNo == 2) {
        // The square: both angles at A are 45 degrees, the diagonals are perpendicular.
        p.text[d.asked] = "45 degrees";
        // When asked is 3, text[3] first becomes "45 degrees" and is then overwritten with "90
        // degrees", and text[4] becomes "135 degrees". The boxes then read 60, 30, 90 and 135, and
        // box 3 is the square's angle AED.
        if (d.asked >= 3) {
            p.text[4] = "135 degrees";
            p.text[3] = "90 degrees";
        }
    }
    p.correctIndex = d.asked;
    // With miss 4 the right text moves to answerText and its box shows row.replacement ("75
    // degrees" or "3") instead, so only "None of the above" is right.
    if (d.miss == 4) {
        p.answerText = p.text[d.asked];
        p.text[d.asked] = row.replacement;
        p.mode = lessons::ChoiceMode::NoneCorrect;
    }
    p.setData(d);
    p.note("case", d.caseNo);
    p.note("miss", d.miss);
    p.note("asked", d.asked);

    p.locate(4, 1);
    p.printLine("You are given rectangle ABCD");
    p.printLine("with diagonals AC and BD.");
    p.printLine("");
    p.printLine("The diagonals intersect at");
    p.printLine("point E and CD has length 1.");
    p.printLine("");
    // RTrim drops the trailing blank of case 1's "AC = 2 " before the comma is added.
    p.printLine("If " + vb::RTrim(row.given) + ",");
    const std::string& asked = row.quantity[d.asked];
    // InStr is 0 when "area" is absent. The area question is split over two lines, and Mid from
    // character 13 skips "the area of " (12 characters), leaving "triangle CDE". checkRectangle
    // matches these exact line texts, so the wording must stay as it is.
    if (vb::InStr(asked, "area") == 0) {
        p.printLine("then what is " + asked + "?");
    } else {
        p.printLine("then what is the area of");
        p.printLine(vb::Mid(asked, 13) + "?");
    }
    p.figureLabels = {"A", "B", "C", "D", "E"};
}

// The problem is ignored because the figure is identical in every case.
void RectangleDiagonalsLesson::drawFigure(const Problem&, platform::Surface& s) const { rectangle::drawRectangle(s); }

void RectangleDiagonalsLesson::showExplanation(const Problem& p) {
    const auto& d = p.data<rectangle::Drawn>("DoProblemGE28");
    quadrilaterals::showExplanationFigure(1.3, 29, 8, 6, rectangle::drawRectangle);
    const std::vector<std::string> paragraphs = rectangle::explanationLines(d.caseNo);
    // The lines vector is indexed from 1: element 0 stays empty and the paragraphs fill 1..n.
    std::vector<std::string> lines(paragraphs.size() + 1);
    std::copy(paragraphs.begin(), paragraphs.end(), lines.begin() + 1);
    int count = 0;
    // count is set by this call and is used below as the last filled index of G.gProblemLines.
    SplitProblemLines(lines, count, static_cast<int>(paragraphs.size()));
    ExpLocate(4, 1);
    // The first line is wrapped to 29 characters at row 4, beside the figure. The remaining lines
    // start at row 7.5 with 38 characters, the width explanationWindow declares.
    G.gMaxLineChars = 29;
    ExpPrintParagraph(vb::LTrim(G.gProblemLines[1]));
    ExpLocate(7.5, 1);
    G.gMaxLineChars = 38;
    for (int i = 2; i <= count; ++i) {
        const std::string line = vb::LTrim(G.gProblemLines[i]);
        ExpPrintParagraph(line);
        // A blank line follows each line that ends a sentence, so sentences stand apart.
        if (vb::Right(line, 1) == ".") ExpPrintLine("");
    }
}

}  // namespace geo
