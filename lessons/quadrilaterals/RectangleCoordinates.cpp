/*
 * Builds, draws, explains and checks type 23, on rectangle ABCD with its sides along the axes, D
 * lower left and B upper right. generate draws the point asked for, D, and either B or the two
 * side lengths. It lays out four coordinate choices and stores a CoordinateProblem, which
 * showExplanation reads back to work the answer step by step. checkRectangleCoordinates works the
 * answer out again from the printed question lines alone, and checkCoordinatesExplanation takes
 * the last pair the explanation printed. Both then look for the box that holds the point through
 * boxShowing.
 */
#include "lessons/quadrilaterals/RectangleCoordinates.h"

#include "lessons/quadrilaterals/QuadrilateralShared.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <cmath>

namespace geo {

namespace quadrilaterals {

namespace {

struct Coordinates {
    double x = 0, y = 0;
};

// The drawn problem, as the explanation needs it again.
struct CoordinateProblem {
    int asked = 1;  // 1 A, 2 C, 3 E, 4 the midpoint of BC, 5 the midpoint of AB
    int form = 1;   // 1 B given, 2 the lengths of DA and DC given
    // d is D and b is B; in form 2, generate rebuilds b from d and the two lengths.
    Coordinates d, b;
    double da = 0, dc = 0;
};

std::string text(Coordinates c) { return coordinateText(c.x, c.y); }

Coordinates midpoint(Coordinates p, Coordinates q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

// The figure is the same for every problem and only shows where the letters lie; it ignores the
// drawn numbers.
void drawCoordinatesFigure(platform::Surface& s) {
    s.setFontSize(6);
    s.setScale(-12, 12, 12, -12);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(1);
    s.box(-10, 10, 10, -10);
    s.line(-10, 10, 10, -10);
    s.line(-10, -10, 10, 10);
    // Three pixels and more clear of the lines.
    printAt(s, -11.5, 11.8, "A");
    printAt(s, 10.4, 11.8, "B");
    printAt(s, 10.4, -10.3, "C");
    printAt(s, -11.4, -10.3, "D");
    printAt(s, -0.4, 2.7, "E");
}

}  // namespace

std::string coordinateText(double x, double y) { return "(" + plainNumber(x) + "," + plainNumber(y) + ")"; }

}  // namespace quadrilaterals

using lessons::Problem;
using quadrilaterals::CoordinateProblem;
using quadrilaterals::Coordinates;

void RectangleCoordinatesLesson::generate(Problem& p, lessons::Draws& draws) {
    CoordinateProblem c;
    c.asked = draws.distinct(5, 1)[1];
    const auto v = draws.random(4, 4);
    c.d = {double(v[1]), double(v[2])};
    c.b = {double(v[3] + 5), double(v[4] + 5)};
    c.form = draws.distinct(2, 1)[1];
    // In form 2 the drawn values for B become the lengths. Example: D (1, 2) with B drawn as (7,
    // 9) gives DC 7, DA 9 and B (8, 11).
    if (c.form == 2) {
        c.da = c.b.y;
        c.dc = c.b.x;
        c.b = {c.d.x + c.dc, c.d.y + c.da};
    }
    const int none = draws.random(8, 1)[1];
    // When none is 0, every choice is moved by 1 on both axes, so no box shows the true point.
    const double shift = none == 0 ? 1 : 0;

    const Coordinates a{c.d.x, c.b.y}, corner{c.b.x, c.d.y};
    const Coordinates e = quadrilaterals::midpoint(c.d, c.b), bc = quadrilaterals::midpoint(c.b, corner),
                      ab = quadrilaterals::midpoint(a, c.b);
    // The choices are A (or, when 5 is asked, the midpoint of AB), C, E and the midpoint of BC, in
    // that order. The asked number is therefore also the right box, with 5 mapped to box 1.
    const Coordinates candidate[5] = {{}, c.asked == 5 ? ab : a, corner, e, bc};
    p.kind = lessons::ChoiceKind::Texts;
    for (int k = 1; k <= 4; ++k) p.text[k] = quadrilaterals::coordinateText(candidate[k].x + shift, candidate[k].y + shift);
    p.correctIndex = c.asked == 5 ? 1 : c.asked;
    if (none == 0) {
        p.mode = lessons::ChoiceMode::NoneCorrect;
        // In the none case the true point is kept in answerText, and the mode shows that no box is
        // right.
        p.answerText = quadrilaterals::text(candidate[p.correctIndex]);
    }
    p.setData(c);
    p.note("asked", c.asked);
    p.note("xD", c.d.x);
    p.note("yD", c.d.y);
    p.note("xB", c.b.x);
    p.note("yB", c.b.y);
    p.note("form", c.form);
    p.note("none", none);
    p.figureLabels = {"A", "B", "C", "D", "E"};

    p.locate(4, 1);
    p.printLine("You are given rectangle ABCD.");
    p.printLine("It has diagonals AC and BD,");
    p.printLine("which intersect at point E.");
    p.printLine("");
    p.locate(7, 1);
    p.printLine("The coordinates of D are ");
    p.printLine(quadrilaterals::text(c.d) + ".");
    p.printLine("");
    if (c.form == 1) {
        p.printLine("The coordinates of B are ");
        p.printLine(quadrilaterals::text(c.b) + ".");
    } else {
        p.printLine("The length of DA is" + vb::Str(c.da));
        p.printLine("and the length of DC is" + vb::Str(c.dc) + ".");
    }
    p.printLine("");
    p.printLine("Find the coordinates of ");
    static const char* const asked[6] = {"", "the point A.", "the point C.", "the point E.", "the midpoint of BC.",
                                         "the midpoint of AB."};
    p.printLine(asked[c.asked]);
    p.printLine("");
}

std::optional<lessons::FigureBox> RectangleCoordinatesLesson::figureBox(const Problem&) const {
    return lessons::FigureBox{.row = 5.5, .col = 29, .widthCols = 11, .heightRows = 8.5};
}

void RectangleCoordinatesLesson::drawFigure(const Problem&, platform::Surface& s) const {
    quadrilaterals::drawCoordinatesFigure(s);
}

void RectangleCoordinatesLesson::showExplanation(const Problem& p) {
    using quadrilaterals::text;
    // Reads back what generate stored and rebuilds A and C from D and B in the same way generate
    // did.
    const auto& c = p.data<CoordinateProblem>("DoProblemKW21");
    const Coordinates a{c.d.x, c.b.y}, corner{c.b.x, c.d.y};
    auto pointLine = [](Coordinates q) { ExpPrintLine(text(q) + "."); };
    auto givenB = [&] {
        ExpPrintLine("The given coordinates");
        ExpPrintInline("of B are ");
        pointLine(c.b);
    };

    CopyFigureToExpWindow(1, 2, 28, 1);
    // Set only while the explanation prints, and set back to 0 at the end.
    G.gExpNoBackground = 1;
    ExpLocate(2, 1);
    ExpPrintLine("The given coordinates");
    ExpPrintInline("of D are ");
    pointLine(c.d);
    // For 1 or 2, the corner follows directly from D and B or the length. Otherwise the midpoint
    // formula is shown and applied to D and B for E; for 4 and 5, C or A is found first and paired
    // with B.
    if (c.asked <= 2) {
        const bool cornerA = c.asked == 1;
        if (c.form == 1) {
            givenB();
        } else {
            ExpPrintLine("");
            ExpPrintLine("Since the length");
            ExpPrintLine(cornerA ? "of DA is " + quadrilaterals::plainNumber(c.da) + ","
                                 : "of DC is " + quadrilaterals::plainNumber(c.dc) + ",");
        }
        ExpPrintLine(cornerA ? "The coordinates of A are" : "The coordinates of C are ");
        pointLine(cornerA ? a : corner);
    } else {
        if (c.form == 1) {
            givenB();
        } else {
            ExpPrintLine("");
            ExpPrintLine("Since the length");
            ExpPrintLine("of DA is " + quadrilaterals::plainNumber(c.da));
            ExpPrintLine("and the length of DC is " + quadrilaterals::plainNumber(c.dc));
            ExpPrintLine("we know the coordinates");
            ExpPrintInline("of B are ");
            pointLine(c.b);
        }
        ExpLocate(10, 1);
        for (const char* line : {"The coordinates of the", "midpoint of a line", "segment connecting the",
                                 "points (X1,Y1) and (X2,Y2)", "are found by the formulas:", "", "Xm = (X1 + X2)/2",
                                 "Ym = (Y1 + Y2)/2"})
            ExpPrintLine(line);
        Coordinates result = quadrilaterals::midpoint(c.d, c.b);
        std::string name = "E";
        if (c.asked >= 4) {
            const bool ofBC = c.asked == 4;
            ExpPrintLine("");
            ExpPrintLine("We deduce that the");
            ExpPrintLine(std::string("coordinates of ") + (ofBC ? "C" : "A") + " are");
            pointLine(ofBC ? corner : a);
            result = quadrilaterals::midpoint(ofBC ? corner : a, c.b);
            name = ofBC ? "of BC" : "of AB";
        }
        ExpPrintLine("");
        ExpPrintLine("Therefore, the coordinates");
        ExpPrintLine("of the midpoint " + name);
        ExpPrintInline("are ");
        pointLine(result);
    }
    G.gExpNoBackground = 0;
}

namespace quadrilaterals {

namespace {

// A "(x,y)" pair anywhere in a text; false when there is none.
bool readPair(const std::string& t, double& x, double& y) {
    // The last '(' is used, so the final pair in a line is read. Pairs that start "(X1," or "(X2,"
    // are refused, so the formula line in the explanation does not count as a point.
    const auto open = t.rfind('(');
    const auto comma = t.find(',', open == std::string::npos ? 0 : open);
    const auto close = t.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || comma == std::string::npos || close == std::string::npos || comma > close)
        return false;
    if (t.substr(open, 4) == "(X1," || t.substr(open, 4) == "(X2,") return false;
    x = vb::Val(t.substr(open + 1, comma - open - 1));
    y = vb::Val(t.substr(comma + 1, close - comma - 1));
    return true;
}

lessons::Verdict boxShowing(const Problem& p, double x, double y) {
    lessons::Verdict v{'E', {}};
    double seen[5][2] = {};
    for (int b = 1; b <= 4; ++b) {
        // Each of boxes 1 to 4 must begin with a pair, and no two may show the same point. v keeps
        // the letter 'E' when none of them shows the asked point. The comparison is exact, because
        // both sides come from printed text read back with Val.
        if (!readPair(p.box[b], seen[b][0], seen[b][1]) || p.box[b].front() != '(')
            return {'?', "box " + std::to_string(b) + " shows no coordinates"};
        for (int o = 1; o < b; ++o)
            if (seen[o][0] == seen[b][0] && seen[o][1] == seen[b][1]) return {'?', "two boxes show the same point"};
        if (seen[b][0] == x && seen[b][1] == y) v.letter = lessons::boxLetter(b);
    }
    if (p.box[5] != "None of the above") return {'?', "box 5 is not None of the above"};
    return v;
}

}  // namespace

lessons::Verdict checkRectangleCoordinates(const Problem& p, const platform::Surface*) {
    auto fault = [](std::string why) { return lessons::Verdict{'?', std::move(why)}; };
    std::vector<std::string> lines;
    // Locate lines only move the print position; the text lines keep their order, so each heading
    // is followed by its value line.
    for (const auto& l : p.question)
        if (l.printer != lessons::QuestionLine::Printer::Locate) lines.push_back(l.text);
    // D lower left, B upper right, sides along the axes.
    double xD = NAN, yD = NAN, xB = NAN, yB = NAN, da = NAN, dc = NAN;
    std::string asked;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        // A heading's value is on the next line: "The coordinates of D are " is followed by
        // "(1,2).".
        if (lines[i] == "The coordinates of D are ") readPair(lines[i + 1], xD, yD);
        if (lines[i] == "The coordinates of B are ") readPair(lines[i + 1], xB, yB);
        if (lines[i] == "Find the coordinates of ") asked = lines[i + 1];
    }
    for (const auto& l : lines) {
        // 19 and 23 are the lengths of the two prefixes, so Val reads the number that follows
        // them.
        if (l.rfind("The length of DA is", 0) == 0) da = vb::Val(l.substr(19));
        if (l.rfind("and the length of DC is", 0) == 0) dc = vb::Val(l.substr(23));
    }
    if (std::isnan(xD)) return fault("the question gives no coordinates of D");
    // Without B, it is rebuilt from the lengths as generate does in form 2: B = D + (DC, DA).
    if (std::isnan(xB)) {
        if (std::isnan(da) || std::isnan(dc)) return fault("the question gives neither B nor the side lengths");
        xB = xD + dc;
        yB = yD + da;
    }
    // Checked before the asked point is worked out, so a B that is not up and to the right of D
    // never reaches the box search.
    if (!(xB > xD && yB > yD)) return fault("B does not lie up and to the right of D");
    double x = NAN, y = NAN;
    if (asked == "the point A.") x = xD, y = yB;
    if (asked == "the point C.") x = xB, y = yD;
    if (asked == "the point E.") x = (xD + xB) / 2, y = (yD + yB) / 2;
    // The midpoint of BC has B's x, and its y lies halfway between B and D, since C shares D's y.
    // Example: D (1, 2) and B (8, 11) give (8, 6.5).
    if (asked == "the midpoint of BC.") x = xB, y = (yB + yD) / 2;
    if (asked == "the midpoint of AB.") x = (xD + xB) / 2, y = yB;
    if (std::isnan(x)) return fault("the question asks for no point it names");
    return boxShowing(p, x, y);
}

lessons::Verdict checkCoordinatesExplanation(const Problem& p, const lessons::ExplanationRecord& shown) {
    double x = NAN, y = NAN;
    for (const auto& line : shown.lines) {
        double lx, ly;
        // Each line that holds a pair replaces the one before, so the last pair printed is the one
        // checked.
        if (readPair(line, lx, ly)) x = lx, y = ly;
    }
    // Letter 0 with no reason when the explanation prints no pair.
    if (std::isnan(x)) return {0, {}};
    return boxShowing(p, x, y);
}

}  // namespace quadrilaterals
}  // namespace geo
