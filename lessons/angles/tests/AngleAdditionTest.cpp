/*
 * Checks the angle-addition lesson for types 8 and 9, from its arithmetic up to whole problems,
 * figures and explanation pages. Scripted random sources hand the lesson exact draws in the order
 * it takes them, so each problem, box text and correct letter can be predicted. Unscripted runs
 * seeded with Rnd check frequencies and let the sweep and the oracle judge thousands of problems.
 * Figures are drawn onto a recording Surface and inspected op by op, in drawing order. The last
 * test turns each explanation page's equations into linear rows and uses their rank to show that
 * the page fixes every quantity a problem can ask.
 */
#include "lessons/angles/AngleAddition.h"
#include "lessons/angles/AnglesOracle.h"
#include "lessons/framework/Checks.h"
#include "lessons/framework/tests/ScriptedRandom.h"
#include "lessons/sweep/Sweep.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Vb.h"
#include "resources/pictures/PictureRegistry.h"
#include "resources/pictures/Sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace geo;
using platform::DrawKind;

namespace {

// Character 217 is the angle sign; question texts are built with it.
const std::string kAngle = platform::chr(217);
const platform::Colour kRed = platform::RGB(255, 0, 0);

// A figure box as the problem form leaves it: 16.4 by 9.1 grid cells, bold face.
platform::Surface figureBox() {
    platform::Surface s(262, 228);
    s.setFont({"MS Sans Serif", 9.75, true});
    return s;
}

// Draws for the basic values r1..r3, table row, the first pick of the asked
// order, the None draw and a box order of 1, 2, 3, 4.
void flips(lessontest::ScriptedRandom& rng) { rng.pick(2, 0).pick(2, 0).pick(2, 0); }

// Picks are zero-based indexes into what is left of a pool, so the row is lowered by one and the
// first pick of 8 sets the first quantity of the asked order. The seven zero picks then take the
// rest of the order in ascending order. The pick out of 5 is the None draw, where 0 makes "None of
// the above" correct one time in five. The last four zero picks leave the boxes in order.
void script(lessontest::ScriptedRandom& rng, int r1, int r2, int r3, int row, int firstPick, int none) {
    rng.pick(11, r1).pick(11, r2).pick(11, r3);
    flips(rng);
    rng.pick(33, row - 1);
    flips(rng);
    rng.pick(8, firstPick - 1);
    for (int n = 7; n >= 1; --n) rng.pick(n, 0);
    rng.pick(5, none);
    for (int n = 4; n >= 1; --n) rng.pick(n, 0);
}

// Draws from whichever random source is in force: the scripted one of a scope, or the seeded
// generator.
lessons::Problem draw(int type) {
    AngleAdditionLesson lesson;
    return lessons::drawProblem(lesson, type);
}

// Keeps the drawing order, so tests can pick rays, arcs and bars by position.
std::vector<platform::DrawOp> opsOf(const platform::Surface& s, DrawKind kind) {
    std::vector<platform::DrawOp> out;
    for (const auto& op : s.ops())
        if (op.kind == kind) out.push_back(op);
    return out;
}

// The cases encode the rule: quantities 1 to 3 are the multiplier times (r + 1), 5 for angles and
// 1 for segments. Quantity 4 is the total (180 or 40) minus those three, 5 = 1 + 2, 6 = 1 + 2 + 3,
// 7 = 2 + 3 and 8 = 3 + 4. For type 8 with 3, 6, 7 this gives 20, 35, 40, then 180 − 95 = 85 and
// 40 + 85 = 125.
TEST(AdditionQuantities, FollowFromTheBasicDraws) {
    struct Case {
        int type, r1, r2, r3;
        std::array<int, 8> q;
    } cases[] = {
        {8, 0, 0, 0, {5, 5, 5, 165, 10, 15, 10, 170}},   {9, 0, 0, 0, {1, 1, 1, 37, 2, 3, 2, 38}},
        {8, 10, 10, 10, {55, 55, 55, 15, 110, 165, 110, 70}}, {9, 10, 10, 10, {11, 11, 11, 7, 22, 33, 22, 18}},
        {8, 3, 6, 7, {20, 35, 40, 85, 55, 95, 75, 125}}, {9, 2, 4, 1, {3, 5, 2, 30, 8, 10, 7, 32}},
    };
    for (const auto& c : cases) {
        auto q = angleAddition::quantityValues(c.type, c.r1, c.r2, c.r3);
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(q[n], c.q[n - 1]) << "type " << c.type << " quantity " << n;
    }
}

// Slots 1 to 3 start on one distractor value and slot 4 holds the correct one. The step is 10 for
// angles and 2 for segments, so 85 spreads to 105, 95, 85. With None correct the correct value
// first moves up one step (125 to 135, 30 to 32), so no box shows it. In the last case the
// distractors start on the correct value 5 and all end on other multiples of the step.
TEST(AdditionChoices, SpreadFromTheCorrectValueAndFromEachOther) {
    struct Case {
        int type;
        double distractor, correct;
        bool none;
        std::array<double, 4> want;
    } cases[] = {
        {8, 85, 125, false, {105, 95, 85, 125}},
        {8, 85, 125, true, {105, 95, 85, 135}},
        {9, 5, 30, false, {9, 7, 5, 30}},
        {9, 5, 30, true, {9, 7, 5, 32}},
        {8, 5, 5, false, {35, 15, 25, 5}},
    };
    AngleAdditionLesson lesson;
    for (const auto& c : cases) {
        lessons::Problem p;
        p.type = c.type;
        p.step = angleAddition::constantsFor(c.type).step;
        p.value = {0, c.distractor, c.distractor, c.distractor, c.correct, 0};
        p.correctIndex = 4;
        p.mode = c.none ? lessons::ChoiceMode::NoneCorrect : lessons::ChoiceMode::Ordinary;
        lessons::separateDistractors(p, lesson);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.value[k], c.want[k - 1]) << c.distractor << " slot " << k;
    }
}

