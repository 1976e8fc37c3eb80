/*
 * Tests the angle-calculation lesson's types 16 and 19 by scripting every random draw, so each
 * problem's sizes, boxes and key are known in advance. The expected key is then checked against
 * the independent oracle, which reads the recorded figure back. Other tests check that each label
 * lands on its own angle, that sizes follow from angles 1, 2 and 5, and that the oracle catches a
 * wrong key or a corrupted problem. A final test drives a practice run through the forms. The
 * global program state and the forms are shared, so the fixture resets the former before each test
 * and unloads the latter after it.
 */
#include "lessons/LessonRegistry.h"
#include "lessons/framework/tests/LessonStudent.h"
#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/sweep/Sweep.h"
#include "lessons/triangles/AngleCalculations.h"
#include "lessons/triangles/AngleCalculationsOracle.h"
#include "platform/Cp1252.h"
#include "platform/Random.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace geo;
using lessons::Problem;

namespace {

class AngleCalculations : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetPlatform();
        resetProgramState();
    }
    void TearDown() override {
        unloadFrmCorrect();
        unloadFrmKW();
    }
};

// The draws of one problem: the None draw, the sizes of angles 1, 2 and 5 (their
// multiples of 5 above 20, 15 and 20), the given triple (1 to 28), and the asked
// angle taken first from the shuffled angles 1 to 7; then boxes in table order
// (type 16) or the question kind and triangle (type 19, 1 to 3 each).
struct Draw {
    int none, angle1, angle2, angle5, triple, asked;
    int kind = 1, triangle = 1;
};

void coins(lessontest::ScriptedRandom& r) { r.pick(2, 0).pick(2, 0).pick(2, 0); }

void lineUp(lessontest::ScriptedRandom& r, int type, const Draw& d) {
    r.pick(8, d.none).pick(8, (d.angle2 - 15) / 5);
    coins(r);
    r.pick(13, (d.angle1 - 20) / 5);
    coins(r);
    // Angle 5's draw range shrinks as angles 1 and 2 grow: 40 and 30 give (160 - 76) / 5 = 16,
    // capped at 15; 50 and 50 give 54 / 5 = 10.
    const int m = std::min(15, (160 - d.angle1 - d.angle2 - 6) / 5);
    r.pick(m, (d.angle5 - 20) / 5);
    coins(r);
    r.pick(28, d.triple - 1);
    coins(r);
    r.pick(7, d.asked - 1);
    // The asked angle is followed by a shuffle of the six angles left; scripting 0 at each step
    // keeps them in their existing order.
    for (int left = 6; left >= 1; --left) r.pick(left, 0);
    if (type == 16) {
        for (int left = 4; left >= 1; --left) r.pick(left, 0);
    } else {
        r.pick(3, d.kind - 1).pick(3, d.triangle - 1);
        coins(r);
    }
}

Problem drawLinedUp(int type, const Draw& d) {
    lessontest::ScriptedRandomScope scope;
    lineUp(*scope.rnd, type, d);
    AngleCalculationsLesson lesson;
    Problem p = lessons::drawProblem(lesson, type);
    // Every scripted draw must be used up, so a change in the order or number of the lesson's
    // draws fails here rather than silently shifting the later values.
    EXPECT_EQ(scope.rnd->left(), 0u);
    return p;
}

lessons::Verdict oracleOf(const Problem& p) {
    platform::Surface figure;
    AngleCalculationsLesson lesson;
    lessons::recordFigure(lesson, p, figure);
    // The oracle sees only the recorded figure and the problem's text, not the lesson's own key.
    return lessonRow(p.type)->oracle(p, &figure);
}

// Builds an angle name as the question prints it: character code 217 followed by the angle's
// number.
std::string angle(int n) { return platform::chr(217) + std::to_string(n); }

TEST_F(AngleCalculations, EachLabelPlaceMarksItsAngleOfTheFigure) {
    // The places as the figure's angle table describes them: vertex, then the
    // points its rays run to, counter-clockwise (U, L: far ends of the sides).
    const char* expected[9] = {"", "A:C-B", "C:B-A", "B:A-C", "B:C-D", "D:B-C", "C:D-B", "C:L-D", "D:C-U"};
    for (int n = 1; n <= 8; ++n) {
        platform::Surface s(240, 250);
        s.setFont({"MS Sans Serif", 9.75, true});
        anglecalc::drawLines(s);
        anglecalc::printAngleLabel(s, n, "7");
        // The label text "7" is read back from the drawn pixels, so a place that overlaps another
        // angle's region is caught.
        EXPECT_EQ(triangles::markedAngle(s, "7").value_or("none"), expected[n]) << "angle " << n;
    }
}

