/*
 * Unit tests for the lesson framework's steps, run outside any dialogue. They cover how
 * correctLetter maps the correct choice through the slot permutation to a box letter, how
 * arrangeSlots and Draws take random numbers, how separateDistractors pushes close choices apart,
 * how fillBoxTexts formats the boxes, and how storeTestAnswer records answers and hands the seed
 * on. ScriptedRandomScope replaces the random source, so each draw comes from a scripted queue.
 * FixedLesson is a lesson with no content that lets a test switch only its template.
 */
#include "lessons/framework/Lesson.h"
#include "lessons/framework/tests/ScriptedRandom.h"
#include "platform/EndProgram.h"
#include "platform/Random.h"
#include "presentation/ProgramState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace geo::lessons;

namespace {

// A lesson with fixed choices, to drive the framework's steps alone.
class FixedLesson : public Lesson {
public:
    // Tests reassign this field to run the same lesson under the Ge template.
    Template tmpl = Template::Alg;
    Template style() const override { return tmpl; }
    bool serves(int) const override { return true; }
    ExplanationWindow explanationWindow(int) const override { return {}; }
    void generate(Problem&, Draws&) override {}
    void showExplanation(const Problem&) override {}
};

class FourBoxLesson : public FixedLesson {
public:
    // Four choices leave box 5 empty instead of "None of the above".
    AnswerLayout answerLayout(const Problem&) const override {
        return {.choiceCount = 4};
    }
};

Problem withSlots(std::array<int, 6> slot, int correct, ChoiceMode mode = ChoiceMode::Ordinary) {
    Problem p;
    p.slot = slot;
    p.correctIndex = correct;
    p.mode = mode;
    return p;
}

}  // namespace

// The letter is the box k whose slot[k] equals the correct choice. With slots 0,3,1,4,2,5 and
// correct choice 1, slot 2 holds 1, giving B.
TEST(LetterRule, TheBoxThatShowsTheCorrectChoice) {
    struct Case {
        std::array<int, 6> slot;
        int correct;
        ChoiceMode mode;
        char letter;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5}, 1, ChoiceMode::Ordinary, 'A'},
        {{0, 3, 1, 4, 2, 5}, 1, ChoiceMode::Ordinary, 'B'},
        {{0, 3, 4, 2, 1, 5}, 2, ChoiceMode::Ordinary, 'C'},
        {{0, 4, 2, 3, 1, 5}, 3, ChoiceMode::Ordinary, 'C'},
        {{0, 1, 2, 3, 4, 5}, 2, ChoiceMode::NoneCorrect, 'E'},  // mode E wins over the slots
        {{0, 1, 2, 3, 4, 5}, 5, ChoiceMode::All, 'E'},          // choice 5 stands in box 5
        {{0, 1, 2, 3, 4, 5}, 4, ChoiceMode::All, 'D'},
    };
    for (const auto& c : cases) EXPECT_EQ(correctLetter(withSlots(c.slot, c.correct, c.mode)), c.letter);
}

