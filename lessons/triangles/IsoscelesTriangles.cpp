#include "lessons/triangles/IsoscelesTriangles.h"

#include "lessons/framework/LessonDialogue.h"
#include "lessons/triangles/TriangleExplanation.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <algorithm>

namespace geo {

namespace isosceles {

namespace {

const std::string kAngle = platform::chr(217);

// The parts of the triangle the explanation proves congruent first that the
// givens make equal to their partners (AC = BC gives a side and the base
// angles, the fact the third part): type 12 proves CAD congruent to CBE,
// type 14 AEB to BDA, or AEC to BDC from DC = CE.
std::array<std::string, 3> givenParts(int type, int fact) {
    if (type == 12) return {"CA", "A", fact == 5 ? "C" : "AD"};  // angle ACD = angle BCE, or AD = BE
    if (fact == 4) return {"AC", "C", "CE"};                     // angle C is common
    switch (fact) {
    case 1:
    case 5: return {"AB", "B", "A"};  // angle EAB = angle DBA: given, or halves of the base angles
    case 2:
    case 6: return {"AB", "B", "E"};  // angle AEB = angle ADB: given, or both right angles
    default: return {"AB", "B", "BE"};  // BE = AD: given, or halves of BC and AC
    }
}

std::string byCongruence(int type, int fact) { return triangles::byCongruence(givenParts(type, fact), "DoProblemGE13"); }

// Type 14: the parts of pair j (1: AEC and BDC, 2: AEB and BDA, 3: ADF and BEF),
// named in the first triangle, that are equal by the time its line is reached.
std::vector<std::string> equalParts(int fact, int j, bool first) {
    if (first) {
        const auto parts = givenParts(14, fact);
        return {parts.begin(), parts.end()};
    }
    // Once one of the first two pairs is congruent, every part of the other is
    // equal to its partner: a corresponding part, its supplement, or what is
    // left of a side or base angle once it is taken away.
    if (j == 1) return {"AE", "EC", "CA", "A", "E", "C"};
    if (j == 2) return {"AE", "EB", "BA", "A", "E", "B"};
    // AD = BE and the angles at A and at D from the pairs before, the vertical
    // angles at F; AF = BF and DF = EF are never shown.
    return {"AD", "A", "D", "F"};
}

}  // namespace

const std::array<std::string, 40>& statementTable() {
    static const std::array<std::string, 40> table = [] {
        const std::string& a = kAngle;
        return std::array<std::string, 40>{
            "",
            // type 12: distractors 1 to 10, useful facts 11 to 16
            a + "CAB = " + a + "CBA", a + "ACB =", a + "CAB =", a + "ACD =", "AD =", "AB =", "DE =", "AE = AC",
            "DB = BC", "AC = BD", a + "CDE = " + a + "DEC", a + "ADC = " + a + "BEC", "AD = BE", "DC = CE",
            a + "ACD = " + a + "BCE", "AE = BD",
            // type 14: distractors 17 to 26, useful facts 27 to 33, triangles 34 to 39
            a + "CAB = " + a + "CBA", a + "DAE =", a + "CAB =", a + "ADF =", "AD =", "AB =",
            a + "DFA = " + a + "EFB", "AE = DB", a + "DAF = " + a + "DFA", a + "DFE = " + a + "AFB",
            a + "EAB = " + a + "DBA", a + "AEB = " + a + "ADB", "AD = BE", "DC = CE", "angle bisectors.",
            "altitudes.", "medians.", "AEC", "BDC", "AEB", "BDA", "ADF", "BEF"};
    }();
    return table;
}

ExplanationLines explanationLines(int type, const Drawn& d) {
    ExplanationLines e;
    auto& l = e.line;
    if (type == 14) {
        e.count = 9;
        std::string thenBy = d.factText;
        if (thenBy.empty() || thenBy.back() != '.') thenBy += ".";
        const std::string heading = triangles::congruenceRule(givenParts(type, d.fact), "DoProblemGE13");
        l[1] = thenBy + "  Then " + triangles::byRule(heading) + ":";
        const auto& t = statementTable();
        // A pair the heading's rule does not give names the rule that does.
        auto congruence = [&](int j, bool first) {
            const auto rules = triangles::congruenceRules(equalParts(d.fact, j, first), "DoProblemGE13");
            const bool byHeading = std::find(rules.begin(), rules.end(), heading) != rules.end();
            return "triangle " + t[32 + 2 * j] + " is congruent to triangle " + t[33 + 2 * j] +
                   (byHeading ? "" : " " + triangles::byRule(rules.front())) + ".";
        };
        const int order[3] = {d.fact == 4 ? 1 : 2, d.fact == 4 ? 2 : 1, 3};
        for (int i = 0; i < 3; ++i) l[2 + i] = congruence(order[i], i == 0);
        return e;
    }
    const std::string isoscelesByEqualSides = "If DC = CE, then triangle DEC is isosceles.";
    auto congruentThenIsosceles = [&] {
        l[4] = "Therefore, CD = CE (corresponding sides).";
        l[5] = "Therefore, triangle DEC is isosceles.";
        e.count = 9;
    };
    switch (d.fact) {
    case 1:
    case 2:
        if (d.fact == 2) l[1] = "If " + kAngle + "ADC = " + kAngle + "BEC, then " + kAngle + "CDE = " + kAngle + "DEC.";
        l[2] = "If " + kAngle + "CDE = " + kAngle + "DEC, then DC = CE.";
        l[3] = isoscelesByEqualSides;
        break;
    case 4: l[3] = isoscelesByEqualSides; break;
    case 5:
        l[2] = "If " + kAngle + "ACD = " + kAngle + "BCE, then triangle CAD is congruent";
        l[3] = "to triangle CBE " + byCongruence(type, d.fact) + ".";
        congruentThenIsosceles();
        break;
    default:  // facts 3 and 6 (AE = BD gives AD = BE first)
        if (d.fact == 6) l[1] = "If AE = BD, then AD = BE.";
        l[2] = "If AD = BE, then triangle CAD is congruent to";
        l[3] = "triangle CBE " + byCongruence(type, d.fact) + ".";
        congruentThenIsosceles();
        break;
    }
    return e;
}

}  // namespace isosceles

using lessons::Problem;

void IsoscelesTrianglesLesson::generate(Problem& p, lessons::Draws& draws) {
    const auto& table = isosceles::statementTable();
    const int correctBox = draws.distinct(4, 1)[1];
    isosceles::Drawn d;
    d.fact = draws.distinct(6, 1)[1];
    d.conclusion = draws.distinct(3, 1)[1];
    const auto distractor = draws.distinct(10, 4);
    const auto r = draws.random(10, 6);

    // Angles 15 to 60 for statements 2 to 4, lengths 2 to 11 for 5 to 7.
    std::array<std::string, 11> value{};
    for (int i = 1; i <= 3; ++i) {
        value[i + 1] = vb::Str(5 * r[i] + 15);
        value[i + 4] = vb::Str(r[i + 3] + 2);
    }
    std::array<std::string, 11> wrong{};
    std::array<std::string, 8> useful{};
    std::string conclusion;
    if (p.type == 12) {
        for (int i = 1; i <= 10; ++i) wrong[i] = table[i] + value[i];
        for (int i = 1; i <= 6; ++i) useful[i] = table[10 + i];
        d.conclusion = 1;
        conclusion = "CDE is isosceles.";
    } else {
        value[7] = "";
        for (int i = 1; i <= 10; ++i) wrong[i] = table[16 + i] + value[i];
        for (int i = 1; i <= 7; ++i) useful[i] = table[26 + i];
        for (int i = 5; i <= 7; ++i) useful[i] = "DB and AE are " + useful[i];
        d.fact = draws.distinct(7, 1)[1];
        for (int i = 1; i <= 4; ++i) useful[i] += " =" + value[i + 2];
        conclusion = "triangle " + table[32 + 2 * d.conclusion] + " is congruent to triangle " +
                     table[33 + 2 * d.conclusion] + ".";
    }
    d.factText = useful[d.fact];

    // The boxes show the statements as printed: angle statements without blanks.
    p.kind = lessons::ChoiceKind::Texts;
    p.fixedOrder = true;
    p.correctIndex = correctBox;
    for (int k = 1; k <= 4; ++k) {
        const std::string& s = k == correctBox ? useful[d.fact] : wrong[distractor[k]];
        p.text[k] = vb::InStr(s, " are ") == 0 && vb::InStr(s, platform::chr(217)) > 0 ? vb::Replace(s, " ", "") : s;
    }
    p.setData(d);

    p.note("box", correctBox);
    p.note("fact", d.fact);
    p.note("conclusion", d.conclusion);
    for (int k = 1; k <= 4; ++k) p.note("distractor" + std::to_string(k), distractor[k]);

    p.locate(5, 1);
    p.printLine("In the figure you are");
    p.printLine("given that AC = BC.");
    p.printLine("");
    p.printLine("Problem: To conclude");
    if (p.type == 12) {
        p.printWrapped("that " + conclusion);
    } else {
        p.printWrapped("that triangle " + vb::Mid(conclusion, 10, 3));
        p.printLine("is congruent to");
        p.printWrapped("triangle " + vb::Mid(conclusion, 39));
    }
    p.printLine("");
    p.printLine("Which of the following");
    p.printLine("would be the single");
    p.printLine("most useful piece of");
    p.printLine("additional information?");
    p.printLine("");
    for (const char* label : {"A", "B", "C", "D", "E"}) p.figureLabels.push_back(label);
    if (p.type == 14 && d.conclusion == 3) p.figureLabels.push_back("F");
}

lessons::AnswerLayout IsoscelesTrianglesLesson::answerLayout(const Problem& p) const {
    return {.row = 19, .col2 = 21.5, .widthCols = p.type == 12 ? 19.5 : 19.75, .heightPx = 50, .gapPx = 25,
            .choiceCount = 4};
}

std::optional<lessons::BoxFont> IsoscelesTrianglesLesson::boxFont(const Problem& p, int k) const {
    if (vb::InStr(p.box[k], " are ") == 0) return std::nullopt;
    // The longest of them, "DB and AE are angle bisectors.", would lose its stop at
    // the box's edge from the usual start.
    return lessons::BoxFont{.name = "Times New Roman", .bold = true, .size = 15, .textX = 45};
}

std::optional<lessons::FigureBox> IsoscelesTrianglesLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 5, .col = 24, .widthCols = 16, .heightRows = 11};
}

void IsoscelesTrianglesLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    s.setScale(-10, 8, 10, -1.5);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.line(-8, 0, 8, 0);
    s.line(-8, 0, 0, 6.8);
    s.line(8, 0, 0, 6.8);
    if (p.type == 12) {
        s.line(-4.5, 0, 0, 6.8);
        s.line(4.5, 0, 0, 6.8);
    } else {
        s.line(-8, 0, 3.4, 4);
        s.line(8, 0, -3.4, 4);
    }
    s.setFontSize(6);
    s.setForeColor(platform::RGB(255, 0, 0));
    auto label = [&](double x, double y, const char* text) {
        s.currentX = x;
        s.currentY = y;
        s.print(text);
    };
    label(-8.4, -0.2, "A");
    label(8.1, -0.2, "B");
    label(-0.2, 7.5, "C");
    if (p.type == 12) {
        label(-4.7, -0.2, "D");
        label(4.3, -0.2, "E");
    } else {
        label(-4.6, 4.3, "D");
        label(4.0, 4.3, "E");
        label(-0.25, 2.1, "F");
    }
}

void IsoscelesTrianglesLesson::showExplanation(const Problem& p) {
    const auto& d = p.data<isosceles::Drawn>("DoProblemGE13");
    const auto e = isosceles::explanationLines(p.type, d);
    triangles::startFigureExplanation(3);
    ExpLocate(2, 1);
    G.gMaxLineChars = 19;
    ExpPrintParagraph("In the figure you are given that AC" + platform::chr(255) + "=" + platform::chr(255) + "BC.");
    ExpPrintLine("");
    // A fact's chain leaves some lines unused: they print nothing, so that a
    // sentence is followed by one blank row only.
    for (int i = 1; i <= e.count; ++i) {
        if (e.line[i].empty()) continue;
        ExpPrintParagraph(e.line[i]);
        if (e.line[i].back() == '.' || e.line[i].back() == ':') ExpPrintLine("");
    }
}

}  // namespace geo
