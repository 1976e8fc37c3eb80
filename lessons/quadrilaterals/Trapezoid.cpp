/*
 * Builds the type 24 trapezoid problems. generate picks a Pythagorean triple, a multiplier and a
 * partner triple, and fits the partner to a shared altitude. It then chooses which lengths the
 * figure shows and which side is x, and puts the right value in box 1 and distractors in boxes 2
 * to 4. drawFigure redraws everything from the stored Drawn: drawTrapezoid draws the outline and
 * letters, then printLength draws the length labels in the red it leaves set. showExplanation
 * shows only general facts and the list of triples.
 */
#include "lessons/quadrilaterals/Trapezoid.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <cmath>
#include <utility>

namespace geo {

namespace trapezoid {

namespace {

// The legs of the fourteen triples; the hypotenuses follow from them.
constexpr int kLegs[15][2] = {{0, 0},   {3, 4},   {5, 12},  {7, 24},  {8, 15},  {9, 40},  {11, 60}, {12, 35},
                              {16, 63}, {20, 21}, {28, 45}, {33, 56}, {48, 55}, {60, 91}, {65, 72}};
// Each digit names a triple one of whose legs divides a leg of this triple, so
// that a multiple of it fits against any multiple of this one.
const char* const kPartners[15] = {"",    "1",    "1",    "12",      "12",      "124",     "124",   "123",
                                   "1345", "123", "1235", "1346", "1234678", "1234679", "123457"};

}  // namespace

// The box is the rectangle ABCD. The two extra segments per side make the triangles, with F at
// (-8, -8) and E at (8.5, -8). The fore colour is left red so that the labels drawn afterwards are
// the ones checkTrapezoid reads as lengths.
void drawTrapezoid(platform::Surface& s) {
    s.setScale(-10, 9, 10, -11);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.box(-4, 6.5, 3, -8);
    s.line(-4, 6.5, -8, -8);
    s.line(-8, -8, -4, -8);
    s.line(3, 6.5, 8.5, -8);
    s.line(8.5, -8, 3, -8);
    s.setFontSize(6);
    quadrilaterals::printAt(s, -4.3, 8.2, "A");
    quadrilaterals::printAt(s, 2.7, 8.2, "B");
    quadrilaterals::printAt(s, 2.7, -8.3, "C");
    quadrilaterals::printAt(s, -4.3, -8.3, "D");
    quadrilaterals::printAt(s, 8.7, -8.3, "E");
    quadrilaterals::printAt(s, -9, -8.3, "F");
    s.setForeColor(platform::colours::Red);
}

void printLength(platform::Surface& s, int side, const std::string& text) {
    const bool one = text.size() == 1;
    switch (side) {
    case 0: quadrilaterals::printAt(s, -1.5, 8, text); break;
    case 1: quadrilaterals::printAt(s, -3.4, 0.5, text); break;
    case 2: quadrilaterals::printAt(s, -7, -8.3, text); break;
    case 3:  // a four-digit length would reach the slanted side AF from -8.3
        quadrilaterals::printAt(s, one ? -7.2 : text.size() < 4 ? -8.3 : -8.7, 0.5, text);
        break;
    case 4: quadrilaterals::printAt(s, one ? 1.8 : 1, 0.5, text); break;
    case 5: quadrilaterals::printAt(s, 5.7, -8.3, text); break;
    case 6: quadrilaterals::printAt(s, 6.3, 0.5, text); break;
    default: platform::endProgram("PrintLabelAtKey: no place for side " + std::to_string(side));
    }
}

}  // namespace trapezoid

using lessons::Problem;

void TrapezoidLesson::generate(Problem& p, lessons::Draws& draws) {
    using trapezoid::kLegs;
    // The first triple is the smaller of two draws, so the small triples (and
    // the side-x questions) come more often.
    auto first = draws.random(14, 2);
    int t = first[1] + 1;
    const int step = first[2] + 1;
    t = std::min(t, draws.random(14, 2)[1] + 1);
    // t 1..7 gives 10, t 8..9 gives 5 and t 10..14 gives 3, so the larger triples get smaller
    // multipliers.
    const int range = 10 - 5 * ((t - 1) / 7) - 2 * ((t - 1) / 9);
    const int m = draws.random(range, 2)[1] + 1;
    int legP = m * kLegs[t][0], legQ = m * kLegs[t][1];
    const std::string partners = trapezoid::kPartners[t];
    // The partner triple u is used unscaled; only its fitted multiple, scale, enters the figure.
    const int u = partners[draws.random(static_cast<int>(partners.size()), 2)[1]] - '0';
    int legR = kLegs[u][0], legS = kLegs[u][1];
    // The two coins change which legs are tried first in the pairing below.
    if (draws.coin[1] == 1) std::swap(legR, legS);
    if (draws.coin[2] == 1) std::swap(legP, legQ);

    // The common altitude: the first leg of triangle BCE that a leg of the
    // partner divides; triangle ADF is the partner scaled to it.
    const std::pair<int, int> tries[4] = {{legP, legR}, {legQ, legR}, {legP, legS}, {legQ, legS}};
    int altitude = 0, base = 0, partnerBase = 0, scale = 0;
    for (const auto& [l, h] : tries) {
        if (l % h != 0) continue;
        altitude = l;
        base = l == legP ? legQ : legP;
        partnerBase = h == legR ? legS : legR;
        scale = l / h;
        break;
    }
    if (scale == 0) platform::endProgram("DoProblemGE26: the triples do not fit");
    trapezoid::Drawn d;
    d.side[4] = altitude;
    d.side[5] = base;
    // The hypotenuse is rounded with Int(x + 0.5), which is exact for a true triple.
    d.side[6] = static_cast<int>(vb::Int(std::sqrt(double(altitude) * altitude + double(base) * base) + 0.5));
    d.side[1] = altitude;
    d.side[2] = scale * partnerBase;
    d.side[3] = static_cast<int>(vb::Int(std::sqrt(double(altitude) * altitude + double(d.side[2]) * d.side[2]) + 0.5));
    d.ab = draws.random(50, 2)[1] + 1;

    // Two sides of ADF and one of CE and BE are shown; x is one of the others.
    const auto adf = draws.distinct(3, 3);
    const auto bce = draws.distinct(2, 2);
    const std::array<int, 4> hidden{0, adf[3], 4, 4 + bce[2]};
    d.shown = {adf[1], adf[2], 4 + bce[1]};
    // x is picked from the three hidden sides, but it is only recorded when the question asks for
    // a side.
    const int x = hidden[draws.distinct(3, 3)[1]];
    // Side questions come only from triples 1..3, and perimeter questions only from triple 4.
    const int asks = t <= 3 ? 1 : t == 4 ? 2 : 3;  // side x, perimeter, median
    if (asks == 1) d.x = x;

    const double sideX = d.side[x];
    const double bottom = d.side[2] + d.ab + d.side[5];
    const double perimeter = d.ab + d.side[6] + bottom + d.side[3];
    const double median = d.ab + (d.side[2] + d.side[5]) / 2.0;
    // Column 0 is the right value and the rest are distractors. Example from above with ab = 5:
    // bottom = 8 + 5 + 8 = 21, perimeter = 5 + 10 + 21 + 10 = 46, median = 5 + (8 + 8) / 2 = 13.
    const std::array<std::array<double, 4>, 3> candidates{{
        {sideX, sideX * sideX, perimeter, median},
        {perimeter, sideX * sideX, perimeter - d.side[2] - d.side[5], median},
        {median, sideX * sideX, perimeter - d.side[2] - d.side[5], 2 * median},
    }};
    for (int i = 1; i <= 4; ++i) p.value[i] = candidates[asks - 1][i - 1];
    p.kind = lessons::ChoiceKind::Values;
    // The answer is always box 1 in Ordinary mode, so a correct box always exists.
    p.correctIndex = 1;
    p.step = step;
    p.mode = lessons::ChoiceMode::Ordinary;

    p.note("t", t);
    p.note("m", m);
    p.note("u", u);
    p.note("step", step);
    p.note("label_AB", d.ab);
    for (int k = 0; k < 3; ++k)
        p.note(std::string("label_") + trapezoid::kSideNames[d.shown[k]], d.side[d.shown[k]]);
    if (d.x) p.note(std::string("label_") + trapezoid::kSideNames[d.x], "x");
    p.setData(d);

    static const char* const ends[4] = {"", "length of side x.", "perimeter of the trapezoid.",
                                        "median of the trapezoid."};
    p.locate(4, 1);
    p.printLine("You are given a trapezoid");
    p.printLine("ABEF with altitudes BC");
    p.printLine("and AD.");
    p.printLine("");
    // checkTrapezoid joins the question lines with spaces and searches for this wording and the
    // endings in ends, so both must stay unchanged.
    p.printWrappedWidth(std::string("Given the lengths shown in the figure, find the ") + ends[asks], 25);
    p.figureLabels = {"A", "B", "C", "D", "E", "F"};
    if (d.x) p.figureLabels.push_back("x");
}

// The outline is drawn first because it leaves the colour red for the labels.
void TrapezoidLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    const auto& d = p.data<trapezoid::Drawn>("DoProblemGE26");
    trapezoid::drawTrapezoid(s);
    for (int k : d.shown) trapezoid::printLength(s, k, vb::CStr(d.side[k]));
    trapezoid::printLength(s, 0, vb::CStr(d.ab));
    if (d.x) trapezoid::printLength(s, d.x, "x");
}

