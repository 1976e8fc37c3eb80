#include "lessons/LessonRegistry.h"
#include "lessons/circles/ArcsAnglesLessons.h"
#include "lessons/circles/ArcsAnglesOracle.h"
#include "lessons/circles/tests/CircleTestSupport.h"
#include "lessons/framework/AngleReading.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "presentation/FrmKW.h"
#include "platform/testsupport/TestSupport.h"

#include <cmath>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace geo;

namespace {

const std::string kSign = platform::chr(217);

lessons::Problem inscribed(const std::string& triangle, const std::string& asked, const char* shown) {
    lessons::Problem p;
    for (const char* line : {"A triangle with vertices", "A, B, and C is inscribed", "in a circle with center O",
                             "and radius 1.", ""})
        p.printLine(line);
    p.printLine(triangle);
    p.printLine("");
    p.printLine("Find the measure");
    p.printLine("of " + asked + ".");
    p.box = {"", "1 degrees", shown, "2 degrees", "3 degrees", "None of the above"};
    return p;
}

TEST(ArcsAnglesOracle, MeasuresTheInscribedTriangle) {
    const std::string isosceles40 = "Suppose AB = AC and\nthat " + kSign + "BAC = 40.";
    const std::string isosceles130 = "Suppose AB = AC and\nthat " + kSign + "BAC = 130.";
    const std::string right = "AB has length 1 and\nAC has length 2.\n\nNOTE: AC is a diameter.";
    const std::tuple<std::string, std::string, const char*> cases[] = {
        {isosceles40, "arc BC", "80 degrees"},         {isosceles40, "arc ABC", "220 degrees"},
        {isosceles40, "arc BAC", "280 degrees"},       {isosceles40, kSign + "OBC", "50 degrees"},
        {isosceles40, kSign + "ABC", "70 degrees"},    {isosceles130, "arc BC", "100 degrees"},
        {isosceles130, "major arc BC", "260 degrees"}, {isosceles130, kSign + "BOC", "100 degrees"},
        {isosceles130, kSign + "OBC", "40 degrees"},   {right, "arc AB", "60 degrees"},
        {right, kSign + "ABC", "90 degrees"},          {right, kSign + "OBC", "30 degrees"},
        {"Suppose the triangle\nis equilateral.", "arc BAC", "240 degrees"},
    };
    for (const auto& [triangle, asked, shown] : cases) {
        const auto v = arcs::checkInscribed(inscribed(triangle, asked, shown), nullptr);
        EXPECT_EQ(v.fault, "") << asked;
        EXPECT_EQ(v.letter, 'B') << triangle << " " << asked;
    }
}

lessons::Problem circumscribed(const std::string& triangle, const std::string& asked, const char* shown) {
    lessons::Problem p;
    for (const char* line : {"A triangle with vertices", "D, E, and F is circum-", "scribed about a circle",
                             "with center O.  A, B,", "and C are tangent points.", ""})
        p.printLine(line);
    p.printLine(triangle);
    p.printLine("");
    p.printLine("Find the measure of " + asked + ".");
    p.box = {"", " 1", shown, " 2", " 3", "None of the above"};
    return p;
}

TEST(ArcsAnglesOracle, MeasuresTheCircumscribedTriangle) {
    const std::string apex170 = "Suppose DE = DF and that\n" + kSign + "D = 170.";
    const std::string right20 = "Suppose " + kSign + "D is a right\nangle and that " + kSign + "E = 20.";
    const std::tuple<std::string, std::string, const char*> cases[] = {
        {apex170, "arc BC", " 175"}, {apex170, "arc ABC", " 350"}, {apex170, "arc BAC", " 185"},
        {apex170, kSign + "AOC", " 10"}, {apex170, kSign + "AOD", " 5"}, {right20, kSign + "AOD", " 45"},
        {right20, "arc BC", " 110"}, {right20, "arc ABC", " 270"},
        {"Suppose the triangle\nis equilateral.", kSign + "AOD", " 60 degrees"},
    };
    for (const auto& [triangle, asked, shown] : cases) {
        const auto v = arcs::checkCircumscribed(circumscribed(triangle, asked, shown), nullptr);
        EXPECT_EQ(v.fault, "") << asked;
        EXPECT_EQ(v.letter, 'B') << triangle << " " << asked;
    }
}

// Every combination of triangle, asked quantity and given angle occurs, all four
// boxes differ, and "None of the above" is right about one time in eight.
TEST(ArcsAnglesLessons, EveryCombinationOccursWithFourDifferentBoxes) {
    for (int type : {28, 29}) {
        SCOPED_TRACE(type);
        auto lesson = lessonRow(type)->make();
        std::set<std::tuple<int, int, int>> combinations;
        long none = 0;
        const long draws = 30000;
        for (long seed = 1; seed <= draws; ++seed) {
            const auto p = lessons::drawSeeded(*lesson, type, seed);
            const auto& d = p.data<arcs::Drawn>("test");
            combinations.insert({d.kind, d.asked, d.angle});
            none += p.correctLetter == 'E';
            const std::set<std::string> boxes(p.box.begin() + 1, p.box.begin() + 5);
            ASSERT_EQ(boxes.size(), 4u) << seed;
        }
        // Type 28: 6 + 6 + 7 x 15 apex angles; type 29: 6 + 6 x 16 apex angles + 6 x 8 angles E.
        EXPECT_EQ(combinations.size(), type == 28 ? 117u : 150u);
        EXPECT_NEAR(none / double(draws), 1.0 / 8, 0.01);
        const auto report = lessons::sweep(*lessonRow(type), 1, 3000);
        EXPECT_EQ(report.faulty, 0) << (report.samples.empty() ? "" : report.samples.front());
    }
}

// The angle at `vertex` as drawn, in pixels, between the two other corners named.
double drawnAngle(const platform::Surface& figure, char from, char vertex, char to) {
    const auto read = lessons::readAngles(figure);
    EXPECT_EQ(read.fault, "");
    return lessons::degrees(read.points, {from, vertex, to});
}

// The isosceles triangle's apex angle is drawn on the side of 90 degrees the
// question gives: the arc BC keyed as 2a is then drawn as the minor arc for an
// acute apex and as the major arc ("major arc BC") for an obtuse one.
TEST(ArcsAnglesLessons, TheApexIsDrawnAcuteOrObtuseAsGiven) {
    InscribedTriangleLesson lesson;
    std::set<int> angles;
    for (long seed = 1; seed <= 5000; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 28, seed);
        const auto& d = p.data<arcs::Drawn>("test");
        if (d.kind != 3 || !angles.insert(d.angle).second) continue;
        platform::Surface figure;
        ASSERT_TRUE(lessons::recordFigure(lesson, p, figure));
        const double apex = drawnAngle(figure, 'B', 'A', 'C');
        EXPECT_EQ(apex < 90, d.angle < 90) << "given " << d.angle << ", drawn " << apex;
    }
    EXPECT_EQ(angles.size(), 15u);
}

