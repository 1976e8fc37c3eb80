#include "lessons/quadrilaterals/QuadrilateralFacts.h"

#include "lessons/quadrilaterals/QuadrilateralLessons.h"
#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "platform/EndProgram.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <algorithm>
#include <cmath>

namespace geo {

namespace quadrilateralFacts {

namespace {

const char* const kWritten[12] = {"",
                                  "AB = CD",
                                  "BC = AD",
                                  nullptr,  // the angles at A and C
                                  nullptr,  // the angles at B and D
                                  "ABCD is a parallelogram",
                                  "AE = FC",
                                  "AF = EC",
                                  "DE & BF perpendicular to AC",
                                  "DE = BF",
                                  "AE = DE",
                                  "BF = CF"};

// Statements 12 to 25: the two marked angles each one says are equal.
constexpr int kAnglePairs[14][2] = {{3, 4}, {5, 6}, {1, 5}, {2, 6}, {3, 5}, {1, 2}, {1, 7},
                                    {4, 6}, {2, 8}, {7, 8}, {5, 7}, {4, 8}, {9, 10}, {11, 12}};

// Marked angles 1 to 12: the arm ends and the vertex, as the figure letters them.
constexpr char kMarkedAngles[13][4] = {"",    "ADE", "CBF", "BAC", "DCA", "CAD", "ACB",
                                       "EDC", "FBA", "DEA", "BFC", "CED", "AFB"};

struct Pt {
    double x, y;
};

// ABCD is a parallelogram; E and F are the feet of the perpendiculars from D
// and B to AC, E nearer to A.
constexpr Pt kA{-9, -5.6}, kB{6, -5.6}, kC{9, 5.6}, kD{-6, 5.6};

Pt foot(Pt p) {
    const double dx = kC.x - kA.x, dy = kC.y - kA.y;
    const double t = ((p.x - kA.x) * dx + (p.y - kA.y) * dy) / (dx * dx + dy * dy);
    return {kA.x + t * dx, kA.y + t * dy};
}

Pt point(char letter) {
    switch (letter) {
    case 'A': return kA;
    case 'B': return kB;
    case 'C': return kC;
    case 'D': return kD;
    case 'E': return foot(kD);
    case 'F': return foot(kB);
    }
    platform::endProgram(std::string("DrawQuadrilateralFigure: no point ") + letter);
}

Pt unit(Pt from, Pt to) {
    const double dx = to.x - from.x, dy = to.y - from.y, n = std::hypot(dx, dy);
    return {dx / n, dy / n};
}

// Prints text centred at (x, y) of the surface's scale.
void printCentred(platform::Surface& s, Pt at, const std::string& text) {
    quadrilaterals::printAt(s, at.x - s.textWidth(text) / 2, at.y + std::fabs(s.textHeight(text)) / 2, text);
}

// Figure letters and numbers, alike in the question's and the explanation's box.
void setLabelFont(platform::Surface& s) { s.setFont({.name = "MS Sans Serif", .size = 8, .bold = true}); }

std::string writtenText(int s) {
    const std::string a = quadrilaterals::angleSign();
    if (s == 3) return a + "A = " + a + "C";
    if (s == 4) return a + "B = " + a + "D";
    return kWritten[s];
}

// What the student reads in a question line or a box: "and" for "&", "are
// perpendicular" for "perpendicular".
std::string spelledOut(const std::string& text) {
    return vb::Replace(vb::Replace(text, "&", "and"), "perpendicular", "are perpendicular");
}

bool contains(const std::vector<int>& list, int s) { return std::find(list.begin(), list.end(), s) != list.end(); }

}  // namespace

const std::array<RuleGroup, 11>& ruleGroups() {
    // Group 8's consequences follow only when DE and BF are perpendicular to AC
    // (DE = BF with the parallelogram alone fixes nothing), so that is given too.
    static const std::array<RuleGroup, 11> groups{{
        {},
        {{1, 12}, {2, 3, 4, 5, 13}},
        {{2, 13}, {1, 3, 4, 5, 12}},
        {{1, 2}, {3, 4, 5, 12, 13}},
        {{5}, {1, 2, 3, 4, 12, 13}},
        {{1, 2, 6}, {3, 4, 5, 7, 9, 12, 13, 17, 21, 24, 25}},
        {{1, 2, 7}, {3, 4, 5, 6, 9, 12, 13, 17, 21, 24, 25}},
        {{5, 8}, {1, 2, 3, 4, 6, 7, 9, 12, 13, 17, 21, 24, 25}},
        {{5, 8, 9}, {1, 2, 3, 4, 6, 7, 12, 13, 17, 21, 24, 25}},
        {{5, 10}, {1, 2, 3, 4, 12, 13, 14}},
        {{5, 11}, {1, 2, 3, 4, 12, 13, 15}},
    }};
    return groups;
}

std::string statementText(int s, AngleNumbers& numbers) {
    if (s < 1 || s > kStatements) platform::endProgram("BuildStatementText: no statement " + std::to_string(s));
    if (s <= 11) return writtenText(s);
    auto numberOf = [&](int angle) {
        auto at = std::find(numbers.begin(), numbers.end(), angle);
        if (at == numbers.end()) at = numbers.insert(numbers.end(), angle);
        return std::to_string(at - numbers.begin() + 1);
    };
    const std::string a = quadrilaterals::angleSign();
    const std::string first = numberOf(kAnglePairs[s - 12][0]);
    return a + first + " = " + a + numberOf(kAnglePairs[s - 12][1]);
}

void drawQuadrilateral(platform::Surface& s) {
    // Equal units across and up, so that the perpendiculars look perpendicular,
    // with room round the figure for the corners' letters.
    const double half = 10.8 * s.height() / s.width();
    s.setScale(-10.8, half, 10.8, -half);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.line(kA.x, kA.y, kD.x, kD.y);
    s.line(kD.x, kD.y, kC.x, kC.y);
    s.line(kC.x, kC.y, kB.x, kB.y);
    s.line(kB.x, kB.y, kA.x, kA.y);
    s.line(kA.x, kA.y, kC.x, kC.y);
    const Pt e = point('E'), f = point('F');
    s.line(kD.x, kD.y, e.x, e.y);
    s.line(kB.x, kB.y, f.x, f.y);
    setLabelFont(s);
    // The corners' letters outside the figure, E below the diagonal, F above it.
    const Pt down = unit(kD, e);
    const struct {
        char letter;
        Pt at;
    } letters[] = {{'A', {kA.x - 0.6, kA.y - 0.6}}, {'B', {kB.x + 0.6, kB.y - 0.6}},
                   {'C', {kC.x + 0.6, kC.y + 0.6}}, {'D', {kD.x - 0.6, kD.y + 0.6}},
                   {'E', {e.x + down.x, e.y + down.y}}, {'F', {f.x - down.x, f.y - down.y}}};
    for (const auto& l : letters) printCentred(s, l.at, std::string(1, l.letter));
    s.setForeColor(platform::colours::Red);
}

void labelAngles(platform::Surface& s, const AngleNumbers& numbers) {
    setLabelFont(s);
    s.setForeColor(platform::colours::Red);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > 12)
            platform::endProgram("PrintAngleLabel: no marked angle " + std::to_string(numbers[i]));
        const char* name = kMarkedAngles[numbers[i]];
        const Pt v = point(name[1]), u = unit(v, point(name[0])), w = unit(v, point(name[2]));
        const std::string text = std::to_string(i + 1);
        // On the bisector, just far enough out that the number clears both arms.
        const double bx = u.x + w.x, by = u.y + w.y, bn = std::hypot(bx, by);
        const double sinHalf = std::sqrt((1 - (u.x * w.x + u.y * w.y)) / 2);
        const double halfWidth = s.textWidth(text) / 2, halfHeight = std::fabs(s.textHeight(text)) / 2;
        double r = 1.2;
        for (Pt arm : {u, w})
            r = std::max(r, (halfWidth * std::fabs(arm.y) + halfHeight * std::fabs(arm.x) + 0.15) / sinHalf);
        printCentred(s, {v.x + r * bx / bn, v.y + r * by / bn}, text);
    }
}

}  // namespace quadrilateralFacts

