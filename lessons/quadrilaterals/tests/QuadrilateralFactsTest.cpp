#include "lessons/quadrilaterals/QuadrilateralFacts.h"

#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/quadrilaterals/AngleReading.h"
#include "lessons/quadrilaterals/tests/QuadrilateralRun.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <numeric>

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

// Every number, on every marked angle, reads back as that angle in the
// question's figure box and in the explanation's.
TEST(QuadrilateralFacts, EveryNumberSitsInsideItsAngle) {
    const char* names[] = {"", "ADE", "CBF", "BAC", "DCA", "CAD", "ACB", "EDC", "FBA", "DEA", "BFC", "CED", "AFB"};
    for (auto [w, h] : {std::pair{224, 175}, std::pair{192, 171}}) {
        for (int shift = 0; shift < 12; ++shift) {
            facts::AngleNumbers numbers(12);
            for (int i = 0; i < 12; ++i) numbers[i] = (i + shift) % 12 + 1;
            platform::Surface s(w, h);
            s.setFont({"MS Sans Serif", 9.75, true});
            facts::drawQuadrilateral(s);
            facts::labelAngles(s, numbers);
            const auto reading = quadrilaterals::readAngles(s);
            ASSERT_EQ(reading.fault, "") << w << "x" << h << " shift " << shift;
            for (int i = 0; i < 12; ++i) {
                const auto& got = reading.angles.at(std::to_string(i + 1));
                const char* want = names[numbers[i]];
                EXPECT_EQ(got.vertex, want[1]) << i + 1;
                EXPECT_TRUE((got.from == want[0] && got.to == want[2]) || (got.from == want[2] && got.to == want[0]))
                    << "number " << i + 1 << " reads " << got.from << got.vertex << got.to << ", not " << want;
            }
            lessons::Problem drawn;
            drawn.type = 20;  // the type's own figure checks
            EXPECT_TRUE(lessons::figureFaults(drawn, s).empty());
        }
    }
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
// 7's explanation, the longest.
TEST(QuadrilateralFactsRun, PracticeAndTest) {
    const struct {
        long seed;
        const char* name;
    } runs[] = {{17, "quadrilaterals-type20"},
                {22, "quadrilaterals-type20-group8"},
                {4, "quadrilaterals-type20-words"},
                {11, "quadrilaterals-type20-group7"}};
    for (const auto& r : runs) quadtest::practiceRun(20, r.seed, r.name);
    quadtest::testRun(20, 5);
}

}  // namespace