// Angle D of the circumscribed triangle is drawn acute, right or obtuse as the
// question gives it, and angle E smaller or larger than angle F as given (equal
// for the isosceles triangle, whose sides DE and DF are then drawn equal).
// Angles that leave the circle and its labels room are drawn as given.
TEST(ArcsAnglesLessons, TheCircumscribedTriangleIsDrawnAsGiven) {
    enum Shape { Acute, Right, Obtuse };
    struct Row {
        long seed;         // 0: the first seed that draws the kind and angle
        int kind, angle;   // angle D of kind 2, angle E of kind 3
        Shape d;
        int eAgainstF;     // -1 smaller, 0 equal, 1 larger
        double drawnD, drawnE;  // the drawn size, 0 where not checked
    };
    const Row rows[] = {
        {9, 2, 170, Obtuse, 0, 0, 0},  {11, 2, 110, Obtuse, 0, 110, 35}, {14, 2, 170, Obtuse, 0, 0, 0},
        {0, 1, 0, Acute, 0, 60, 60},   {0, 2, 10, Acute, 0, 0, 0},       {0, 2, 40, Acute, 0, 40, 70},
        {0, 2, 90, Right, 0, 90, 45},  {0, 2, 130, Obtuse, 0, 0, 0},     {0, 3, 10, Right, -1, 90, 0},
        {0, 3, 40, Right, -1, 90, 40}, {0, 3, 60, Right, 1, 90, 60},     {0, 3, 80, Right, 1, 90, 0},
    };
    CircumscribedTriangleLesson lesson;
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind) + ", angle " + std::to_string(row.angle));
        long seed = row.seed;
        for (long s = 1; !seed && s < 5000; ++s) {
            const auto d = lessons::drawSeeded(lesson, 29, s).data<arcs::Drawn>("test");
            if (d.kind == row.kind && d.angle == row.angle) seed = s;
        }
        ASSERT_NE(seed, 0);
        const auto p = lessons::drawSeeded(lesson, 29, seed);
        const auto& drawn = p.data<arcs::Drawn>("test");
        ASSERT_EQ(drawn.kind, row.kind);
        ASSERT_EQ(drawn.angle, row.angle);
        platform::Surface figure;
        ASSERT_TRUE(lessons::recordFigure(lesson, p, figure));
        testsupport::saveScreenshot(figure.image().scaled(figure.image().size() * 3),
                                    "arcs-type29-kind" + std::to_string(row.kind) + "-angle" +
                                        std::to_string(row.angle) + "-figure");
        const double d = drawnAngle(figure, 'E', 'D', 'F'), e = drawnAngle(figure, 'D', 'E', 'F'),
                     f = drawnAngle(figure, 'D', 'F', 'E');
        const Shape shape = std::abs(d - 90) < 0.5 ? Right : d < 90 ? Acute : Obtuse;
        EXPECT_EQ(shape, row.d) << "angle D drawn at " << d;
        EXPECT_EQ(std::abs(e - f) < 0.5 ? 0 : e < f ? -1 : 1, row.eAgainstF) << "E " << e << ", F " << f;
        if (row.drawnD) {
            EXPECT_NEAR(d, row.drawnD, 0.5);
        }
        if (row.drawnE) {
            EXPECT_NEAR(e, row.drawnE, 0.5);
        }
        EXPECT_EQ(lessons::figureFaults(p, figure), std::vector<std::string>{});
        EXPECT_EQ(arcs::checkCircumscribed(p, &figure).fault, "");
    }
}

