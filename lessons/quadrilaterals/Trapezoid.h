#pragma once
#include "lessons/quadrilaterals/QuadrilateralShared.h"

#include <array>
#include <optional>
#include <string>

namespace geo {

// Type 24: a trapezoid ABEF whose altitudes AD and BC cut it into the rectangle
// ABCD and the right triangles ADF and BCE, multiples of Pythagorean triples with
// a common altitude. The figure shows two sides of ADF, one of BCE and AB; the
// question asks the side marked x, the perimeter or the median.
class TrapezoidLesson : public quadrilaterals::QuadrilateralLesson {
public:
    TrapezoidLesson() : QuadrilateralLesson(17.5, -5) {}
    bool serves(int type) const override { return type == 24; }
    lessons::ExplanationWindow explanationWindow(int) const override {
        return {.layout = 3, .scrollLines = 25, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem&) const override {
        return lessons::FigureBox{.row = 5.5, .col = 26, .widthCols = 14, .heightRows = 8};
    }
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace trapezoid {

// Sides 1 to 6: AD, DF, AF (triangle ADF), BC, CE, BE (triangle BCE).
inline const char* const kSideNames[7] = {"", "AD", "DF", "AF", "BC", "CE", "BE"};

// What the figure of a drawn problem shows: the lengths of sides 1 to 6 and AB,
// the three sides labelled with their lengths and side x (0 when no x is shown).
struct Drawn {
    std::array<int, 7> side{};
    int ab = 0;
    std::array<int, 3> shown{};
    int x = 0;
};

// The trapezoid and its letters, without lengths; the fore colour is red afterwards.
void drawTrapezoid(platform::Surface& s);
// Where the length label of side i (0 for AB) goes, by the label's length.
void printLength(platform::Surface& s, int side, const std::string& text);

}  // namespace trapezoid
}  // namespace geo
