/*
 * Builds one type-30 problem, its pictures and its explanation. generate draws a figure pair and a
 * length, sizes both figures, stores the exact area difference as the answer beside three
 * distractors, prints the question and saves a Drawn in the problem. showPictures and
 * showExplanation read that Drawn back, so generate must run first. computationLines turns the
 * Drawn into the explanation's worked steps, which showExplanation prints by kind. The last given
 * length is shared through a pointer, so two problems in a row never use the same length.
 */
#include "lessons/circles/AreaBetweenLesson.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <cmath>

namespace geo::areas {

namespace {

// The explanation's arithmetic uses the same five-place value as the answer values in generate, so
// the steps shown lead to the value in the correct box.
constexpr double kPi = 3.14159;  // the lesson's own value of pi

// General number format: no leading blank, a zero before the point.
std::string gen(double x) {
    std::string s = vb::numberText(x);
    // Adds a zero before a bare point: ".5" becomes "0.5" and "-.25" becomes "-0.25"; any other
    // text is returned as it is.
    if (s.rfind(".", 0) == 0) return "0" + s;
    if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
    return s;
}
// Rounds to three places before formatting, so 28.27431 prints as 28.274.
std::string r3(double x) { return gen(RoundTo3(x)); }

// Characters used in the explanation's formulas; the 'R' lines hand kRoot to the radical printer.
const std::string kPiSign = platform::chr(249), kDot = platform::chr(248), kRoot = "`2`";

}  // namespace

// Rebuilds the explanation from the Drawn alone, recomputing every figure from d.length, so it
// agrees with generate only while both size the figures the same way. Each branch states the outer
// area, the inner area and their difference.
std::vector<std::pair<char, std::string>> computationLines(const Drawn& d) {
    const double L = d.length;
    std::vector<std::pair<char, std::string>> out = {
        {'E', ""},
        {'W', "To find the area between the two figures, we should subtract the area of the "
              "inner figure from the area of the outer figure."},
        {'E', ""}};
    // Appends a block of steps in order; each branch calls it once.
    auto add = [&](std::initializer_list<std::pair<char, std::string>> lines) { out.insert(out.end(), lines); };
    const std::string circleLess = "The area between the two figures is equal to the area of "
                                   "the circle less the area of the square.";
    const std::string squareLess = "The area between the two figures is equal to the area of the square less the area of the ";
    // Circle around a square, radius given: the square's diagonal is 2L, so its side is 2L/√2 and
    // its area 2L². For L = 3 the circle shows 28.274 and the square 18. The last line subtracts
    // the two rounded texts, so it reads 10.274 and matches the lines above it.
    if (d.shapes == Case::CircleOutSquare && d.dimension == "radius") {
        const std::string ac = r3(kPi * L * L), as = r3(std::pow(2 * L / std::sqrt(2.0), 2));
        add({{'W', "The outer figure is a circle, and its radius is " + gen(L) + "."}, {'E', ""},
             {'W', "Area of circle = " + kPiSign + "r^2^ "},
             {'W', "               = " + kPiSign + kDot + "(" + gen(L) + ")^2^ = " + ac}, {'E', ""},
             {'W', "The inner figure is a square and its area is equal to (side)^2^.  To calculate the area of the "
                   "square, let's determine the side of the square from the information given."},
             {'E', ""},
             {'W', "The diagonal of the square is equal to twice the radius of the circle.  The diagonal of the square "
                   "is " + gen(2 * L) + "."},
             {'E', ""}, {'W', "The side of a square is equal to its"}, {'D', ""},
             {'R', "diagonal divided by " + kRoot + "."}, {'E', ""}, {'E', ""},
             {'R', "Side of square = " + gen(2 * L) + " / " + kRoot}, {'E', ""},
             {'W', "               = " + r3(2 * L / std::sqrt(2.0))}, {'E', ""},
             {'W', "Now that we know the side of the square, we can calculate its area."}, {'E', ""},
             {'W', "Area of square = (side)^2^ "}, {'W', "               = " + as}, {'E', ""}, {'W', circleLess},
             {'E', ""}, {'W', "Area between the two figures:"}, {'E', ""}, {'W', "   = " + ac + " - " + as},
             {'W', "   = " + gen(vb::Val(ac) - vb::Val(as))}});
    } else if (d.shapes == Case::CircleOutSquare) {
        // Circle around a square, side given: the diagonal L√2 is the circle's diameter. For L = 2
        // the diagonal prints 2.828, the radius 1.414, the circle 6.283 and the square 4, and the
        // difference again comes from those rounded texts: 2.283.
        const double diagonal = L * std::sqrt(2.0), radius = diagonal / 2;
        const std::string ac = r3(kPi * radius * radius), as = r3(L * L);
        add({{'W', "The outer figure is a circle, and we must determine its radius in order to calculate its area.  "
                   "The radius is one half the diameter of the circle.  We can see that the diameter of the circle "
                   "is the same as the diagonal of the square."},
             {'E', ""}, {'W', "The diagonal of a square is equal to"}, {'D', ""},
             {'R', "the side multiplied by " + kRoot + "."}, {'E', ""}, {'E', ""},
             {'R', "Diagonal of square = side" + kDot + kRoot}, {'E', ""}, {'D', ""},
             {'R', "                   = (" + gen(L) + ")" + kDot + kRoot}, {'E', ""}, {'D', ""},
             {'W', "                   = " + r3(diagonal)}, {'E', ""},
             {'W', "The diameter of the circle is also equal to " + r3(diagonal) +
                       " and the radius of the circle is one half the diameter, or " + r3(radius) +
                       ".  We can now calculate the area of the circle."},
             {'E', ""}, {'W', "Area of circle = " + kPiSign + "r^2^ "},
             {'W', "               = " + kPiSign + kDot + "(" + r3(radius) + ")^2^ = " + ac}, {'E', ""},
             {'W', "The inner figure is a square and its area is equal to (side)^2^."}, {'E', ""},
             {'W', "Area of square = (side)^2^ "}, {'W', "               = " + as}, {'E', ""}, {'W', circleLess},
             {'E', ""}, {'W', "Area between the two figures:"}, {'E', ""}, {'W', "   = " + ac + " - " + as},
             {'W', "   = " + gen(vb::Val(ac) - vb::Val(as))}});
    } else if (d.shapes == Case::SquareOutCircle) {
        // Square around a circle: the circle's diameter is the square's side, so the side is 2L
        // when the radius is given and L otherwise. This branch rounds the exact difference
        // instead of subtracting the printed values; for side 4 that is r3(16 - 12.56636) = 3.434.
        const bool radiusGiven = d.dimension == "radius";
        const double side = radiusGiven ? 2 * L : L, radius = side / 2;
        // The square's area comes from whole numbers, so it goes through gen without rounding.
        const std::string ac = r3(kPi * radius * radius), area = gen(side * side);
        const std::string outer =
            radiusGiven ? "The outer figure is a square.  To calculate its area we must determine the length of its "
                          "side.  We can see from the figure that the side of the square is equal to the diameter of "
                          "the circle.  The diameter of the circle is twice the radius.  The radius is " +
                              gen(L) + ", and therefore the diameter is " + gen(2 * L) +
                              ".  The side of the square is also " + gen(2 * L) + "."
                        : "The outer figure is a square.  Since we know the length of its side we can calculate its "
                          "area.";
        const std::string inner =
            radiusGiven ? "The inner figure is a circle.  We can calculate its area since we know that its radius is "
                          "equal to " + gen(L) + "."
                        : "The inner figure is a circle.  To calculate its area we must first determine its radius.  "
                          "We can see from the figure that the diameter of the circle is equal to the length of the side "
                          "of the square.  The diameter is therefore equal to " +
                              gen(L) + ".  The radius is one half the diameter, and is equal to " + r3(radius) + ".";
        add({{'W', outer}, {'E', ""}, {'W', "Area of square = (side)^2^ "},
             {'W', "               = (" + gen(side) + ")^2^"}, {'W', "               = " + area}, {'E', ""},
             {'W', inner}, {'E', ""}, {'W', "Area of circle = " + kPiSign + "r^2^ "},
             {'W', "               = " + kPiSign + kDot + "(" + r3(radius) + ")^2^"},
             {'W', "               = " + ac}, {'E', ""}, {'W', squareLess + "circle."}, {'E', ""},
             {'W', "Area between the two figures:"}, {'E', ""}, {'W', "   = " + area + " - " + ac},
             {'W', "   = " + r3(side * side - kPi * radius * radius)}});
    } else {
        // Square around a triangle: the triangle's base and height are both L, so its area is
        // L²/2. For L = 3 the lines read 9 - 4.5 = 4.5.
        const std::string at = r3(0.5 * L * L), area = gen(L * L);
        // In this case d.dimension holds the name of the figure mentioned first (see generate),
        // not "radius" or "side", so this test recovers the sentence order the question used.
        const bool squareFirst = d.dimension == "square";
        const std::string outer =
            squareFirst ? "The outer figure is a square.  Since we know the length of its side we can calculate its area."
                        : "The outer figure is a square.  The length of its side is equal to the base of the "
                          "triangle, and is equal to " + gen(L) + ".";
        const std::string inner =
            squareFirst ? "The inner figure is a triangle.  To calculate its area we must first determine its base "
                          "and its height.  We know that the base of the triangle is equal to the side of the square.  "
                          "The height of the triangle is also equal to the side of the square.  The base and height "
                          "of the triangle are equal to " + gen(L) + "."
                        : "The inner figure is a triangle.  We can calculate its area from the base and height of the "
                          "triangle.  The base of the triangle is equal to " + gen(L) +
                              ".  The height of the triangle is equal to the side of the square.  The height of the "
                              "triangle is " + gen(L) + ".";
        add({{'W', outer}, {'E', ""}, {'W', "Area of square = (side)^2^ "},
             {'W', "               = (" + gen(L) + ")^2^"}, {'W', "               = " + area}, {'E', ""},
             {'W', inner}, {'E', ""}, {'W', "Area of triangle = (1/2)" + kDot + "base" + kDot + "height"},
             {'W', "                 = (1/2)" + kDot + gen(L) + kDot + gen(L)}, {'W', "                 = " + at},
             {'E', ""}, {'W', squareLess + "triangle."}, {'E', ""}, {'W', "Area between the two figures:"},
             {'E', ""}, {'W', "   = " + area + " - " + at}, {'W', "   = " + r3(L * L - 0.5 * L * L)}});
    }
    return out;
}

}  // namespace geo::areas

