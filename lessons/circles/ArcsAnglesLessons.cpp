#include "lessons/circles/ArcsAnglesLessons.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

namespace geo::arcs {

namespace {

const std::string kAngle = platform::chr(217);

struct Segment {
    double x1, y1, x2, y2;
};
struct Label {
    const char* text;
    double x, y;
};

void drawLines(platform::Surface& s, std::initializer_list<Segment> lines) {
    for (const auto& l : lines) s.line(l.x1, l.y1, l.x2, l.y2);
}
void printLabels(platform::Surface& s, std::initializer_list<Label> labels) {
    for (const auto& l : labels) {
        s.currentX = l.x;
        s.currentY = l.y;
        s.print(l.text);
    }
}

void showExplanationFigure() {
    auto* graph = frmKW().picGraphExp;
    graph->refresh();
    graph->setVisible(true);
}

// The inscribed triangle of kind 1 to 3; the isosceles one (kind 3) has its apex A
// on the arc BC that the apex angle makes minor or major.
void drawInscribed(platform::Surface& s, int kind, int apexAngle) {
    s.setDrawWidth(1);
    s.circle(0, 0, 7);
    s.setFontSize(6);
    s.setForeColor(platform::colours::Black);
    switch (kind) {
    case 1:
        drawLines(s, {{0, 0, -7, 0}, {0, 0, 3, -6.32}, {0, 0, 5, 4.9}, {-7, 0, 3, -6.32}, {-7, 0, 5, 4.9}, {3, -6.32, 5, 4.9}});
        printLabels(s, {{"A", -8.22, 0.5}, {"B", 5.5, 6}, {"C", 3, -6.8}, {"O", -1, -0.5}});
        break;
    case 2:
        drawLines(s, {{-7, 0, 7, 0}, {-7, 0, -5, 4.9}, {0, 0, -5, 4.9}, {-5, 4.9, 7, 0}});
        printLabels(s, {{"A", -8.22, 0.5}, {"B", -6.1, 6}, {"C", 7.5, 0.5}, {"O", -0.5, -0.5}});
        break;
    default:
        if (apexAngle > 90) {
            drawLines(s, {{-7, 0, 0, 0}, {-5, 4.9, 0, 0}, {-5, -4.9, 0, 0}, {-7, 0, -5, 4.9}, {-7, 0, -5, -4.9}, {-5, 4.9, -5, -4.9}});
            printLabels(s, {{"A", -8.22, 0.5}, {"B", -6.1, 6}, {"C", -6, -6}, {"O", -0.05, -0.6}});
        } else {
            drawLines(s, {{0, 0, -7, 0}, {0, 0, 5, -4.9}, {0, 0, 5, 4.9}, {-7, 0, 5, -4.9}, {-7, 0, 5, 4.9}, {5, -4.9, 5, 4.9}});
            printLabels(s, {{"A", -8.22, 0.5}, {"B", 5.5, 6.12}, {"C", 5.5, -5}, {"O", -1, -0.5}});
        }
        break;
    }
}

// The circumscribed triangle of kind 1 to 3, in its own scale.
void drawCircumscribed(platform::Surface& s, int kind) {
    struct Figure {
        double left, radius;
        double d[2], e[2], f[2], a[2], b[2], c[2];
        Label labels[7];
    };
    static const Figure figures[3] = {
        {-10, 4, {-7.3, 4}, {7.3, 4}, {0, -7.6}, {0, 4}, {3.4, -2.2}, {-3.4, -2.2},
         {{"D", -8.4, 4.5}, {"E", 7.7, 4.5}, {"F", -0.1, -8.1}, {"A", -0.5, 5.5}, {"B", 3.9, -2.1}, {"C", -4.7, -1.9}, {"O", -1.2, 1.2}}},
        {-10, 4, {-8, 4}, {6, 4}, {1.2, -8}, {0, 4}, {3.9, -1.5}, {-3.1, -2.4},
         {{"D", -9, 4.5}, {"E", 6.5, 4.5}, {"F", 1, -8.3}, {"A", -0.5, 5.5}, {"B", 4.4, -1.2}, {"C", -4.5, -2.1}, {"O", -1.2, 1.2}}},
        {-6, 3.97, {-4, 4}, {12, 4}, {-4, -8}, {0, 4}, {2.6, -3.1}, {-4, 0},
         {{"D", -5.2, 4.7}, {"E", 12.5, 4.5}, {"F", -4.75, -8.2}, {"A", -0.5, 5.5}, {"B", 2.9, -3.42}, {"C", -5.2, 0.5}, {"O", -1.1, 1.5}}},
    };
    const Figure& g = figures[kind - 1];
    s.setDrawWidth(2);
    s.circle(0, 0, g.radius);
    s.line(g.d[0], g.d[1], g.e[0], g.e[1]);
    s.line(g.e[0], g.e[1], g.f[0], g.f[1]);
    s.line(g.f[0], g.f[1], g.d[0], g.d[1]);
    s.line(0, 0, g.a[0], g.a[1]);
    s.line(0, 0, g.b[0], g.b[1]);
    s.line(0, 0, g.c[0], g.c[1]);
    s.setFontSize(6);
    s.setForeColor(platform::colours::Black);
    for (const Label& l : g.labels) printLabels(s, {l});
}

double leftOf(int kind) { return kind == 3 ? -6 : -10; }

}  // namespace
}  // namespace geo::arcs

