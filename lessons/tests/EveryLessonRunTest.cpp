// Every row of the lesson table run end to end, headless, as the menus and the
// test driver run it: a practice run (the right answer, "Try problem again", a
// wrong answer, the explanation and back, a different problem, both exits) and
// test problems (both letters stored, the seed handed over or the test ended).
// A new lesson is covered by adding its row. The example lesson that
// lessons/README.md walks through is walked too.
#include "lessons/LessonRegistry.h"
#include "lessons/framework/LessonDialogue.h"
#include "lessons/framework/tests/ExampleLesson.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "presentation/TextRenderer.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace geo;
using lessons::Problem;

namespace {

const LessonRow& exampleRow() {
    static const LessonRow row = ::example::exampleRow();
    return row;
}

const LessonRow& rowOf(int type) { return type == exampleRow().type ? exampleRow() : *lessonRow(type); }

std::vector<int> walkedTypes() {
    std::vector<int> types;
    for (const auto& row : lessonTable()) types.push_back(row.type);
    types.push_back(exampleRow().type);
    return types;
}

// What the menus call for the row (the example lesson is on no menu).
std::function<void()> procedureOf(const LessonRow& row) {
    if (auto procedure = lessonProcedureFor(row.type)) return procedure;
    return [&row] {
        auto lesson = row.make();
        lessons::runLesson(*lesson, row.entryPoint);
    };
}

lessons::Template templateOf(const LessonRow& row) {
    return row.make ? row.make()->style() : lessons::Template::Ge;  // the statement dialogue is of the Ge kind
}

// The problem a run shows first when it is entered with gRndSeed = seed and the
// generator seeded with -seed (Alg lessons reseed from gRndSeed, the others draw on).
struct Prediction {
    std::unique_ptr<lessons::Lesson> lesson;  // null for a row with a dialogue of its own
    Problem problem;
    // The problem "Different problem" after the explanation shows (lessons of the framework).
    std::optional<Problem> next;
    // A procedure of its own beside the row's lesson keeps something from run to
    // run (type 30 its last length), so its run may show another problem than a
    // fresh lesson draws: the walk then learns the keyed letter from the verdicts.
    bool certain = true;
};

Prediction predict(const LessonRow& row, long seed) {
    Prediction p;
    p.certain = !(row.make && row.procedure);
    if (row.make) {
        p.lesson = row.make();
        p.problem = lessons::drawSeeded(*p.lesson, row.type, seed);
        // An Alg lesson calls Rnd with the (now positive) seed again: one number drawn.
        if (p.lesson->style() == lessons::Template::Alg) platform::Rnd(static_cast<double>(seed));
        // The explanation comes in between; one that draws (type 22 draws its
        // statements' forms afresh) moves the generator on as the run does.
        lessons::ExplanationRecord shown;
        lessons::checkExplanation(row, *p.lesson, p.problem, shown);
        p.next = lessons::drawProblem(*p.lesson, row.type);
    } else {
        std::vector<std::string> faults;
        p.problem = row.drawChecked(seed, &faults);
        for (const auto& f : faults) ADD_FAILURE() << "seed " << seed << ": " << f;
    }
    return p;
}

void enterWithSeed(long seed) {
    G.gRndSeed = seed;
    platform::Rnd(-static_cast<double>(seed));
}

std::string textOn(const platform::PictureBox* box) {
    std::string text;
    for (const auto& op : box->surface().textOps()) text += op.text;
    return text;
}

// A box text as keyed, reduced to what prints as text runs: symbols (angle sign,
// radical, parallel...) are drawn as figures, exponent carets only raise, a
// carriage return cuts the box into two lines, and statement boxes wrap at blanks.
std::string printable(const std::string& s) {
    std::string out;
    for (char c : s)
        if (!isSymbolCode(static_cast<unsigned char>(c), SymbolTarget::AnswerBox) && c != '^' && c != '\r' && c != ' ')
            out += c;
    return out;
}

// What the problem form shows while the student chooses.
struct Screen {
    std::string panel;
    std::array<std::string, 6> boxes;  // empty for a hidden box
    bool figureShown = false;
    std::string figureText;
    size_t figureOps = 0;

