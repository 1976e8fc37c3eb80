/*
 * Runs each triangle lesson type, 12 to 15, through its lesson procedure while a scripted student
 * clicks the forms, and checks what the panel, answer boxes, figure and explanation window show.
 * Each test first draws the expected problem with the random generator seeded by hand. It then
 * seeds the generator with the same value before starting the procedure, so the procedure draws
 * the same problem. The global state G carries the problem type, the counters and the seed in and
 * out of the procedure.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/Random.h"
#include "platform/Vb.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <QImage>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace geo;
using platform::DrawKind;

namespace {

class TriangleLessonRun : public ::testing::TestWithParam<int> {
protected:
    // Both resets are needed because the parameterised runs share the platform and the program
    // state.
    void SetUp() override {
        testsupport::resetPlatform();
        resetProgramState();
    }
    // Unloading both forms makes the next run build them afresh.
    void TearDown() override {
        unloadFrmCorrect();
        unloadFrmKW();
    }
};

bool panelShows(const std::string& text) {
    for (const auto& op : frmKW().pnlLesson->surface().textOps())
        if (op.text.find(text) != std::string::npos) return true;
    return false;
}

std::string pictureOn(const platform::Surface& s) {
    for (const auto& op : s.ops())
        if (op.kind == DrawKind::Picture) return op.source;
    return {};
}

// The text runs of box k; the angle sign is drawn as a figure, not as text.
std::string boxText(int k) {
    std::string text;
    for (const auto& op : frmKW().picAnswer[k]->surface().textOps()) text += op.text;
    return text;
}
// Drops every chr(217) from an expected box, so that it can be compared with boxText, which
// gathers only the text runs.
std::string withoutAngleSigns(const std::string& s) { return vb::Replace(s, platform::chr(217), ""); }

// What the explanation window shows, as the sweep reads it.
lessons::ExplanationRecord explanationShown() {
    lessons::ExplanationRecord r;
    for (const auto& op : frmKW().picExpWindowScrolling->surface().ops()) {
        if (op.kind == DrawKind::Text) r.lines.push_back(op.text);
        if (op.kind == DrawKind::Blit) r.figureCopied = true;
    }
    return r;
}

lessons::Problem drawnAfter(double seed, int type) {
    // Reseeding here and again before the lesson procedure makes both draws come out alike.
    platform::Rnd(seed);
    auto lesson = lessonRow(type)->make();
    return lessons::drawProblem(*lesson, type);
}

// Letters count from 1, so 'A' gives 1 and 'C' gives 3.
int letterIndex(char letter) { return letter - 'A' + 1; }

TEST_P(TriangleLessonRun, PracticeWithFigureRetryAndExplanation) {
    const int type = GetParam();
    G.gProblemType = type;
    const auto expected = drawnAfter(-77, type);
    // An empty fifth box means the problem offers four choices.
    const int boxes = expected.box[5].empty() ? 4 : 5;
    const std::string name = "triangles-type" + std::to_string(type);
    std::array<std::string, 6> shown;
    int figureOps = 0;
    testsupport::ScriptedStudent student;
    student
        .then([&](std::string_view) {
            EXPECT_TRUE(panelShows("PROBLEM TYPE " + std::to_string(type)));
            EXPECT_FALSE(frmKW().picGraph->isHidden());
            EXPECT_EQ(G.gChoiceCount, boxes);
            // Kept so the retry can show that the figure was not drawn again.
            figureOps = static_cast<int>(frmKW().picGraph->surface().ops().size());
            for (int k = 1; k <= 5; ++k) shown[k] = boxText(k);
            for (int k = 1; k <= boxes; ++k) EXPECT_EQ(shown[k], withoutAngleSigns(expected.box[k])) << k;
            EXPECT_EQ(frmKW().picAnswer[5]->isHidden(), boxes == 4);
            testsupport::saveScreenshot(&frmKW(), name + "-problem");
            const QImage& figure = frmKW().picGraph->surface().image();
            testsupport::saveScreenshot(figure.scaled(figure.size() * 3), name + "-figure");
            // With four boxes and C correct, 3 % 4 + 1 picks D; with D correct it wraps to box 1,
            // so the pick never matches the correct box.
            frmKW().picAnswer_Click(letterIndex(expected.correctLetter) % boxes + 1);  // a wrong box
        })
        .then([&](std::string_view) { frmCorrect().cmdOption_Click(0); })  // try the problem again
        .then([&](std::string_view) {
            // The retry keeps the same problem: the figure's op count and every box's text stay
            // unchanged.
            EXPECT_EQ(static_cast<int>(frmKW().picGraph->surface().ops().size()), figureOps);
            for (int k = 1; k <= 5; ++k) EXPECT_EQ(boxText(k), shown[k]) << k;
            frmKW().picAnswer_Click(letterIndex(expected.correctLetter));
        })
        .then([&](std::string_view) { frmCorrect().cmdOption_Click(2); })  // the explanation
        .then([&](std::string_view) {
            const auto record = explanationShown();
            // Type 13 shows a stored picture instead, so the sweep's explanation check is not
            // applied to it.
            if (type == 13) {
                EXPECT_EQ(pictureOn(frmKW().picExpWindowScrolling->surface()), "picExp(36)");
                EXPECT_EQ(pictureOn(frmKW().picExpWindowHeading->surface()), "picHdg(4)");
            } else {
                EXPECT_EQ(pictureOn(frmKW().picExpWindowHeading->surface()), type == 15 ? "picHdg(4)" : "picHdg(3)");
                EXPECT_TRUE(record.figureCopied);
                const auto explains = lessonRow(type)->explains;
                ASSERT_TRUE(explains);
                const auto v = explains(expected, record);
                // An empty fault means the explanation lines match the drawn problem.
                EXPECT_EQ(v.fault, "");
                EXPECT_EQ(v.letter, expected.correctLetter) << "the explanation starts from the answer";
            }
            testsupport::saveScreenshot(&frmKW(), name + "-explanation");
            frmKW().cmdProceed_Click();
        })
        .then([&](std::string_view) { frmCorrect().cmdOption_Click(3); });  // back to the practice menu
    platform::Rnd(-77);
    lessonProcedureFor(type)();
    EXPECT_TRUE(student.finished());
    // A practice run leaves the seed at -1. The one wrong click counts as attempted, and none
    // counts as correct.
    EXPECT_EQ(G.gRndSeed, -1);
    EXPECT_EQ(G.gPracticeAttempted, 1);
    EXPECT_EQ(G.gPracticeCorrect, 0);
}

TEST_P(TriangleLessonRun, TestProblemStoresBothLettersAndHandsTheSeedOver) {
    const int type = GetParam();
    G.gProblemType = type;
    // This is problem 2 of 3, with one answer already stored, so this answer goes into slot 2.
    G.gTestProblemCount = 3;
    G.gTestProblemNumber = 2;
    G.gTestAnswerCount = 1;
    G.gRndSeed = -1234;
    const auto expected = drawnAfter(-99, type);
    platform::Surface figure;
    const auto lesson = lessonRow(type)->make();
    lessons::recordFigure(*lesson, expected, figure);
    // The oracle works out the correct letter from the problem and its recorded figure. The assert
    // guards the use of verdict.letter below.
    const auto verdict = lessonRow(type)->oracle(expected, &figure);
    ASSERT_EQ(verdict.fault, "");
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view) {
        EXPECT_TRUE(panelShows("TEST PROBLEM NUMBER 2"));
        // Box 3 is stored as the student's answer "C".
        frmKW().picAnswer_Click(3);
    });
    platform::Rnd(-99);
    lessonProcedureFor(type)();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gTestAnswerCount, 2);
    EXPECT_EQ(G.gTestStudentAnswer[2], "C");
    EXPECT_EQ(G.gTestCorrectAnswer[2], std::string(1, verdict.letter));
    EXPECT_EQ(G.gTestProblemType[2], std::to_string(type));
    EXPECT_EQ(G.gTestProblemNumber, 3);
    // The next seed comes from the old seed's magnitude, 1234, and lies between 500 and 30000.
    EXPECT_EQ(G.gRndSeed, std::floor(std::abs(std::sin(1234.0)) * 29500 + 500));
}

INSTANTIATE_TEST_SUITE_P(Types, TriangleLessonRun, ::testing::Values(12, 13, 14, 15));

}  // namespace
