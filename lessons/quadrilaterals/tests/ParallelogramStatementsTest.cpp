#include "lessons/quadrilaterals/ParallelogramStatements.h"

#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/quadrilaterals/tests/QuadrilateralRun.h"
#include "platform/Cp1252.h"
#include "platform/testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace geo;
using quadrilaterals::AngleNumbering;
using quadrilaterals::Shape;

namespace {

const std::string A = platform::chr(217);
constexpr Shape kShapes[] = {Shape::Parallelogram, Shape::Rectangle, Shape::Square, Shape::Rhombus};

// Which statements hold in which shape, from the geometry: opposite sides
// parallel and equal and the diagonals bisecting each other in every
// parallelogram; equal diagonals and right corners in a rectangle; equal sides,
// perpendicular diagonals that bisect the corners in a rhombus; a square is both.
bool holds(int statement, Shape shape) {
    const bool rectangle = shape == Shape::Rectangle || shape == Shape::Square;
    const bool rhombus = shape == Shape::Rhombus || shape == Shape::Square;
    if (statement <= 4) return true;
    if (statement <= 7) return rectangle;
    if (statement <= 12) return rhombus;
    if (statement == 13) return shape == Shape::Square;
    return false;
}

// The lesson's figure with the given marked angles numbered 1, 2, ..., as the
// problem form's figure box records it.
platform::Surface figureWith(const std::vector<int>& marked) {
    platform::Surface s(240, 200);
    s.setFont({"MS Sans Serif", 9.75, true});
    quadrilaterals::drawParallelogramFigure(s, AngleNumbering{marked, {}});
    return s;
}

quadrilaterals::StatementTruth judge(Shape shape, const std::string& text, const std::vector<int>& marked) {
    return quadrilaterals::parallelogramStatementHolds(shape, text, quadrilaterals::readAngles(figureWith(marked)));
}

std::string drawnValue(const lessons::Problem& p, const std::string& name) {
    for (const auto& [n, v] : p.drawn)
        if (n == name) return v;
    return {};
}

// Every statement in every form (form r drawn as the r-th of n), built as the
// lesson builds it and judged on its figure in each shape, against the table above.
TEST(ParallelogramStatements, EveryFormAgainstTheShapeTable) {
    const int forms[17] = {0, 6, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 4};
    for (int statement = 1; statement <= 16; ++statement) {
        for (int r = 1; r <= forms[statement]; ++r) {
            lessontest::ScriptedRandomScope scope;
            scope.rnd->pick(forms[statement], r - 1);
            AngleNumbering n;
            lessons::Draws draws(lessons::Template::Ge);
            const std::string text = quadrilaterals::parallelogramStatement(statement, draws, n);
            for (Shape shape : kShapes) {
                const auto t = judge(shape, text, n.marked);
                ASSERT_EQ(t.fault, "") << text;
                EXPECT_EQ(t.always, holds(statement, shape)) << statement << ": " << text << " in shape " << shape;
            }
        }
    }
}

// Statement 14 (a marked angle of 30, 60, 120 or 150 degrees) and 15 (a side
// equal to half a diagonal) in all their forms hold in no shape.
TEST(ParallelogramStatements, SizesAndHalfDiagonalsNeverHold) {
    for (int marked = 1; marked <= 12; ++marked)
        for (int size : {30, 60, 120, 150})
            for (Shape shape : kShapes) {
                const auto t = judge(shape, A + "1 = " + std::to_string(size), {marked});
                ASSERT_EQ(t.fault, "");
                EXPECT_FALSE(t.always) << marked << " " << size << " in shape " << shape;
            }
    for (const char* side : {"a", "b", "c", "d"})
        for (const char* half : {"AE", "BE", "CE", "DE"})
            for (Shape shape : kShapes) EXPECT_FALSE(judge(shape, std::string(side) + " = " + half, {}).always);
}

// Corner angles neither next to each other in number nor four apart are equal in
// a square; in a rectangle only within the classes {1, 4, 5, 8} and {2, 3, 6, 7};
// in a parallelogram never.
TEST(ParallelogramStatements, CornerAnglePairsInEachShape) {
    const std::set<int> first{1, 4, 5, 8};
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            const int d = std::abs(x - y);
            if (x == y || d == 1 || d == 4) continue;
            const std::string text = A + "1 = " + A + "2";
            EXPECT_TRUE(judge(Shape::Square, text, {x, y}).always) << x << "," << y;
            EXPECT_EQ(judge(Shape::Rectangle, text, {x, y}).always, first.count(x) == first.count(y)) << x << "," << y;
            EXPECT_FALSE(judge(Shape::Parallelogram, text, {x, y}).always) << x << "," << y;
        }
}

