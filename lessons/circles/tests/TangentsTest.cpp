#include "lessons/LessonRegistry.h"
#include "lessons/circles/TangentsLesson.h"
#include "lessons/circles/TangentsOracle.h"
#include "lessons/circles/tests/CircleTestSupport.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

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

// The explanation sorts the angles by kind under the names the question asks
// them by: every angle asked is listed once, under its kind, and no other angle.
TEST(TangentsLesson, ExplanationListsTheAskedAnglesByKind) {
    TangentsLesson lesson;
    std::set<std::string> asked;
    const std::string sign = platform::chr(217);
    for (long seed = 1; seed <= 2000; ++seed) {
        const std::string q = lessons::drawSeeded(lesson, 32, seed).questionText();
        const size_t from = q.find("What is " + sign) + 9;
        asked.insert(q.substr(from, q.find(" (labeled") - from));
    }
    circletest::ExplanationOnForm form;
    const std::string text = circletest::joinedText(form.run(lesson, lessons::drawSeeded(lesson, 32, 1)));
    const std::pair<const char*, std::set<std::string>> kinds[] = {
        {R"(angles ([A-Z, and]+) are formed by intersecting chords)", {"EGC", "DGE", "DGF", "FGC"}},
        {R"(Angles ([A-Z, and]+) are formed by a tangent and a chord)", {"GCB", "FCH", "ACB"}},
        {R"(and angles ([A-Z, and]+) are inscribed angles)", {"FCG", "CFG", "DEG", "GDE"}},
        {R"(Angle ([A-Z]) is formed by two secants)", {"A"}},
        {R"(angle ([A-Z]) is formed by a secant and a tangent)", {"B"}},
    };
    std::set<std::string> listed;
    for (const auto& [sentence, names] : kinds) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, std::regex(sentence))) << sentence << "\n" << text;
        const std::string list = m[1];
        std::set<std::string> found;
        const std::regex name("[A-Z]+");
        for (std::sregex_iterator it(list.begin(), list.end(), name), end; it != end; ++it)
            found.insert(it->str());
        EXPECT_EQ(found, names) << sentence;
        listed.insert(found.begin(), found.end());
    }
    EXPECT_EQ(listed, asked);
}

}  // namespace
