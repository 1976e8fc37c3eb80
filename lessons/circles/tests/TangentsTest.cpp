#include "lessons/LessonRegistry.h"
#include "lessons/circles/TangentsLesson.h"
#include "lessons/circles/TangentsOracle.h"
#include "lessons/circles/tests/CircleTestSupport.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Wait.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmKW.h"

#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>

using namespace geo;

namespace {

// Arcs EC 95, DE 120, DF 30, FC 115, and each angle's size.
const std::pair<const char*, const char*> kWorkedAngles[] = {
    {"EGC", "62.5"}, {"DGE", "117.5"}, {"DGF", "62.5"}, {"FGC", "117.5"}, {"GCB", "107.5"},
    {"FCH", "57.5"}, {"FCG", "15"},    {"CFG", "47.5"}, {"DEG", "15"},    {"GDE", "47.5"},
    {"A", "32.5"},   {"B", "25"},      {"ACB", "122.5"}};

lessons::Problem workedQuestion(const std::string& name, std::array<std::string, 6> boxes) {
    const std::string sign = platform::chr(217);
    lessons::Problem p;
    p.printWrapped("arc EC = 95, arc DE = 120, arc DF = 30, and arc FC = 115.");
    p.printWrapped("What is " + sign + name + " (labeled " + sign + "1 in the diagram)?");
    p.box = std::move(boxes);
    return p;
}

// The lesson's figure with angle n (1 to 13) marked.
platform::Surface figureMarking(int n) {
    TangentsLesson lesson;
    lessons::Problem p;
    tangents::Drawn d{.ec = 95, .de = 120, .df = 30, .fc = 115};
    d.angle = {0, n, n, n, n};
    p.setData(d);
    platform::Surface s;
    lessons::recordFigure(lesson, p, s);
    return s;
}

constexpr platform::Colour kBlue = platform::RGB(0, 0, 255);

// The figure drawn again without its mark, marked instead by "1" printed at
// (x, y) and, when given, an arc of that radius about `corner` from direction
// `start` to `end`; `beside` prints one more red number just right of the "1".
platform::Surface remarked(double x, double y, std::optional<std::array<double, 5>> arc = {}, bool beside = false) {
    const platform::Surface drawn = figureMarking(1);
    platform::Surface s(drawn.width(), drawn.height());
    s.setScale(drawn.scaleLeft(), drawn.scaleTop(), drawn.scaleLeft() + drawn.scaleWidth(),
               drawn.scaleTop() + drawn.scaleHeight());
    s.setFontSize(6);
    for (const auto& op : drawn.ops()) {
        if (op.colour == kBlue) continue;
        if (op.kind == platform::DrawKind::Line) s.line(op.ux, op.uy, op.ux2, op.uy2, op.colour);
        if (op.kind == platform::DrawKind::Circle) s.circle(op.ux, op.uy, op.radius, op.colour);
        if (op.kind == platform::DrawKind::Text) {
            s.setForeColor(op.colour);
            s.currentX = op.ux;
            s.currentY = op.uy;
            s.print(op.text);
        }
    }
    s.setForeColor(kBlue);
    s.currentX = x;
    s.currentY = y;
    s.print("1", false);
    if (beside) {
        s.setForeColor(platform::colours::Red);
        s.currentX += 0.08;
        s.print("95");
    }
    if (arc) s.circle((*arc)[0], (*arc)[1], (*arc)[2], kBlue, (*arc)[3], (*arc)[4]);
    return s;
}

TEST(TangentsOracle, MeasuresEveryAngleOfTheWorkedFigure) {
    for (int n = 1; n <= 13; ++n) {
        const auto [name, value] = kWorkedAngles[n - 1];
        const auto figure = figureMarking(n);
        const auto v = tangents::checkAngle(workedQuestion(name, {"", "1", value, "170", "175", "None of the above"}), &figure);
        EXPECT_EQ(v.fault, "") << name;
        EXPECT_EQ(v.letter, 'B') << name;
    }
}

// A mark that a student would take for another angle's, a choice no angle of the
// figure can have, or labels crowded together: each is a fault, not a letter.
TEST(TangentsOracle, NamesFaults) {
    const double pi = std::numbers::pi;
    const struct {
        const char* name;
        const char* asked;
        platform::Surface figure;
        std::array<std::string, 6> boxes;
        const char* fault;
    } cases[] = {
        // The marks that stood nearer G than their own corners.
        {"DEG marked beside G", "DEG", remarked(-0.6, 2.25), {"", "1", "15", "20", "25", "None of the above"},
         "not in angle DEG"},
        {"GDE marked beside G", "GDE", remarked(-1.3, 2.3), {"", "1", "47.5", "20", "25", "None of the above"},
         "not in angle GDE"},
        {"FCG marked beside G", "FCG", remarked(-0.8, -0.1), {"", "1", "15", "20", "25", "None of the above"},
         "not in angle FCG"},
        {"CFG marked beside G", "CFG", remarked(-1.8, 0.42), {"", "1", "47.5", "20", "25", "None of the above"},
         "not in angle CFG"},
        // Nearest its corner, but hardly nearer than F.
        {"A marked nearly as near F", "A", remarked(-6.45, 2.36), {"", "1", "32.5", "20", "25", "None of the above"},
         "px from its corner and"},
        {"an arc the mark stands outside", "DEG", remarked(-0.2, 3.77, std::array{2.5, 2.5, 2.6, pi, pi + 0.39}),
         {"", "1", "15", "20", "25", "None of the above"}, "lies outside the angle its arc spans"},
        {"a label against the mark", "EGC", remarked(0.64, 0.5, {}, true), {"", "1", "62.5", "20", "25", "None of the above"},
         "labels \"1\" and \"95\" stand closer than a blank"},
        {"a choice of 180 or more", "ACB", figureMarking(13), {"", "1", "122.5", "192.5", "25", "None of the above"},
         "box 3 shows 192.5, which no angle of the figure can be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = tangents::checkAngle(workedQuestion(c.asked, c.boxes), &c.figure);
        EXPECT_EQ(v.letter, '?');
        EXPECT_NE(v.fault.find(c.fault), std::string::npos) << v.fault;
    }
}

// Every angle's mark, each figure enlarged to look at: the oracle reads each as
// its own angle (seeds 4 and 11 asked FCG and DEG, whose marks stood by G).
TEST(TangentsLesson, EachMarkStandsInItsOwnAngle) {
    TangentsLesson lesson;
    for (long seed : {4L, 11L}) {
        const auto p = lessons::drawSeeded(lesson, 32, seed);
        platform::Surface figure;
        lessons::recordFigure(lesson, p, figure);
        const auto v = tangents::checkAngle(p, &figure);
        EXPECT_EQ(v.fault, "") << "seed " << seed;
        EXPECT_EQ(v.letter, p.correctLetter) << "seed " << seed;
    }
    for (int n = 1; n <= 13; ++n) {
        const auto figure = figureMarking(n);
        const auto [name, value] = kWorkedAngles[n - 1];
        EXPECT_EQ(lessons::figureFaults({}, figure), std::vector<std::string>{}) << name;
        const QImage& image = figure.image();
        testsupport::saveScreenshot(image.scaled(image.size() * 3), "tangents-mark-" + std::string(name));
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
        for (int k = 1; k <= 4; ++k)
            ASSERT_TRUE(p.value[p.slot[k]] > 0 && p.value[p.slot[k]] < 180) << "seed " << seed << " box " << k;
        none += p.correctLetter == 'E';
        wideEc += d.ec >= 125;
    }
    EXPECT_NEAR(none / double(draws), 1.0 / 8, 0.01);
    EXPECT_GT(wideEc, draws / 20);
}

// Seeds 168, 262 and 281 once offered 192.5 or 180: a distractor that its step
// would carry to 180 or past it moves down instead, and the true size raised for
// "None of the above" turns down the same way.
TEST(TangentsLesson, EveryChoiceIsAnAngleBetween0And180) {
    TangentsLesson lesson;
    for (long seed : {168L, 262L, 281L}) {
        const auto p = lessons::drawSeeded(lesson, 32, seed);
        for (int k = 1; k <= 4; ++k) {
            const double v = std::stod(p.box[k]);
            EXPECT_TRUE(v > 0 && v < 180) << "seed " << seed << " box " << k << ": " << p.box[k];
        }
        platform::Surface figure;
        lessons::recordFigure(lesson, p, figure);
        EXPECT_EQ(tangents::checkAngle(p, &figure).letter, p.correctLetter) << "seed " << seed;
    }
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
    // The sentences read with one blank between words, and the window scrolled
    // down shows them under the figure, which carries no mark.
    const auto shown = form.run(lesson, lessons::drawSeeded(lesson, 32, 1), [] {
        platform::DoEvents();  // as the wait for "Click to Proceed" does: the problem's figure goes
        auto* bar = frmKW().vScrollExpWindow;
        bar->setValue(bar->maximum() * 2 / 3);
        EXPECT_FALSE(frmKW().picGraphExp->isHidden());
        for (const auto& op : frmKW().picGraphExp->surface().ops())
            EXPECT_NE(op.colour, platform::RGB(0, 0, 255)) << "a mark in the explanation's figure";
        testsupport::saveScreenshot(&frmKW(), "tangents-explanation-scrolled");
    });
    for (const auto& line : shown.lines)
        EXPECT_EQ(line.find("  "), std::string::npos) << "a double blank in \"" << line << "\"";
}

}  // namespace