namespace geo {

using arcs::Drawn;
using lessons::Problem;

// --- type 28

void InscribedTriangleLesson::generate(Problem& p, lessons::Draws& draws) {
    Drawn d;
    const int none = draws.distinct(8, 1)[1];
    d.kind = draws.distinct(3, 1)[1];
    const auto q = draws.distinct(7, 2);
    d.asked = q[1];
    p.value = {0, 120, 180, 240, 60, 0};
    int c = d.asked;
    switch (d.kind) {
    case 1:  // equilateral: angle ABC is never asked
        if (d.asked == 7) d.asked = q[2];
        c = d.asked == 2 || d.asked == 3 || d.asked == 5 ? 3 : 1;
        if (d.asked == 5) p.value[3] = 30;
        break;
    case 2:  // AB = 1, AC = 2: arc ABC is never asked
        if (d.asked == 2) d.asked = q[2];
        c = d.asked == 3 ? 3 : d.asked == 4 ? 4 : 1;
        if (d.asked == 5) p.value[1] = 30;
        if (d.asked == 7) p.value[1] = 90;
        break;
    default: {  // AB = AC, apex angle a (never 60 or 90)
        int a = 10 * draws.random(17, 1)[1] + 10;
        if (a == 90) a = 100;
        if (a == 60) a = 70;
        d.angle = a;
        p.value = {0, 2.0 * a, a + 180.0, 360.0 - 2 * a, 180.0 - a, 0};
        if (d.asked <= 4) c = d.asked;
        else if (d.asked == 6) c = a < 90 ? 1 : 3;
        else if (d.asked == 7) { c = 1; p.value[1] = 90 - a / 2.0; }
        else if (a == 150) c = 3;  // angle OBC is a - 90 = 60, row 3 already
        else { c = 1; p.value[1] = a < 90 ? 90 - a : a - 90; }
        break;
    }
    }
    p.kind = lessons::ChoiceKind::Values;
    p.correctIndex = c;
    p.step = 10;
    p.mode = none == 3 ? lessons::ChoiceMode::NoneCorrect : lessons::ChoiceMode::Ordinary;
    p.setData(d);
    p.note("none", none);
    p.note("kind", d.kind);
    p.note("asked", d.asked);
    p.note("angle", d.angle);

    // A two-letter arc is the minor one; the arc BC away from an obtuse apex is the major one.
    const std::string angle = platform::chr(217);
    const std::string names[8] = {"", d.kind == 3 && d.angle > 90 ? "major arc BC" : "arc BC", "arc ABC", "arc BAC",
                                  "arc AB", angle + "OBC", angle + "BOC", angle + "ABC"};
    p.locate(4, 1);
    for (const char* line : {"A triangle with vertices", "A, B, and C is inscribed", "in a circle with center O",
                             "and radius 1.", ""})
        p.printLine(line);
    if (d.kind == 1) {
        p.printLine("Suppose the triangle");
        p.printLine("is equilateral.");
    } else if (d.kind == 2) {
        p.printLine("AB has length 1 and");
        p.printLine("AC has length 2.");
        p.printLine("");
        p.printLine("NOTE: AC is a diameter.");
    } else {
        p.printLine("Suppose AB = AC and");
        p.printLine("that " + angle + "BAC = " + std::to_string(d.angle) + ".");
    }
    p.printLine("");
    p.printLine("Find the measure");
    p.printLine("of " + names[d.asked] + ".");
    p.figureLabels = {"A", "B", "C"};
    if (d.asked >= 5) p.figureLabels.push_back("O");
}

std::optional<lessons::FigureBox> InscribedTriangleLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{8, 24, 13, 8.32};
}

void InscribedTriangleLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    const auto& d = p.data<Drawn>("DoProblemKW07");
    s.setScale(-10, 10, 10, -10);
    arcs::drawInscribed(s, d.kind, d.angle);
}

lessons::AnswerLayout InscribedTriangleLesson::answerLayout(const Problem&) const {
    return {.style = 2, .row = 17.5, .col1 = 1, .col2 = 21, .col3 = 0, .widthCols = 19, .heightPx = 50, .gapPx = 15,
            .yOffset = 0, .noneFontSize = 18};
}

std::string InscribedTriangleLesson::valueText(double v) const { return vb::numberText(v) + " degrees"; }

void InscribedTriangleLesson::showExplanation(const Problem&) {
    lessons::showHeadingPicture(4);
    PlaceGraphExp(2, 26.6, 12, 7.68);  // clear of the longest lines beside it
    auto& s = frmKW().picGraphExp->surface();
    s.setBackColor(platform::RGB(255, 255, 128));
    s.cls();
    s.setScale(-10, 10, 10, -10);
    arcs::drawInscribed(s, 3, 40);  // the worked example's apex angle
    arcs::showExplanationFigure();

    const std::string a = platform::chr(217);
    const std::string lines[] = {
        "Suppose " + a + "BAC = 40 degrees and AB = AC.",
        "arc BC = 80 degrees, " + a + "BOC = 80 degrees.",
        a + "OBC = " + a + "OCB = 50 degrees.",
        a + "ABC = " + a + "ACB = 70 degrees.",
        "arc AB = 140 degrees = arc AC.",
        "arc ABC = arc AB + arc BC = 220 degrees.",
        "arc BAC = 280 degrees.",
    };
    G.gMaxLineChars = 25;
    ExpLocate(2, 1);
    for (const auto& line : lines) {
        ExpPrintParagraph(line);
        ExpPrintLine("");
    }
}

// --- type 29

