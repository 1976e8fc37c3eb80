#include "lessons/LessonRegistry.h"
#include "lessons/circles/AreaBetweenLesson.h"
#include "lessons/circles/AreaBetweenOracle.h"
#include "lessons/circles/tests/CircleTestSupport.h"
#include "lessons/framework/tests/LessonStudent.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Random.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

using namespace geo;

namespace {

std::set<std::string> boxSet(const lessons::Problem& p) { return {p.box.begin() + 1, p.box.begin() + 5}; }

// The value rows of the lesson: (first sentence, second sentence) -> the boxes, the answer first.
TEST(AreaBetweenLesson, ValueRows) {
    struct Row {
        const char* first;
        const char* second;
        std::set<std::string> boxes;
        const char* answer;
    };
    const Row rows[] = {
        {"A circle is circumscribed about a square.", "The radius of the circle is 3.", {"10.274", "41.097", "7.192", "1.879"}, "10.274"},
        {"A square is circumscribed about a triangle.", "The side of the square is 3.", {"4.5", "18", "3.15", "2.329"}, "4.5"},
        {"A triangle is inscribed in a square.", "The side of the triangle is 3.", {"4.5", "18", "3.15", "2.329"}, "4.5"},
        {"A square is inscribed in a circle.", "The side of the square is 1.", {"0.571", "2.283", "0.4", "0.443"}, "0.571"},
        {"A circle is inscribed in a square.", "The radius of the circle is 3.", {"7.726", "30.903", "5.408", "5.15"}, "7.726"},
    };
    std::set<int> found;
    for (long seed = 1; seed < 20000 && found.size() < std::size(rows); ++seed) {
        AreaBetweenLesson lesson;
        const auto p = lessons::drawSeeded(lesson, 30, seed);
        const std::string q = p.questionText();
        for (int i = 0; i < int(std::size(rows)); ++i) {
            if (q.find(rows[i].first) != 0 || q.find(rows[i].second) == std::string::npos) continue;
            found.insert(i);
            EXPECT_EQ(boxSet(p), rows[i].boxes) << q;
            EXPECT_EQ(p.box[p.correctLetter - 'A' + 1], rows[i].answer) << q;
        }
    }
    EXPECT_EQ(found.size(), std::size(rows));
}

TEST(AreaBetweenLesson, CoincidingValuesAreMovedByTheStep) {
    // A square of side 1 round a circle: 4 times the area and the perimeter
    // difference are both 0.858; a square of side 4 (or a circle of radius 2)
    // has a perimeter difference equal to the answer.
    struct Row {
        const char* sentences;
        const char* answer;
    };
    for (const Row& row : {Row{"A square is circumscribed about a circle.\n\nThe side of the square is 1.", "0.215"},
                           Row{"A square is circumscribed about a circle.\n\nThe side of the square is 4.", "3.434"},
                           Row{"A circle is inscribed in a square.\n\nThe radius of the circle is 2.", "3.434"}}) {
        bool seen = false;
        for (long seed = 1; seed < 30000 && !seen; ++seed) {
            AreaBetweenLesson lesson;
            const auto p = lessons::drawSeeded(lesson, 30, seed);
            if (p.questionText().find(row.sentences) != 0) continue;
            seen = true;
            EXPECT_EQ(p.box[p.correctLetter - 'A' + 1], row.answer);
            EXPECT_EQ(boxSet(p).size(), 4u);
            EXPECT_EQ(areas::checkArea(p, nullptr).fault, "");
        }
        EXPECT_TRUE(seen) << row.sentences;
    }
}

TEST(AreaBetweenLesson, NeverTheLengthOfThePreviousProblemAndASeedKeepsItsProblem) {
    AreaBetweenLesson lesson;
    platform::Rnd(-5);
    int last = 0;
    for (int i = 0; i < 500; ++i) {
        const auto p = lessons::drawProblem(lesson, 30);
        const int length = std::stoi(p.drawn[2].second);
        EXPECT_NE(length, last);
        last = length;
    }
    // The sweep draws each seed from a fresh lesson: seed 40 gives the same problem
    // whether the sweep starts there or before it.
    std::ostringstream alone, within;
    lessons::sweep(*lessonRow(30), 40, 1, &alone);
    lessons::sweep(*lessonRow(30), 1, 40, &within);
    EXPECT_NE(within.str().find(alone.str()), std::string::npos);
}

// Runs one test problem of the lesson procedure, the generator reseeded with
// -seed; `look` gets the lesson panel's text while the problem shows.
void runTestProblem(int seed, const std::function<void(const std::string& panel)>& look) {
    resetProgramState();
    G.gProblemType = 30;
    G.gTestProblemCount = 1;
    G.gTestProblemNumber = 1;
    testsupport::ScriptedStudent student;
    lessontest::answer(student, 'A', [&] {
        std::string text;
        for (const auto& op : frmKW().pnlLesson->surface().textOps()) text += op.text + " ";
        look(text);
    });
    platform::Rnd(-seed);
    lessonProcedureFor(30)();
    unloadFrmKW();
}

TEST(AreaBetweenLesson, TheNextRunDoesNotStartWithTheLastLength) {
    // Two test problems from the same generator state: the second run must not
    // repeat the length the first one used.
    std::vector<std::string> shown;
    for (int run = 0; run < 2; ++run) runTestProblem(21, [&](const std::string& text) { shown.push_back(text); });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
}

TEST(AreaBetweenLesson, SweepAndExplanationAgree) {
    const auto report = lessons::sweep(*lessonRow(30), 1, 3000);
    EXPECT_EQ(report.faulty, 0) << (report.samples.empty() ? "" : report.samples.front());
    circletest::ExplanationOnForm form;
    for (long seed = 1; seed <= 30; ++seed) {
        AreaBetweenLesson lesson;
        const auto p = lessons::drawSeeded(lesson, 30, seed);
        const auto v = areas::explainedArea(p, form.run(lesson, p));
        EXPECT_EQ(v.fault, "") << seed;
        EXPECT_EQ(v.letter, p.correctLetter) << seed;
    }
}

TEST(AreaBetweenLesson, ExplanationFindsTheRadiusFromTheSquaresSide) {
    circletest::ExplanationOnForm form;
    for (long seed = 1; seed < 2000; ++seed) {
        AreaBetweenLesson lesson;
        const auto p = lessons::drawSeeded(lesson, 30, seed);
        const std::string q = p.questionText();
        const bool circleInSquare =
            q.find("A circle is inscribed in a square.") == 0 || q.find("A square is circumscribed about a circle.") == 0;
        if (!circleInSquare || q.find("The side of the square is") == std::string::npos) continue;
        const std::string text = circletest::joinedText(form.run(lesson, p));
        EXPECT_NE(text.find("the diameter of the circle is equal to the length of the side of the square."),
                  std::string::npos)
            << text;
        return;
    }
    FAIL() << "no circle inside a square of given side";
}

// The question asks for "the blue region": in the picture beside it, and in the
// copy the explanation shows, the region between the figures is the one blue,
// not the ground round the figures or the inner figure.
TEST(AreaBetweenLesson, TheBlueRegionIsTheOneBlueOfThePicture) {
    auto blue = [](QColor c) { return c.blue() >= 200 && c.red() <= 60 && c.green() <= 60; };
    auto expectOneBlueRegion = [&](const QImage& picture, const std::string& which) {
        SCOPED_TRACE(which);
        int region = 0, edge = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool onEdge = x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
                (onEdge ? edge : region) += blue(picture.pixelColor(x, y));
            }
        EXPECT_EQ(edge, 0) << "the ground round the figures is blue";
        EXPECT_FALSE(blue(picture.pixelColor(picture.width() / 2, picture.height() / 2))) << "the inner figure is blue";
        EXPECT_GT(region, picture.width() * picture.height() / 20) << "no blue region";
    };
    // A run of the lesson shows each pair of figures in turn; the first sentence names the pair.
    const std::pair<const char*, const char*> pairs[] = {{"circle is circumscribed", "circle-round-square"},
                                                         {"square is inscribed", "circle-round-square"},
                                                         {"square is circumscribed about a circle", "square-round-circle"},
                                                         {"circle is inscribed", "square-round-circle"},
                                                         {"triangle", "square-round-triangle"}};
    std::set<std::string> seen;
    for (int seed = 1; seed <= 40 && seen.size() < 3; ++seed) {
        runTestProblem(seed, [&](const std::string& text) {
            ASSERT_NE(text.find("(the blue region)"), std::string::npos) << text;
            for (const auto& [words, name] : pairs) {
                if (text.find(words) == std::string::npos || !seen.insert(name).second) continue;
                expectOneBlueRegion(frmKW().picGalleryImage[2]->surface().image(), std::string(name) + " problem");
                expectOneBlueRegion(frmKW().picGalleryImage[1]->surface().image(), std::string(name) + " explanation");
                testsupport::saveScreenshot(&frmKW(), std::string("area-type30-") + name + "-problem");
                break;
            }
        });
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
