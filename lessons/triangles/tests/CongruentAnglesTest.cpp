#include "lessons/triangles/CongruentAngles.h"

#include "lessons/LessonRegistry.h"
#include "lessons/quadrilaterals/tests/QuadrilateralRun.h"
#include "lessons/sweep/Sweep.h"
#include "lessons/triangles/TriangleOracles.h"
#include "platform/Cp1252.h"
#include "platform/Vb.h"

#include <gtest/gtest.h>

using namespace geo;

namespace {

const std::string A = platform::chr(217);

std::string joined(const std::vector<std::string>& paragraphs) {
    std::string all;
    for (const auto& t : paragraphs) all += t + "|";
    return all;
}

// Each fact the lesson pairs with a conclusion: the congruence that holds for
// it (none for angle D = angle F), named once, and the explanation ending with
// the conclusion asked.
TEST(CongruentAngles, ExplanationNamesTheCongruenceAndEndsWithTheConclusion) {
    const std::string c1 = A + "BCA = " + A + "DCE.", c2 = A + "A = " + A + "D.";
    const struct {
        int fact, conclusion;
        const char* congruence;  // "" when none is needed
        std::string last;
    } cases[] = {
        {1, 1, "SAS", c1}, {1, 2, "SAS", c2}, {2, 1, "", c1}, {2, 2, "", c2}, {3, 2, "ASA", c2},
        {4, 1, "HL", c1},  {4, 2, "HL", c2},  {5, 1, "AAS", c1}, {6, 2, "ASA", c2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("fact " + std::to_string(c.fact) + ", conclusion " + std::to_string(c.conclusion));
        const auto para = congruentAngles::explanationParagraphs({c.fact, c.conclusion});
        const std::string all = joined(para);
        EXPECT_EQ(para.front(), "Triangle ABC is similar to triangle FEC: AAA.");
        EXPECT_NE(all.find("If " + congruentAngles::statementTable()[c.fact] + ", then"), std::string::npos) << all;
        const std::string named = std::string("triangle CFE: ") + c.congruence + ".";
        EXPECT_EQ(all.find("triangle CFE: ") != std::string::npos, *c.congruence != 0) << all;
        if (*c.congruence) { EXPECT_NE(all.find(named), std::string::npos) << all; }
        for (const char* twice : {"SAS = SAS", "ASA = ASA", "AAA = AAA"}) EXPECT_EQ(all.find(twice), std::string::npos);
        const std::string& last = para.back();
        ASSERT_GE(last.size(), c.last.size());
        EXPECT_EQ(last.substr(last.size() - c.last.size()), c.last) << all;
    }
}

// Angle DCE = angle FCE is angle BCA = angle DCE itself (angles FCE and BCA are
// vertical), so that fact never goes with that conclusion: seeds 29, 36 and 53
// drew the pair and now ask angle A = angle D, keyed to the same fact.
TEST(CongruentAngles, TheFactIsNeverTheConclusionItself) {
    CongruentAnglesLesson lesson;
    const auto& row = *lessonRow(15);
    for (long seed : {29L, 36L, 53L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto p = lessons::drawSeeded(lesson, 15, seed);
        const auto& d = p.data<congruentAngles::Drawn>("test");
        EXPECT_EQ(d.factRow, 3);
        EXPECT_EQ(d.conclusion, 2);
        EXPECT_NE(p.questionText().find("that " + A + "A = " + A + "D."), std::string::npos);
        platform::Surface figure;
        lessons::recordFigure(lesson, p, figure);
        const auto v = row.oracle(p, &figure);
        EXPECT_EQ(v.fault, "");
        EXPECT_EQ(v.letter, p.correctLetter);
    }
    int third = 0;
    for (long seed = 1; seed <= 5000; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 15, seed);
        const auto& d = p.data<congruentAngles::Drawn>("test");
        EXPECT_FALSE(d.factRow == 3 && d.conclusion == 1) << "seed " << seed;
        third += d.factRow == 3;
    }
    EXPECT_GT(third, 700);  // the fact itself is drawn as often as before (1 in 5)
}

// The explanation oracle rejects an explanation that stops short of the
// conclusion, as the lesson's once did at the congruence.
TEST(CongruentAngles, ExplanationOracleWantsTheConclusionLast) {
    CongruentAnglesLesson lesson;
    const auto p = lessons::drawSeeded(lesson, 15, 29);
    lessons::ExplanationRecord shown;
    const auto faults = lessons::checkExplanation(*lessonRow(15), lesson, p, shown);
    ASSERT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(triangles::explainsMostUseful(p, shown).letter, p.correctLetter);

    auto stopped = shown;
    while (!stopped.lines.empty() && stopped.lines.back().find("So") == std::string::npos) stopped.lines.pop_back();
    stopped.lines.pop_back();
    EXPECT_NE(triangles::explainsMostUseful(p, stopped).fault, "");
}

}  // namespace

// Screenshots of the longest explanations: a step before the congruence (facts
// 5 and 6) and the step without one (fact 2, first conclusion).
TEST(CongruentAnglesRun, LongestExplanations) {
    for (auto [seed, name] : {std::pair{9L, "triangles-type15-fact5"}, std::pair{14L, "triangles-type15-fact6"},
                              std::pair{2L, "triangles-type15-fact2"}})
        quadtest::practiceRun(15, seed, name);
}