namespace geo {

using areas::Case;
using areas::Drawn;
using lessons::Problem;

// Draws until the pair is usable and the length differs from the previous problem's. It then fixes
// which figure is named first, sizes both figures, fills the four values with the correct one
// first, records the Drawn and prints the question at width 25.
void AreaBetweenLesson::generate(Problem& p, lessons::Draws& draws) {
    Drawn d;
    int pair = 0, step = 1;
    for (;;) {
        const auto v = draws.random(9, 2);
        pair = v[1] + 1;
        step = v[2] + 1;
        // Only pairs 1, 3 and 4 have a case. Any other draw starts the loop again, with a fresh
        // step draw.
        if (pair != 1 && pair != 3 && pair != 4) continue;
        d.length = draws.random(4, 2)[1] + 1;
        if (d.length == *lastLength_) continue;  // never the length of the previous problem
        *lastLength_ = d.length;
        break;
    }
    draws.random(9, 2);
    // Orientation 1 names the inner figure first. The given length always belongs to the figure
    // named first.
    d.orientation = draws.coin[1];
    d.shapes = pair == 1 ? Case::CircleOutSquare : pair == 3 ? Case::SquareOutCircle : Case::SquareOutTriangle;

    const double L = d.length, root2 = std::sqrt(2.0);
    double radius = 0, side = 0, triangle = 0;
    std::string outer, inner, dimension = "radius";
    // Orientation 0 gives the outer figure's length and 1 the inner one's. A square of side L in a
    // circle needs radius L/√2, and a circle of radius L in a square needs side 2L.
    switch (d.shapes) {
    case Case::CircleOutSquare:
        outer = "circle", inner = "square";
        if (d.orientation == 0) radius = L, side = L * root2;
        else side = L, radius = L / root2, dimension = "side";
        break;
    case Case::SquareOutCircle:
        outer = "square", inner = "circle";
        if (d.orientation == 0) side = L, radius = L / 2, dimension = "side";
        else radius = L, side = 2 * L;
        break;
    case Case::SquareOutTriangle:
        outer = "square", inner = "triangle", dimension = "side";
        // The triangle has the square's side as base and height: the equilateral
        // triangle of that area, whose perimeter the distractor uses.
        side = L, triangle = L * std::sqrt(2 / std::sqrt(3.0));
        break;
    }
    // Uses the same 3.14159. By the choice of the triangle's side above, t²√3/4 comes back to
    // L²/2.
    auto area = [&](const std::string& shape) {
        return shape == "circle" ? 3.14159 * radius * radius : shape == "square" ? side * side
                                                                                  : triangle * triangle / 4 * std::sqrt(3.0);
    };
    // Perimeters feed only the fourth value, which is a wrong answer.
    auto perimeter = [&](const std::string& shape) {
        return shape == "circle" ? 2 * 3.14159 * radius : shape == "square" ? 4 * side : 3 * triangle;
    };
    p.kind = lessons::ChoiceKind::Values;
    // For a circle of radius 3 around its square, value 1 is 28.274 - 18 = 10.274. Value 2 is four
    // times that, 41.097; value 3 is 7.192; value 4 is 18.850 - 16.971 = 1.879.
    p.value[1] = area(outer) - area(inner);
    p.value[2] = 4 * area(outer) - 4 * area(inner);
    p.value[3] = 0.7 * p.value[1];
    p.value[4] = perimeter(outer) - perimeter(inner);
    p.correctIndex = 1;
    p.step = step;

    d.first = d.orientation == 1 ? inner : outer;
    d.second = d.orientation == 1 ? outer : inner;
    const std::string relation = d.orientation == 1 ? " is inscribed in a " : " is circumscribed about a ";
    // In the triangle case the explanation needs to know which figure came first, so d.dimension
    // keeps that name while the printed sentence still says "side".
    d.dimension = d.shapes == Case::SquareOutTriangle ? d.first : dimension;
    // Saved before printing, so showPictures and showExplanation can rebuild the figures from it.
    p.setData(d);
    p.note("pair", pair);
    p.note("step", step);
    p.note("length", d.length);
    p.note("orientation", d.orientation);

    p.locate(4, 1);
    p.printWrappedWidth("A " + d.first + relation + d.second + ".", 25);
    p.printLine("");
    // The text from vb::Str follows "is" directly, with no blank added here.
    p.printWrappedWidth("The " + dimension + " of the " + d.first + " is" + vb::Str(d.length) + ".", 25);
    p.printLine("");
    // Only the triangle case says how the figures touch; the oracle refuses a triangle question
    // without this sentence.
    if (d.shapes == Case::SquareOutTriangle) {
        p.printWrappedWidth("A side of the square coincides with a side of the triangle.", 25);
        p.printLine("");
    }
    p.printWrappedWidth("Find the area between the figures (the blue region).", 25);
}

void AreaBetweenLesson::showPictures(const Problem& p) const {
    const auto shapes = p.data<Drawn>("DoProblemKW01").shapes;
    // Each figure pair has its own gallery picture, and the explanation's copy is the number three
    // higher.
    const int problem = shapes == Case::CircleOutSquare ? 22 : shapes == Case::SquareOutCircle ? 21 : 23;
    PlaceGalleryPicture(2, problem, 5, 27, 0);
    PlaceGalleryPicture(1, problem + 3, 5, 27, 0);  // the explanation's copy, on its background
    ShowGalleryPicture(2);
}

lessons::AnswerLayout AreaBetweenLesson::answerLayout(const Problem&) const {
    return {.style = 2, .row = 18, .col1 = 1, .col2 = 21, .col3 = 0, .widthCols = 16, .heightPx = 45, .gapPx = 20,
            .yOffset = -3, .noneFontSize = 18};
}

// Shows three places, with a zero before a bare point. For a positive length every value generate
// makes is positive, so the "-." form does not arise.
std::string AreaBetweenLesson::valueText(double v) const {
    std::string s = vb::numberText(RoundTo3(v));
    return s[0] == '.' ? "0" + s : s;
}

void AreaBetweenLesson::showExplanation(const Problem& p) {
    const auto& d = p.data<Drawn>("DoProblemKW01");
    CopyFigureToExpWindow(3, 3, 27, 0);
    G.gMaxLineChars = 25;  // as the question wraps: at 26 a full line runs into the figure
    ExpLocate(2, 1);
    // Replays only the sentences printed at width 25, with a blank line after each except the
    // closing question line. The explanation thus repeats the question as it stood beside the
    // figure.
    for (const auto& line : p.question) {
        if (line.printer != lessons::QuestionLine::Printer::WrappedWidth) continue;
        ExpPrintParagraph(line.text);
        if (line.text.rfind("Find the area", 0) != 0) ExpPrintLine("");
    }
    ExpUpdateRowCol();
    // The bar sits one row under the question text, and the computation starts one and a half rows
    // below it, at the wider width of 37.
    ExpDrawBar(G.gExpCurRow + 1, 1, 40, platform::colours::Black, 3);
    ExpLocate(G.gExpCurRow + 2.5, 1);
    G.gMaxLineChars = 37;
    // 'D' moves down a fifth of a row from the current position; 'E' and any other kind print an
    // empty line.
    for (const auto& [kind, text] : areas::computationLines(d)) {
        switch (kind) {
        case 'W': ExpPrintWrapped(text); break;
        case 'R': ExpPrintRadicalExpression(text); break;
        case 'D':
            ExpUpdateRowCol();
            ExpLocate(G.gExpCurRow + 0.2, 1);
            break;
        default: ExpPrintLine(""); break;
        }
    }
}

void DoProblemKW01() {
    // Static, so it outlives each lesson object; the lesson writes through its reference, and the
    // next run sees the length just used.
    static int lastGivenLength = 0;  // kept from run to run
    AreaBetweenLesson lesson(lastGivenLength);
    lessons::runLesson(lesson, "DoProblemKW01");
}

}  // namespace geo
