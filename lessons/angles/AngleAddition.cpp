/*
 * Builds the addition problems of types 8 (angles) and 9 (segments along AE). Three random draws
 * fix three basic quantities, the total fixes the fourth, and sums of neighbours form quantities 5
 * to 8; the student is asked for one quantity that is not given. LoadWordTable packs the
 * given-quantity rows and every figure key into one 1-based text table, and generate and the
 * labelling routines read it back at fixed offsets, so the order of its blocks is a contract
 * between them. generate stores the chosen quantity numbers on the problem, and drawFigure reads
 * them back to place labels and draw arcs or bars.
 */
#include "lessons/angles/AngleAddition.h"

#include "lessons/framework/FigureLabels.h"
#include "lessons/framework/LessonDialogue.h"
#include "lessons/angles/AngleLessons.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Vb.h"

#include <cmath>

namespace geo::angleAddition {

namespace {

// Rows of three quantity numbers that a problem may give.
constexpr int kGivenRows[33][3] = {
    {1, 2, 3}, {1, 2, 4}, {1, 2, 6}, {1, 2, 7}, {1, 3, 4}, {1, 3, 5}, {1, 3, 6}, {1, 3, 7}, {1, 3, 8},
    {1, 4, 5}, {1, 4, 8}, {1, 5, 6}, {1, 5, 7}, {1, 6, 8}, {2, 3, 4}, {2, 3, 5}, {2, 3, 6}, {2, 3, 8},
    {2, 4, 5}, {2, 4, 7}, {2, 4, 8}, {2, 5, 6}, {2, 5, 7}, {2, 6, 7}, {2, 6, 8}, {2, 7, 8}, {3, 4, 7},
    {3, 6, 7}, {3, 7, 8}, {4, 5, 7}, {4, 7, 8}, {5, 6, 7}, {6, 7, 8}};

// Label keys (row, column) of quantities 1..8 in the angle and the segment figure.
constexpr int kAngleKeys[8][2] = {{13, 47}, {12, 52}, {10, 52}, {9, 47}, {15, 53}, {13, 66}, {9, 72}, {5, 58}};
// Keys for the segment figure, in the same quantity order as kAngleKeys.
constexpr int kSegmentKeys[8][2] = {{15, 74}, {15, 65}, {15, 57}, {15, 49}, {13, 60}, {11, 52}, {9, 52}, {7, 62}};
// Arcs (radius key, start, end in half turns) and bars of the combined quantities 5..8.
constexpr double kArcs[4][3] = {{7, 1.5, 2}, {11, 1.5, .17}, {13, 1.875, .17}, {9, 0, .5}};
// Only the first number of each bar row is read back; LabelSegmentFigure switches on it to choose
// the bar's span.
constexpr int kBars[4][3] = {{13, 61, 77}, {11, 53, 77}, {9, 53, 69}, {7, 45, 61}};

// Print positions of the label keys, in each figure's own scale. Each label
// stands at least 3 blank pixels from every ray, arc and bar the figure may
// draw with it; a combined angle's label stands just outside its own arc, and
// the label of angle 6 (1 + 2 + 3) stands below the lower slanting ray because
// between arc 6 and arc 7 there is no room for a digit.
constexpr lessons::LabelPosition kAnglePositions[] = {
    {13, 47, 0.2, -0.4},  {12, 52, 1.8, -0.15}, {10, 52, 1.55, 0.7}, {9, 47, 0.15, 1},
    {15, 53, 1.8, -1.95}, {13, 66, 3.2, -1.9},  {9, 72, 4.15, 1.3},  {5, 58, 2.15, 2.8}};
// Keys match kSegmentKeys one for one. Quantity 1 sits at x 6.9, over segment DE, and quantity 4
// at x 0.9, over AB.
constexpr lessons::LabelPosition kSegmentPositions[] = {
    {15, 74, 6.9, 0.7}, {15, 65, 4.9, 0.7}, {15, 57, 2.9, 0.7}, {15, 49, 0.9, 0.7},
    {13, 60, 3.5, 1.8}, {11, 52, 1.3, 3.1}, {9, 52, 1.3, 4.4},  {7, 62, 4.2, 5.7}};
// Radii of the arc keys, in the angle figure's scale.
constexpr lessons::ArcRadius kArcRadii[] = {{7, 2.4}, {9, 2.9}, {11, 3.4}, {13, 4}};

// The table holds text, so entries are read back through vb::Val; tableInt truncates the result,
// which suits the integer keys.
int tableInt(int entry) { return static_cast<int>(vb::Val(LoadWordTable()[entry])); }
double tableNumber(int entry) { return vb::Val(LoadWordTable()[entry]); }

}  // namespace

// Only types 8 and 9 are served; any other type ends the program with a message that names the
// lesson procedure. The segment total of 40 matches the length the problem prints for AE.
const TypeConstants& constantsFor(int type) {
    static const TypeConstants angles{platform::chr(217), 180, 5, 10, 32};
    static const TypeConstants segments{"line segment ", 40, 1, 2, 33};
    if (type == 8) return angles;
    if (type == 9) return segments;
    platform::endProgram("DoProblemGE09: problem type " + std::to_string(type) + " is not served");
}

// Built once, on first use. Counting from entry 1: given rows fill entries 1 to 99, angle keys 100
// to 115, arcs 116 to 127, segment keys 128 to 143 and bars 144 to 155. Reordering or resizing any
// block shifts the offsets 98, 116, 126 and 144 used below.
const QuantityTable& LoadWordTable() {
    static const QuantityTable table = [] {
        QuantityTable t;
        int e = 1;
        for (const auto& row : kGivenRows)
            for (int q : row) t[e++] = std::to_string(q);
        for (const auto& key : kAngleKeys)
            for (int v : key) t[e++] = std::to_string(v);
        for (const auto& arc : kArcs)
            for (double v : arc) t[e++] = vb::numberText(v);
        for (const auto& key : kSegmentKeys)
            for (int v : key) t[e++] = std::to_string(v);
        for (const auto& bar : kBars)
            for (int v : bar) t[e++] = std::to_string(v);
        return t;
    }();
    return table;
}

// Index 0 is unused. The fourth basic quantity is what the total leaves after the first three.
// Then q5 = q1 + q2, q6 = q1 + q2 + q3, q7 = q2 + q3 and q8 = q3 + q4. With draws 2, 0 and 4, the
// first three quantities are 3, 1 and 5 times the multiplier.
std::array<int, 9> quantityValues(int type, int r1, int r2, int r3) {
    const auto& c = constantsFor(type);
    std::array<int, 9> q{};
    q[1] = (r1 + 1) * c.multiplier;
    q[2] = (r2 + 1) * c.multiplier;
    q[3] = (r3 + 1) * c.multiplier;
    q[4] = c.total - (q[1] + q[2] + q[3]);
    q[5] = q[1] + q[2];
    q[6] = q[1] + q[2] + q[3];
    q[7] = q[2] + q[3];
    q[8] = q[3] + q[4];
    return q;
}

// Reads back the array that generate stored with setData. Index 0 is unused, 1 to 3 hold the given
// quantity numbers and 4 holds the asked one.
std::array<int, 5> problemQuantities(const lessons::Problem& p) {
    return p.data<std::array<int, 5>>("DoProblemGE09");
}

// Draws one vertical line through the origin and three rays from it; the labels and any arcs are
// added afterwards by LabelAngleFigure.
void DrawAngleFigure(platform::Surface& s) {
    s.setScale(-3, 8.97 / 2, 7, -8.97 / 2);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.line(0, 4, 0, -4);
    s.line(0, 0, 6, 0);
    s.line(0, 0, 6, 3.65);
    s.line(0, 0, 6, -2.5);
}

// Start and end are given in half turns and scaled to radians. Arc {7, 1.5, 2} is therefore drawn
// at radius 2.4, from 1.5 pi to 2 pi.
void DrawAngleArc(platform::Surface& s, int radiusKey, double start, double end) {
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    const double radius = lessons::radiusFor(kArcRadii, radiusKey, "DrawAngleArc");
    // The half-turn factor is this figure's own rounding of pi.
    s.circle(0, 0, radius, std::nullopt, start * 3.141592, end * 3.141592);
}

// Labels are printed in red at size 6, and the type chooses which position table the key is looked
// up in.
void PrintFigureLabel(platform::Surface& s, int type, int keyRow, int keyCol, const std::string& text) {
    s.setFontSize(6);
    s.setForeColor(platform::RGB(255, 0, 0));
    using Table = std::span<const lessons::LabelPosition>;
    lessons::printLabelAt(s, type == 8 ? Table(kAnglePositions) : Table(kSegmentPositions), keyRow, keyCol, text,
                          "PrintFigureLabel");
}

// Each slot k labels its quantity n with the digit k, reading the two key entries at 98 + 2n; for
// n = 1 these are entries 100 and 101, giving key (13, 47). A combined quantity also gets its arc
// from the three entries at 116 + 3(n - 5), so n = 6 reads the arc {11, 1.5, .17}.
void LabelAngleFigure(platform::Surface& s, const std::array<int, 5>& mProblemQuantity) {
    for (int k = 1; k <= 4; ++k) {
        int n = mProblemQuantity[k];
        PrintFigureLabel(s, 8, tableInt(98 + 2 * n), tableInt(99 + 2 * n), std::to_string(k));
        if (n >= 5) {
            int e = 116 + 3 * (n - 5);
            DrawAngleArc(s, tableInt(e), tableNumber(e + 1), tableNumber(e + 2));
        }
    }
}

// Draws the frame and the dividers at x 2, 4 and 6, then the letters A to E at x 0 to 8, each
// nudged 0.1 left and down. It leaves red as the fore colour.
void DrawSegmentFigure(platform::Surface& s) {
    s.setScale(-1, 7.97, 9, -1);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.line(0, 0, 0, 6.5);
    s.line(0, 0, 8, 0);
    s.line(8, 0, 8, 6.5);
    s.setDrawWidth(1);
    s.line(2, 0, 2, 6);
    s.line(4, 0, 4, 6);
    s.line(6, 0, 6, 6);
    s.setFontSize(6);
    s.setFontBold(true);
    s.setForeColor(platform::colours::Black);
    const char* letters[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        s.currentX = 2 * i - 0.1;
        s.currentY = -0.1;
        s.print(letters[i]);
    }
    s.setForeColor(platform::RGB(255, 0, 0));
}

// Segment keys start at entry 128, which is 126 + 2n for n = 1. A combined quantity also gets a
// bar chosen by the first entry of its bar row. For n = 5 (segments 1 and 2), entry 144 holds 13,
// which gives the bar from x 4 to 8 at height 1.5, over CE.
void LabelSegmentFigure(platform::Surface& s, const std::array<int, 5>& mProblemQuantity) {
    for (int k = 1; k <= 4; ++k) {
        int n = mProblemQuantity[k];
        PrintFigureLabel(s, 9, tableInt(126 + 2 * n), tableInt(127 + 2 * n), std::to_string(k));
        if (n < 5) continue;
        s.setDrawWidth(1);
        switch (tableInt(144 + 3 * (n - 5))) {
        case 13: s.line(4, 1.5, 8, 1.5); break;
        case 11: s.line(2, 2.8, 8, 2.8); break;
        case 9: s.line(2, 4.1, 6, 4.1); break;
        case 7: s.line(0, 5.4, 4, 5.4); break;
        default: platform::endProgram("LabelSegmentFigure: no bar for quantity " + std::to_string(n));
        }
    }
}

// Any type other than 8 is drawn as the segment figure.
void drawFigure(platform::Surface& s, int type, const std::array<int, 5>& mProblemQuantity) {
    if (type == 8) {
        DrawAngleFigure(s);
        LabelAngleFigure(s, mProblemQuantity);
    } else {
        DrawSegmentFigure(s);
        LabelSegmentFigure(s, mProblemQuantity);
    }
}

}  // namespace geo::angleAddition

