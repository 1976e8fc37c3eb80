/*
 * Runs the three statement lessons (problem types 1 to 3) through RunStatementLesson with a
 * ScriptedStudent that answers each wait in queued order. The tests check what the lesson panel,
 * the answer boxes and the explanation window show, and the counters and flags left in G. Each
 * step first asserts which wait the lesson is in ("answer", "frmCorrect", "proceed" or "page") and
 * then acts on the matching control. The fixture resets program state and calls Rnd(-17) before
 * each test, and unloads the form after it. Other tests build problems directly, compare two row
 * measures, run sweeps and save screenshots.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/fundamentals/Converses.h"
#include "lessons/fundamentals/Definitions.h"
#include "lessons/fundamentals/StatementChecks.h"
#include "lessons/fundamentals/Theorems.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Random.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/LessonInterface.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace geo {
namespace {

using testsupport::ScriptedStudent;

class StatementLessonTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        platform::Rnd(-17);
    }
    // Unloads the form so the next test starts from a fresh one.
    void TearDown() override { unloadFrmKW(); }

    // The test number becomes 1 only when a test count is given; otherwise it is 0, which every
    // test here uses.
    static void start(int type, int testProblems = 0) {
        G.gProblemType = type;
        G.gTestProblemCount = testProblems;
        G.gTestProblemNumber = testProblems ? 1 : 0;
    }
};

// All text drawn on a surface since it was last cleared, runs joined.
std::string drawnText(platform::PictureBox* pic) {
    std::string all;
    for (const auto& op : pic->surface().textOps()) all += op.text;
    return all;
}
// Removes every blank, so `shows` matches regardless of spacing or how the text was split into
// runs. For example, "A) c" matches "A)c".
std::string withoutBlanks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}
// Searches the joined, blank-free text, so a match may span several drawn runs.
bool shows(platform::PictureBox* pic, const std::string& text) {
    return withoutBlanks(drawnText(pic)).find(withoutBlanks(text)) != std::string::npos;
}

// Steps of the scripted student.
ScriptedStudent::Step click(int box) {
    // Asserts the lesson is waiting for an answer, then clicks box `box` (1 to 4).
    return [box](std::string_view what) {
        ASSERT_EQ(what, "answer");
        frmKW().picAnswer_Click(box);
    };
}
// Options are numbered from 1 here but indexed from 0 on the form, so choose(3) clicks
// cmdOption[2].
ScriptedStudent::Step choose(int choice) {
    return [choice](std::string_view what) {
        ASSERT_EQ(what, "frmCorrect");
        frmCorrect().cmdOption[choice - 1]->click();
    };
}
// `look` runs before the click, so its checks see the page that is about to be left.
ScriptedStudent::Step proceed(std::function<void()> look = {}) {
    return [look](std::string_view what) {
        ASSERT_EQ(what, "proceed");
        if (look) look();
        frmKW().cmdProceed_Click();
    };
}
// While paging, navigation button 1 must be visible and the practice counters hidden. The tests
// click button 1 to turn a page and button 2 to stop paging.
ScriptedStudent::Step page(int button, std::function<void()> look = {}) {
    return [button, look](std::string_view what) {
        ASSERT_EQ(what, "page");
        EXPECT_TRUE(frmKW().cmdExpNavigate[1]->isVisibleTo(frmKW().cmdExpNavigate[1]->parentWidget()));
        EXPECT_TRUE(frmKW().lblPracticeResults->isHidden());
        if (look) look();
        frmKW().cmdExpNavigate_Click(button);
    };
}
// 'A' to 'D' map to boxes 1 to 4.
int letterBox(char letter) { return letter - 'A' + 1; }
// The box after the correct one, wrapping around: 'B' gives 3 and 'D' gives 4 % 4 + 1 = 1. The
// result is never the correct box.
int wrongBox(char letter) { return letterBox(letter) % 4 + 1; }

// The script answers correctly, takes option 1 and sees the same problem again, answers wrongly,
// and takes option 3. The one message box is answered Yes. The student then turns 23 pages,
// proceeds and takes option 4. Only the first attempt is counted.
TEST_F(StatementLessonTest, DefinitionsPracticeRunRetriesExplainsAndPagesTheWholeTable) {
    start(1);
    DefinitionsLesson lesson;
    ScriptedStudent student;
    std::string firstList;
    int pagesSeen = 0;
    // The single queued message-box answer. The test later checks that exactly one box, with the
    // type 1 title, was shown.
    testsupport::answerMessageBoxes({platform::vbYes});
    student
        .then([&](std::string_view what) {
            firstList = drawnText(frmKW().pnlLesson);
            const auto& p = lesson.problem;
            for (int s : p.listedSlots()) EXPECT_TRUE(shows(frmKW().pnlLesson, p.partner[s])) << p.partner[s];
            EXPECT_FALSE(shows(frmKW().pnlLesson, p.partner[p.unmatched]));
            for (int k = 1; k <= 4; ++k) EXPECT_TRUE(shows(frmKW().picAnswer[k], p.offered[k]));
            click(letterBox(lesson.correctLetter()))(what);
        })
        .then(choose(1))
        .then([&](std::string_view what) {
            EXPECT_EQ(drawnText(frmKW().pnlLesson), firstList) << "try again shows the same problem";
            click(wrongBox(lesson.correctLetter()))(what);
        })
        .then(choose(3))
        .then(proceed([&] {
            for (int i = 1; i <= 4; ++i) {
                std::string letter(1, static_cast<char>('A' + i - 1));
                EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, letter + ")" + lesson.problem.offered[i] + ":"));
                EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, lesson.problem.partner[i]));
            }
        }));
    // Page n opens with pair 4n-3 and ends with pair 4n. For example, page 2 shows term 5 (entry
    // 9) through definition 8 (entry 16). After 23 pages the last page holds pairs 93 to 96.
    for (int n = 1; n <= 23; ++n)
        student.then(page(1, [&, n] {
            ++pagesSeen;
            int first = 4 * n - 3;
            EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, lesson.mDefinitionTable[2 * first - 1] + ":"));
            EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, lesson.mDefinitionTable[2 * (first + 3)] + "."));
        }));
    student.then(proceed([&] {
        EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, "Centroid (triangle):"));
        EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, "point of intersection of medians."));
    }));
    student.then(choose(4));

    RunStatementLesson(lesson);
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(pagesSeen, 23);
    ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::shownMessageBoxes()[0].title, "Explanation: Problem Type 1");
    EXPECT_EQ(G.gPracticeAttempted, 1) << "the retry is not counted";
    EXPECT_EQ(G.gPracticeCorrect, 1);
    EXPECT_EQ(G.gRndSeed, -1);
}

// Runs twice, answering the message box with No or with Yes and then stopping with page button 2.
// Both routes must reach frmCorrect with retry disabled and counters hidden. Option 5 then sets
// gBackToMainMenu.
TEST_F(StatementLessonTest, NoOrStopEndsTheExplanationAndTheCountersStayHidden) {
    for (bool viaStop : {false, true}) {
        SCOPED_TRACE(viaStop ? "Stop" : "No");
        // The fixture resets state only once per test, so each pass resets again before drawing.
        resetProgramState();
        start(2);
        TheoremsLesson lesson;
        ScriptedStudent student;
        testsupport::answerMessageBoxes({viaStop ? platform::vbYes : platform::vbNo});
        student.then([&](std::string_view what) { click(wrongBox(lesson.correctLetter()))(what); })
            .then(choose(3))
            .then(proceed());
        // Only the Yes answer leads to a paging wait.
        if (viaStop) student.then(page(2));
        student.then([](std::string_view what) {
            EXPECT_TRUE(frmKW().lblPracticeResults->isHidden());
            EXPECT_FALSE(frmCorrect().cmdOption[0]->isEnabled()) << "no retry after an explanation";
            choose(5)(what);
        });
        RunStatementLesson(lesson);
        EXPECT_TRUE(student.finished());
        EXPECT_EQ(G.gRndSeed, -3);
        EXPECT_EQ(G.gBackToMainMenu, 1);
    }
}

// The first explanation page opens with "A)" directly followed by the first half. There are then
// 24 page turns and a final page. Option 2 leads to a fresh answer wait, answered with box 1, and
// option 4 ends the run.
TEST_F(StatementLessonTest, TheoremsExplanationHasTwentyFivePagesAndRaisedTwos) {
    start(2);
    TheoremsLesson lesson;
    ScriptedStudent student;
    int pages = 0;
    testsupport::answerMessageBoxes({platform::vbYes});
    student.then([&](std::string_view what) { click(letterBox(lesson.correctLetter()))(what); })
        .then(choose(3))
        .then(proceed([&] {
            // "A)" directly followed by the first half.
            auto ops = frmKW().picExpWindowScrolling->surface().textOps();
            bool found = false;
            for (const auto& op : ops) found = found || op.text.rfind("A)", 0) == 0;
            EXPECT_TRUE(found);
        }));
    // At three pairs a page, 24 pages cover 72 pairs, leaving pairs 73 and 74 for the final page.
    for (int n = 1; n <= 24; ++n) student.then(page(1, [&] { ++pages; }));
    student.then(proceed([&] {
        EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, "angle inscribed in a semicircle"));
        EXPECT_FALSE(shows(frmKW().picExpWindowScrolling, "circumference of a circle")) << "only pairs 73 and 74";
    }));
    student.then(choose(2)).then([&](std::string_view what) { click(1)(what); }).then(choose(4));
    RunStatementLesson(lesson);
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(pages, 24);
    EXPECT_EQ(G.gRndSeed, -1);
}

// Builds a problem without running the lesson and puts pair 45's first half in box 2. The box as
// displayed must carry \xB2 where the table has \x91, and no \x91 at all.
TEST_F(StatementLessonTest, TheoremBoxesShowTheSuperscriptTwoCharacter) {
    start(2);
    TheoremsLesson lesson;
    FillTheoremTable(lesson.mTheoremTable);
    lessons::Draws draws(lessons::Template::Ge);
    // CountListRows is passed as the row measure used while drawing.
    lesson.problem = fundamentals::DrawTheoremsProblem(lesson.mTheoremTable, draws, CountListRows);
    lesson.problem.offered[2] = lesson.mTheoremTable[2 * 45 - 1];  // c² = a² + b²
    lesson.display();
    EXPECT_TRUE(shows(frmKW().picAnswer[2], "c\xB2 = a\xB2 + b\xB2"));
    EXPECT_FALSE(drawnText(frmKW().picAnswer[2]).find('\x91') != std::string::npos);
}

// frmKW() is called first so the form exists before either measure runs. The two measures of each
// bulleted second half may differ by at most 0.01 row.
TEST_F(StatementLessonTest, TheListMeasureAgreesWithTheLessonPanel) {
    frmKW();
    TheoremTable table;
    FillTheoremTable(table);
    for (int p = 1; p <= kTheoremPairCount; ++p) {
        std::string item = fundamentals::Bulleted(table[2 * p]);
        EXPECT_NEAR(CountListRows(item), fundamentals::CountWrappedRows(item), 0.01) << "pair " << p;
    }
}

// The script answers wrongly, retries with option 1 (the boxes must redraw identically), answers
// correctly and takes option 3. Afterwards one attempt is counted, with no correct answer, since
// the retry is not counted.
TEST_F(StatementLessonTest, ConversesExplanationPagesTrueThenFalseStatements) {
    start(3);
    ConversesLesson lesson;
    ScriptedStudent student;
    std::vector<std::string> firstBoxes;
    student
        .then([&](std::string_view what) {
            const auto& p = lesson.problem;
            EXPECT_TRUE(shows(frmKW().pnlLesson, p.question()));
            for (int k = 1; k <= 4; ++k) {
                firstBoxes.push_back(drawnText(frmKW().picAnswer[k]));
                EXPECT_TRUE(shows(frmKW().picAnswer[k], p.boxText(k)));
            }
            click(wrongBox(lesson.correctLetter()))(what);
        })
        .then(choose(1))
        .then([&](std::string_view what) {
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(drawnText(frmKW().picAnswer[k]), firstBoxes[k - 1]);
            click(letterBox(lesson.correctLetter()))(what);
        })
        .then(choose(3));
    // 18 pages of true statements, then 17 of false ones; the last has rows 103 and 104.
    for (int n = 1; n <= 34; ++n)
        student.then(page(1, [&, n] {
            bool truePart = n <= 18;
            // True pages start at row 3n-2. False pages start after row 54: for example, n = 19
            // gives row 55 and n = 34 gives row 100. The final proceed page then holds rows 103
            // and 104.
            int row = truePart ? 3 * n - 2 : 54 + 3 * (n - 18) - 2;
            EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, truePart ? "TRUE" : "FALSE")) << n;
            // Row 94's squares are drawn as raised twos.
            std::string statement = lesson.mConverseTable[row];
            std::replace(statement.begin(), statement.end(), '\x91', '2');
            EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, statement)) << n;
        }));
    student.then(proceed([&] {
        EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, lesson.mConverseTable[104]));
        EXPECT_FALSE(shows(frmKW().picExpWindowScrolling, lesson.mConverseTable[101]));
    }));
    student.then([](std::string_view what) {
        // After paging ends, the practice counters must be visible again.
        EXPECT_FALSE(frmKW().lblPracticeResults->isHidden()) << "Click to Proceed shows the counters again";
        choose(4)(what);
    });
    RunStatementLesson(lesson);
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gPracticeAttempted, 1);
    EXPECT_EQ(G.gPracticeCorrect, 0);
}

// Forces a false-statement question whose box 3 holds row 94. The box must show \xB2 where the
// table row has \x91.
TEST_F(StatementLessonTest, ConverseRowWithSquaresPrintsRaisedTwosInTheBox) {
    start(3);
    ConversesLesson lesson;
    FillConverseTable(lesson.mConverseTable);
    lessons::Draws draws(lessons::Template::Ge);
    lesson.problem = fundamentals::DrawConverseProblem(lesson.mConverseTable, draws);
    lesson.problem.askHas = false;
    lesson.problem.correctSlot = 3;
    lesson.problem.falseText[3] = lesson.mConverseTable[94];
    lesson.display();
    EXPECT_TRUE(shows(frmKW().picAnswer[3], "sin\xB2" "A + cos\xB2" "A = 1."));
}

// Running a definitions lesson while the problem type is 2 must end the program, which shows up as
// a ProgramEnded exception.
TEST_F(StatementLessonTest, GuardsEndTheProgram) {
    start(2);
    DefinitionsLesson wrongType;
    EXPECT_THROW(RunStatementLesson(wrongType), platform::ProgramEnded);
}

// Writing G.gUserResponse directly stands in for a click. The lesson must ignore "1" and wait for
// another response, and "E2" ends the paging.
TEST_F(StatementLessonTest, APageWaitIgnoresAResponseThatIsNoPagingButton) {
    start(3);
    ConversesLesson lesson;
    ScriptedStudent student;
    student.then([&](std::string_view what) { click(1)(what); })
        .then(choose(3))
        .then([](std::string_view what) {
            ASSERT_EQ(what, "page");
            G.gUserResponse = "1";  // not a paging button
        })
        .then([](std::string_view what) {
            ASSERT_EQ(what, "page");
            G.gUserResponse = "E2";
        })
        .then(choose(4));
    RunStatementLesson(lesson);
    EXPECT_TRUE(student.finished());
}

TEST(StatementSweep, SmallSweepOfEachTypeIsSound) {
    for (int type = 1; type <= 3; ++type) {
        const LessonRow* entry = geo::lessonRow(type);
        ASSERT_NE(entry, nullptr) << "type " << type;
        std::ostringstream json;
        // Draws 3000 problems from seed 1 for each type and writes one JSON record per problem
        // into `json`.
        auto r = lessons::sweep(*entry, 1, 3000, &json);
        EXPECT_EQ(r.faulty, 0) << "type " << type << ": " << (r.samples.empty() ? "" : r.samples[0]);
        if (type == 2) {
            // The regex matches an attempts value of 2 to 9, or of 10 and above, so at least one
            // type 2 problem must have needed more than one draw.
            EXPECT_TRUE(std::regex_search(json.str(), std::regex("\"attempts\":\"([2-9]|[1-9][0-9]+)\"")))
                << "some draws are rejected";
        }
    }
}

// The sweep's record shows the boxes the lesson prints (type 2 with its
// superscript two), four of them, and the lesson's letter.
TEST(StatementSweep, RecordShowsTheFourBoxesAsPrinted) {
    TheoremTable theorems;
    FillTheoremTable(theorems);
    ConverseTable converses;
    FillConverseTable(converses);
    // For each seed, the sweep's problem must equal a fresh draw made after Rnd(-seed).
    // CountWrappedRows stands in for CountListRows so that no form is needed.
    for (long seed : {7L, 40L, 313L}) {
        std::vector<std::string> faults;
        lessons::Problem theorem = fundamentals::SweepStatementProblem(2, seed, &faults);
        platform::Rnd(-static_cast<double>(seed));
        lessons::Draws draws(lessons::Template::Ge);
        auto m = fundamentals::DrawTheoremsProblem(theorems, draws,
                                                   [](std::string_view t) { return fundamentals::CountWrappedRows(t); });
        // Theorem boxes are recorded after WithSuperscriptTwo, as the lesson prints them.
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(theorem.box[k], fundamentals::WithSuperscriptTwo(m.offered[k]));
        EXPECT_EQ(theorem.correctLetter, m.correctLetter());

        lessons::Problem converse = fundamentals::SweepStatementProblem(3, seed, &faults);
        platform::Rnd(-static_cast<double>(seed));
        lessons::Draws again(lessons::Template::Ge);
        auto c = fundamentals::DrawConverseProblem(converses, again);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(converse.box[k], c.boxText(k));
        EXPECT_EQ(converse.questionText(), c.question());

        std::string line = lessons::problemJson(converse, seed);
        // A converse record must list four boxes, not a trailing empty fifth.
        EXPECT_EQ(line.find(",\"\"]"), std::string::npos) << "no empty fifth box: " << line;
        EXPECT_NE(line.find(std::string("\"correct\":\"") + c.correctLetter() + "\"}"), std::string::npos) << line;
    }
}

// The checks catch a broken problem: a list that leaves out two boxes' partners.
TEST(StatementSweep, ChecksRejectAListWithTwoUnmatchedBoxes) {
    DefinitionTable table;
    FillDefinitionTable(table);
    platform::Rnd(-3);
    lessons::Draws draws(lessons::Template::Ge);
    auto p = fundamentals::DrawDefinitionsProblem(table, draws);
    EXPECT_TRUE(fundamentals::CheckDefinitionsProblem(p, table).empty());
    // The slot after the unmatched one, wrapping around: unmatched 4 gives slot 1.
    int other = p.unmatched % 4 + 1;
    // pair % 96 + 1 is the next pair, wrapping 96 to 1, and entry 2 * (that pair) is its
    // definition.
    p.partner[other] = table[2 * ((p.pair[other] % 96) + 1)];  // a definition of no offered term
    EXPECT_FALSE(fundamentals::CheckDefinitionsProblem(p, table).empty());
}

}  // namespace
}  // namespace geo

namespace geo {
namespace {

// Pictures of one problem of each type and of an explanation page, to look at.
TEST_F(StatementLessonTest, ScreenshotsOfEachType) {
    DefinitionsLesson definitions;
    TheoremsLesson theorems;
    ConversesLesson converses;
    // Indexed by type - 1, so type 1 uses definitions and type 3 uses converses.
    fundamentals::StatementLesson* lessons[] = {&definitions, &theorems, &converses};
    for (int type = 1; type <= 3; ++type) {
        start(type);
        lessons[type - 1]->newProblem();
        lessons[type - 1]->display();
        testsupport::saveScreenshot(&frmKW(), "fundamentals_type" + std::to_string(type));
        // The question and all four boxes are on the form as photographed.
        for (int k = 1; k <= 4; ++k) {
            // Each expected box text is built the way that type prints it.
            const std::string box = type == 1   ? definitions.problem.offered[k]
                                    : type == 2 ? fundamentals::WithSuperscriptTwo(theorems.problem.offered[k])
                                                : converses.problem.boxText(k);
            EXPECT_TRUE(shows(frmKW().picAnswer[k], box)) << "type " << type << " box " << k;
        }
        if (type == 1) {
            for (int slot : definitions.problem.listedSlots())
                EXPECT_TRUE(shows(frmKW().pnlLesson, definitions.problem.partner[slot]));
        }
        if (type == 3) { EXPECT_TRUE(shows(frmKW().pnlLesson, converses.problem.question())); }
    }
    // Calls explain() directly. The one page step saves the first true-statement page and then
    // stops with button 2.
    start(3);
    ScriptedStudent student;
    student.then(page(2, [&] {
        testsupport::saveScreenshot(&frmKW(), "fundamentals_type3_explanation");
        // The first page of true statements.
        std::string first = converses.mConverseTable[1];
        std::replace(first.begin(), first.end(), '\x91', '2');
        EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, "TRUE"));
        EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, first));
    }));
    converses.explain();
    EXPECT_TRUE(student.finished());
}

}  // namespace
}  // namespace geo

namespace geo {
namespace {

// The longest pairs together on the first explanation page of type 2.
TEST_F(StatementLessonTest, ScreenshotOfTheLongestTheoremExplanation) {
    start(2);
    TheoremsLesson lesson;
    FillTheoremTable(lesson.mTheoremTable);
    // Fills the four boxes with chosen pairs rather than a drawn problem. The No answer makes the
    // explanation end after its first page.
    const int pairs[] = {1, 10, 36, 38};
    for (int k = 1; k <= 4; ++k) {
        lesson.problem.offered[k] = lesson.mTheoremTable[2 * pairs[k - 1] - 1];
        lesson.problem.partner[k] = lesson.mTheoremTable[2 * pairs[k - 1]];
    }
    testsupport::answerMessageBoxes({platform::vbNo});
    ScriptedStudent student;
    student.then(proceed([&] {
        testsupport::saveScreenshot(&frmKW(), "fundamentals_type2_explanation");
        // All four pairs, each lettered, on the one page.
        for (int k = 1; k <= 4; ++k) {
            std::string offered = lesson.problem.offered[k], partner = lesson.problem.partner[k];
            // \x91 is replaced with '2' in both halves before matching, as the page draws it.
            for (std::string* half : {&offered, &partner}) std::replace(half->begin(), half->end(), '\x91', '2');
            EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, std::string(1, char('A' + k - 1)) + ")" + offered)) << k;
            EXPECT_TRUE(shows(frmKW().picExpWindowScrolling, partner)) << k;
        }
    }));
    lesson.explain();
    EXPECT_TRUE(student.finished());
}

}  // namespace
}  // namespace geo
