#include "lessons/quadrilaterals/QuadrilateralFacts.h"

#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/quadrilaterals/FigureReading.h"
#include "lessons/quadrilaterals/tests/QuadrilateralRun.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <QFontMetricsF>

using namespace geo;
namespace facts = geo::quadrilateralFacts;

namespace {

const std::string a = platform::chr(217);
const std::string bullet = platform::chr(253) + " ";

// Lines up the draws of one problem: the rule group, the None draw, the right
// statement (its position among the group's consequences), the distractor
// candidates in order, and the box order (boxes show slots 1 to 4 in order).
lessons::Problem drawScripted(int group, bool none, int consequence, const std::vector<int>& candidates) {
    lessontest::ScriptedRandomScope scope;
    auto random = [&](int n, int v) { scope.rnd->pick(n, v).pick(2, 0).pick(2, 0).pick(2, 0); };
    scope.rnd->pick(10, group - 1);
    random(8, none ? 0 : 3);
    random(int(facts::ruleGroups()[group].consequences.size()), consequence - 1);
    for (int s : candidates) random(facts::kStatements, s - 1);
    scope.rnd->pick(4, 0).pick(3, 0).pick(2, 0).pick(1, 0);
    QuadrilateralFactsLesson lesson;
    auto p = lessons::drawProblem(lesson, 20);
    EXPECT_EQ(scope.rnd->left(), 0u) << "draws lined up but not used";
    return p;
}

lessons::Verdict judge(const lessons::Problem& p) {
    QuadrilateralFactsLesson lesson;
    platform::Surface figure;
    lessons::recordFigure(lesson, p, figure);
    return facts::checkProblem(p, &figure);
}

std::vector<std::string> givenLines(const lessons::Problem& p) {
    std::vector<std::string> out;
    for (const auto& line : p.question)
        if (line.text.rfind(bullet, 0) == 0) out.push_back(line.text.substr(bullet.size()));
    return out;
}

// The search for distractors takes candidates until four are accepted, however
// many are rejected first (a consequence, a given, or one already taken).
TEST(QuadrilateralFacts, DistractorSearchGoesOnUntilFourAreFound) {
    // Rejected candidates, then the four distractors that end the search.
    auto after = [](std::vector<int> rejected, std::vector<int> accepted) {
        rejected.insert(rejected.end(), accepted.begin(), accepted.end());
        return rejected;
    };
    const struct {
        const char* name;
        int group;
        std::vector<int> candidates;  // drawn in this order
        std::array<int, 4> distractors;
    } cases[] = {
        {"none rejected", 4, {6, 7, 8, 9}, {6, 7, 8, 9}},
        {"consequences, givens and repeats rejected", 9, {1, 5, 10, 6, 6, 14, 7, 8, 9}, {6, 7, 8, 9}},
        {"49 rejected", 7, after(std::vector<int>(49, 9), {10, 11, 14, 15}), {10, 11, 14, 15}},
        {"60 rejected: past the old cap of 50 candidates", 7, after(std::vector<int>(60, 1), {10, 11, 14, 15}),
         {10, 11, 14, 15}},
        {"200 rejected", 8, after(std::vector<int>(200, 8), {10, 11, 14, 15}), {10, 11, 14, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = drawScripted(c.group, false, 1, c.candidates);
        const auto& d = p.data<facts::Drawn>("test");
        EXPECT_EQ((std::array<int, 4>{d.statement[2], d.statement[3], d.statement[4], d.statement[5]}), c.distractors);
        EXPECT_EQ(judge(p).letter, p.correctLetter);
    }
}

// Group 8 states DE and BF perpendicular to AC among its givens, so that each of
// its consequences follows; the oracle, which builds quadrilaterals to the
// printed givens, agrees with the key for every one of them.
TEST(QuadrilateralFacts, GroupEightGivesThePerpendicularsAndEveryConsequenceFollows) {
    const auto& group = facts::ruleGroups()[8];
    EXPECT_EQ(group.givens, (std::vector<int>{5, 8, 9}));
    for (int k = 1; k <= int(group.consequences.size()); ++k) {
        SCOPED_TRACE("consequence " + std::to_string(group.consequences[k - 1]));
        const auto p = drawScripted(8, false, k, {10, 11, 14, 15});
        EXPECT_EQ(givenLines(p), (std::vector<std::string>{"ABCD is a parallelogram",
                                                          "DE and BF are perpendicular to AC", "DE = BF"}));
        const auto v = judge(p);
        EXPECT_EQ(v.fault, "");
        EXPECT_EQ(v.letter, 'A');
        EXPECT_EQ(p.correctLetter, 'A');
    }
}

// Problems keyed wrongly, or shown wrongly, must not pass the oracle.
TEST(QuadrilateralFacts, OracleCatchesWronglyKeyedProblems) {
    // Group 8 keyed AE = FC (consequence 5): box A holds it.
    const auto good = drawScripted(8, false, 5, {10, 11, 14, 15});
    ASSERT_EQ(good.box[1], "AE = FC");
    ASSERT_EQ(judge(good).letter, 'A');
    QuadrilateralFactsLesson lesson;
    platform::Surface figure;
    lessons::recordFigure(lesson, good, figure);

    const struct {
        const char* name;
        std::function<void(lessons::Problem&)> change;
    } cases[] = {
        // A parallelogram with DE = BF alone: E may lie on either side of the
        // foot of the perpendicular from D, so AE = FC need not hold.
        {"the perpendiculars not given",
         [](lessons::Problem& p) {
             std::erase_if(p.question, [](const lessons::QuestionLine& l) { return l.text.find("perpendicular") != std::string::npos; });
         }},
        {"another letter keyed", [](lessons::Problem& p) { p.correctLetter = 'B'; }},
        {"keyed None of the above", [](lessons::Problem& p) { p.correctLetter = 'E'; }},
        {"a second box that must be true", [](lessons::Problem& p) { p.box[2] = "AB = CD"; }},
        {"a box that no longer must be true", [](lessons::Problem& p) { p.box[1] = a + "1 = " + a + "4"; }},
        {"a number the figure does not show", [](lessons::Problem& p) { p.box[3] = a + "9 = " + a + "1"; }},
        {"a drawn label naming another angle", [](lessons::Problem& p) { p.drawn.back().second = "12"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = good;
        c.change(p);
        const auto v = facts::checkProblem(p, &figure);
        EXPECT_TRUE(!v.fault.empty() || v.letter != p.correctLetter) << "verdict " << v.letter;
    }
}

// Statements number their angles in the order the angles first occur.
TEST(QuadrilateralFacts, AnglesAreNumberedInOrderOfFirstOccurrence) {
    const struct {
        std::vector<int> statements;
        std::vector<std::string> texts;
        facts::AngleNumbers numbers;
    } cases[] = {
        {{15, 14, 17}, {a + "1 = " + a + "2", a + "3 = " + a + "4", a + "3 = " + a + "1"}, {2, 6, 1, 5}},
        {{19, 16, 12}, {a + "1 = " + a + "2", a + "3 = " + a + "4", a + "3 = " + a + "1"}, {4, 6, 3, 5}},
        {{1, 5, 8, 3}, {"AB = CD", "ABCD is a parallelogram", "DE & BF perpendicular to AC", a + "A = " + a + "C"}, {}},
    };
    for (const auto& c : cases) {
        facts::AngleNumbers numbers;
        std::vector<std::string> texts;
        for (int s : c.statements) texts.push_back(facts::statementText(s, numbers));
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(numbers, c.numbers);
    }
}

// A None problem shows four statements that need not be true and numbers only
// their angles and the givens'; the drawn labels say which angle each number marks.
TEST(QuadrilateralFacts, NoneOfTheAboveShowsNoConsequence) {
    // Group 1, right statement 13 (angles 5 and 6), distractors 14 (1, 5), 15 (2, 6), 11, 6.
    const auto p = drawScripted(1, true, 5, {14, 15, 11, 6});
    EXPECT_EQ(p.correctLetter, 'E');
    EXPECT_EQ(p.box[1], a + "1 = " + a + "2");
    EXPECT_EQ(p.box[2], a + "3 = " + a + "4");
    EXPECT_EQ(givenLines(p), (std::vector<std::string>{"AB = CD", a + "5 = " + a + "6"}));
    std::vector<std::pair<std::string, std::string>> labels(p.drawn.begin() + 2, p.drawn.end());
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, std::string>>{
                          {"label1", "1"}, {"label2", "5"}, {"label3", "2"}, {"label4", "6"}, {"label5", "3"}, {"label6", "4"}}));
    EXPECT_EQ(judge(p).letter, 'E');
}

// The numbers read back as the angles they mark, in the question's figure box
// and in the explanation's, for every rule group's figure: every marked angle
// alone and among others, and the explanation's numbering, which reaches 12.
// (The sweep reads the numberings of the questions.)
TEST(QuadrilateralFacts, EveryNumberSitsInsideItsAngle) {
    const char* names[] = {"", "ADE", "CBF", "BAC", "DCA", "CAD", "ACB", "EDC", "FBA", "DEA", "BFC", "CED", "AFB"};
    for (auto [w, h] : {std::pair{224, 175}, std::pair{212, 200}}) {
        for (int group = 1; group <= 10; ++group) {
            std::vector<facts::AngleNumbers> numberings;
            // Each angle alone, and under the widest digit after three others.
            for (int m = 1; m <= 12; ++m)
                for (int at : {1, 4}) {
                    numberings.emplace_back();
                    for (int k = 1; k <= at; ++k) numberings.back().push_back(k == at ? m : (m + k - 1) % 12 + 1);
                }
            // The explanation's: the givens' angles first, then the consequences'.
            numberings.emplace_back();
            for (const auto* list : {&facts::ruleGroups()[group].givens, &facts::ruleGroups()[group].consequences})
                for (int st : *list) facts::statementText(st, numberings.back());
            for (const auto& numbers : numberings) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", group " + std::to_string(group) +
                             ", first angle " + std::to_string(numbers.empty() ? 0 : numbers[0]));
                platform::Surface s(w, h);
                facts::drawQuadrilateral(s, group, numbers, false);
                const auto reading = quadrilaterals::readAngles(s);
                ASSERT_EQ(reading.fault, "");
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    const auto& got = reading.angles.at(std::to_string(i + 1));
                    const char* want = names[numbers[i]];
                    EXPECT_EQ(got.vertex, want[1]) << "number " << i + 1;
                    EXPECT_TRUE((got.from == want[0] && got.to == want[2]) || (got.from == want[2] && got.to == want[0]))
                        << "number " << i + 1 << " reads " << got.from << got.vertex << got.to << ", not " << want;
                }
                lessons::Problem drawn;
                drawn.type = 20;  // the type's own figure checks
                const auto faults = lessons::figureFaults(drawn, s);
                EXPECT_TRUE(faults.empty()) << faults.front();
            }
        }
    }
}