void TrapezoidLesson::showExplanation(const Problem&) {
    lessons::showHeadingPicture(4);
    quadrilaterals::showExplanationFigure(3.5, 26, 12, 7, trapezoid::drawTrapezoid);
    const std::string paragraphs[5] = {
        "The median of a trapezoid is the average of the bases.",
        "ADF and BCE are right triangles.",
        "Pythagorean Theorem: a" + platform::chr(145) + "+b" + platform::chr(145) + "=c" + platform::chr(145) + ".",
        "Multiples of these right triangles are used in the problems:",
        "(3,4,5), (5,12,13), (7,24,25), (8,15,17), (9,40,41), (11,60,61), (12,35,37), (16,63,65), (20,21,29), "
        "(28,45,53), (33,56,65), (48,55,73), (60,91,109), (65,72,97).",
    };
    ExpLocate(2, 1);
    G.gMaxLineChars = 25;
    for (const auto& line : paragraphs) {
        // The Pythagorean paragraph is printed as two fixed lines in caret markup rather than
        // converted from its glyphs. Every paragraph is followed by a blank line.
        if (vb::InStr(line, "Pythagorean") > 0) {
            ExpPrintWrapped("Pythagorean Theorem:");
            ExpPrintWrapped("a^2^ + b^2^ = c^2^");
        } else {
            ExpPrintWrapped(GlyphsToCaretMarkup(vb::LTrim(line)));
        }
        ExpPrintLine("");
    }
}

}  // namespace geo
