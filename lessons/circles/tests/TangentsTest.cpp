#include "lessons/LessonRegistry.h"
#include "lessons/circles/TangentsLesson.h"
#include "lessons/circles/TangentsOracle.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace geo;

namespace {

TEST(TangentsOracle, MeasuresEveryAngleOfTheWorkedFigure) {
    // Arcs EC 95, DE 120, DF 30, FC 115.
    const std::pair<const char*, const char*> angles[] = {
        {"EGC", "62.5"}, {"DGE", "117.5"}, {"DGF", "62.5"}, {"FGC", "117.5"}, {"GCB", "107.5"},
        {"FCH", "57.5"}, {"FCG", "15"},    {"CFG", "47.5"}, {"DEG", "15"},    {"GDE", "47.5"},
        {"A", "32.5"},   {"B", "25"},      {"ACB", "122.5"}};
    const std::string sign = platform::chr(217);
    for (auto [name, value] : angles) {
        lessons::Problem p;
        p.printWrapped("arc EC = 95, arc DE = 120, arc DF = 30, and arc FC = 115.");
        p.printWrapped("What is " + sign + name + " (labeled " + sign + "1 in the diagram)?");
        p.box = {"", "1", value, "200", "300", "None of the above"};
        const auto v = tangents::checkAngle(p, nullptr);
        EXPECT_EQ(v.fault, "") << name;
        EXPECT_EQ(v.letter, 'B') << name;
    }
}

TEST(TangentsLesson, ArcsStayInBoundsAndNoneOfTheAboveIsRightOneTimeInEight) {
    TangentsLesson lesson;
    const long draws = 20000;
    long none = 0, wideEc = 0;
    for (long seed = 1; seed <= draws; ++seed) {
        const auto p = lessons::drawSeeded(lesson, 32, seed);
        const auto& d = p.data<tangents::Drawn>("test");
        ASSERT_EQ(d.ec + d.de + d.df + d.fc, 360);
        EXPECT_TRUE(d.ec >= 50 && d.ec <= 140 && d.df >= 20 && d.df < d.ec) << seed;
        EXPECT_GE(d.df + d.fc - d.ec, 5) << seed;  // angle B of 2.5 degrees or more
        EXPECT_GE(d.de, 15) << seed;
        none += p.correctLetter == 'E';
        wideEc += d.ec >= 125;
    }
    EXPECT_NEAR(none / double(draws), 1.0 / 8, 0.01);
    EXPECT_GT(wideEc, draws / 20);
}

TEST(TangentsLesson, SweepFindsNoFault) {
    const auto report = lessons::sweep(*lessonRow(32), 1, 3000);
    EXPECT_EQ(report.faulty, 0) << (report.samples.empty() ? "" : report.samples.front());
}

}  // namespace
