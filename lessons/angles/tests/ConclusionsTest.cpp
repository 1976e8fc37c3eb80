/*
 * Checks the conclusions lesson for types 10 and 11: its statement table, the step that separates
 * drawn comparisons, whole problems built from scripted draws, the fixed figure and the oracle.
 * angles::statementTruth judges each table entry as must, cannot or open under the figure's
 * givens. Scripted draws follow the lesson's order: the correct slot, the None draw, the
 * conclusion, the relations, the pairs, then the box order. Seeded runs check how often each
 * letter is correct, and altered problems show that the oracle catches them.
 */
#include "lessons/angles/AnglesOracle.h"
#include "lessons/angles/Conclusions.h"
#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/testsupport/TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace geo;
using angles::Truth;

namespace {

const std::string A = platform::chr(217);

// slot is the answer slot 1 to 4 that takes the conclusion, and none is the pick out of 8, where 0
// makes "None of the above" correct. boxPicks are 1-based picks from the shrinking pool of slots;
// all 1 leaves the order 1, 2, 3, 4.
struct Draws {
    int slot, none, conclusion;
    std::array<int, 4> relation, pair;  // codes 1..3 and pair numbers 1..23 as drawn
    std::array<int, 4> boxPicks{1, 1, 1, 1};
};
void flips(lessontest::ScriptedRandom& rng) { rng.pick(2, 0).pick(2, 0).pick(2, 0); }

// Picks are zero-based, so each 1-based number is lowered by one, while the none pick is used as
// it stands.
void script(lessontest::ScriptedRandom& rng, const Draws& d) {
    rng.pick(4, d.slot - 1);
    rng.pick(8, d.none);
    flips(rng);
    rng.pick(15, d.conclusion - 1);
    flips(rng);
    for (int g : d.relation) rng.pick(3, g - 1);
    flips(rng);
    for (int i : d.pair) rng.pick(23, i - 1);
    flips(rng);
    for (int k = 0; k < 4; ++k) rng.pick(4 - k, d.boxPicks[k] - 1);
}

lessons::Problem draw(int type) {
    ConclusionsLesson lesson;
    return lessons::drawProblem(lesson, type);
}

// Every comparison of pairs 1 to 23, under each of the three relations, must stay open, so none of
// them can pass for a conclusion.
TEST(ConclusionTable, MustAndCannotEntriesHoldForTheFigureAndPairsStayOpen) {
    const auto& t = conclusions::LoadWordTable();
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(angles::statementTruth(t[k]), Truth::Must) << k;
        EXPECT_EQ(angles::statementTruth(t[15 + k]), Truth::Cannot) << 15 + k;
    }
    for (int i = 1; i <= 23; ++i)
        for (int g = 1; g <= 3; ++g)
            EXPECT_EQ(angles::statementTruth(conclusions::comparisonText(g, i)), Truth::Open) << i;
}

// Stored texts have double blanks around < and >; boxText reduces them to single blanks and drops
// the blanks around +. Pair 23 is entries 75 and 76, the last of the table.
TEST(ConclusionTable, TextsAsStoredAndAsTheBoxesShowThem) {
    const auto& t = conclusions::LoadWordTable();
    EXPECT_EQ(t[1], A + "1 + " + A + "3 = " + A + "2 + " + A + "4");
    EXPECT_EQ(t[17], A + "6 = " + A + "4");
    EXPECT_EQ(t[2], A + "6  >  " + A + "4");
    EXPECT_EQ(conclusions::boxText(t[1]), A + "1+" + A + "3 = " + A + "2+" + A + "4");
    EXPECT_EQ(conclusions::boxText(t[2]), A + "6 > " + A + "4");
    EXPECT_EQ(conclusions::boxText(t[6]), A + "5 = " + A + "7");
    EXPECT_EQ(conclusions::boxText(t[21]), A + "5 < " + A + "7");
    EXPECT_EQ(conclusions::boxText(conclusions::comparisonText(2, 13)), A + "1+" + A + "2 < " + A + "3+" + A + "4");
    EXPECT_EQ(conclusions::comparisonText(3, 12), A + "4  >  " + A + "7");
    EXPECT_EQ(t[75], "45");
    EXPECT_EQ(t[76], "57");
}