using lessons::Problem;
namespace facts = quadrilateralFacts;

void QuadrilateralFactsLesson::generate(Problem& p, lessons::Draws& draws) {
    facts::Drawn d;
    d.group = draws.distinct(10, 1)[1];
    d.noneCorrect = draws.random(8, 1)[1] == 0;
    const facts::RuleGroup& g = facts::ruleGroups()[d.group];
    d.statement[1] = g.consequences[draws.random(int(g.consequences.size()), 1)[1]];
    // Every group leaves at least ten statements that are neither given nor
    // consequences: the search goes on until four distinct ones are found.
    for (int slot = 2; slot <= 5;) {
        const int candidate = draws.random(facts::kStatements, 1)[1] + 1;
        if (facts::contains(g.consequences, candidate) || facts::contains(g.givens, candidate) ||
            std::find(d.statement.begin() + 1, d.statement.begin() + slot, candidate) != d.statement.begin() + slot)
            continue;
        d.statement[slot++] = candidate;
    }

    // The boxes' statements number their angles first, then the givens.
    const int first = d.noneCorrect ? 2 : 1;
    p.kind = lessons::ChoiceKind::Texts;
    for (int k = 1; k <= 4; ++k) p.text[k] = facts::spelledOut(facts::statementText(d.statement[first + k - 1], d.numbers));
    p.correctIndex = 1;
    if (d.noneCorrect) {
        // The right statement is shown nowhere, so its angles get no numbers.
        facts::AngleNumbers unshown = d.numbers;
        p.mode = lessons::ChoiceMode::NoneCorrect;
        p.answerText = facts::spelledOut(facts::statementText(d.statement[1], unshown));
    }
    std::vector<std::string> givens;
    for (int s : g.givens)
        givens.push_back(std::string(1, char(253)) + " " + facts::spelledOut(facts::statementText(s, d.numbers)));

    p.note("group", d.group);
    p.note("none", d.noneCorrect ? 1 : 0);
    for (std::size_t i = 0; i < d.numbers.size(); ++i) p.note("label" + std::to_string(i + 1), d.numbers[i]);
    for (std::size_t i = 0; i < d.numbers.size(); ++i) p.figureLabels.push_back(std::to_string(i + 1));
    for (char c : std::string("ABCDEF")) p.figureLabels.push_back(std::string(1, c));

    p.locate(4, 1);
    p.printLine("In the figure, ABCD is a");
    p.printLine("quadrilateral with");
    p.printLine("diagonal AC.");
    p.locate(8, 1);
    p.printLine("You are given the");
    p.printLine("following information:");
    p.printLine("");
    for (const auto& line : givens) p.printLine(line);
    p.printLine("");
    p.printLine("Which of the following statements");
    p.printLine("MUST be true?");
    p.setData(std::move(d));
}