// Row 1 gives quantities 1, 2 and 3, and the first pick asks quantity 8: 40 + 85 = 125 in box D. A
// left() of 0 shows that the lesson took exactly the scripted draws. Redrawing with None draw 0
// turns D into 135 and makes E correct.
TEST(AdditionProblem, AngleProblemFromKnownDraws) {
    lessontest::ScriptedRandomScope scope;
    script(*scope.rnd, 3, 6, 7, 1, 8, 1);
    auto p = draw(8);
    EXPECT_EQ(scope.rnd->left(), 0u);
    EXPECT_EQ(angleAddition::problemQuantities(p), (std::array<int, 5>{0, 1, 2, 3, 8}));
    EXPECT_EQ(p.questionText(), "In the figure\n(not drawn to scale)\nyou are given that,\n\n" + kAngle + "1 = 20\n" +
                                    kAngle + "2 = 35\n" + kAngle + "3 = 40\n\nWhat is " + kAngle + "4?\n");
    EXPECT_EQ(p.question[0].printer, lessons::QuestionLine::Printer::Locate);
    EXPECT_EQ(p.question[0].row, 4.5);
    const std::array<std::string, 6> boxes{"", "105", "95", "85", "125", "None of the above"};
    EXPECT_EQ(p.box, boxes);
    EXPECT_EQ(p.correctLetter, 'D');

    script(*scope.rnd, 3, 6, 7, 1, 8, 0);
    auto q = draw(8);
    EXPECT_EQ(q.box[4], "135");
    EXPECT_EQ(q.correctLetter, 'E');
}

TEST(AdditionProblem, TheAskedQuantityIsTheFirstDrawnThatIsNotGiven) {
    // Row 13 gives 1, 5 and 7; the order starts 5, 7, 3.
    lessontest::ScriptedRandomScope scope;
    auto& rng = *scope.rnd;
    rng.pick(11, 2).pick(11, 4).pick(11, 1);
    flips(rng);
    rng.pick(33, 12);
    flips(rng);
    rng.pick(8, 4).pick(7, 5).pick(6, 2);  // pool 1..8: 5; then 7 of 1,2,3,4,6,7,8; then 3 of 1,2,3,4,6,8
    auto p = draw(9);
    // The question numbers the givens and the asked segment 1 to 4 in this order, so segments 1, 2
    // and 3 show the values 3, 8 and 7 of quantities 1, 5 and 7.
    EXPECT_EQ(angleAddition::problemQuantities(p), (std::array<int, 5>{0, 1, 5, 7, 3}));
    EXPECT_EQ(p.questionText(), "In the figure\n(not drawn to scale)\nyou are given that\nAE has length 40\nand that:\n\n"
                                "line segment 1 = 3\nline segment 2 = 8\nline segment 3 = 7\n\nWhat is line segment 4?\n");
}

