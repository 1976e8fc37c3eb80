#pragma once
#include "lessons/framework/Lesson.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform {
class Surface;
}

// What the lessons on trapezoids, midpoints and rectangles share on the problem form.
namespace geo::quadrilaterals {

// A number as these lessons print it: no leading blank, a zero before the point
// of a fraction, up to 15 significant digits ("0.95", "62.5", "1.9").
std::string plainNumber(double x);

// A label with its top left corner at (x, y) of the surface's scale.
void printAt(platform::Surface& s, double x, double y, const std::string& text);

// A corner's letter outside the corner at (x, y), towards (dx, dy) (each -1 or 1):
// its print cell stands `gapPx` pixels clear of the corner across and up, so that
// it keeps clear of the sides and diagonals that meet there.
void printOutsideCorner(platform::Surface& s, double x, double y, int dx, int dy, const std::string& text,
                        double gapPx = 3);

// A direction (ux, uy) of the surface's scale as a unit vector in pixels, y down.
std::pair<double, double> pixelDirection(const platform::Surface& s, double ux, double uy);

// A label in the angle at (x, y) whose arms run towards (ax, ay) and (bx, by):
// on its bisector, its print cell `gapPx` pixels clear of both arms. Measured in
// pixels, so that it holds in a box of any shape.
void printInAngle(platform::Surface& s, double x, double y, double ax, double ay, double bx, double by,
                  const std::string& text, double gapPx = 4);

// Five boxes, two by two with "None of the above" under box 1: 18 columns wide,
// 45 pixels high, from the given row.
lessons::AnswerLayout answerBoxes(double row, double yOffset);

// Four statement boxes two by two and "None of the above" under box 1, from row
// 18: 19.7 columns wide, 45 pixels high, the text from x 45, raised 4 pixels.
lessons::AnswerLayout statementBoxes();

// Prints the statement boxes: a box without a font of its own (`fontOf` gives
// none) with the exponent printer in Courier New bold 20 from y 12, the others in
// their font from y `wordsY` (box 5 from y 12).
void printStatementBoxes(const lessons::Problem& p,
                         const std::function<std::optional<lessons::BoxFont>(int box)>& fontOf, int wordsY);

// Places picGraphExp on the explanation grid, paints it light yellow, lets
// `draw` put the figure on it and shows it.
void showExplanationFigure(double row, double col, double widthCols, double heightRows,
                           const std::function<void(platform::Surface&)>& draw);

// Ge lessons of this area: draws from a pool, boxes laid out alike.
class QuadrilateralLesson : public lessons::Lesson {
public:
    QuadrilateralLesson(double boxRow, double yOffset) : boxRow_(boxRow), yOffset_(yOffset) {}
    lessons::Template style() const override { return lessons::Template::Ge; }
    lessons::AnswerLayout answerLayout(const lessons::Problem&) const override {
        return answerBoxes(boxRow_, yOffset_);
    }
    std::string valueText(double v) const override { return plainNumber(v); }

private:
    double boxRow_, yOffset_;
};

}  // namespace geo::quadrilaterals