TEST_F(AngleCalculations, SizesFollowFromAnglesOneTwoAndFive) {
    const std::array<int, 10> expected{0, 40, 30, 110, 70, 50, 60, 90, 130, 90};
    // Index 0 is unused. Angle 3 is 180 - 40 - 30 = 110, angle 4 is its supplement 70, and angle 6
    // is 180 - 70 - 50 = 60.
    EXPECT_EQ(anglecalc::angleSizes(40, 30, 50), expected);
}

TEST_F(AngleCalculations, TypeSixteenSeparatesTheDistractorsAndCanMakeNoneCorrect) {
    struct Case {
        int none;
        std::array<std::string, 5> boxes;
        char letter;
    } cases[] = {{3, {"", "130", "120", "110", "60"}, 'D'}, {0, {"", "130", "120", "110", "70"}, 'E'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.none);
        const Problem p = drawLinedUp(16, {c.none, 40, 30, 50, 1, 6});
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.box[k], c.boxes[k]) << k;
        EXPECT_EQ(p.box[5], "None of the above");
        EXPECT_EQ(p.correctLetter, c.letter);
        const std::string q = p.questionText();
        // The question calls its labels 1 to 3; label 3 sits on the figure's angle 5, whose size
        // is 50.
        for (const char* given : {"1 = 40", "2 = 30", "3 = 50"})
            EXPECT_NE(q.find(platform::chr(217) + given), std::string::npos) << given;
        EXPECT_EQ(oracleOf(p).letter, c.letter);
        const std::vector<std::pair<std::string, std::string>> labels{
            {"label1", "1"}, {"label2", "2"}, {"label3", "5"}, {"label4", "6"}};
        // Each pair holds a label's name and the figure angle it marks; label 4 marks the asked
        // angle 6.
        EXPECT_EQ(p.drawn, labels);
    }
}

TEST_F(AngleCalculations, TypeSixteenAsksForNoAngleGivenAndNeverForAngleEight) {
    // Triple 4 gives angles 1, 2 and 8; shuffles that start with a given angle
    // take the first one that is not.
    for (int first = 1; first <= 7; ++first) {
        const Problem p = drawLinedUp(16, {1, 40, 30, 50, 4, first});
        // The fourth drawn label is the asked angle.
        const int asked = std::stoi(p.drawn[3].second);
        EXPECT_TRUE(asked != 1 && asked != 2 && asked != 8) << first;
        EXPECT_EQ(oracleOf(p).letter, p.correctLetter);
    }
}