namespace geo {

using lessons::Problem;

// Builds the shared table before it is needed; the type is ignored because both types use one
// table.
void AngleAdditionLesson::loadTables(int type) { angleAddition::LoadWordTable(); }

// The draws come in a fixed order: three basic values, a given row, an order of quantity numbers
// and then the none-correct flag. Each draw is also noted on the problem by name.
void AngleAdditionLesson::generate(Problem& p, lessons::Draws& draws) {
    const auto& c = angleAddition::constantsFor(p.type);
    const auto& table = angleAddition::LoadWordTable();
    const std::vector<int> basic = draws.random(11, 3);
    const auto q = angleAddition::quantityValues(p.type, basic[1], basic[2], basic[3]);
    // Row r supplies entries 3r - 2 to 3r, so row 1 gives the quantities {1, 2, 3} and row 33
    // gives {6, 7, 8}.
    const int row = draws.random(33, 1)[1] + 1;
    std::array<int, 5> quantity{};
    for (int k = 1; k <= 3; ++k) quantity[k] = static_cast<int>(vb::Val(table[3 * row - 3 + k]));
    auto given = [&](int n) { return n == quantity[1] || n == quantity[2] || n == quantity[3]; };
    // The asked quantity is the first entry of this order that is not one of the three given.
    const std::vector<int> order = draws.distinct(8, 8);
    for (int k = 1; k <= 8 && !quantity[4]; ++k)
        if (!given(order[k])) quantity[4] = order[k];
    // The three distractors start at the lowest quantity neither given nor asked.
    int distractor = 1;
    while (given(distractor) || distractor == quantity[4]) ++distractor;

    // All three wrong choices carry the same distractor value, and the right value is always
    // choice 4. For example, with {1, 2, 3} given and 5 asked, the distractor is quantity 4.
    p.kind = lessons::ChoiceKind::Values;
    p.value[1] = p.value[2] = p.value[3] = q[distractor];
    p.value[4] = q[quantity[4]];
    p.correctIndex = 4;
    p.step = c.step;
    // When the draw is 0 the problem runs in the none-correct mode; otherwise it is ordinary.
    const int none = lessons::drawInt(5);
    p.mode = none == 0 ? lessons::ChoiceMode::NoneCorrect : lessons::ChoiceMode::Ordinary;
    p.setData(quantity);
    p.figureLabels = {"1", "2", "3", "4"};
    // Only the segment problem lists A and E among its figure labels.
    if (p.type == 9) p.figureLabels.insert(p.figureLabels.end(), {"A", "E"});

    for (int k = 1; k <= 3; ++k) p.note("r" + std::to_string(k), basic[k]);
    p.note("row", row);
    for (int k = 1; k <= 4; ++k) p.note("quantity" + std::to_string(k), quantity[k]);
    p.note("none", none);

    p.locate(4.5, 1);
    p.printLine("In the figure");
    p.printLine("(not drawn to scale)");
    if (p.type == 8) {
        p.printLine("you are given that,");
    } else {
        p.printLine("you are given that");
        p.printLine("AE has length 40");
        p.printLine("and that:");
    }
    p.printLine("");
    // Each given line shows the value of that slot's quantity number, not of quantity k, so slot 1
    // may state the value of quantity 5.
    for (int k = 1; k <= 3; ++k)
        p.printWrapped(c.quantityName + std::to_string(k) + " = " + std::to_string(q[quantity[k]]));
    p.printLine("");
    p.printWrapped("What is " + c.quantityName + "4?");
    p.printLine("");
}

// The angle figure's box starts one row lower than the segment figure's.
std::optional<lessons::FigureBox> AngleAdditionLesson::figureBox(const Problem& p) const {
    return lessons::FigureBox{.row = p.type == 8 ? 6.0 : 5.0, .col = 23, .widthCols = 16.4, .heightRows = 9.1};
}

void AngleAdditionLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    angleAddition::drawFigure(s, p.type, angleAddition::problemQuantities(p));
}

// The explanation page comes from the type's constants.
void AngleAdditionLesson::showExplanation(const Problem& p) {
    lessons::showPictureExplanation(4, angleAddition::constantsFor(p.type).explanationPage);
}

}  // namespace geo
