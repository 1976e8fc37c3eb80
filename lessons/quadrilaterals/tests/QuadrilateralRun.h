#pragma once
#include "lessons/LessonRegistry.h"
#include "lessons/framework/tests/LessonStudent.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Random.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// A whole practice run of one quadrilateral type, driven by a scripted student:
// the right answer, the same problem again, a wrong answer, the explanation, and
// back to the practice menu; screenshots of the problem and of the explanation.
namespace quadtest {

// The text runs printed on a surface, joined with line ends.
inline std::string printed(const platform::Surface& s) {
    std::string out;
    for (const auto& op : s.textOps()) out += op.text + "\n";
    return out;
}

struct RunLooks {
    std::function<void(const geo::lessons::Problem&)> problem;      // while the problem shows
    std::function<void(const geo::lessons::Problem&)> explanation;  // while the explanation shows
};

// The problem a practice run entered with gRndSeed = -seed shows (Ge lessons do not
// reseed, so the generator is seeded here before the run).
using geo::G;

inline void practiceRun(int type, long seed, const std::string& name, const RunLooks& looks = {}) {
    testsupport::resetPlatform();
    geo::resetProgramState();
    G.gProblemType = type;
    const geo::LessonRow* row = geo::lessonRow(type);
    ASSERT_NE(row, nullptr);
    auto lesson = row->make();
    const geo::lessons::Problem p = geo::lessons::drawSeeded(*lesson, type, seed);
    if (lesson->style() == geo::lessons::Template::Alg) {
        G.gRndSeed = seed;  // negated at entry, then reseeds
    } else {
        platform::Rnd(-static_cast<double>(seed));
    }
    const char right = p.correctLetter;
    const char wrong = right == 'A' ? 'B' : 'A';
    std::string boxesFirst;
    testsupport::ScriptedStudent student;
    lessontest::answer(student, right, [&] {
        EXPECT_FALSE(geo::frmKW().picGraph->isHidden()) << "no figure";
        boxesFirst = printed(geo::frmKW().picAnswer[1]->surface()) + printed(geo::frmKW().picAnswer[4]->surface());
        if (looks.problem) looks.problem(p);
        testsupport::saveScreenshot(&geo::frmKW(), name + "-problem");
        const QImage& figure = geo::frmKW().picGraph->surface().image();
        testsupport::saveScreenshot(figure.scaled(figure.size() * 3), name + "-figure");
    });
    lessontest::choose(student, 1);
    lessontest::answer(student, wrong, [&] {
        EXPECT_EQ(printed(geo::frmKW().picAnswer[1]->surface()) + printed(geo::frmKW().picAnswer[4]->surface()),
                  boxesFirst);
    });
    lessontest::choose(student, 3);
    lessontest::proceed(student, [&] {
        if (looks.explanation) looks.explanation(p);
        testsupport::saveScreenshot(&geo::frmKW(), name + "-explanation");
    });
    lessontest::choose(student, 4);
    geo::lessonProcedureFor(type)();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gPracticeAttempted, 1);
    EXPECT_EQ(G.gPracticeCorrect, 1);
    geo::unloadFrmCorrect();
    geo::unloadFrmKW();
}

// One test problem: the stored letters, the type text and the seed hand-over.
inline void testRun(int type, long seed) {
    testsupport::resetPlatform();
    geo::resetProgramState();
    G.gProblemType = type;
    G.gTestProblemCount = 3;
    G.gTestProblemNumber = 3;
    G.gTestAnswerCount = 2;
    auto lesson = geo::lessonRow(type)->make();
    const geo::lessons::Problem p = geo::lessons::drawSeeded(*lesson, type, seed);
    if (lesson->style() == geo::lessons::Template::Alg) {
        G.gRndSeed = seed;
    } else {
        platform::Rnd(-static_cast<double>(seed));
    }
    testsupport::ScriptedStudent student;
    lessontest::answer(student, 'D');
    geo::lessonProcedureFor(type)();
    EXPECT_TRUE(student.finished());
    EXPECT_EQ(G.gTestAnswerCount, 3);
    EXPECT_EQ(G.gTestStudentAnswer[3], "D");
    EXPECT_EQ(G.gTestCorrectAnswer[3], std::string(1, p.correctLetter));
    EXPECT_EQ(G.gTestProblemType[3], std::to_string(type));
    // The last problem of a test leaves the template's end code.
    EXPECT_EQ(G.gRndSeed, lesson->style() == geo::lessons::Template::Alg ? -1 : -2);
    geo::unloadFrmKW();
}

}  // namespace quadtest
