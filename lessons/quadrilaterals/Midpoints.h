#pragma once
#include "lessons/quadrilaterals/QuadrilateralShared.h"

#include <array>
#include <optional>
#include <string>

namespace geo {

// Types 25 and 31: a triangle DEF whose side midpoints G (on DE), H (on EF) and
// I (on DF) form the triangle GHI. Type 25 gives three angles and asks the angle
// marked 1; type 31 gives the sides and the altitude from E and asks a length,
// the perimeter of GHI or an area.
class MidpointLesson : public quadrilaterals::QuadrilateralLesson {
public:
    MidpointLesson() : QuadrilateralLesson(18, -5) {}
    bool serves(int type) const override { return type == 25 || type == 31; }
    lessons::ExplanationWindow explanationWindow(int) const override {
        return {.layout = 3, .scrollLines = 26, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem&) const override {
        return lessons::FigureBox{.row = 5.5, .col = 26, .widthCols = 14, .heightRows = 8};
    }
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace midpoints {

// What a drawn problem keeps for its figure: the case of type 25 (1 to 12, 0 for
// type 31), which places the mark "1".
struct Drawn {
    int caseNo = 0;
};

// Triangle DEF and the midpoint triangle GHI with their letters; the fore colour
// is red afterwards.
void drawTriangles(platform::Surface& s);
// Where the mark "1" of a type-25 case goes, and the angle it marks ("DIG").
struct Mark {
    double x, y;
    std::string angle;
};
const Mark& markOf(int caseNo);

// The altitude from E to DF of the triangle with these sides, cut off after the
// tenths, in whole tenths: exact, so a side set whose altitude is a whole number
// of tenths never loses one to rounding.
long altitudeTenths(int de, int ef, int df);

}  // namespace midpoints
}  // namespace geo
