/*
 * Runs whole lessons through runLesson while a scripted student clicks the problem form (frmKW)
 * and the result dialog (frmCorrect). Afterwards the tests read the program-wide state G: the
 * stored test answers, the seed handed on, the exit codes and the retry counters. GeSample is a
 * minimal Ge-template lesson that counts its table loads and figure draws, so the tests can tell
 * which framework steps ran. The fixture resets G before each test and unloads both forms
 * afterwards, because both are shared across tests.
 */
#include "lessons/framework/LessonDialogue.h"
#include "lessons/framework/tests/LessonStudent.h"
#include "presentation/LessonInterface.h"

#include <gtest/gtest.h>

#include <cmath>

using geo::G;
using namespace geo::lessons;
using lessontest::answer;
using lessontest::choose;

namespace {

// A lesson of the other template with value choices: how a figure lesson plugs in.
class GeSample : public Lesson {
public:
    // Mutable because drawFigure is const but still has to count its calls.
    mutable int figuresDrawn = 0;
    int tablesLoaded = 0;
    std::vector<double> firstDraws;

    Template style() const override { return Template::Ge; }
    bool serves(int type) const override { return type == 13; }
    ExplanationWindow explanationWindow(int) const override {
        return {.layout = 1, .scrollLines = 0, .headingLines = 0, .maxLineChars = 30};
    }
    void loadTables(int) override { ++tablesLoaded; }
    void generate(Problem& p, Draws& draws) override {
        // Records the first value of each problem's draw, so the test can see one entry per
        // generated problem.
        const auto& d = draws.random(90, 1);
        firstDraws.push_back(d[1]);
        // Choices 1 to 4 are ten apart, far beyond the 0.01 gap that separation enforces, so the
        // framework leaves them unchanged.
        p.value = {0, double(d[1] + 10), double(d[1] + 20), double(d[1] + 30), double(d[1] + 40), 0};
        p.correctIndex = 2;
        p.printLine("Which angle is the largest?");
    }
    std::optional<FigureBox> figureBox(const Problem&) const override {
        // Returning a box is what makes the framework call drawFigure for this lesson.
        return FigureBox{.row = 5, .col = 22, .widthCols = 10, .heightRows = 6};
    }
    void drawFigure(const Problem&, platform::Surface&) const override { ++figuresDrawn; }
    void showExplanation(const Problem&) override {}
};

class LessonDialogueFrameworkTest : public ::testing::Test {
protected:
    // G is global, so each test starts from reset values.
    void SetUp() override { geo::resetProgramState(); }
    void TearDown() override {
        geo::unloadFrmCorrect();
        geo::unloadFrmKW();
    }
};

}  // namespace

TEST_F(LessonDialogueFrameworkTest, GeTestAnswerHandsOverTheSineSeedWithoutReseeding) {
    G.gProblemType = 13;
    G.gTestProblemCount = 3;
    G.gTestProblemNumber = 1;
    G.gRndSeed = 700;
    GeSample lesson;
    testsupport::ScriptedStudent student;
    answer(student, 'B');
    runLesson(lesson, "DoProblemSample");
    // The Ge hand-over replaces the seed with floor(|sin 700| * 29500 + 500), which lands in
    // 500..30000.
    EXPECT_EQ(G.gRndSeed, std::floor(std::fabs(std::sin(700.0)) * 29500 + 500));
    // Problem 1 of 3 is not the last, so the number moves on to 2, and the answer is stored at
    // index 1 because the count started at zero.
    EXPECT_EQ(G.gTestProblemNumber, 2);
    EXPECT_EQ(G.gTestStudentAnswer[1], "B");
    EXPECT_EQ(G.gTestProblemType[1], "13");
    // Taken from the lesson's explanation window, whose maxLineChars is 30.
    EXPECT_EQ(G.gMaxLineChars, 30);

    // The same hand-over again does not give the same problem: Ge lessons only
    // take the seed's absolute value and draw on.
    G.gRndSeed = 700;
    answer(student, 'A');
    runLesson(lesson, "DoProblemSample");
    ASSERT_EQ(lesson.firstDraws.size(), 2u);
    // Each runLesson call loads the tables once and generates a new problem.
    EXPECT_EQ(lesson.tablesLoaded, 2);
}

