#include "lessons/circles/TangentsLesson.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace geo::tangents {

namespace {

// The figure's points; it is the same for every problem, whatever the arcs.
struct Point {
    const char* label;
    double x, y;        // the point
    double lx, ly;      // its label's top left
};
constexpr Point kA{"A", -9, 2.5, -9.8, 3}, kB{"B", 8, 2.5, 8.37, 3}, kC{"C", 2.5, -2.5, 2.7, -2.7},
    kD{"D", -2.5, 2.5, -3.1, 3.7}, kE{"E", 2.5, 2.5, 2.7, 3.7}, kF{"F", -3.5, 0.05, -4, 0},
    kG{"G", -1.05, 1.05, -0.05, 1.08}, kH{"H", 0.5, -4.3, -0.2, -4};

// Angles 1 to 4 at the crossing chords, 5, 6 and 13 between the tangent and a
// chord, 7 to 10 inscribed, 11 between the secants, 12 between a secant and the
// tangent. Each is named by a point on one arm, its corner and a point on the
// other. Its mark stands inside it, nearer its corner than any other point; where
// the angle is too narrow or too crowded for that, an arc of the mark's colour
// from arm to arm at the corner ties the mark to it.
struct AngleRow {
    const char* name;
    const Point *from, *corner, *to;
    double markX, markY;  // the mark's top left
    double arc;           // the arc's radius, 0 for none
};
constexpr AngleRow kAngles[14] = {
    {"", nullptr, nullptr, nullptr, 0, 0, 0},
    {"EGC", &kE, &kG, &kC, 0.64, 0.5, 0},
    {"DGE", &kD, &kG, &kE, -1.006, 2.188, 0},
    {"DGF", &kD, &kG, &kF, -2.399, 1.613, 0.67},
    {"FGC", &kF, &kG, &kC, -1.386, 0.625, 0},
    {"GCB", &kG, &kC, &kB, 2.285, -1.129, 0},
    {"FCH", &kF, &kC, &kH, 0.956, -2.245, 0},
    {"FCG", &kF, &kC, &kG, -0.658, -0.109, 2.95},
    {"CFG", &kC, &kF, &kG, -1.829, 0.433, 1.36},
    {"DEG", &kD, &kE, &kG, -0.785, 2.283, 2.6},
    {"GDE", &kG, &kD, &kE, -1.165, 2.283, 1.07},
    {"A", &kD, &kA, &kF, -6.165, 2.283, 2.53},
    {"B", &kA, &kB, &kC, 6.209, 2.283, 0},
    // Its mark stands above where angle GCB's would: the arc shows the whole angle.
    {"ACB", &kA, &kC, &kB, 2.285, -0.73, 0.84},
};

// Angle n's value from the arcs, by the kind of angle it is.
double angleValue(int n, const Drawn& d) {
    switch (n) {
    case 1: case 3: return (d.ec + d.df) / 2.0;   // chords crossing: half the intercepted arcs
    case 2: case 4: return (d.de + d.fc) / 2.0;
    case 5: return (d.ec + d.de) / 2.0;            // tangent and chord: half the arc
    case 6: return d.fc / 2.0;
    case 13: return (360 - d.fc) / 2.0;
    case 7: case 9: return d.df / 2.0;             // inscribed: half the arc
    case 8: case 10: return d.ec / 2.0;
    case 11: return (d.ec - d.df) / 2.0;           // two secants: half the difference
    case 12: return (d.df + d.fc - d.ec) / 2.0;    // secant and tangent: half the difference
    default: return 0;
    }
}

void drawLinesAndLabels(platform::Surface& s, double fx, double gx) {
    s.circle(0, 0, 3.5);
    s.line(kA.x, kA.y, kB.x, kB.y);
    s.line(kB.x, kB.y, kH.x, kH.y);
    s.line(kA.x, kA.y, kC.x, kC.y);
    s.line(kD.x, kD.y, kC.x, kC.y);
    s.line(kF.x, kF.y, kE.x, kE.y);
    for (const Point& p : {kA, kB, kC, kD, kE, kF, kG, kH}) {
        s.currentX = p.label[0] == 'F' ? fx : p.label[0] == 'G' ? gx : p.lx;
        s.currentY = p.ly;
        s.print(p.label);
    }
}

}  // namespace

const char* angleName(int n) { return kAngles[n].name; }

void drawMark(platform::Surface& s, int n) {
    const AngleRow& a = kAngles[n];
    s.currentX = a.markX;
    s.currentY = a.markY;
    s.print("1");
    if (a.arc <= 0) return;
    // Directions on screen, counter-clockwise; the arc runs the short way round.
    auto direction = [&](const Point* p) {
        const double d = std::atan2(s.toPixelY(a.corner->y) - s.toPixelY(p->y), s.toPixelX(p->x) - s.toPixelX(a.corner->x));
        return d < 0 ? d + 2 * std::numbers::pi : d;
    };
    double start = direction(a.from), end = direction(a.to);
    if (std::fmod(end - start + 2 * std::numbers::pi, 2 * std::numbers::pi) > std::numbers::pi) std::swap(start, end);
    s.circle(a.corner->x, a.corner->y, a.arc, std::nullopt, start, end);
}

}  // namespace geo::tangents