TEST(SlotArrangement, AlgPlacesTheMissingChoiceInSlotFourAndAllKeepsOrder) {
    lessontest::ScriptedRandomScope scope;
    Draws draws(Template::Alg);
    // 3, 3 again (redrawn), 1, 4: slots 3, 1, 4 and the missing 2 in slot 4.
    scope.rnd->distinct(4, {3, 3, 1, 4});
    Problem p;
    // Ordinary Alg arrangement takes three distinct choices, redrawing repeats, and puts the
    // leftover choice in slot 4. Slot 5 keeps 5.
    arrangeSlots(p, draws, Template::Alg);
    EXPECT_EQ(p.slot, (std::array<int, 6>{0, 3, 1, 4, 2, 5}));

    Problem all;
    all.mode = ChoiceMode::All;
    arrangeSlots(all, draws, Template::Alg);
    EXPECT_EQ(all.slot, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    Problem fixed;
    fixed.fixedOrder = true;
    arrangeSlots(fixed, draws, Template::Ge);
    EXPECT_EQ(fixed.slot, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    // The first arrangement used all four scripted numbers, so an empty queue shows that the later
    // two calls drew nothing.
    EXPECT_EQ(scope.rnd->left(), 0u) << "ALL and a fixed order draw nothing";
}

TEST(SlotArrangement, EveryDrawIsAPermutationOfTheFourChoices) {
    for (Template t : {Template::Alg, Template::Ge}) {
        // Called with -7 before each template's run, so both templates start from the same
        // generator state.
        platform::Rnd(-7.0);
        Draws draws(t);
        std::set<std::array<int, 6>> seen;
        for (int i = 0; i < 2000; ++i) {
            Problem p;
            arrangeSlots(p, draws, t);
            std::array<int, 4> four{p.slot[1], p.slot[2], p.slot[3], p.slot[4]};
            std::sort(four.begin(), four.end());
            ASSERT_EQ(four, (std::array<int, 4>{1, 2, 3, 4}));
            seen.insert(p.slot);
        }
        // 24 is 4!, every order of the four choices.
        EXPECT_EQ(seen.size(), 24u) << "all orders occur";
    }
}

TEST(Draws, GePoolKeepsTheRemainingOrder) {
    lessontest::ScriptedRandomScope scope;
    Draws draws(Template::Ge);
    // Pool 1..5: take position 2 (2), then of 1,3,4,5 position 4 (5), then of 1,3,4 position 1.
    scope.rnd->pick(5, 1).pick(4, 3).pick(3, 0);
    const auto& d = draws.distinct(5, 3);
    EXPECT_EQ((std::vector<int>{d[1], d[2], d[3]}), (std::vector<int>{2, 5, 1}));
    // random(6, 1) takes one number for its value and then three coin flips. These fill coin[1..3]
    // as 1, 0, 1, and coin[0] stays 0.
    scope.rnd->pick(6, 5).pick(2, 1).pick(2, 0).pick(2, 1);
    const auto& r = draws.random(6, 1);
    EXPECT_EQ(r[1], 5);
    EXPECT_EQ(draws.coin, (std::array<int, 4>{0, 1, 0, 1}));
}

TEST(Draws, AnEmptyRangeGivesZeroAndStillTakesItsNumber) {
    lessontest::ScriptedRandomScope scope;
    Draws draws(Template::Ge);
    scope.rnd->pick(4, 3).pick(2, 1).pick(2, 1).pick(2, 1).pick(7, 6);
    EXPECT_EQ(draws.random(0, 1)[1], 0);
    // random(0, ...) returns 0 but still consumes one number plus three coin flips, so drawInt
    // reads the fifth scripted value, 6.
    EXPECT_EQ(drawInt(7), 6) << "the empty range and its coin flips took four numbers";
}

TEST(Draws, DistinctBeyondItsRangeEndsTheProgram) {
    Draws alg(Template::Alg), ge(Template::Ge);
    // Asking for more distinct values than the range holds ends the program.
    EXPECT_THROW(alg.distinct(3, 4), platform::ProgramEnded);
    EXPECT_THROW(alg.distinct(20, 11), platform::ProgramEnded);  // the Alg tables hold 10
    EXPECT_NO_THROW(ge.distinct(96, 20));
}

TEST(Separation, AlgValuesMoveUntilNoTwoChoicesAreWithinAHundredth) {
    FixedLesson lesson;
    struct Case {
        std::array<double, 6> value;
        int correct;
        ChoiceMode mode;
        std::array<double, 6> expected;
    } cases[] = {
        // the twin -6/7 of choice 4: choice 2, the first distractor, moves to 1/7
        {{0, -1.6, -6.0 / 7, 4.25, -6.0 / 7, 0}, 3, ChoiceMode::Ordinary, {0, -1.6, 1.0 / 7, 4.25, -6.0 / 7, 0}},
        // a distractor on the answer, and one that lands on another after a step
        {{0, 2, 2, 3, 5, 0}, 1, ChoiceMode::Ordinary, {0, 2, 4, 3, 5, 0}},
        // mode E: the correct choice moves off the answer, and no distractor takes its place
        {{0, 2, 3, 7, 9, 0}, 1, ChoiceMode::NoneCorrect, {0, 3, 4, 7, 9, 0}},
    };
    for (const auto& c : cases) {
        Problem p;
        p.value = c.value;
        p.correctIndex = c.correct;
        p.mode = c.mode;
        // Here each move adds 1: -6/7 becomes 1/7, and in the second case 2 steps to 3, finds
        // choice 3 there and goes on to 4.
        separateDistractors(p, lesson);
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(p.value[k], c.expected[k], 1e-12) << "choice " << k;
    }
}

TEST(Separation, GePassesRunUntilQuiet) {
    FixedLesson lesson;
    lesson.tmpl = Template::Ge;
    // Step 0.004: three passes could not clear these; the sound rule goes on.
    Problem p;
    p.value = {0, 1, 1, 1, 1, 0};
    p.correctIndex = 1;
    p.step = 0.004;
    separateDistractors(p, lesson);
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b) EXPECT_GT(std::fabs(p.value[a] - p.value[b]), 0.01) << a << "," << b;

    Problem e;
    e.value = {0, 5, 6, 7, 8, 0};
    e.correctIndex = 2;
    e.mode = ChoiceMode::NoneCorrect;
    separateDistractors(e, lesson);
    // The answer is choice 2's value 6, and mode E must leave it in no box at all.
    for (int k = 1; k <= 4; ++k) EXPECT_GT(std::fabs(e.value[k] - 6), 0.01) << "no box shows the answer";
}

TEST(Separation, TextTwinsBecomeTheirNumberPlusTen) {
    FixedLesson lesson;
    Problem p;
    p.kind = ChoiceKind::Texts;
    p.text = {"", "16", "1", "1", "2", ""};
    p.correctIndex = 1;
    separateDistractors(p, lesson);
    // A duplicate text becomes its leading number plus ten, printed with a leading space. The
    // first distractor changes and its twin stays "1".
    EXPECT_EQ(p.text[2], " 11");
    EXPECT_EQ(p.text[3], "1");

    Problem e;  // mode E: the real answer may stand in no box either
    e.kind = ChoiceKind::Texts;
    e.mode = ChoiceMode::NoneCorrect;
    e.text = {"", "1", "3/4", "5", "2", ""};
    e.answerText = "3/4";
    e.correctIndex = 1;
    separateDistractors(e, lesson);
    // "3/4" is the real answer, so in mode E it is turned into " 13" as well.
    EXPECT_EQ(e.text[2], " 13");
}

TEST(BoxTexts, ValueChoicesPrintPlainDecimalsAndBoxFiveByMode) {
    FixedLesson lesson;
    Problem p;
    p.value = {0, 0.00005, -0.5, 47, 1e-7, 4};
    fillBoxTexts(p, lesson);
    // Decimals drop the leading zero and never use exponent form. In ordinary mode box 5 shows
    // "None of the above" rather than value[5].
    EXPECT_EQ(p.box, (std::array<std::string, 6>{"", ".00005", "-.5", "47", ".0000001", "None of the above"}));
    p.mode = ChoiceMode::All;
    fillBoxTexts(p, lesson);
    EXPECT_EQ(p.box[5], "4");

    FourBoxLesson four;
    p.mode = ChoiceMode::Ordinary;
    fillBoxTexts(p, four);
    EXPECT_EQ(p.box[5], "") << "four boxes show no None of the above";
}

TEST(TestAnswers, ExitsStoreTheAnswerAndHandTheSeedOver) {
    struct Case {
        Template t;
        int number, count;
        double seed;
        double seedAfter;
        int numberAfter;
    } cases[] = {
        {Template::Alg, 1, 3, 1234, 1234, 2},  // more follow: the positive seed stays
        {Template::Alg, 3, 3, 1234, -1, 4},    // last: -1, and the number still advances
        {Template::Ge, 1, 3, 0, 500, 2},       // sine hand-over from 0
        {Template::Ge, 2, 3, 1, std::floor(std::fabs(std::sin(1.0)) * 29500 + 500), 3},
        {Template::Ge, 3, 3, 77, -2, 3},
    };
    for (const auto& c : cases) {
        geo::resetProgramState();
        geo::G.gTestProblemNumber = c.number;
        geo::G.gTestProblemCount = c.count;
        geo::G.gRndSeed = c.seed;
        geo::G.gTestAnswerCount = 4;
        // The answer count goes from 4 to 5, so both answers and the problem type are stored at
        // index 5.
        storeTestAnswer(c.t, 'B', 'C', 13);
        EXPECT_EQ(geo::G.gRndSeed, c.seedAfter);
        // On the last problem Alg still advances the number from 3 to 4 and sets the seed to -1.
        // Ge keeps the number at 3 and sets the seed to -2.
        EXPECT_EQ(geo::G.gTestProblemNumber, c.numberAfter);
        EXPECT_EQ(geo::G.gTestAnswerCount, 5);
        EXPECT_EQ(geo::G.gTestStudentAnswer[5], "B");
        EXPECT_EQ(geo::G.gTestCorrectAnswer[5], "C");
        EXPECT_EQ(geo::G.gTestProblemType[5], "13");
    }
    // Exit codes differ by template: for Alg, -3 means practice menu and -2 main menu; for Ge, -1
    // and -3.
    EXPECT_EQ(exitCodePracticeMenu(Template::Alg), -3);
    EXPECT_EQ(exitCodeMainMenu(Template::Alg), -2);
    EXPECT_EQ(exitCodePracticeMenu(Template::Ge), -1);
    EXPECT_EQ(exitCodeMainMenu(Template::Ge), -3);
}