// Statement 13 for every first angle and every place of the second in the draw,
// after statement 7 compared angles 8 and 1: two corner angles equal in a square
// and in no rectangle or rhombus (so never a rectangle's pair of one class), and
// never statement 7's pair in either order.
TEST(ParallelogramStatements, Statement13HoldsInSquaresOnlyAndRepeatsNoPair) {
    for (int y1 = 1; y1 <= 8; ++y1)
        for (int start = 0; start < 7; ++start) {
            SCOPED_TRACE("first " + std::to_string(y1) + ", start " + std::to_string(start));
            lessontest::ScriptedRandomScope scope;
            AngleNumbering n;
            lessons::Draws draws(lessons::Template::Ge);
            scope.rnd->pick(4, 3);  // statement 7 in form 4: angles 8 and 1
            quadrilaterals::parallelogramStatement(7, draws, n);
            // The order y1, then the remaining values from `start` on.
            scope.rnd->pick(8, y1 - 1);
            for (int i = 0; i < 7; ++i) scope.rnd->pick(7 - i, i == 0 ? start : 0);
            const std::string text = quadrilaterals::parallelogramStatement(13, draws, n);
            ASSERT_EQ(n.pairs.size(), 2u);
            const auto [x, y] = n.pairs[1];
            EXPECT_NE(std::set<int>({x, y}), std::set<int>({8, 1})) << text;
            for (Shape shape : kShapes)
                EXPECT_EQ(judge(shape, text, n.marked).always, shape == Shape::Square) << x << "," << y << " in " << shape;
        }
}

TEST(ParallelogramStatements, SharedAnglesAreNumberedOnce) {
    {
        lessontest::ScriptedRandomScope scope;
        scope.rnd->pick(4, 0).pick(4, 0);  // statement 2 with angles 1 and 5, statement 12 with 1 and 2
        AngleNumbering n;
        lessons::Draws draws(lessons::Template::Ge);
        EXPECT_EQ(quadrilaterals::parallelogramStatement(2, draws, n), A + "1 = " + A + "2");
        EXPECT_EQ(quadrilaterals::parallelogramStatement(12, draws, n), A + "1 = " + A + "3");
        EXPECT_EQ(n.marked, (std::vector<int>{1, 5, 2}));
    }
    {
        // Statement 9 on angle 10 (AEB), then statement 14 on the same angle at 120 degrees.
        lessontest::ScriptedRandomScope scope;
        scope.rnd->pick(4, 1);
        scope.rnd->pick(2, 1).pick(2, 0).pick(2, 0).pick(2, 0).pick(2, 0);
        scope.rnd->pick(12, 9).pick(12, 0).pick(2, 0).pick(2, 0).pick(2, 0);
        AngleNumbering n;
        lessons::Draws draws(lessons::Template::Ge);
        EXPECT_EQ(quadrilaterals::parallelogramStatement(9, draws, n), A + "1 = 90");
        EXPECT_EQ(quadrilaterals::parallelogramStatement(14, draws, n), A + "1 = 120");
        EXPECT_EQ(n.marked, (std::vector<int>{10}));
    }
}

// Every number 1 to 12, on every marked angle, reads back as that angle and
// stands clear of the lines and the letters, in the question's figure box and in
// the explanation's smaller one (each inside its border).
TEST(ParallelogramStatements, EveryAngleNumberSitsInItsAngle) {
    const char* const names[13] = {"",    "DAC", "BAC", "ABD", "DBC", "BCA", "ACD",
                                   "CDB", "BDA", "AED", "AEB", "BEC", "CED"};
    for (auto [w, h] : {std::pair{236, 196}, std::pair{220, 171}}) {
        for (int shift = 0; shift < 12; ++shift) {
            std::vector<int> marked(12);
            for (int i = 0; i < 12; ++i) marked[i] = (i + shift) % 12 + 1;
            platform::Surface s(w, h);
            s.setFont({"MS Sans Serif", 9.75, true});
            quadrilaterals::drawParallelogramFigure(s, AngleNumbering{marked, {}});
            const auto reading = quadrilaterals::readAngles(s);
            ASSERT_EQ(reading.fault, "") << w << "x" << h << " shift " << shift;
            for (int i = 0; i < 12; ++i) {
                const auto& angle = reading.angles.at(std::to_string(i + 1));
                const std::string seen{angle.from, angle.vertex, angle.to}, reversed{angle.to, angle.vertex, angle.from};
                EXPECT_TRUE(seen == names[marked[i]] || reversed == names[marked[i]])
                    << w << "x" << h << ": " << i + 1 << " reads as " << seen;
            }
            lessons::Problem drawn;
            drawn.type = 22;  // the type's own figure checks
            EXPECT_EQ(lessons::figureFaults(drawn, s), std::vector<std::string>{}) << w << "x" << h << " shift " << shift;
            if (shift == 0 && w == 220)
                testsupport::saveScreenshot(s.image().scaled(s.image().size() * 3), "quadrilaterals-type22-all-angles");
        }
    }
}

