/*
 * Builds a type-27 problem. generate draws a figure, an integer ratio and two distinct measure
 * dimensions, turns the ratio into four candidate values, prints the question and stores the draw
 * with setData. showExplanation later reads that draw back and prints the paragraphs
 * explanationParagraphs builds from it.
 */
#include "lessons/circles/ProportionLesson.h"

#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <cmath>

namespace geo::proportion {

namespace {

constexpr const char* kFigures[6] = {"", "sphere", "cube", "square", "circle", "pentagon"};

// The measures of each figure kind, by dimension; a plane figure has no volume.
const char* measureName(int figure, int dimension) {
    // Row 0 and column 0 are empty so that figure and dimension count from 1. measureCount keeps
    // plane figures to dimensions 1 and 2, so their nullptr volume is never asked for.
    static const char* names[6][4] = {{},
                                      {"", "RADIUS", "SURFACE AREA", "VOLUME"},
                                      {"", "SIDE", "SURFACE AREA", "VOLUME"},
                                      {"", "SIDE", "AREA", nullptr},
                                      {"", "RADIUS", "AREA", nullptr},
                                      {"", "SIDE", "AREA", nullptr}};
    return names[figure][dimension];
}
int measureCount(int figure) { return figure <= 2 ? 3 : 2; }

// The explanation's numbers: rounded to four places, a blank before them, no zero before the point.
std::string padded(double x) { return vb::Str(RoundTo4(x)); }

}  // namespace

std::vector<std::string> explanationParagraphs(const Drawn& d) {
    const std::string G = measureName(d.figure, d.given), A = measureName(d.figure, d.asked);
    const std::string L = measureName(d.figure, 1);
    const std::string g = std::to_string(d.given), a = std::to_string(d.asked);
    const double r = d.ratio;
    // Example: a cube with ratio 8, given 3 and asked 2 prints (VOLUME1/VOLUME2) = 8 =
    // (SIDE1/SIDE2)^3^, then so (SIDE1/SIDE2) = 2, then a Therefore line for SURFACE AREA with
    // value 4. With secondFirst it adds a reversed line with .25.
    std::vector<std::string> out = {
        "In general, (AREA1/AREA2) = (LENGTH1/LENGTH2)^2^,",
        "and (VOLUME1/VOLUME2) = (LENGTH1/LENGTH2)^3^.\r",
        "To solve this problem, set up the proportions that are given:\r",
        "(" + G + "1/" + G + "2) =" + padded(r) + (d.given != 1 ? " = (" + L + "1/" + L + "2)^" + g + "^," : ""),
    };
    if (d.given != 1) out.push_back("so (" + L + "1/" + L + "2) =" + padded(std::pow(r, 1.0 / d.given)) + ".");
    const double ratio = std::pow(r, double(d.asked) / d.given);
    // When the length is asked, no Therefore line is added for it and the text ends with the "so"
    // line. explainedRatio reads whichever of the two comes last.
    if (d.asked != 1)
        out.push_back("\rTherefore, (" + A + "1/" + A + "2) = (" + L + "1/" + L + "2)^" + a + "^ =" + padded(ratio) +
                      ".");
    if (d.secondFirst) out.push_back("\rTherefore, (" + A + "2/" + A + "1) =" + padded(1 / ratio) + ".");
    return out;
}

}  // namespace geo::proportion

