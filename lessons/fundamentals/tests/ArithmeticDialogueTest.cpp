/*
 * Drives whole lesson dialogues through a scripted student and checks the global state they leave
 * behind: exit codes, the seed handed from one test problem to the next, the recorded answers, and
 * how stray responses and unserved problem types are handled. Each test starts from
 * resetProgramState and unloads both forms afterwards, so no test sees another's globals or
 * windows. Expected problems are drawn separately with the seed the lesson will use, so the script
 * can answer them rightly or wrongly on purpose.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/framework/LessonDialogue.h"
#include "lessons/sweep/Sweep.h"
#include "platform/EndProgram.h"
#include "lessons/framework/tests/LessonStudent.h"
#include "presentation/LessonInterface.h"

#include <gtest/gtest.h>

using geo::G;
using geo::lessons::Problem;

namespace {

class LessonDialogueTest : public ::testing::Test {
protected:
    void SetUp() override { geo::resetProgramState(); }
    void TearDown() override {
        geo::unloadFrmCorrect();
        geo::unloadFrmKW();
    }
};

// The problem a lesson shows when it is entered with gRndSeed = seed.
Problem expected(int type, long seed) {
    auto lesson = geo::lessonRow(type)->make();
    return geo::lessons::drawSeeded(*lesson, type, seed);
}

// Always differs from the correct letter, so the answer is sure to be marked wrong.
char wrongLetter(char correct) { return correct == 'A' ? 'B' : 'A'; }

using lessontest::answer;
using lessontest::choose;

}  // namespace

TEST_F(LessonDialogueTest, ExitsLeaveTheirCodes) {
    struct Case {
        int choice;
        double seed;
        int backToMain;
    } cases[] = {{4, -3, 0}, {5, -2, 1}};
    for (const auto& c : cases) {
        geo::resetProgramState();
        G.gProblemType = 7;
        testsupport::ScriptedStudent student;
        answer(student, 'A');
        choose(student, 2);  // a different problem first
        answer(student, 'B');
        choose(student, c.choice);
        geo::lessonProcedureFor(7)();
        EXPECT_TRUE(student.finished());
        EXPECT_EQ(G.gRndSeed, c.seed);
        EXPECT_EQ(G.gBackToMainMenu, c.backToMain);
        EXPECT_EQ(G.gPracticeAttempted, 2);
    }
}

TEST_F(LessonDialogueTest, TestOfTwoProblemsHandsTheSeedOn) {
    G.gTestProblemCount = 2;
    G.gTestProblemNumber = 1;
    G.gRndSeed = 5;
    const Problem first = expected(4, 5);
    testsupport::ScriptedStudent student;
    answer(student, first.correctLetter);
    G.gProblemType = 4;
    geo::lessonProcedureFor(4)();
    EXPECT_EQ(G.gRndSeed, 5) << "more problems follow: the seed stays";
    EXPECT_EQ(G.gTestProblemNumber, 2);

    // The next lesson is reseeded with the same value, so it is reproducible.
    const Problem second = expected(6, 5);
    // The second problem is answered wrongly on purpose, so the record holds one right and one
    // wrong answer under two different types.
    answer(student, wrongLetter(second.correctLetter));
    G.gProblemType = 6;
    geo::lessonProcedureFor(6)();
    EXPECT_TRUE(student.finished()) << "no result dialog in a test";
    // After the last problem of the test the seed becomes -1 and the problem number moves past the
    // count.
    EXPECT_EQ(G.gRndSeed, -1);
    EXPECT_EQ(G.gTestProblemNumber, 3);
    EXPECT_EQ(G.gTestAnswerCount, 2);
    EXPECT_EQ(G.gTestStudentAnswer[1], std::string(1, first.correctLetter));
    EXPECT_EQ(G.gTestCorrectAnswer[1], std::string(1, first.correctLetter));
    EXPECT_EQ(G.gTestProblemType[1], "4");
    EXPECT_EQ(G.gTestStudentAnswer[2], std::string(1, wrongLetter(second.correctLetter)));
    EXPECT_EQ(G.gTestCorrectAnswer[2], std::string(1, second.correctLetter));
    EXPECT_EQ(G.gTestProblemType[2], "6");
}

TEST_F(LessonDialogueTest, AResponseThatIsNoLetterIsIgnored) {
    G.gProblemType = 5;
    G.gTestProblemCount = 1;
    G.gTestProblemNumber = 1;
    testsupport::ScriptedStudent student;
    // The first response, "1", is no letter; only the 'C' that follows is recorded.
    student.then([](std::string_view) { G.gUserResponse = "1"; });
    answer(student, 'C');
    geo::lessonProcedureFor(5)();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gTestStudentAnswer[1], "C");
}

TEST_F(LessonDialogueTest, PageWaitIgnoresOtherResponses) {
    testsupport::ScriptedStudent student;
    student.then([](std::string_view) { G.gUserResponse = "1"; });
    student.then([](std::string_view) { G.gUserResponse = "E2"; });
    EXPECT_EQ(geo::lessons::WaitForPageChoice(), "E2");
}

TEST_F(LessonDialogueTest, ATypeTheLessonDoesNotServeEndsTheProgram) {
    G.gProblemType = 9;
    // Procedure 6 is run while the problem type is 9, a type it does not serve.
    EXPECT_THROW(geo::lessonProcedureFor(6)(), platform::ProgramEnded);
}
