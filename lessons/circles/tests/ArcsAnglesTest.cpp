#include "lessons/LessonRegistry.h"
#include "lessons/circles/ArcsAnglesLessons.h"
#include "lessons/circles/ArcsAnglesOracle.h"
#include "lessons/circles/tests/CircleTestSupport.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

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

TEST(ArcsAnglesOracle, MeasuresTheCircumscribedTriangle) {
    auto problem = [](const std::string& triangle, const std::string& asked, const char* shown) {
        lessons::Problem p;
        for (const char* line : {"A triangle with vertices", "D, E, and F is circum-", "scribed about a circle",
                                 "with center O.  A, B,", "and C are tangent points.", ""})
            p.printLine(line);
        p.printLine(triangle);
        p.printLine("");
        p.printLine("Find the measure of " + asked + ".");
        p.box = {"", " 1", shown, " 2", " 3", "None of the above"};
        return p;
    };
    const std::string apex170 = "Suppose DE = DF and that\n" + kSign + "D = 170.";
    const std::string right20 = "Suppose " + kSign + "D is a right\nangle and that " + kSign + "E = 20.";
    const std::tuple<std::string, std::string, const char*> cases[] = {
        {apex170, "arc BC", " 175"}, {apex170, "arc ABC", " 350"}, {apex170, "arc BAC", " 185"},
        {apex170, kSign + "AOC", " 10"}, {apex170, kSign + "AOD", " 5"}, {right20, kSign + "AOD", " 45"},
        {right20, "arc BC", " 110"}, {right20, "arc ABC", " 270"},
        {"Suppose the triangle\nis equilateral.", kSign + "AOD", " 60 degrees"},
    };
    for (const auto& [triangle, asked, shown] : cases) {
        const auto v = arcs::checkCircumscribed(problem(triangle, asked, shown), nullptr);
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
        // The corners are the segments' ends other than the centre, each named by the nearest label.
        std::map<std::string, std::pair<double, double>> label, corner;
        std::vector<std::pair<double, double>> ends;
        for (const auto& op : figure.ops()) {
            if (op.kind == platform::DrawKind::Text) label[op.text] = {op.ux, op.uy};
            if (op.kind == platform::DrawKind::Line)
                for (auto end : {std::pair{op.ux, op.uy}, std::pair{op.ux2, op.uy2}})
                    if (std::hypot(end.first, end.second) > 1) ends.push_back(end);
        }
        for (const char* name : {"A", "B", "C"}) {
            auto [lx, ly] = label.at(name);
            auto nearest = *std::min_element(ends.begin(), ends.end(), [&](auto a, auto b) {
                return std::hypot(a.first - lx, a.second - ly) < std::hypot(b.first - lx, b.second - ly);
            });
            corner[name] = nearest;
        }
        auto [ax, ay] = corner["A"];
        const double ab = std::atan2(corner["B"].second - ay, corner["B"].first - ax);
        const double ac = std::atan2(corner["C"].second - ay, corner["C"].first - ax);
        const double apex = std::abs(ab - ac) * 180 / std::numbers::pi;
        EXPECT_EQ(apex < 90, d.angle < 90) << "given " << d.angle << ", drawn " << apex;
    }
    EXPECT_EQ(angles.size(), 15u);
}

// Arc BAC runs from B through A to C; the example's arcs AB and BC are equal, so
// only the right pair of arcs shows how a student's own problem is summed.
TEST(ArcsAnglesLessons, CircumscribedExplanationAddsTheArcsThroughA) {
    circletest::ExplanationOnForm form;
    CircumscribedTriangleLesson lesson;
    const std::string text = circletest::joinedText(form.run(lesson, lessons::drawSeeded(lesson, 29, 1)));
    EXPECT_NE(text.find("arc BAC = arc BA + arc AC = 250 degrees."), std::string::npos) << text;
}

}  // namespace