void CircumscribedTriangleLesson::generate(Problem& p, lessons::Draws& draws) {
    Drawn d;
    int angle = 10 * draws.random(17, 1)[1] + 10;
    d.kind = draws.distinct(3, 1)[1];
    d.asked = draws.distinct(6, 1)[1];
    const int none = draws.distinct(8, 1)[1];
    int c = 1;
    switch (d.kind) {
    case 1:
        p.value = {0, 120, 270, 60, 240, 0};
        c = d.asked == 2 || d.asked == 3 ? 4 : d.asked == 5 ? 3 : 1;
        break;
    case 2: {
        // With angle D = 60 the triangle is equilateral and the measures coincide in pairs.
        if (angle == 60) angle = 70;
        const double a = angle;
        p.value = {0, 90 + a / 2, 180 + a, 270 - a / 2, 180 - a, 0};
        c = d.asked <= 4 ? d.asked : 1;
        if (d.asked == 5) p.value[1] = 90 - a / 2;
        break;
    }
    default: {
        while (angle >= 90) angle -= 80;  // angle E of a triangle right-angled at D
        const double e = angle;
        p.value = {0, 90 + e, 270, 270 - e, 90, 0};
        c = d.asked <= 4 ? d.asked : 1;
        if (d.asked == 5) p.value[1] = 45;
        break;
    }
    }
    d.angle = d.kind == 1 ? 0 : angle;
    degrees_ = d.kind == 1;
    p.kind = lessons::ChoiceKind::Values;
    p.correctIndex = c;
    p.step = 10;
    p.mode = none == 3 ? lessons::ChoiceMode::NoneCorrect : lessons::ChoiceMode::Ordinary;
    p.setData(d);
    p.note("angle", d.angle);
    p.note("kind", d.kind);
    p.note("asked", d.asked);
    p.note("none", none);

    const std::string sign = platform::chr(217);
    const std::string names[7] = {"", "arc BC", "arc ABC", "arc BAC", sign + "AOC", sign + "AOD", sign + "BOC"};
    p.locate(4, 1);
    for (const char* line : {"A triangle with vertices", "D, E, and F is circum-", "scribed about a circle",
                             "with center O.  A, B,", "and C are tangent points.", ""})
        p.printLine(line);
    if (d.kind == 1) {
        p.printLine("Suppose the triangle");
        p.printLine("is equilateral.");
    } else if (d.kind == 2) {
        p.printLine("Suppose DE = DF and that");
        p.printLine(sign + "D =" + vb::Str(d.angle) + ".");
    } else {
        p.printLine("Suppose " + sign + "D is a right");
        p.printLine("angle and that " + sign + "E =" + vb::Str(d.angle) + ".");
    }
    p.printLine("");
    p.printLine("Find the measure of " + names[d.asked] + ".");
    p.figureLabels = {"A", "B", "C", "O"};
    if (d.asked == 5) p.figureLabels.push_back("D");
}

std::optional<lessons::FigureBox> CircumscribedTriangleLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{4, 25.5, 14.5, 7.8};
}

void CircumscribedTriangleLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    const int kind = p.data<Drawn>("DoProblemGE31").kind;
    const double left = arcs::leftOf(kind);
    s.setScale(left, 6.535, left + 20, -10.535);
    arcs::drawCircumscribed(s, kind);
}

lessons::AnswerLayout CircumscribedTriangleLesson::answerLayout(const Problem&) const {
    return {.style = 2, .row = 17.5, .col1 = 1, .col2 = 21, .col3 = 0, .widthCols = 18, .heightPx = 45, .gapPx = 18,
            .yOffset = -4, .noneFontSize = 16};
}

// A blank before the number; the equilateral triangle's measures say "degrees".
std::string CircumscribedTriangleLesson::valueText(double v) const {
    return vb::Str(v) + (degrees_ ? " degrees" : "");
}

void CircumscribedTriangleLesson::showExplanation(const Problem&) {
    PlaceGraphExp(2, 24, 13, 7.4);
    auto& s = frmKW().picGraphExp->surface();
    s.setBackColor(platform::RGB(255, 255, 128));
    s.cls();
    s.setScale(-10, 6.824, 10, -10.824);
    arcs::drawCircumscribed(s, 2);
    arcs::showExplanationFigure();
    lessons::showHeadingPicture(3);

    const std::string a = platform::chr(217);
    const std::string lines[] = {
        "Suppose " + a + "D = 40 and DE = DF.",
        a + "DEF = " + a + "DFE = 70 degrees.",
        a + "AOC = 360-90-90-40 = 140 degrees.",
        a + "AOB = 360-90-90-70 = 110 degrees.",
        "arc BC = 360 - arc AC - arc AB = 110 degrees.",
        "arc ABC = 360 - arc AC = 220 degrees.",
        "arc BAC = arc BA + arc AC = 250 degrees.",
    };
    G.gMaxLineChars = 21;
    ExpLocate(2, 1);
    for (int i = 0; i < 7; ++i) {
        if (i >= 4) G.gMaxLineChars = 38;
        ExpPrintParagraph(lines[i]);
        ExpPrintLine("");
    }
}

}  // namespace geo