    static Screen now() {
        auto& form = frmKW();
        Screen s;
        s.panel = textOn(form.pnlLesson);
        for (int k = 1; k <= 5; ++k)
            if (!form.picAnswer[k]->isHidden()) s.boxes[k] = printable(textOn(form.picAnswer[k]));
        s.figureShown = !form.picGraph->isHidden();
        if (s.figureShown) {
            s.figureText = textOn(form.picGraph);
            s.figureOps = form.picGraph->surface().ops().size();
        }
        return s;
    }
    bool operator==(const Screen&) const = default;
};

std::array<std::string, 6> keyedBoxes(const Problem& p) {
    std::array<std::string, 6> boxes;
    for (int k = 1; k <= 5; ++k) boxes[k] = printable(p.box[k]);
    return boxes;
}

// Whether the screen shows the predicted problem: its heading, boxes and figure.
void expectShows(const Screen& screen, const Prediction& predicted, const Problem& p, const std::string& heading) {
    EXPECT_NE(screen.panel.find(heading), std::string::npos) << "no \"" << heading << "\" on the lesson panel";
    EXPECT_EQ(screen.boxes, keyedBoxes(p)) << "the boxes shown are not the keyed problem's";
    EXPECT_EQ(G.gChoiceCount, p.box[5].empty() ? 4 : 5);
    if (!predicted.lesson) return;
    EXPECT_EQ(G.gAnswerYOffset, predicted.lesson->answerLayout(p).yOffset);
    const bool figure = predicted.lesson->figureBox(p).has_value();
    EXPECT_EQ(screen.figureShown, figure);
    if (figure) {
        EXPECT_TRUE(lessons::showsOwnFigure(*predicted.lesson, p, frmKW().picGraph->surface()))
            << "the figure shown is not the one the sweep checks";
    }
}

void saveProblemScreenshots(int type) {
    const std::string name = "every-lesson-type" + std::to_string(type);
    testsupport::saveScreenshot(&frmKW(), name + "-problem");
    if (frmKW().picGraph->isHidden()) return;
    // Figure labels are small: an enlarged copy to look at.
    const QImage& figure = frmKW().picGraph->surface().image();
    testsupport::saveScreenshot(figure.scaled(figure.size() * 3), name + "-figure");
}

bool judgedRight() { return frmCorrect().lblInfo2->text() == "Correct"; }

using Student = testsupport::ScriptedStudent;

void click(char letter) { frmKW().picAnswer_Click(letter - 'A' + 1); }
void choose(int choice) { frmCorrect().cmdOption[choice - 1]->click(); }

// A step that expects one wait and acts on it.
Student::Step at(std::string wait, std::function<void()> act) {
    return [wait, act](std::string_view what) {
        EXPECT_EQ(what, wait);
        act();
    };
}

// Reads every page of an explanation as the sweep does ("See More" on paged
// ones); the result dialog after it goes to `afterwards`.
struct ExplanationReader {
    ExplanationReader(const Prediction& p, Student& s) : predicted(&p), student(&s) {}
    const Prediction* predicted;
    Student* student;
    lessons::ExplanationRecord shown;
    std::vector<std::string> faults;
    std::string headingPicture;
    int pagesRead = 0;
    bool screenshot = true;