// Scale top 4.485 with height −8.97 makes y grow upwards, with the vertex at mid height. Only the
// asked quantity 8 is a combined angle here, so exactly one arc is drawn. Arc ends are compared as
// multiples of 3.141592, not of a full-precision pi.
TEST(AdditionFigure, AngleFigureShowsRaysLabelsAndTheArcOfACombinedAngle) {
    auto s = figureBox();
    angleAddition::drawFigure(s, 8, {0, 1, 2, 3, 8});
    EXPECT_DOUBLE_EQ(s.scaleLeft(), -3);
    EXPECT_DOUBLE_EQ(s.scaleTop(), 4.485);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), -8.97);
    auto lines = opsOf(s, DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    // In drawing order: the straight line through the vertex from (0, 4) to (0, −4), then three
    // rays from the vertex out to x = 6.
    const double rays[4][4] = {{0, 4, 0, -4}, {0, 0, 6, 0}, {0, 0, 6, 3.65}, {0, 0, 6, -2.5}};
    for (int i = 0; i < 4; ++i) {
        const std::array<double, 4> drawn{lines[i].ux, lines[i].uy, lines[i].ux2, lines[i].uy2};
        const std::array<double, 4> want{rays[i][0], rays[i][1], rays[i][2], rays[i][3]};
        EXPECT_EQ(drawn, want);
        EXPECT_EQ(lines[i].penWidth, 2);
        EXPECT_EQ(lines[i].colour, platform::colours::Black);
    }
    auto labels = s.textOps();
    ASSERT_EQ(labels.size(), 4u);
    const double at[4][2] = {{0.2, -0.4}, {1.8, -0.15}, {1.55, 0.7}, {2.15, 2.8}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(labels[k].text, std::to_string(k + 1));
        EXPECT_DOUBLE_EQ(labels[k].ux, at[k][0]);
        EXPECT_DOUBLE_EQ(labels[k].uy, at[k][1]);
        EXPECT_EQ(labels[k].colour, kRed);
        EXPECT_EQ(labels[k].font.size, 6);
        EXPECT_TRUE(labels[k].font.bold);
    }
    auto arcs = opsOf(s, DrawKind::Circle);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(arcs[0].radius, 2.9);
    EXPECT_DOUBLE_EQ(*arcs[0].start, 0);
    EXPECT_DOUBLE_EQ(*arcs[0].end, 0.5 * 3.141592);
    EXPECT_EQ(arcs[0].colour, platform::colours::Black);
}

// Each combined quantity 5 to 8, asked as the fourth quantity, draws one arc whose radius and ends
// are fixed per quantity.
TEST(AdditionFigure, EveryCombinedAngleGetsItsArc) {
    struct Arc {
        int quantity;
        double radius, start, end;
    } arcs[] = {{5, 2.4, 1.5, 2}, {6, 3.4, 1.5, .17}, {7, 4, 1.875, .17}, {8, 2.9, 0, .5}};
    for (const auto& a : arcs) {
        auto s = figureBox();
        angleAddition::LabelAngleFigure(s, {0, 1, 2, 3, a.quantity});
        auto circles = opsOf(s, DrawKind::Circle);
        ASSERT_EQ(circles.size(), 1u) << a.quantity;
        EXPECT_DOUBLE_EQ(circles[0].radius, a.radius);
        EXPECT_DOUBLE_EQ(*circles[0].start, a.start * 3.141592);
        EXPECT_DOUBLE_EQ(*circles[0].end, a.end * 3.141592);
    }
}

// The point letters A to E come first, 2 units apart and just left of and below their points, then
// the red numbers 1 to 4. Of the 8 lines, the last two are red horizontal bars one pixel wide.
TEST(AdditionFigure, SegmentFigureShowsPointsLabelsAndRedBars) {
    auto s = figureBox();
    angleAddition::drawFigure(s, 9, {0, 1, 5, 7, 4});
    auto texts = s.textOps();
    ASSERT_EQ(texts.size(), 9u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[i].text, std::string(1, char('A' + i)));
        EXPECT_DOUBLE_EQ(texts[i].ux, 2 * i - 0.1);
        EXPECT_DOUBLE_EQ(texts[i].uy, -0.1);
        EXPECT_EQ(texts[i].colour, platform::colours::Black);
    }
    const double at[4][2] = {{6.9, 0.7}, {3.5, 1.8}, {1.3, 4.4}, {0.9, 0.7}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(texts[5 + k].text, std::to_string(k + 1));
        EXPECT_DOUBLE_EQ(texts[5 + k].ux, at[k][0]);
        EXPECT_DOUBLE_EQ(texts[5 + k].uy, at[k][1]);
        EXPECT_EQ(texts[5 + k].colour, kRed);
    }
    auto lines = opsOf(s, DrawKind::Line);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1].ux2, 8);  // the line AE
    EXPECT_EQ(lines[3].penWidth, 1);
    const double bars[2][3] = {{4, 8, 1.5}, {2, 6, 4.1}};
    for (int b = 0; b < 2; ++b) {
        const auto& bar = lines[6 + b];
        const std::array<double, 4> drawn{bar.ux, bar.ux2, bar.uy, bar.uy2};
        const std::array<double, 4> want{bars[b][0], bars[b][1], bars[b][2], bars[b][2]};
        EXPECT_EQ(drawn, want);
        EXPECT_EQ(bar.colour, kRed);
        EXPECT_EQ(bar.penWidth, 1);
    }
}

