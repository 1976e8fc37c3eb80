#include "lessons/triangles/CongruentAngles.h"

#include "lessons/triangles/TriangleExplanation.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

namespace geo {

namespace congruentAngles {

namespace {

const std::string kAngle = platform::chr(217);

std::string conclusionText(int conclusion) {
    return conclusion == 1 ? kAngle + "BCA = " + kAngle + "DCE." : kAngle + "A = " + kAngle + "D.";
}

}  // namespace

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

std::array<std::string, 4> explanationParagraphs(const Drawn& d) {
    const std::string cr = "\r";
    std::array<std::string, 4> para;
    para[1] = "Triangle ABC is similar to triangle FEC:" + cr + "AAA = AAA." + cr;
    para[2] = "If " + statementTable()[d.factRow] + ", then";
    if (d.factRow == 2) {
        para[3] = conclusionText(d.conclusion) + cr;
    } else {
        const bool sas = d.factRow == 1 || d.factRow == 4;
        para[3] = "    triangle CDE is congruent" + cr + "    to triangle CFE" + (sas ? ": SAS = SAS." : ": ASA = ASA.") + cr;
    }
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
    d.conclusion = draws.distinct(2, 2)[1];
    const auto r = draws.random(10, 2);
    const int angle = 5 * r[1] + 15, length = r[2] + 2;
    // The fifth fact row is the one that fits the conclusion asked: never the conclusion itself.
    if (d.factRow > 4) d.factRow = 4 + d.conclusion;

    p.kind = lessons::ChoiceKind::Texts;
    p.correctIndex = 1;
    p.text[1] = table[d.factRow];
    p.text[2] = table[6 + distractor[1]];
    p.text[3] = table[6 + distractor[2]];
    p.text[4] = table[16 + offset] + vb::Str(offset <= 2 ? angle : length);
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
    s.line(-8, 0, 8, 0);
    s.line(8, 7, 8, -7);
    s.line(-2, 0, 8, 7);
    s.line(-8, 0, -8, 4.4);
    s.line(-8, 4.4, 8, -7);
    s.setFontSize(6);
    s.setForeColor(platform::RGB(255, 0, 0));
    for (auto [x, y, text] : {std::tuple{-9.0, 4.8, "A"}, {-9.0, 0.4, "B"}, {-2.4, -0.3, "C"}, {8.4, 7.4, "D"},
                              {8.4, 0.4, "E"}, {8.4, -6.6, "F"}}) {
        s.currentX = x;
        s.currentY = y;
        s.print(text);
    }
}

void CongruentAnglesLesson::showExplanation(const Problem& p) {
    const auto para = congruentAngles::explanationParagraphs(p.data<congruentAngles::Drawn>("DoProblemGE16"));
    triangles::startFigureExplanation(4);
    int count = 0;
    SplitProblemLines(para, count, 3);
    ExpLocate(2, 1);
    G.gMaxLineChars = 19;
    for (int i = 1; i <= count; ++i) ExpPrintParagraph(vb::LTrim(G.gProblemLines[i]));
}

}  // namespace geo