// Drawn problems: the fourth sorted statement is the key, a rhombus never shows
// 5, 6, 7 or 13, no two boxes say the same, and the oracle agrees.
TEST(ParallelogramStatements, DrawnProblemsAgreeWithTheOracle) {
    ParallelogramStatementsLesson lesson;
    platform::Surface figure;
    std::map<std::string, int> shapes;
    for (long seed = 1; seed <= 2000; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 22, seed);
        lessons::recordFigure(lesson, p, figure);
        const auto v = quadrilaterals::checkParallelogramStatements(p, &figure);
        ASSERT_EQ(v.fault, "") << seed;
        ASSERT_EQ(v.letter, p.correctLetter) << seed;
        ++shapes[drawnValue(p, "shape")];
        for (int k = 1; k <= 4; ++k) {
            const int s = std::stoi(drawnValue(p, "statement" + std::to_string(k)));
            if (drawnValue(p, "shape") == "4") { EXPECT_TRUE(s < 5 || (s > 7 && s != 13)) << seed; }
            if (k == 4 && drawnValue(p, "none") == "0") { EXPECT_EQ(p.correctLetter, 'E'); }
        }
    }
    EXPECT_EQ(shapes.size(), 4u);
}

// A problem as a student would see it: the question, the figure with the given
// marked angles numbered (recorded as label1.. in `drawn`), four boxes and a key.
struct Shown {
    lessons::Problem p;
    platform::Surface figure;
};
Shown shown(const char* shape, std::vector<int> marked, std::array<std::string, 4> boxes, char key) {
    Shown s{{}, figureWith(marked)};
    s.p.type = 22;
    s.p.locate(4, 1);
    s.p.printLine("In the figure, ABCD");
    s.p.printLine(std::string("is a ") + shape + ".");
    s.p.printLine("");
    s.p.printLine("Which of the following");
    s.p.printLine("statements NEED NOT");
    s.p.printLine("be true?");
    for (size_t i = 0; i < marked.size(); ++i) s.p.note("label" + std::to_string(i + 1), marked[i]);
    for (int k = 1; k <= 4; ++k) s.p.box[k] = boxes[k - 1];
    s.p.box[5] = "None of the above";
    s.p.correctLetter = key;
    return s;
}

// The oracle finds the statement that need not hold, and refuses problems that
// are wrongly keyed or show a box that is no statement or says what another says.
TEST(ParallelogramStatements, OracleCatchesWronglyKeyedAndFaultyProblems) {
    const std::string par = platform::chr(169);
    const struct {
        const char* what;
        Shown problem;
        char letter;           // what the oracle finds, '?' for a fault
        const char* fault;     // part of the fault named
    } cases[] = {
        {"the statement that fails in a rectangle",
         shown("RECTANGLE", {1, 6}, {"AC = BD", A + "1 = " + A + "2", "a" + par + "c", "AE = EC"}, 'B'), 'B', ""},
        {"a rectangle's corner angles of one class keyed as the answer",
         shown("RECTANGLE", {1, 8}, {"AC = BD", A + "1 = " + A + "2", "a" + par + "c", "AE = EC"}, 'B'), 'E', ""},
        {"all four hold in a square",
         shown("SQUARE", {7, 8}, {"a = b", A + "1 = " + A + "2", "AC is perpendicular to DB", "b = d"}, 'E'), 'E', ""},
        {"a rhombus lacks equal diagonals",
         shown("RHOMBUS", {}, {"a = b", "AC = BD", "b = d", "Triangles ABC and CDA are congruent."}, 'B'), 'B', ""},
        {"a parallelogram lacks equal sides",
         shown("PARALLELOGRAM", {}, {"a = c", "b = d", "a = b", "BE = ED"}, 'C'), 'C', ""},
        {"a box that is no statement",
         shown("SQUARE", {8, 1}, {A + "1 = " + A + "2", " 10", "a = b", "a = AE"}, 'D'), '?', "no statement"},
        {"two boxes with one pair of angles in either order",
         shown("SQUARE", {8, 1}, {A + "1 = " + A + "2", A + "2 = " + A + "1", "a = b", "a = AE"}, 'D'), '?',
         "say the same"},
        {"a number not where drawn records it",
         shown("SQUARE", {8, 1}, {A + "1 = " + A + "2", "a = b", "b = c", "a = AE"}, 'D'), '?', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lessons::Problem p = c.problem.p;
        if (std::string(c.what).find("not where drawn") != std::string::npos) p.drawn[0].second = "5";
        const auto v = quadrilaterals::checkParallelogramStatements(p, &c.problem.figure);
        EXPECT_EQ(v.letter, c.letter) << v.fault;
        EXPECT_NE(v.fault.find(c.fault), std::string::npos) << v.fault;
        EXPECT_EQ(v.fault.empty(), c.letter != '?');
    }
    // The sweep reports a wrongly keyed problem.
    ParallelogramStatementsLesson lesson;
    auto p = lessons::drawSeeded(lesson, 22, 5);
    p.correctLetter = p.correctLetter == 'E' ? 'A' : 'E';
    const auto faults = lessons::checkProblem(*lessonRow(22), lesson, p);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("keyed"), std::string::npos) << faults[0];
}