// Every figure the lesson can draw, one for each row of givens and each asked
// quantity: no label touches a ray, an arc, a bar or another label.
TEST(AdditionFigure, EveryLabelStandsClearInEveryFigureTheLessonDraws) {
    AngleAdditionLesson lesson;
    const auto& table = angleAddition::LoadWordTable();
    for (int type : {8, 9})
        for (int row = 1; row <= 33; ++row)
            for (int asked = 1; asked <= 8; ++asked) {
                std::array<int, 5> quantity{};
                // Entries 3·row − 2 to 3·row hold the row's three given quantity numbers; an asked
                // quantity equal to a given one is skipped.
                for (int k = 1; k <= 3; ++k) quantity[k] = static_cast<int>(vb::Val(table[3 * row - 3 + k]));
                if (asked == quantity[1] || asked == quantity[2] || asked == quantity[3]) continue;
                quantity[4] = asked;
                lessons::Problem p;
                p.type = type;
                p.setData(quantity);
                platform::Surface figure;
                ASSERT_TRUE(lessons::recordFigure(lesson, p, figure));
                EXPECT_EQ(lessons::figureFaults(p, figure), std::vector<std::string>{})
                    << "type " << type << " row " << row << " asked " << asked;
            }
}

// Radius key 8 is not an arc key, the label key (15, 74) belongs to the segment figure while type
// 8 is the angle figure, and 10 is no type of this lesson. Each ends the program by throwing
// ProgramEnded.
TEST(AdditionFigure, KeysAndTypesOutsideTheListsEndTheProgram) {
    auto s = figureBox();
    EXPECT_THROW(angleAddition::DrawAngleArc(s, 8, 0, 1), platform::ProgramEnded);
    EXPECT_THROW(angleAddition::PrintFigureLabel(s, 8, 15, 74, "1"), platform::ProgramEnded);  // a segment key
    EXPECT_THROW(angleAddition::constantsFor(10), platform::ProgramEnded);
}

// The sweep runs 2000 problems of each type through the oracle. After that, single changes to a
// known problem must be caught. Asking quantity 4 moves the right answer to 85, two equal boxes
// are a fault, and so is a problem checked with no figure.
TEST(AdditionOracle, SoundProblemsPassAndBrokenOnesAreCaught) {
    for (int type : {8, 9}) {
        const auto* entry = geo::lessonRow(type);
        ASSERT_NE(entry, nullptr);
        auto report = lessons::sweep(*entry, 1, 2000);
        EXPECT_EQ(report.faulty, 0) << (report.samples.empty() ? "" : report.samples.front());
    }
    lessontest::ScriptedRandomScope scope;
    script(*scope.rnd, 3, 6, 7, 1, 8, 1);
    auto p = draw(8);
    auto check = [](const lessons::Problem& q) {
        AngleAdditionLesson lesson;
        platform::Surface figure;
        lessons::recordFigure(lesson, q, figure);
        return angles::checkAddition(q, &figure);
    };
    auto withQuantity = [&](int k, int n) {
        auto q = p;
        auto quantities = angleAddition::problemQuantities(p);
        quantities[k] = n;
        q.setData(quantities);
        return q;
    };
    EXPECT_EQ(check(p).letter, 'D');
    // The figure would ask for angle 4, which box C shows.
    EXPECT_EQ(check(withQuantity(4, 4)).letter, 'C');
    auto twice = p;
    twice.box[1] = twice.box[2];
    EXPECT_NE(check(twice).fault, "");
    // Labels 1, 2 and 3 on angles 1, 2 and 1 + 2.
    EXPECT_NE(check(withQuantity(3, 5)).fault, "");
    EXPECT_NE(angles::checkAddition(p, nullptr).fault, "");
}