TEST(ConclusionDraws, EqualCombinationsAreMadeDifferent) {
    struct Case {
        std::array<int, 5> relation, pair, wantRelation, wantPair;
    } cases[] = {
        {{0, 3, 3, 1, 1}, {0, 23, 23, 4, 5}, {0, 3, 3, 1, 1}, {0, 23, 1, 4, 5}},  // the later slot wraps to pair 1
        {{0, 1, 1, 2, 2}, {0, 7, 7, 7, 9}, {0, 1, 2, 3, 2}, {0, 7, 7, 7, 9}},    // the relation rises first
        {{0, 3, 3, 3, 3}, {0, 23, 23, 23, 23}, {0, 3, 3, 3, 3}, {0, 23, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto g = c.relation, i = c.pair;
        conclusions::separateCombinations(g, i);
        EXPECT_EQ(g, c.wantRelation);
        EXPECT_EQ(i, c.wantPair);
    }
    // Every drawing near the wrap-around ends with four different combinations.
    const int pairs[] = {1, 2, 22, 23};
    // 20736 is 12^4: n is read in mixed radix as a relation 1 to 3 and a pair from {1, 2, 22, 23}
    // for each of the four slots. This covers every collision next to the wrap from pair 23 to
    // pair 1.
    for (int n = 0; n < 20736; ++n) {
        std::array<int, 5> g{}, i{};
        int rest = n;
        for (int k = 1; k <= 4; ++k) {
            g[k] = rest % 3 + 1;
            rest /= 3;
            i[k] = pairs[rest % 4];
            rest /= 4;
        }
        conclusions::separateCombinations(g, i);
        std::set<std::pair<int, int>> seen;
        for (int k = 1; k <= 4; ++k) seen.insert({g[k], i[k]});
        ASSERT_EQ(seen.size(), 4u) << n;
    }
}

TEST(ConclusionProblem, CorrectStatementGoesToItsSlotAndLetter) {
    // Slot 2 holds conclusion 6; the boxes show slots 3, 2, 4, 1.
    Draws d{2, 5, 6, {2, 2, 1, 3}, {13, 1, 4, 23}, {3, 2, 2, 1}};
    lessontest::ScriptedRandomScope scope;
    script(*scope.rnd, d);
    auto must = draw(10);
    EXPECT_EQ(scope.rnd->left(), 0u);
    // Box picks 3, 2, 2, 1 from the pools 1..4, then {1, 2, 4}, {1, 4} and {1} give slots 3, 2, 4
    // and 1, with slot 5 kept for None.
    EXPECT_EQ(must.slot, (std::array<int, 6>{0, 3, 2, 4, 1, 5}));
    const std::array<std::string, 6> boxes{"", A + "1 = " + A + "7", A + "5 = " + A + "7", A + "4+" + A + "5 > " + A + "5+" + A + "7",
                                           A + "1+" + A + "2 < " + A + "3+" + A + "4", "None of the above"};
    // Slot 2 shows conclusion 6 in place of its drawn comparison. Slot 1 is relation 2 with pair
    // 13, slot 3 relation 1 with pair 4, and slot 4 relation 3 with pair 23 (texts 45 and 57).
    EXPECT_EQ(must.box, boxes);
    EXPECT_EQ(must.correctLetter, 'B');
    EXPECT_EQ(must.questionText(), "In the figure, EAC\nand DAB are straight\nlines.\n\nYou are given that \n" + A +
                                       "1 = " + A + "2 and " + A + "3 = " + A + "4.\n\nWhich of the\nfollowing statements\n"
                                       "MUST be true?");
    script(*scope.rnd, d);
    // With the same draws, type 11 takes conclusion 6 from the cannot half, entry 21.
    auto cannot = draw(11);
    EXPECT_EQ(cannot.box[2], A + "5 < " + A + "7");
    EXPECT_EQ(cannot.correctLetter, 'B');
    EXPECT_EQ(cannot.question.back().text, "CANNOT be true?");
}

TEST(ConclusionProblem, NoneDrawFillsEveryBoxWithAnOpenComparison) {
    lessontest::ScriptedRandomScope scope;
    script(*scope.rnd, {2, 0, 6, {2, 2, 1, 3}, {13, 1, 4, 23}});
    // With None draw 0, slot 2 keeps its drawn comparison, so no box holds a conclusion.
    auto p = draw(10);
    EXPECT_EQ(p.correctLetter, 'E');
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(angles::statementTruth(p.box[b]), Truth::Open) << b;
    EXPECT_EQ(angles::checkConclusions(p).letter, 'E');
}

TEST(ConclusionFigure, TriangleWithExtendedSidesPointLettersAndAngleNumbers) {
    platform::Surface s(272, 275);
    s.setFont({"MS Sans Serif", 9.75, true});
    conclusions::DrawConclusionFigure(s);
    // Top 5.57 with height −8.07 makes y grow upwards and run from 5.57 down to −2.5.
    EXPECT_DOUBLE_EQ(s.scaleTop(), 5.57);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), -8.07);
    std::vector<std::array<double, 4>> lines;
    for (const auto& op : s.ops())
        if (op.kind == platform::DrawKind::Line) {
            lines.push_back({op.ux, op.uy, op.ux2, op.uy2});
            EXPECT_EQ(op.penWidth, 2);
            EXPECT_EQ(op.colour, platform::colours::Black);
        }
    // In order: the base line through A, the two sides meeting at (4, 4.75), then the two lines
    // leaving A to the left.
    const std::vector<std::array<double, 4>> want{
        {-2, 0, 6, 0}, {0, 0, 4, 4.75}, {4, 4.75, 6, 0}, {0, 0, -2, 2.5}, {0, 0, -2, -2.2}};
    EXPECT_EQ(lines, want);
    struct Label {
        std::string text;
        double x, y;
        platform::Colour colour;
    };
    const platform::Colour red = platform::RGB(255, 0, 0), black = platform::colours::Black;
    const Label labels[] = {{"A", 0.3, -0.1, red},  {"B", 6.2, 0.3, red},    {"C", 3.8, 5.4, red},
                            {"D", -2.4, 0.3, red},  {"E", -2.4, -1.9, red},  {"F", -2.4, 2.7, red},
                            {"1", -1.2, 0.7, black}, {"2", 5.2, 0.7, black}, {"3", -0.2, 1, black},
                            {"4", 3.78, 4.1, black},  {"5", 1, 0.7, black},   {"6", 1, -0.8, black},
                            {"7", -1.2, -0.2, black}};
    auto texts = s.textOps();
    ASSERT_EQ(texts.size(), std::size(labels));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, labels[i].text);
        EXPECT_DOUBLE_EQ(texts[i].ux, labels[i].x) << labels[i].text;
        EXPECT_DOUBLE_EQ(texts[i].uy, labels[i].y) << labels[i].text;
        EXPECT_EQ(texts[i].colour, labels[i].colour) << labels[i].text;
        EXPECT_EQ(texts[i].font.size, 6);
    }
}