std::optional<lessons::FigureBox> QuadrilateralFactsLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 4, .col = 25.25, .widthCols = 14, .heightRows = 7};
}

void QuadrilateralFactsLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    facts::drawQuadrilateral(s);
    facts::labelAngles(s, p.data<facts::Drawn>("DoProblemGE21").numbers);
}

lessons::AnswerLayout QuadrilateralFactsLesson::answerLayout(const Problem&) const {
    return quadrilaterals::statementBoxes();
}

namespace {
// The written facts that read as words go in a smaller proportional font.
bool inWords(const std::string& text) {
    return text.find("parallelogram") != std::string::npos || text.find("perpendicular") != std::string::npos;
}
}  // namespace

std::optional<lessons::BoxFont> QuadrilateralFactsLesson::boxFont(const Problem& p, int k) const {
    if (k == 5) return lessons::BoxFont{.name = "Arial", .bold = true, .size = 15};
    if (inWords(p.box[k])) return lessons::BoxFont{.name = "Arial", .bold = true, .size = 12};
    return std::nullopt;
}

// The facts in words print smaller and lower.
bool QuadrilateralFactsLesson::printOwnChoices(const Problem& p) {
    quadrilaterals::printStatementBoxes(p, [&](int k) { return boxFont(p, k); }, 15);
    return true;
}

void QuadrilateralFactsLesson::showExplanation(const Problem& p) {
    const facts::Drawn& d = p.data<facts::Drawn>("DoProblemGE21");
    const facts::RuleGroup& g = facts::ruleGroups()[d.group];
    quadrilaterals::showHeadingPicture(4);
    // The explanation numbers its angles afresh, the givens' first.
    facts::AngleNumbers numbers;
    std::vector<std::string> givens, consequences;
    for (int s : g.givens) givens.push_back(" " + facts::statementText(s, numbers));
    const std::size_t n = g.consequences.size();
    for (std::size_t i = 0; i < n && i < 12; ++i) {
        std::string line = facts::statementText(g.consequences[i], numbers);
        // Thirteen consequences: the last two equalities share a line.
        if (i == 11 && n == 13) line += " = " + facts::statementText(g.consequences[12], numbers);
        consequences.push_back(line);
    }
    quadrilaterals::showExplanationFigure(2.5, 26.25, 12.25, 7, [&](platform::Surface& s) {
        facts::drawQuadrilateral(s);
        facts::labelAngles(s, numbers);
    });
    ExpLocate(2, 1);
    G.gMaxLineChars = 25;
    ExpPrintParagraph("If given the following information,");
    ExpPrintLine("");
    for (const auto& line : givens) ExpPrintParagraph(line);
    ExpPrintLine("");
    ExpPrintParagraph("the following must be true:");
    ExpPrintLine("");
    for (const auto& line : consequences) ExpPrintParagraph(line);
}

}  // namespace geo