    Student::Step step(std::function<void()> afterwards) {
        return [this, afterwards](std::string_view what) {
            if (what == "frmCorrect") return afterwards();
            auto& form = frmKW();
            EXPECT_TRUE(what == "proceed" || what == "page") << what;
            if (pagesRead++ == 0) {
                EXPECT_NE(textOn(form.pnlLesson).find("EXPLANATION: PROBLEM TYPE " + std::to_string(G.gProblemType)),
                          std::string::npos);
                if (screenshot)
                    testsupport::saveScreenshot(&form, "every-lesson-type" + std::to_string(G.gProblemType) + "-explanation");
                for (const auto& op : form.picExpWindowHeading->surface().ops())
                    if (op.kind == platform::DrawKind::Picture) headingPicture = op.source;
            }
            for (auto& f : lessons::readExplanationPage(predicted->lesson.get(), predicted->problem, shown))
                faults.push_back(std::move(f));
            ASSERT_LT(pagesRead, 100) << "an explanation without end";
            student->next(step(afterwards));
            if (what == "proceed") form.cmdProceed_Click();
            else form.cmdExpNavigate_Click(1);  // "See More"
        };
    }
};

// What the explanations of these types show besides their text: the stored
// heading picture (null: not checked), whether a copy of the problem's figure
// stands beside it, and whether it draws a figure of its own.
struct ExplanationLooks {
    const char* headingPicture;
    bool copiesFigure;
    bool drawsOwnFigure;
};
const std::map<int, ExplanationLooks> kExplanationLooks = {
    {8, {"picHdg(4)", false, false}},  {9, {"picHdg(4)", false, false}},  {10, {"picHdg(4)", false, false}},
    {11, {"picHdg(4)", false, false}}, {12, {"picHdg(3)", true, false}},  {13, {"picHdg(4)", false, false}},
    {14, {"picHdg(3)", true, false}},  {15, {"picHdg(4)", true, false}},  {24, {nullptr, false, true}},
    {25, {nullptr, false, true}},      {26, {nullptr, false, true}},      {31, {nullptr, false, true}},
};

class EveryLessonRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        testsupport::resetPlatform();
        resetProgramState();
    }
    void TearDown() override {
        testsupport::resetPlatform();
        unloadFrmCorrect();
        unloadFrmKW();
    }
    void startAnotherRun() {
        unloadFrmCorrect();
        unloadFrmKW();
        resetProgramState();
        G.gProblemType = row.type;
    }

    const LessonRow& row = rowOf(GetParam());
    const lessons::Template style = templateOf(row);
};

