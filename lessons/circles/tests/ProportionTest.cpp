/*
 * These tests cover the proportion lesson, type 27. Seeds are searched for five kinds of question,
 * and each must give its expected four choices and keyed answer. The sweep must find no faulty
 * problem, and the oracle reading each shown explanation must reach the keyed letter. The oracle
 * must also refuse questions whose wording has been swapped into a form it cannot answer.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/circles/ProportionLesson.h"
#include "lessons/circles/ProportionOracle.h"
#include "lessons/circles/tests/CircleTestSupport.h"
#include "lessons/sweep/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace geo;

namespace {

// The choice boxes are 1 to 4; box 0 and box 5 are left out. As a set, the comparison ignores the
// order the choices were shuffled into.
std::set<std::string> boxSet(const lessons::Problem& p) { return {p.box.begin() + 1, p.box.begin() + 5}; }

TEST(ProportionLesson, ChoicesAndKeyForEachKindOfQuestion) {
    // Found by drawing: (given, asked, second named first) -> the four boxes and the right one.
    struct Case {
        const char* given;
        const char* asked;
        int ratio;
        bool secondFirst;
        std::set<std::string> boxes;
        const char* right;
    };
    // Worked numbers: a radius ratio of 3 gives an area ratio of 9 and a volume ratio of 27, with
    // reciprocals 1/9 = 0.1111 and 1/27 = 0.037. secondFirst picks the reciprocal as the key. A
    // volume ratio of 8 gives a side ratio of 2, and a surface area ratio of 4 also gives a side
    // ratio of 2.
    const Case cases[] = {
        {"RADIUS", "AREA", 3, false, {"9", "0.1111", "27", "0.037"}, "9"},
        {"SIDE", "AREA", 3, true, {"9", "0.1111", "27", "0.037"}, "0.1111"},
        {"VOLUME", "SIDE", 8, false, {"2", "0.5", "4", "0.25"}, "2"},
        {"SURFACE AREA", "SIDE", 4, true, {"2", "0.5", "8", "0.125"}, "0.5"},
        {"RADIUS", "VOLUME", 5, false, {"25", "0.04", "125", "0.008"}, "125"},
    };
    ProportionLesson lesson;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.given) + " -> " + c.asked);
        bool found = false;
        for (long seed = 1; seed < 20000 && !found; ++seed) {
            const auto p = lessons::drawSeeded(lesson, 27, seed);
            const auto& d = p.data<proportion::Drawn>("test");
            const std::string q = p.questionText();
            // The ratio and order come from the lesson's drawn data. The given quantity must open
            // the question, and the asked quantity must follow a blank line.
            if (d.ratio != c.ratio || d.secondFirst != c.secondFirst) continue;
            if (q.find("The " + std::string(c.given) + " of a ") != 0) continue;
            if (q.find("\n\nThe " + std::string(c.asked) + " of the ") == std::string::npos) continue;
            found = true;
            EXPECT_EQ(boxSet(p), c.boxes);
            // correctLetter 'A' names box 1, hence the subtraction of 'A' and the added 1.
            EXPECT_EQ(p.box[p.correctLetter - 'A' + 1], c.right);
        }
        EXPECT_TRUE(found);
    }
}

TEST(ProportionLesson, SweepFindsNoFaultAndTheRatioOneNeverShows) {
    const auto report = lessons::sweep(*lessonRow(27), 1, 3000);
    EXPECT_EQ(report.faulty, 0) << (report.samples.empty() ? "" : report.samples.front());
    ProportionLesson lesson;
    for (long seed = 1; seed <= 2000; ++seed)
        EXPECT_NE(lessons::drawSeeded(lesson, 27, seed).questionText().find(" is 1 times"), 0u);
}

TEST(ProportionLesson, ExplanationWorksToTheKeyedAnswer) {
    circletest::ExplanationOnForm form;
    ProportionLesson lesson;
    for (long seed = 1; seed <= 40; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 27, seed);
        const auto v = proportion::explainedRatio(p, form.run(lesson, p));
        EXPECT_EQ(v.fault, "") << seed;
        EXPECT_EQ(v.letter, p.correctLetter) << seed;
    }
}

TEST(ProportionOracle, RefusesAQuestionThatCannotBeAnswered) {
    ProportionLesson lesson;
    const auto good = lessons::drawSeeded(lesson, 27, 5);
    ASSERT_EQ(proportion::checkRatio(good, nullptr).letter, good.correctLetter);
    // A swap that finds nothing leaves the question unchanged and is skipped, so the count below
    // requires at least two swaps to both apply and be refused.
    const std::pair<const char*, const char*> swaps[] = {{"FIRST", "THIRD"}, {"RADIUS", "HEIGHT"}, {"SIDE", "HEIGHT"},
                                                         {"sphere", "square"}, {"cube", "circle"}};
    int refused = 0;
    for (auto [from, to] : swaps) {
        auto p = good;
        for (auto& line : p.question)
            for (size_t at; (at = line.text.find(from)) != std::string::npos;) line.text.replace(at, strlen(from), to);
        if (p.questionText() == good.questionText()) continue;
        EXPECT_FALSE(proportion::checkRatio(p, nullptr).fault.empty()) << from;
        ++refused;
    }
    EXPECT_GE(refused, 2);
}

}  // namespace