TEST_F(LessonDialogueFrameworkTest, GeRetryRedrawsTheFigureAndExitsWithItsCodes) {
    // Exit choice 4 leaves with the Ge practice-menu code -1, and choice 5 leaves with the
    // main-menu code -3 and sets gBackToMainMenu.
    struct Case {
        int exitChoice;
        double seed;
        int backToMain;
    } cases[] = {{4, -1, 0}, {5, -3, 1}};
    for (const auto& c : cases) {
        geo::resetProgramState();
        G.gProblemType = 13;
        GeSample lesson;
        testsupport::ScriptedStudent student;
        answer(student, 'A');
        // Choice 1 retries the same problem, which redraws the figure without reloading the
        // tables.
        choose(student, 1);
        answer(student, 'A');
        choose(student, 2);  // a different problem reloads the tables
        answer(student, 'C');
        choose(student, c.exitChoice);
        runLesson(lesson, "DoProblemSample");
        EXPECT_TRUE(student.finished());
        // The retry adds a draw but no table load, which is why the draw count is 3 while the load
        // count is 2.
        EXPECT_EQ(lesson.figuresDrawn, 3) << "first showing, retry, new problem";
        EXPECT_EQ(lesson.tablesLoaded, 2);
        EXPECT_EQ(G.gRndSeed, c.seed);
        EXPECT_EQ(G.gBackToMainMenu, c.backToMain);
        EXPECT_EQ(G.gPracticeAttempted, 2);
    }
}

// Under a window manager every window has a close box. The problem form and the
// result dialog refuse it, and the wait on them goes on until the student
// really answers.
TEST_F(LessonDialogueFrameworkTest, RefusedCloseBoxesLeaveEveryWaitRunning) {
    // Each wait is listed with the result it must return and the click that really answers it.
    struct Case {
        const char* wait;
        std::function<void()> run;
        std::function<void()> respond;
    } cases[] = {
        {"answer", [] { EXPECT_EQ(WaitForAnswer(), "C"); }, [] { emit geo::frmKW().picAnswer[3]->clicked(); }},
        {"page", [] { EXPECT_EQ(WaitForPageChoice(), "E1"); }, [] { geo::frmKW().cmdExpNavigate[1]->click(); }},
        {"proceed", [] { geo::WaitForProceed(); }, [] { geo::frmKW().cmdProceed->click(); }},
    };
    for (const auto& c : cases) {
        geo::frmKW().show();
        bool answeredInWait = false;
        testsupport::ScriptedStudent student;
        // The step runs when the named wait begins. It presses the window's close box first, and
        // only the click inside the callback ends the wait.
        student.then([&](std::string_view what) {
            ASSERT_EQ(what, c.wait);
            testsupport::pressCloseBoxThen(&geo::frmKW(), [&] {
                answeredInWait = true;
                c.respond();
            });
        });
        c.run();
        EXPECT_TRUE(answeredInWait) << c.wait;
        // The refused close leaves the form on screen.
        EXPECT_TRUE(geo::frmKW().isVisible()) << c.wait;
    }

    // A wrong answer, the close box on the result dialog, then "Main Menu".
    G.gProblemType = 13;
    GeSample lesson;
    bool choseInWait = false;
    testsupport::ScriptedStudent student;
    answer(student, 'A');
    student.then([&](std::string_view what) {
        ASSERT_EQ(what, "frmCorrect");
        testsupport::pressCloseBoxThen(&geo::frmCorrect(), [&] {
            choseInWait = true;
            // cmdOption[4] is choice 5, the Main Menu exit, so gBackToMainMenu becomes 1 as in the
            // retry test.
            geo::frmCorrect().cmdOption[4]->click();
        });
    });
    runLesson(lesson, "DoProblemSample");
    EXPECT_TRUE(choseInWait);
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gBackToMainMenu, 1);
}
