#include "lessons/circles/ArcsAnglesLessons.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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

// The angles D and E the circumscribed triangle of a kind is drawn with. The
// given angle is kept where the circle and its labels stay readable and moved to
// the nearest such angle otherwise, so that angle D stays acute, right or obtuse
// and angle E smaller or larger than angle F, as given.
struct DrawnAngles {
    double d, e;
};
DrawnAngles drawnAngles(int kind, int given) {
    if (kind == 1) return {60, 60};
    if (kind == 2) {
        const double d = std::clamp(given, 30, 120);
        return {d, (180 - d) / 2};
    }
    return {90, double(std::clamp(given, 25, 65))};
}

// The triangle DEF about the circle of radius 1 round O = (0, 0), side DE at the
// top and F below it, with its labels; fitted into the surface, which it scales
// with equal units across and down so that the angles are drawn as they are.
void drawCircumscribed(platform::Surface& s, int kind, int given) {
    const auto [d, e] = drawnAngles(kind, given);
    auto at = [](double degrees, double r) {
        const double t = degrees * std::numbers::pi / 180;
        return std::pair{r * std::cos(t), r * std::sin(t)};
    };
    // A touch point's radius is at right angles to its side, so the radii to the
    // two touch points beside a vertex are 180 degrees less the vertex's angle apart.
    const double aDir = 90, cDir = aDir + 180 - d, bDir = aDir - 180 + e;
    auto vertex = [&](double from, double to) {  // where the sides at two touch points meet
        return at((from + to) / 2, 1 / std::cos((to - from) / 360 * std::numbers::pi));
    };
    const auto dP = vertex(aDir, cDir), eP = vertex(bDir, aDir), fP = vertex(cDir, bDir + 360);

    s.setFontSize(6);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    // A label stands beyond its point in a direction (a unit vector), its cell
    // clear of the point and of every line through it at right angles to that
    // direction: outside a vertex, outside the side at a touch point. A label's
    // size and its reach from the point are pixels.
    struct Placed {
        const char* text;
        std::pair<double, double> point, towards;
        double w = 0, h = 0, reach = 0;
    };
    constexpr double kGapPx = 5;  // 3 blank pixels past half the pen and the rounding of the print position
    s.setPixelScale();  // labels measured in pixels
    auto placed = [&](const char* text, std::pair<double, double> point, std::pair<double, double> towards) {
        Placed l{text, point, towards};
        l.w = s.textWidth(text);
        l.h = s.textHeight(text);
        l.reach = std::abs(towards.first) * l.w / 2 + std::abs(towards.second) * l.h / 2 + kGapPx;
        return l;
    };
    auto unit = [](std::pair<double, double> v) {
        const double n = std::hypot(v.first, v.second);
        return std::pair{v.first / n, v.second / n};
    };
    std::vector<Placed> labels = {placed("D", dP, unit(dP)), placed("E", eP, unit(eP)), placed("F", fP, unit(fP)),
                                  placed("A", at(aDir, 1), at(aDir, 1)), placed("B", at(bDir, 1), at(bDir, 1)),
                                  placed("C", at(cDir, 1), at(cDir, 1))};
    // O stands in the widest angle between the radii, clear of both and of the centre.
    {
        const double gaps[3][2] = {{bDir, aDir}, {aDir, cDir}, {cDir, bDir + 360}};
        const auto& widest = *std::max_element(std::begin(gaps), std::end(gaps),
                                               [](auto& x, auto& y) { return x[1] - x[0] < y[1] - y[0]; });
        const double half = (widest[1] - widest[0]) / 2;
        Placed o = placed("O", {0, 0}, at(widest[0] + half, 1));
        if (half < 90) {
            for (double arm : {widest[0], widest[1]}) {  // the label's reach across each radius
                const auto n = at(arm + 90, 1);
                const double across = std::abs(n.first) * o.w / 2 + std::abs(n.second) * o.h / 2 + kGapPx;
                o.reach = std::max(o.reach, across / std::sin(half * std::numbers::pi / 180));
            }
        }
        labels.push_back(o);
    }

    // The largest size (pixels to the radius) at which the figure and its labels fit.
    struct Extent {
        double left, right, bottom, top;
    };
    auto extent = [&](double size) {
        Extent x{1e9, -1e9, 1e9, -1e9};
        auto take = [&](double cx, double cy, double w, double h) {
            x = {std::min(x.left, cx - w / 2), std::max(x.right, cx + w / 2), std::min(x.bottom, cy - h / 2),
                 std::max(x.top, cy + h / 2)};
        };
        for (auto [vx, vy] : {dP, eP, fP}) take(vx * size, vy * size, 2, 2);
        for (const Placed& l : labels)
            take(l.point.first * size + l.towards.first * l.reach, l.point.second * size + l.towards.second * l.reach,
                 l.w, l.h);
        return x;
    };
    constexpr double kBorderPx = 4;  // labels clear of the frame of the box
    auto fits = [&](double size) {
        const Extent x = extent(size);
        return x.right - x.left <= s.width() - 2 * kBorderPx && x.top - x.bottom <= s.height() - 2 * kBorderPx;
    };
    double small = 0, large = std::max(s.width(), s.height());
    for (int i = 0; i < 40; ++i) (fits((small + large) / 2) ? small : large) = (small + large) / 2;
    const double size = small;
    const Extent x = extent(size);
    const double midX = (x.left + x.right) / 2 / size, midY = (x.bottom + x.top) / 2 / size;
    const double halfW = s.width() / size / 2, halfH = s.height() / size / 2;
    s.setScale(midX - halfW, midY + halfH, midX + halfW, midY - halfH);

    s.circle(0, 0, 1);
    drawLines(s, {{dP.first, dP.second, eP.first, eP.second},
                  {eP.first, eP.second, fP.first, fP.second},
                  {fP.first, fP.second, dP.first, dP.second}});
    for (double dir : {aDir, bDir, cDir}) {
        const auto [tx, ty] = at(dir, 1);
        s.line(0, 0, tx, ty);
    }
    for (const Placed& l : labels) {
        const double cx = l.point.first + l.towards.first * l.reach / size;
        const double cy = l.point.second + l.towards.second * l.reach / size;
        s.currentX = cx - l.w / 2 / size;
        s.currentY = cy + l.h / 2 / size;
        s.print(l.text);
    }
}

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
    const auto& d = p.data<Drawn>("DoProblemGE31");
    arcs::drawCircumscribed(s, d.kind, d.angle);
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
    arcs::drawCircumscribed(s, 2, 40);  // the worked example's angle D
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