// The right answer, "Try problem again" with the same problem, a wrong answer,
// the explanation and back, a different problem, then "Practice Menu"; a second
// run leaves by "Main Menu" after its explanation.
TEST_P(EveryLessonRun, PracticeRunsThroughEveryChoiceAndBothExits) {
    const std::string heading = "PROBLEM TYPE " + std::to_string(row.type);
    const long seed = 77;
    G.gProblemType = row.type;
    const Prediction predicted = predict(row, seed);
    const char keyed = predicted.problem.correctLetter;

    Screen first;
    bool firstJudgedRight = false, retryJudgedRight = true, showsPredicted = false;
    char right = 0;
    Student student;
    ExplanationReader reader(predicted, student);

    student.then(at("answer", [&] {
        first = Screen::now();
        showsPredicted = first.boxes == keyedBoxes(predicted.problem);
        if (predicted.certain || showsPredicted) expectShows(first, predicted, predicted.problem, heading);
        saveProblemScreenshots(row.type);
        click(keyed);
    }));
    student.then(at("frmCorrect", [&] {
        firstJudgedRight = judgedRight();
        if (firstJudgedRight) right = keyed;
        choose(1);  // try the problem again
    }));
    // Each try again shows the same problem. While the keyed letter is unknown
    // the student tries the other boxes in turn; then answers wrongly and asks
    // for the explanation.
    std::function<Student::Step(char)> tryAgain = [&](char letter) -> Student::Step {
        return at("answer", [&, letter] {
            EXPECT_EQ(Screen::now(), first) << "try again shows another problem";
            if (right) {
                click(right == 'A' ? 'B' : 'A');
                student.next(at("frmCorrect", [&] {
                    retryJudgedRight = judgedRight();
                    choose(3);  // the explanation
                }));
                return;
            }
            click(letter);
            student.next(at("frmCorrect", [&, letter] {
                if (judgedRight()) right = letter;
                char following = letter + 1 == keyed ? letter + 2 : letter + 1;
                if (!right && following >= 'A' + G.gChoiceCount) {
                    ADD_FAILURE() << "no box is judged right";
                    right = keyed;
                }
                student.next(tryAgain(following));
                choose(1);
            }));
        });
    };
    student.then(tryAgain(keyed == 'A' ? 'B' : 'A'));
    student.then(reader.step([] {
        EXPECT_FALSE(frmCorrect().cmdOption[0]->isEnabled()) << "no retry after an explanation";
        choose(2);  // a different problem
    }));
    bool secondJudgedRight = false;
    student.then(at("answer", [&] {
        EXPECT_TRUE(frmKW().picGraphExp->isHidden()) << "the explanation's figure box stays";
        const Screen another = Screen::now();
        if (predicted.next && predicted.certain) {
            expectShows(another, predicted, *predicted.next, heading);
        } else {
            EXPECT_NE(another.panel.find(heading), std::string::npos);
        }
        click('A');
    }));
    student.then(at("frmCorrect", [&] {
        secondJudgedRight = judgedRight();
        choose(4);  // "Practice Menu"
    }));

    testsupport::answerMessageBoxes({platform::vbNo});  // not the whole table after the explanation
    enterWithSeed(seed);
    procedureOf(row)();

    EXPECT_TRUE(student.finished()) << "the run ended before its last step";
    const bool predictedShown = predicted.certain || showsPredicted;
    EXPECT_TRUE(firstJudgedRight || !predictedShown) << "the keyed letter " << keyed << " was judged wrong";
    EXPECT_FALSE(retryJudgedRight) << "a wrong answer was judged right";
    EXPECT_EQ(G.gPracticeAttempted, 2) << "the retries are not counted";
    EXPECT_EQ(G.gPracticeCorrect, int(firstJudgedRight) + int(secondJudgedRight));
    EXPECT_EQ(G.gRndSeed, lessons::exitCodePracticeMenu(style));
    EXPECT_EQ(G.gBackToMainMenu, 0);

    // The explanation the student saw, read and checked as the sweep checks one.
    for (const auto& f : reader.faults) ADD_FAILURE() << f;
    bool somethingShown = reader.shown.page != 0 || reader.shown.figureCopied;
    for (const auto& l : reader.shown.lines) somethingShown = somethingShown || l.find_first_not_of(' ') != std::string::npos;
    EXPECT_TRUE(somethingShown) << "the explanation shows nothing";
    if (row.explains && predictedShown) {
        const auto v = row.explains(predicted.problem, reader.shown);
        EXPECT_EQ(v.fault, "");
        if (v.letter) {
            EXPECT_EQ(v.letter, right) << "the explanation states another answer";
        }
    }
    if (auto it = kExplanationLooks.find(row.type); it != kExplanationLooks.end()) {
        if (it->second.headingPicture) {
            EXPECT_EQ(reader.headingPicture, it->second.headingPicture);
        }
        EXPECT_EQ(reader.shown.figureCopied, it->second.copiesFigure);
        EXPECT_EQ(reader.shown.figure != nullptr, it->second.drawsOwnFigure);
    }

    // Another run: a wrong answer, the explanation, then "Main Menu".
    startAnotherRun();
    const Prediction again = predict(row, seed + 1);
    ExplanationReader secondReader(again, student);
    secondReader.screenshot = false;
    const char wrong = again.problem.correctLetter == 'A' ? 'B' : 'A';
    student.then(at("answer", [&] {
        if (again.certain) expectShows(Screen::now(), again, again.problem, heading);
        click(wrong);
    }));
    student.then(at("frmCorrect", [] { choose(3); }));
    student.then(secondReader.step([] { choose(5); }));  // "Main Menu"
    testsupport::answerMessageBoxes({platform::vbNo});
    enterWithSeed(seed + 1);
    procedureOf(row)();
    EXPECT_TRUE(student.finished()) << "the second run ended before its last step";
    EXPECT_EQ(G.gPracticeAttempted, 1);
    EXPECT_EQ(G.gRndSeed, lessons::exitCodeMainMenu(style));
    EXPECT_EQ(G.gBackToMainMenu, 1);
}

