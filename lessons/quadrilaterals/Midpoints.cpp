#include "lessons/quadrilaterals/Midpoints.h"

#include "lessons/framework/LessonDialogue.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "presentation/LessonInterface.h"

#include <cmath>
#include <utility>

namespace geo {

namespace midpoints {

namespace {

using platform::chr;

const std::string kAngle = chr(217);
const std::string kHalf = chr(189);

// The angle numbers (1 D, 2 E, 3 F) of answer values 1 to 3 in each order; value
// 1 is the true one.
constexpr int kOrders[3][3] = {{3, 1, 2}, {1, 2, 3}, {2, 3, 1}};

struct CaseRow {
    Mark mark;
    int order;
};

// Cases 1 to 9 mark an angle that the angles of DEF do not state, cases 4 to 12
// one that the angles of GHI do not state.
const CaseRow kCases[12] = {
    {{-4.1, -1, "HGI"}, 1},  {{0.5, -1, "GHI"}, 2},   {{-0.5, -5.5, "GIH"}, 3}, {{-2.5, -6.3, "DIG"}, 1},
    {{1, -6.1, "HIF"}, 2},   {{2.1, -1.9, "IHF"}, 3}, {{-0.8, 1.5, "GHE"}, 1},  {{-5, 1.5, "EGH"}, 2},
    {{-5.8, -2.1, "DGI"}, 3}, {{-7, -6.1, "EDF"}, 2}, {{-4.1, 5.3, "DEF"}, 3},   {{5.4, -6.1, "DFE"}, 1},
};

struct Quantity {
    const char* name;
    const char* word;
};
const Quantity kQuantities[11] = {
    {"", ""},           {"GH", "length"}, {"HI", "length"}, {"GI", "length"},  {"GHI", "perimeter"},
    {"DEF", "area"},    {"DGHI", "area"}, {"GHFI", "area"}, {"GHE", "area"},   {"DGI", "area"},
    {"GHI", "area"},
};

std::vector<std::string> explanationLines(int type) {
    const std::string a = kAngle;
    if (type == 25)
        return {
            "Parallel lines:  DF & GH, DE & HI, EF & GI.",
            a + "D = " + a + "EGH and " + a + "HIF : corresponding angles.",
            a + "E = " + a + "DGI and " + a + "IHF : corresponding angles.",
            a + "F = " + a + "DIG and " + a + "GHE : corresponding angles.",
            a + "GHI = " + a + "HIF and " + a + "EGH : alternate interior angles.",
            a + "HGI = " + a + "DIG and " + a + "GHE : alternate interior angles.",
            a + "GIH = " + a + "IHF and " + a + "DGI : alternate interior angles.",
        };
    return {
        "Parallel lines:  DF & GH, DE & HI, EF & GI.",
        "GH = " + kHalf + "DF, GI = " + kHalf + "EF, HI" + chr(255) + "=" + chr(255) + kHalf + "DE.",
        "Triangles DGI, GHI, HIF, and GHE have equal bases and altitudes:",
        "base = " + kHalf + "DF, and",
        "altitude = " + kHalf + "(altitude from E to DF).",
        "Parallelograms DGHI and GHFI have equal bases and altitudes, which are equal to those of the "
        "triangles noted above.",
    };
}

void generateAngles(lessons::Problem& p, lessons::Draws& draws) {
    const int seedCase = draws.distinct(9, 1)[1];
    const int variant = draws.distinct(2, 1)[1];
    const int d = 20 + 5 * draws.random(13, 1)[1];
    const int e = 40 + 5 * draws.random(4, 1)[1];
    const int f = 180 - d - e;
    int c = seedCase + 9 * (variant - 1);
    c -= 9 * (c / 13);
    const std::array<int, 4> angle{0, d, e, f};
    const int* order = kOrders[kCases[c - 1].order - 1];
    for (int i = 1; i <= 3; ++i) p.value[i] = angle[order[i - 1]];
    // The fourth value is the mean of the three angles: always 60.
    p.value[4] = (p.value[1] + p.value[2] + p.value[3]) / 3;
    p.setData(Drawn{c});

    p.note("variant", variant);
    p.note("D", d);
    p.note("E", e);
    p.note("F", f);
    p.note("case", c);
    p.note("marked", kCases[c - 1].mark.angle);
    p.note("mark", "1");

    const std::string a = kAngle;
    const char* names[2][3] = {{"D", "E", "F"}, {"GHI", "GIH", "HGI"}};
    const auto* n = names[variant - 1];
    p.printLine(a + n[0] + " =" + vb::CStr(d) + ", " + a + n[1] + " =" + vb::CStr(e) + ",");
    p.printLine(a + n[2] + " =" + vb::CStr(f));
    p.printLine("");
    p.printLine("What is the measure");
    p.printLine("of " + a + "1?");
    p.figureLabels.push_back("1");
}

void generateAreas(lessons::Problem& p, lessons::Draws& draws) {
    const auto r = draws.random(20, 3);
    int de = 4 + 2 * r[1], ef = 4 + 2 * r[2], df = 4 + 2 * r[3];
    // Sorted so that DF is the longest side, which is shortened until the three
    // sides make a triangle.
    for (;;) {
        if (de > ef) std::swap(de, ef);
        if (ef > df) {
            std::swap(ef, df);
            continue;
        }
        if (df >= de + ef) {
            df = (de + ef - 2) / 2;
            if (df % 2 != 0) df -= 1;
            continue;
        }
        break;
    }
    const double s = (de + ef + df) / 2.0;
    const double h = altitudeTenths(de, ef, df) * 0.1;
    std::array<double, 11> q{};
    q[1] = df / 2.0;
    q[2] = de / 2.0;
    q[3] = ef / 2.0;
    q[4] = s;
    q[5] = df * h / 2;
    q[6] = df * h / 4;
    q[7] = q[6];
    q[8] = q[6] / 2;
    q[9] = q[8];
    q[10] = q[8];
    const auto picked = draws.distinct(10, 4);
    for (int i = 1; i <= 4; ++i) p.value[i] = q[picked[i]];
    p.setData(Drawn{0});

    p.note("DE", de);
    p.note("EF", ef);
    p.note("DF", df);
    p.note("h", h);
    p.note("asked", picked[1]);

    p.printLine("DE has length" + vb::Str(de) + ",");
    p.printLine("EF has length" + vb::Str(ef) + ",");
    p.printLine("and DF has length" + vb::Str(df) + ".");
    p.printLine("");
    p.printLine("The altitude from");
    p.printLine("vertex E is");
    p.printLine("approximately" + vb::Str(h) + ".");
    p.printLine("");
    const Quantity& asked = kQuantities[picked[1]];
    p.printLine(std::string("Find the ") + asked.word + " of " + asked.name + ".");
}

}  // namespace

void drawTriangles(platform::Surface& s) {
    s.setScale(-10, 10, 10, -10.5);
    s.setForeColor(platform::colours::Black);
    s.setDrawWidth(2);
    s.line(-8, -8, -4, 7);
    s.line(-4, 7, 8, -8);
    s.line(8, -8, -8, -8);
    s.line(-6, -0.5, 2, -0.5);
    s.line(2, -0.5, 0, -8);
    s.line(0, -8, -6, -0.5);
    s.setFontSize(6);
    quadrilaterals::printAt(s, 8.5, -8, "F");
    quadrilaterals::printAt(s, -9, -8, "D");
    quadrilaterals::printAt(s, -4.5, 8.8, "E");
    quadrilaterals::printAt(s, -7.4, 0.3, "G");
    quadrilaterals::printAt(s, 3.2, 0.3, "H");
    quadrilaterals::printAt(s, 0, -8.3, "I");
    s.setForeColor(platform::colours::Red);
}

const Mark& markOf(int caseNo) {
    if (caseNo < 1 || caseNo > 12) platform::endProgram("PlaceAngleLabel: no mark for case " + std::to_string(caseNo));
    return kCases[caseNo - 1].mark;
}

long altitudeTenths(int de, int ef, int df) {
    // h = 2 * area / DF; the tenths k are the largest with k * DF <= 20 * area,
    // that is k^2 * DF^2 <= 400 * s(s - DE)(s - EF)(s - DF), in whole numbers
    // (the sides are even, so s is whole).
    const long long s = (de + ef + df) / 2;
    const long long bound = 400 * s * (s - de) * (s - ef) * (s - df);
    const long long dfSquared = static_cast<long long>(df) * df;
    auto k = static_cast<long long>(std::sqrt(static_cast<double>(bound)) / df);
    while (k > 0 && k * k * dfSquared > bound) --k;
    while ((k + 1) * (k + 1) * dfSquared <= bound) ++k;
    return static_cast<long>(k);
}

}  // namespace midpoints

using lessons::Problem;

void MidpointLesson::generate(Problem& p, lessons::Draws& draws) {
    const int miss = draws.random(8, 1)[1];
    p.kind = lessons::ChoiceKind::Values;
    p.correctIndex = 1;
    p.step = 10;
    p.mode = miss == 0 ? lessons::ChoiceMode::NoneCorrect : lessons::ChoiceMode::Ordinary;
    p.note("miss", miss);

    p.locate(4, 1);
    p.printLine("In the figure G, H, and I");
    p.printLine("are midpoints of the");
    p.printLine("sides of triangle DEF.");
    p.printLine("");
    p.figureLabels = {"D", "E", "F", "G", "H", "I"};
    if (p.type == 25) midpoints::generateAngles(p, draws);
    else midpoints::generateAreas(p, draws);
}

void MidpointLesson::drawFigure(const Problem& p, platform::Surface& s) const {
    midpoints::drawTriangles(s);
    const int caseNo = p.data<midpoints::Drawn>("DoProblemGE27").caseNo;
    if (caseNo == 0) return;
    // The mark is drawn for every showing of a type-25 problem, also after an
    // explanation.
    const auto& mark = midpoints::markOf(caseNo);
    quadrilaterals::printAt(s, mark.x, mark.y, "1");
}

void MidpointLesson::showExplanation(const Problem& p) {
    lessons::showHeadingPicture(4);
    quadrilaterals::showExplanationFigure(2, 26, 12.5, 7, midpoints::drawTriangles);
    G.gMaxLineChars = 24;
    ExpLocate(2, 1);
    for (const auto& line : midpoints::explanationLines(p.type)) {
        ExpPrintParagraph(vb::LTrim(line));
        ExpPrintLine("");
    }
}

}  // namespace geo