namespace geo {

using lessons::Problem;

void ProportionLesson::generate(Problem& p, lessons::Draws& draws) {
    proportion::Drawn d;
    // The whole draw repeats until the ratio is not 1, so the figure and both measures are drawn
    // again as well.
    do {
        d.figure = draws.distinct(5, 1)[1];
        d.ratio = draws.random(9, 1)[1] + 1;
        d.secondFirst = draws.coin[1] == 1;
        const auto m = draws.distinct(proportion::measureCount(d.figure), 2);
        d.given = m[1];
        d.asked = m[2];
    } while (d.ratio == 1);  // a ratio of 1 makes every answer 1

    // Rows 1 and 3 are the given ratio to the powers 1/g... of the two other
    // dimensions, rows 2 and 4 their reciprocals; the asked one is right.
    const double r = d.ratio;
    const int other[4][2] = {{}, {2, 3}, {1, 3}, {1, 2}};
    p.kind = lessons::ChoiceKind::Values;
    // For given dimension g, other[g] holds the other two dimensions. With area given and r = 4,
    // value 1 is 4^(1/2) = 2, value 3 is 4^(3/2) = 8, and values 2 and 4 are 0.5 and 0.125. Asking
    // for the volume of the second over the first picks index 3 + 1 = 4.
    p.value[1] = std::pow(r, double(other[d.given][0]) / d.given);
    p.value[3] = std::pow(r, double(other[d.given][1]) / d.given);
    p.value[2] = 1 / p.value[1];
    p.value[4] = 1 / p.value[3];
    p.correctIndex = (d.asked == other[d.given][0] ? 1 : 3) + (d.secondFirst ? 1 : 0);
    p.step = 1;
    p.setData(d);
    p.note("figure", d.figure);
    p.note("ratio", d.ratio);
    p.note("given", d.given);
    p.note("asked", d.asked);
    p.note("secondFirst", d.secondFirst ? 1 : 0);

    const std::string fig = proportion::kFigures[d.figure];
    const std::string G = proportion::measureName(d.figure, d.given);
    const std::string A = proportion::measureName(d.figure, d.asked);
    const std::string first = d.secondFirst ? "SECOND" : "FIRST", second = d.secondFirst ? "FIRST" : "SECOND";
    p.locate(4, 1);
    // readQuestion in the oracle cuts the question apart at these phrases and line breaks, so
    // their wording must stay in step with it.
    p.printLine("The " + G + " of a " + fig + " is " + std::to_string(d.ratio) + " times");
    p.printLine("the " + G + " of another " + fig + ".");
    p.printLine("");
    p.printWrapped("The " + A + " of the " + first + " is how many times that of the " + second + "?");
}

lessons::AnswerLayout ProportionLesson::answerLayout(const Problem&) const {
    return {.style = 2, .row = 17.5, .col1 = 1, .col2 = 21, .col3 = 0, .widthCols = 18, .heightPx = 45, .gapPx = 18,
            .yOffset = -5, .noneFontSize = 16};
}

// Rounded to four places, with a zero before the point of a ratio below 1.
std::string ProportionLesson::valueText(double v) const {
    std::string s = vb::numberText(RoundTo4(v));
    // A value below 1, such as 0.25, comes back as ".25" and gets its zero here.
    return s[0] == '.' ? "0" + s : s;
}

void ProportionLesson::showExplanation(const Problem& p) {
    const auto paragraphs = proportion::explanationParagraphs(p.data<proportion::Drawn>("DoProblemGE29"));
    ExpLocate(2, 1);
    G.gMaxLineChars = 37;
    // Index 0 stays empty so the paragraphs sit at 1 to size. The loop below prints as many lines
    // of G.gProblemLines as SplitProblemLines leaves in count.
    std::vector<std::string> numbered(1);  // entries from 1
    numbered.insert(numbered.end(), paragraphs.begin(), paragraphs.end());
    int count = 0;
    SplitProblemLines(numbered, count, static_cast<int>(paragraphs.size()));
    ExpPrintWrapped("In the explanation below, the length, area, and volume of the first figure are "
                    "represented as LENGTH1, AREA1, and VOLUME1.  The length, area, and volume of the second figure "
                    "are represented as LENGTH2, AREA2, and VOLUME2.");
    ExpPrintLine("");
    for (int i = 1; i <= count; ++i) ExpPrintWrapped(vb::LTrim(G.gProblemLines[i]));
}

}  // namespace geo