// A figure that contradicts the question is a fault of the problem, whatever
// the boxes say: the triangle below has D = 90, E = 30 and F = 60 (pixels).
TEST(ArcsAnglesOracle, FaultsATriangleDrawnAgainstTheQuestion) {
    platform::Surface figure(232, 195);
    figure.setPixelScale();
    const double dx = 40, dy = 40, ex = 40 + 100 * std::sqrt(3.0), fy = 40 + 100;
    figure.line(dx, dy, ex, dy);
    figure.line(ex, dy, dx, fy);
    figure.line(dx, fy, dx, dy);
    for (auto [text, x, y] : {std::tuple{"D", dx - 12, dy - 14}, {"E", ex + 4, dy - 14}, {"F", dx - 12, fy + 2}}) {
        figure.currentX = x;
        figure.currentY = y;
        figure.print(text);
    }
    const std::string sign = kSign;
    const std::pair<std::string, const char*> cases[] = {
        {"Suppose " + sign + "D is a right\nangle and that " + sign + "E = 30.", ""},
        {"Suppose " + sign + "D is a right\nangle and that " + sign + "E = 70.", "angles E and F are drawn at 30 and 60"},
        {"Suppose DE = DF and that\n" + sign + "D = 130.", "angle D is drawn at 90 degrees, given 130"},
        {"Suppose DE = DF and that\n" + sign + "D = 90.", "angles E and F are drawn at 30 and 60"},
        {"Suppose the triangle\nis equilateral.", "angle D is drawn at 90 degrees, given 60"},
    };
    for (const auto& [triangle, why] : cases) {
        const auto v = arcs::checkCircumscribed(circumscribed(triangle, "arc BC", " 4"), &figure);
        if (*why) EXPECT_NE(v.fault.find(why), std::string::npos) << triangle << ": " << v.fault;
        else EXPECT_EQ(v.fault, "") << triangle;
    }
}

// Arc BAC runs from B through A to C; the example's arcs AB and BC are equal, so
// only the right pair of arcs shows how a student's own problem is summed.
TEST(ArcsAnglesLessons, CircumscribedExplanationAddsTheArcsThroughA) {
    circletest::ExplanationOnForm form;
    CircumscribedTriangleLesson lesson;
    double exampleD = 0;
    const std::string text = circletest::joinedText(form.run(lesson, lessons::drawSeeded(lesson, 29, 1), [&] {
        exampleD = drawnAngle(frmKW().picGraphExp->surface(), 'E', 'D', 'F');
    }));
    EXPECT_NE(text.find("arc BAC = arc BA + arc AC = 250 degrees."), std::string::npos) << text;
    EXPECT_NEAR(exampleD, 40, 0.5);  // the example's angle D, drawn as it says
}

}  // namespace