// A number beside a point inside a straight line, on the side where no segment
// leaves it, names no angle there: it reads as the angle at the nearest corner
// that has one where it stands.
TEST(QuadrilateralFacts, NumberBesideAStraightLineReadsAtTheNextCorner) {
    platform::Surface s(200, 130);
    s.setPixelScale();
    s.setFont({.name = "MS Sans Serif", .size = 8, .bold = true});
    const std::map<char, std::pair<double, double>> at = {
        {'A', {20, 100}}, {'B', {150, 110}}, {'C', {180, 20}}, {'D', {50, 10}}, {'E', {100, 60}}};
    auto line = [&](char p, char q) { s.line(at.at(p).first, at.at(p).second, at.at(q).first, at.at(q).second); };
    s.setForeColor(platform::colours::Black);
    for (const char* side : {"AB", "BC", "CD", "DA", "AC", "DE"}) line(side[0], side[1]);
    auto print = [&](const std::string& text, double x, double y) {
        s.currentX = x;
        s.currentY = y;
        s.print(text);
    };
    print("A", 8, 102), print("B", 154, 110), print("C", 184, 10), print("D", 38, 0), print("E", 96, 66);
    s.setForeColor(platform::colours::Red);
    print("1", 104, 68);  // below AC, nearest to E: inside angle ABC at B
    print("2", 104, 40);  // above AC beside E: inside angle CED
    const auto reading = quadrilaterals::readAngles(s);
    ASSERT_EQ(reading.fault, "");
    EXPECT_EQ(reading.angles.at("1").vertex, 'B');
    EXPECT_EQ(reading.angles.at("2").vertex, 'E');
    EXPECT_EQ(std::string() + reading.angles.at("2").from + reading.angles.at("2").to, "CD");
}