TEST(ConclusionFigure, AngleNumbersStandClearOfTheLines) {
    platform::Surface s(272, 275);
    s.setFont({"MS Sans Serif", 9.75, true});
    conclusions::DrawConclusionFigure(s);
    for (const auto& label : s.textOps()) {
        if (label.colour != platform::colours::Black) continue;  // the point letters sit at their points
        const double nearest = testsupport::clearanceFromLines(s, label);
        // Lines are two pixels wide: at least two clear pixels between a number and a line.
        EXPECT_GE(nearest, 3) << "angle " << label.text;
    }
}

TEST(ConclusionOracle, SoundProblemsPassAndBrokenOnesAreCaught) {
    for (int type : {10, 11}) {
        const auto* entry = geo::lessonRow(type);
        ASSERT_NE(entry, nullptr);
        auto report = lessons::sweep(*entry, 1, 3000);
        EXPECT_EQ(report.faulty, 0) << (report.samples.empty() ? "" : report.samples.front());
    }
    // In a seeded run of 4000 problems, None is right one time in eight (500), and the other 3500
    // spread evenly over A to D (875 each).
    platform::setRandomSource(nullptr);
    platform::Rnd(-10);
    std::map<char, int> letters;
    for (int i = 0; i < 4000; ++i) ++letters[draw(10 + i % 2).correctLetter];
    EXPECT_NEAR(letters['E'], 500, 90) << "None of the above is right one time in eight";
    for (char l : {'A', 'B', 'C', 'D'}) EXPECT_NEAR(letters[l], 875, 140) << l;

    lessontest::ScriptedRandomScope scope;
    script(*scope.rnd, {2, 5, 6, {2, 2, 1, 3}, {13, 1, 4, 23}});
    auto p = draw(11);
    EXPECT_EQ(angles::checkConclusions(p).letter, 'B');
    auto asMust = p;
    asMust.question.back().text = "MUST be true?";  // a CANNOT conclusion asked as a MUST
    EXPECT_EQ(angles::checkConclusions(asMust).letter, 'E');
    // Two boxes showing one statement must be a fault.
    auto twice = p;
    twice.box[3] = twice.box[4];
    EXPECT_NE(angles::checkConclusions(twice).fault, "");
    // 12 is neither of the lesson's types.
    EXPECT_THROW(conclusions::questionWord(12), platform::ProgramEnded);
}

}  // namespace