// A test problem stores the student's and the keyed letter; the next problem of
// the test gets the seed handed over (Alg: the same value, so it reseeds; Ge: a
// new one from its sine), the last one leaves the template's end code.
TEST_P(EveryLessonRun, TestProblemStoresBothLettersAndHandsTheSeedOver) {
    struct Case {
        int number;  // of 3 problems
        long seed;
    } cases[] = {{2, 1234}, {3, 4321}};
    for (const auto& c : cases) {
        SCOPED_TRACE("test problem " + std::to_string(c.number) + " of 3");
        startAnotherRun();
        G.gTestProblemCount = 3;
        G.gTestProblemNumber = c.number;
        G.gTestAnswerCount = c.number - 1;
        const Prediction predicted = predict(row, c.seed);
        const Problem& p = predicted.problem;
        if (row.oracle) {
            platform::Surface figure;
            const bool drawn = lessons::recordFigure(*predicted.lesson, p, figure);
            const auto verdict = row.oracle(p, drawn ? &figure : nullptr);
            EXPECT_EQ(verdict.fault, "");
            EXPECT_EQ(verdict.letter, p.correctLetter) << "the oracle keys another letter";
        }
        bool showsPredicted = false;
        Student student;
        student.then(at("answer", [&] {
            const Screen screen = Screen::now();
            showsPredicted = screen.boxes == keyedBoxes(p);
            if (predicted.certain || showsPredicted) {
                expectShows(screen, predicted, p, "TEST PROBLEM NUMBER " + std::to_string(c.number));
            }
            click('C');
        }));
        enterWithSeed(c.seed);
        procedureOf(row)();
        EXPECT_TRUE(student.finished());
        EXPECT_EQ(student.seen(), std::vector<std::string>{"answer"}) << "a test shows no result dialog";
        EXPECT_EQ(G.gTestAnswerCount, c.number);
        EXPECT_EQ(G.gTestStudentAnswer[c.number], "C");
        if (predicted.certain || showsPredicted) {
            EXPECT_EQ(G.gTestCorrectAnswer[c.number], std::string(1, p.correctLetter));
        } else {
            EXPECT_NE(std::string("ABCDE").find(G.gTestCorrectAnswer[c.number]), std::string::npos);
        }
        EXPECT_EQ(G.gTestProblemType[c.number], std::to_string(row.type));
        const bool alg = style == lessons::Template::Alg;
        if (c.number < 3) {
            EXPECT_EQ(G.gTestProblemNumber, c.number + 1);
            EXPECT_EQ(G.gRndSeed, alg ? double(c.seed) : std::floor(std::abs(std::sin(double(c.seed))) * 29500 + 500));
        } else {
            EXPECT_EQ(G.gRndSeed, alg ? -1 : -2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryLessonRun, ::testing::ValuesIn(walkedTypes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == ::example::StraightAngleLesson::kType
                                        ? std::string("ExampleLesson")
                                        : "Type" + std::to_string(info.param);
                         });

// The example lesson the README walks through passes the sweep's checks.
TEST(ExampleLesson, PassesTheSweep) {
    const auto report = lessons::sweep(exampleRow(), 1, 300);
    EXPECT_EQ(report.faulty, 0) << (report.samples.empty() ? "" : report.samples[0]);
    EXPECT_EQ(report.explanations, 300);
}

}  // namespace