// A student who trusts the figure finds the keyed box true in it and every other
// box plainly false: DE and BF are drawn perpendicular to AC, and AE and FC
// equal, only where the givens make them so. Measured on the figure as drawn,
// over a sweep of problems of every rule group.
TEST(QuadrilateralFacts, FigureShowsNoSecondAnswer) {
    QuadrilateralFactsLesson lesson;
    // By rule group, the least margin by which a box that need not be true is
    // drawn false: in degrees, and as a share of a length.
    std::map<int, std::pair<double, double>> least;
    for (long seed = 1; seed <= 2000; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 20, seed);
        auto& [degrees, share] = least.try_emplace(p.data<facts::Drawn>("test").group, 180, 1).first->second;
        platform::Surface figure;
        lessons::recordFigure(lesson, p, figure);
        const auto boxes = facts::boxesAsDrawn(p, figure);
        for (int k = 1; k <= 4; ++k) {
            ASSERT_TRUE(boxes[k]) << "seed " << seed << ": box " << k << " does not read";
            const auto& a = *boxes[k];
            if (lessons::boxLetter(k) == p.correctLetter) {
                EXPECT_LE(a.worst, a.degrees ? facts::kDrawnTrueDegrees : facts::kDrawnTrueShare)
                    << "seed " << seed << ": the key " << p.box[k] << " is not drawn true";
                continue;
            }
            (a.degrees ? degrees : share) = std::min(a.degrees ? degrees : share, a.least);
            EXPECT_GE(a.least, a.degrees ? facts::kDrawnFalseDegrees : facts::kDrawnFalseShare)
                << "seed " << seed << ": " << p.box[k] << " looks true in the figure";
        }
    }
    EXPECT_EQ(least.size(), 10u);
    for (const auto& [group, margin] : least)
        std::printf("group %d: boxes that need not be true are drawn false by at least %.1f degrees, %.0f%%\n", group,
                    margin.first, margin.second * 100);
}