namespace geo {

using lessons::Problem;
using tangents::Drawn;

void TangentsLesson::generate(Problem& p, lessons::Draws& draws) {
    Drawn d;
    const auto angles = draws.random(13, 4);
    for (int i = 1; i <= 4; ++i) d.angle[i] = angles[i] + 1;
    const int miss = draws.random(8, 1)[1];
    d.ec = 50 + 5 * draws.random(19, 1)[1];
    // DF at least 3 EC - 345 leaves room for FC between its bounds: angle B of
    // 2.5 degrees or more below, DE of 15 degrees or more above.
    const int dfLow = std::max(20, 3 * d.ec - 345);
    d.df = dfLow + 5 * draws.random((d.ec - 5 - dfLow) / 5 + 1, 1)[1];
    const int fcLow = d.ec - d.df + 5, fcHigh = std::min(350 - 2 * d.ec, 140);
    d.fc = fcLow + 5 * draws.random((fcHigh - fcLow) / 5 + 1, 1)[1];
    d.de = 360 - d.ec - d.df - d.fc;

    p.kind = lessons::ChoiceKind::Values;
    for (int i = 1; i <= 4; ++i) p.value[i] = tangents::angleValue(d.angle[i], d);
    p.correctIndex = 1;
    p.step = 15;
    p.within = {0, 180};  // every choice is a size some angle of the figure could have
    p.mode = miss == 0 ? lessons::ChoiceMode::NoneCorrect : lessons::ChoiceMode::Ordinary;
    p.setData(d);
    for (int i = 1; i <= 4; ++i) p.note("angle" + std::to_string(i), d.angle[i]);
    p.note("miss", miss);
    p.note("EC", d.ec);
    p.note("DE", d.de);
    p.note("DF", d.df);
    p.note("FC", d.fc);

    const std::string angle = platform::chr(217);
    const std::string name = tangents::angleName(d.angle[1]);
    p.locate(4, 1);
    p.printWrappedWidth("AB and AC are secants, and BC is tangent to the circle.", 16);
    p.locate(8.8, 1);
    p.printWrappedWidth("DC and FE are chords. The 4 arcs have these values:", 16);
    p.locate(13.6, 1);
    p.printWrapped("arc EC =" + vb::Str(d.ec) + ", arc DE =" + vb::Str(d.de) + ", arc DF =" + vb::Str(d.df) +
                   ", and arc FC =" + vb::Str(d.fc) + ".");
    p.locate(16.3, 1);
    p.printWrapped("What is " + angle + name + " (labeled " + angle + "1 in the diagram)?");
    p.figureLabels = {"1"};
    for (char c : name) p.figureLabels.push_back(std::string(1, c));
}

std::optional<lessons::FigureBox> TangentsLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{4.2, 18, 20, 6};
}

void TangentsLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    const auto& d = p.data<Drawn>("DoProblemGE35");
    s.setScale(-10.5, 4.356, 9.5, -4.956);
    s.setDrawWidth(1);
    s.setFontSize(6);
    s.setForeColor(platform::colours::Black);
    tangents::drawLinesAndLabels(s, -4.17, -0.05);
    s.setForeColor(platform::colours::Red);
    auto arcLabel = [&](int arc, double x, double y) {
        s.currentX = x;
        s.currentY = y;
        s.print(vb::numberText(arc));
    };
    // Each number clear of its arc; arc DE's ends where the circle has dropped below the top.
    arcLabel(d.de, d.de >= 100 ? -1.74 : -1.36, 4.35);
    arcLabel(d.df, d.df >= 100 ? -4.75 : -4.5, 1.7);
    arcLabel(d.ec, 3.76, 1);
    arcLabel(d.fc, -1.95, -1.97);
    s.setForeColor(platform::RGB(0, 0, 255));
    tangents::drawMark(s, d.angle[1]);
}

lessons::AnswerLayout TangentsLesson::answerLayout(const Problem&) const {
    return {.style = 2, .row = 19, .col1 = 1, .col2 = 21, .col3 = 0, .widthCols = 18, .heightPx = 40, .gapPx = 15,
            .yOffset = -5, .noneFontSize = 16};
}

void TangentsLesson::showExplanation(const Problem&) {
    lessons::showHeadingPicture(4);
    const std::string half = platform::chr(189);
    const std::string formulas[] = {
        "The major formulas are as follows:",
        "Inscribed angle = " + half + "(intersected arc)",
        "Angle formed by tangent and chord = " + half + "(intersected arc)",
        "Angle formed by intersecting chords = " + half + "(sum of intersected arcs)",
        "Angle formed by two secants = " + half + "(difference of intersected arcs)",
        "Angle formed by a secant and a tangent = " + half + "(difference of intersected arcs)",
    };
    G.gMaxLineChars = 38;
    ExpLocate(2, 1);
    for (const auto& line : formulas) {
        ExpPrintParagraph(line);
        ExpPrintLine("");
    }
    ExpPrintLine("");

    auto* graph = frmKW().picGraphExp;
    PlaceGraphExp(18, 10, 20, 7);
    auto& s = graph->surface();
    s.setBackColor(platform::RGB(255, 255, 128));
    s.cls();
    s.setScale(-10.5, 5.714, 9.5, -5.714);
    s.setDrawWidth(2);
    s.setFontSize(6);
    s.setForeColor(platform::colours::Black);
    tangents::drawLinesAndLabels(s, -4.2, 0.05);
    graph->refresh();
    graph->setVisible(true);

    ExpLocate(26, 1);
    ExpPrintParagraph("In the diagram, angles EGC, DGE, DGF, and FGC are formed by intersecting chords. Angles GCB, "
                      "FCH, and ACB are formed by a tangent and a chord.");
    ExpPrintLine("");
    ExpPrintParagraph("Angle A is formed by two secants, angle B is formed by a secant and a tangent, and angles FCG, "
                      "CFG, DEG, and GDE are inscribed angles.");
    ExpPrintLine("");
}

}  // namespace geo