TEST(AdditionOracle, NoneOfTheAboveIsRightOneTimeInFive) {
    // Clearing the scripted source and seeding with Rnd(-8) makes the run repeatable. The 4000
    // problems alternate types; 800 is one in five, with 100 of slack.
    platform::setRandomSource(nullptr);
    platform::Rnd(-8);
    int nones = 0;
    for (int i = 0; i < 4000; ++i) nones += draw(8 + i % 2).correctLetter == 'E';
    EXPECT_NEAR(nones, 800, 100);
}

}  // namespace

namespace {

// The relations a page states, each as its coefficients over quantities 1 to 8
// (the figure's numbers): "{angle}1+{angle}2 = {angle}5" and "seg 1+seg 2 =
// seg 5" read 1 + 2 - 5 = 0; the total (180 degrees, AE) is known.
std::vector<std::array<double, 9>> pageRelations(int page) {
    std::vector<std::array<double, 9>> relations;
    for (std::string line : resources::sheetTextLines(*resources::pictureSource(resources::Holder::ExpPage, page))) {
        // Removing the angle and degree markers, "seg" and blanks leaves each side as a plain sum
        // of numbers.
        for (const char* noise : {"{angle}", "{degree}", "seg", " "}) line = vb::Replace(line, noise, "");
        const size_t eq = line.find('=');
        // A line without '=' states no relation.
        if (eq == std::string::npos) continue;
        std::array<double, 9> r{};
        auto add = [&](const std::string& side, double sign) {
            std::istringstream terms(side);
            for (std::string term; std::getline(terms, term, '+');) {
                // The totals are known values, so they drop out and the row keeps only the
                // coefficients of the quantities.
                if (term == "180" || term == "AE") continue;
                const int n = std::stoi(term);
                // The to_string comparison rejects terms such as "05" or "1x" that stoi would
                // still read as a number.
                ASSERT_TRUE(n >= 1 && n <= 8 && std::to_string(n) == term) << "\"" << term << "\" on page " << page;
                r[n] += sign;
            }
        };
        add(line.substr(0, eq), 1);
        add(line.substr(eq + 1), -1);
        relations.push_back(r);
    }
    return relations;
}

// Gauss–Jordan elimination over columns 1 to 8, done on a copy of the rows, with values below 1e-9
// taken as zero. The number of pivots found is the rank.
int rank(std::vector<std::array<double, 9>> rows) {
    int r = 0;
    for (int col = 1; col <= 8 && r < int(rows.size()); ++col) {
        size_t pivot = r;
        while (pivot < rows.size() && std::abs(rows[pivot][col]) < 1e-9) ++pivot;
        if (pivot == rows.size()) continue;
        std::swap(rows[r], rows[pivot]);
        for (size_t i = 0; i < rows.size(); ++i)
            if (i != size_t(r) && std::abs(rows[i][col]) > 1e-9) {
                const double f = rows[i][col] / rows[r][col];
                for (int k = 1; k <= 8; ++k) rows[i][k] -= f * rows[r][k];
            }
        ++r;
    }
    return r;
}

}  // namespace

// Every problem the lesson can draw (each row of given quantities, each quantity
// it may ask) is answered by the relations its explanation page states: with the
// givens, they fix the asked quantity.
TEST(AdditionExplanation, ThePageStatesEveryRelationAProblemAsks) {
    const auto& table = angleAddition::LoadWordTable();
    for (int type : {8, 9}) {
        const int page = angleAddition::constantsFor(type).explanationPage;
        const auto relations = pageRelations(page);
        ASSERT_GE(relations.size(), 4u) << "page " << page;
        for (int row = 1; row <= 33; ++row) {
            auto known = relations;
            std::array<bool, 9> given{};
            for (int k = 0; k < 3; ++k) {
                const int n = std::stoi(table[3 * row - 2 + k]);
                given[n] = true;
                // Each given quantity adds a unit row, because its value is known.
                known.push_back({});
                known.back()[n] = 1;
            }
            for (int asked = 1; asked <= 8; ++asked) {
                if (given[asked]) continue;
                auto withAsked = known;
                withAsked.push_back({});
                withAsked.back()[asked] = 1;
                // If the unit row of the asked quantity adds no rank, it is a combination of the
                // relations and the givens, so its value follows. For example, with 1, 2 and 3
                // given, a relation 1 + 2 + 3 + 4 = 180 makes the row for 4 equal that relation
                // minus the three unit rows.
                EXPECT_EQ(rank(withAsked), rank(known))
                    << "page " << page << " leaves quantity " << asked << " open given " << table[3 * row - 2] << ", "
                    << table[3 * row - 1] << " and " << table[3 * row];
            }
        }
    }
}