TEST_F(AngleCalculations, TypeNineteenNamesTheSideOppositeTheLargestSmallestOrMiddleAngle) {
    // Sizes 40, 30, 50: ABC has 30 (AB), 40 (BC), 110 (AC); BCD 60 (BD), 70 (CD),
    // 50 (BC); ACD 90 (AD), 40 (DC), 50 (AC). With angle 1 = angle 2 = 50, ABC
    // has no single smallest side and no side between.
    struct Case {
        int angle1, angle2, kind, triangle;
        char letter;
    } cases[] = {
        {40, 30, 1, 1, 'C'}, {40, 30, 3, 1, 'A'}, {40, 30, 2, 1, 'B'}, {40, 30, 1, 2, 'B'}, {40, 30, 3, 2, 'C'},
        {40, 30, 2, 2, 'A'}, {40, 30, 1, 3, 'A'}, {40, 30, 3, 3, 'B'}, {40, 30, 2, 3, 'C'}, {50, 50, 1, 1, 'C'},
        {50, 50, 3, 1, 'D'}, {50, 50, 2, 1, 'D'},
    };
    // Row 0 is empty so that the triangle number can index the table directly.
    const char* sides[4][3] = {{}, {"AB", "BC", "AC"}, {"BD", "CD", "BC"}, {"AD", "DC", "AC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle1) + " " + std::to_string(c.kind) + " " + std::to_string(c.triangle));
        // Angle 5 and the triple are held fixed, and type 19 reads only angles 1 and 2.
        const Problem p = drawLinedUp(19, {0, c.angle1, c.angle2, 50, 1, 6, c.kind, c.triangle});
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(p.box[k], sides[c.triangle][k - 1]);
        EXPECT_EQ(p.box[4], "None of the above");
        EXPECT_EQ(p.box[5], "");
        EXPECT_EQ(p.correctLetter, c.letter);
        EXPECT_EQ(oracleOf(p).letter, c.letter);
    }
}

TEST_F(AngleCalculations, OraclesCatchAWrongKeyALabelOnTheWrongAngleAndAMisprintedGiven) {
    const Problem good = drawLinedUp(16, {3, 40, 30, 50, 1, 6});
    ASSERT_EQ(oracleOf(good).letter, 'D');
    Problem moved = good;
    auto f = moved.data<anglecalc::Figure>("test");
    // Angle 7 is 90, which no box holds, so the oracle must reject D.
    f.labelled[4] = 7;  // the label of the asked angle on angle 7 (90)
    moved.setData(f);
    EXPECT_EQ(oracleOf(moved).letter, 'E');
    Problem misprinted = good;
    for (auto& line : misprinted.question)
        if (line.text == angle(2) + " = 30") line.text = angle(2) + " = 40";
    // With angle 2 read as 40, the asked angle comes out as 50, which no box holds.
    EXPECT_EQ(oracleOf(misprinted).letter, 'E');  // angle 4 would be 50
    Problem twice = good;
    // Box 1 now repeats box 4's 60, so two boxes are right and the oracle must report a fault.
    twice.box[1] = "60";
    EXPECT_NE(oracleOf(twice).fault, "");
}

// A practice run of each type: the figure, try again, the explanation with its
// own figure, back out; screenshots of the problem and the explanation.
TEST_F(AngleCalculations, PracticeRunsWithFigureRetryAndExplanation) {
    for (int type : {16, 19}) {
        SCOPED_TRACE(type);
        resetProgramState();
        G.gProblemType = type;
        // Seeding before drawing the expected problem, and again before the run, makes the lesson
        // show that same problem.
        platform::Rnd(-31);
        AngleCalculationsLesson lesson;
        const Problem expected = lessons::drawProblem(lesson, type);
        testsupport::ScriptedStudent student;
        std::vector<std::string> firstBoxes;
        auto boxText = [](int k) {
            std::string t;
            for (const auto& op : frmKW().picAnswer[k]->surface().textOps()) t += op.text;
            return t;
        };
        // The callback runs while the problem is shown. Choice 1 then asks to try again, and the
        // retry must show the same boxes.
        lessontest::answer(student, expected.correctLetter, [&] {
            EXPECT_FALSE(frmKW().picGraph->isHidden());
            EXPECT_EQ(G.gChoiceCount, type == 16 ? 5 : 4);
            for (int k = 1; k <= 5; ++k) firstBoxes.push_back(boxText(k));
            EXPECT_EQ(firstBoxes[type == 16 ? 4 : 3], "None of the above");
            testsupport::saveScreenshot(&frmKW(), "triangles-type" + std::to_string(type) + "-problem");
            const QImage& figure = frmKW().picGraph->surface().image();
            testsupport::saveScreenshot(figure.scaled(figure.size() * 3), "triangles-type" + std::to_string(type) + "-figure");
        });
        lessontest::choose(student, 1);
        lessontest::answer(student, 'A', [&] {
            for (int k = 1; k <= 5; ++k) EXPECT_EQ(boxText(k), firstBoxes[k - 1]) << k;
        });
        // Choice 3 opens the explanation and choice 4 backs out of it.
        lessontest::choose(student, 3);
        lessontest::proceed(student, [&] {
            auto& f = frmKW();
            EXPECT_FALSE(f.picGraphExp->isHidden());
            int numbers = 0;
            for (const auto& op : f.picGraphExp->surface().textOps()) numbers += op.colour == platform::colours::Red;
            EXPECT_EQ(numbers, type == 16 ? 8 : 4);  // every angle number, or the point letters
            std::string text;
            for (const auto& op : f.picExpWindowScrolling->surface().textOps()) text += op.text + "|";
            EXPECT_NE(text.find(type == 16 ? "The essential equations" : "The basic inequality"), std::string::npos);
            testsupport::saveScreenshot(&frmKW(), "triangles-type" + std::to_string(type) + "-explanation");
        });
        lessontest::choose(student, 4);
        platform::Rnd(-31);
        lessonProcedureFor(type)();
        EXPECT_TRUE(student.finished());
        // The counters must record one attempt and one correct answer, even though the problem was
        // answered twice.
        EXPECT_EQ(G.gRndSeed, -1);
        EXPECT_EQ(G.gPracticeAttempted, 1);
        EXPECT_EQ(G.gPracticeCorrect, 1);
        // TearDown runs only once per test, so the forms are unloaded here so that the next type
        // starts with fresh ones.
        unloadFrmCorrect();
        unloadFrmKW();
    }
}

}  // namespace