// The explanation lists all sixteen statements under their shapes, each true or
// false where its heading says, read on the explanation's own figure; a wrong
// heading or a statement listed in the wrong group is found.
TEST(ParallelogramStatements, ExplanationOracleReadsTheListedStatements) {
    const LessonRow& row = *lessonRow(22);
    ParallelogramStatementsLesson lesson;
    for (long seed : {3L, 11L, 40L}) {
        const auto p = lessons::drawSeeded(lesson, 22, seed);
        lessons::ExplanationRecord record;
        const auto faults = lessons::checkExplanation(row, lesson, p, record);
        const auto rows = quadrilaterals::explanationRows(record);
        // The signs drawn between text runs are read back into their rows.
        int signs = 0;
        for (const auto& line : rows) {
            EXPECT_NE(line.size(), 5u) << "a numbered row without its statement: " << line;
            signs += line.find(A) != std::string::npos;
        }
        EXPECT_GT(signs, 0);
        const auto figure = quadrilaterals::readAngles(*record.figure);
        auto changed = [&](const std::string& from, const std::string& to) {
            auto r = rows;
            for (auto& line : r)
                if (line.find(from) != std::string::npos) line.replace(line.find(from), from.size(), to);
            return quadrilaterals::checkListedStatements(r, figure);
        };
        EXPECT_NE(changed("parallelogram:", "parallellogram:").fault, "") << seed;
        EXPECT_NE(changed("14) ", " 5) ").fault, "") << seed;
        // Statement 5 listed where statements of every parallelogram stand.
        auto r = rows;
        std::string five;
        for (const auto& line : r)
            if (line.rfind("  5) ", 0) == 0) five = line.substr(5);
        for (auto& line : r)
            if (line.rfind("  3) ", 0) == 0) line = "  3) " + five;
        EXPECT_NE(quadrilaterals::checkListedStatements(r, figure).fault, "") << seed;
        // An angle sign lost between the runs of a statement.
        r = rows;
        for (auto& line : r)
            if (line.find(A) != std::string::npos) line.erase(line.find(A), 1);
        EXPECT_NE(quadrilaterals::checkListedStatements(r, figure).fault, "") << seed;
        auto bare = record;
        bare.figure = nullptr;
        EXPECT_NE(row.explains(p, bare).fault, "") << seed;
    }
}

TEST(ParallelogramStatementsRun, PracticeAndTest) {
    quadtest::practiceRun(22, 45, "quadrilaterals-type22",
                          {.problem =
                               [](const lessons::Problem& p) {
                                   const std::string text = quadtest::printed(frmKW().picGraph->surface());
                                   for (const auto& label : p.figureLabels)
                                       EXPECT_NE(text.find(" " + label + "\n"), std::string::npos) << label;
                               },
                           .explanation =
                               [](const lessons::Problem&) {
                                   const std::string text =
                                       quadtest::printed(frmKW().picExpWindowScrolling->surface());
                                   EXPECT_NE(text.find("\nparallelogram:\n"), std::string::npos);
                                   EXPECT_EQ(text.find("parallellogram"), std::string::npos);
                                   EXPECT_NE(text.find(" 16) "), std::string::npos);
                                   EXPECT_FALSE(frmKW().picGraphExp->isHidden());
                                   // The whole list, below what the window shows unscrolled.
                                   testsupport::saveScreenshot(frmKW().picExpWindowScrolling->surface().image(),
                                                               "quadrilaterals-type22-explanation-list");
                               }});
    quadtest::testRun(22, 3);
}

}  // namespace