// The oracle rejects a figure that shows a box true which need not be: the
// right angles of group 7's figure under a group 4 problem.
TEST(QuadrilateralFacts, OracleRejectsAFigureThatShowsADistractorTrue) {
    // Group 4, keyed AB = CD; distractors DE and BF perpendicular to AC, AE = FC, DE = BF, AE = DE.
    const auto p = drawScripted(4, false, 1, {8, 6, 9, 10});
    EXPECT_EQ(judge(p).letter, 'A');
    platform::Surface wrong(224, 175);
    facts::drawQuadrilateral(wrong, 7, p.data<facts::Drawn>("test").numbers, false);
    const auto v = facts::checkProblem(p, &wrong);
    EXPECT_NE(v.fault.find("need not be true but the figure shows it"), std::string::npos) << v.fault;
}

lessons::ExplanationRecord explain(const lessons::Problem& p) {
    QuadrilateralFactsLesson lesson;
    lessons::ExplanationRecord shown;
    const auto faults = lessons::checkExplanation(*lessonRow(20), lesson, p, shown);
    EXPECT_TRUE(faults.empty()) << faults.front();
    return shown;
}

// Group 7's thirteen consequences: the last line joins the two equalities of
// right angles; the explanation oracle reads the listed statements back and
// rejects an explanation that lists one that does not follow.
TEST(QuadrilateralFacts, ExplanationListsWhatMustBeTrue) {
    const auto p = drawScripted(7, false, 13, {10, 11, 14, 15});
    const auto shown = explain(p);
    std::string all;
    for (const auto& l : shown.lines) all += l + "|";
    // The givens have no angles, so the consequences number them 1 to 12; the
    // last line reads angle 9 = angle 10 = angle 11 = angle 12 (signs drawn).
    EXPECT_NE(all.find("9 = |10 = |11 = |12|"), std::string::npos) << all;
    EXPECT_NE(all.find(" DE & BF perpendicular|"), std::string::npos) << all;
    EXPECT_EQ(facts::checkExplanation(p, shown).letter, p.correctLetter);

    auto wrong = shown;
    wrong.lines.push_back("AE = DE");
    EXPECT_NE(facts::checkExplanation(p, wrong).fault, "");
    auto other = drawScripted(7, true, 13, {10, 11, 14, 15});
    EXPECT_EQ(facts::checkExplanation(other, explain(other)).letter, 'E');
}

// The texts a student reads spell "parallelogram" right.
TEST(QuadrilateralFacts, ParallelogramIsSpelledRight) {
    QuadrilateralFactsLesson lesson;
    int seen = 0;
    for (long seed = 1; seed <= 300; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 20, seed);
        std::string texts = p.questionText();
        for (const auto& b : p.box) texts += b;
        if (seed % 30 == 0)
            for (const auto& l : explain(p).lines) texts += l;
        EXPECT_EQ(texts.find("parallellogram"), std::string::npos) << seed;
        seen += texts.find("parallelogram") != std::string::npos;
    }
    EXPECT_GT(seen, 0);
}

// Screenshots: two givens; group 8's three, the longest; a box in words; group
// 7's explanation, the longest; the figures of groups 4, 9 and 10.
TEST(QuadrilateralFactsRun, PracticeAndTest) {
    const struct {
        long seed;
        const char* name;
    } runs[] = {{17, "quadrilaterals-type20"},
                {22, "quadrilaterals-type20-group8"},
                {4, "quadrilaterals-type20-words"},
                {11, "quadrilaterals-type20-group7"},
                {2, "quadrilaterals-type20-group4"},
                {132, "quadrilaterals-type20-group9"},
                {9, "quadrilaterals-type20-group10"}};
    for (const auto& r : runs) quadtest::practiceRun(20, r.seed, r.name);
    quadtest::testRun(20, 5);
}

}  // namespace
