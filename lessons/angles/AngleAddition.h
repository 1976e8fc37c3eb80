#pragma once
#include "lessons/angles/AngleLessons.h"
#include "platform/Surface.h"

#include <array>
#include <string>

namespace geo {

// Types 8 and 9: four basic angles that fill a straight angle, or four segments
// that fill AE; three of eight quantities are given, a fourth is asked.
class AngleAdditionLesson : public angles::AngleLesson {
public:
    AngleAdditionLesson() : AngleLesson(18, 55) {}
    bool serves(int type) const override { return type == 8 || type == 9; }
    void loadTables(int type) override;
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void showExplanation(const lessons::Problem& p) override;
};


namespace angleAddition {

struct TypeConstants {
    std::string quantityName;  // mTextLine(1)
    int total;
    int multiplier;
    int step;                  // distractor step
    int explanationPage;
};
// Ends the program for a type other than 8 or 9.
const TypeConstants& constantsFor(int type);

// The module's constant number table, entries 1 to 155 (numeric texts).
using QuantityTable = std::array<std::string, 156>;
const QuantityTable& LoadWordTable();

// The quantities 1..8 of the basic draws r1..r3 (0 to 10 each).
std::array<int, 9> quantityValues(int type, int r1, int r2, int r3);

// mProblemQuantity of a drawn problem: 1..3 the given quantities, 4 the asked one.
std::array<int, 5> problemQuantities(const lessons::Problem& p);

// The figure, drawn on a surface that the caller has placed and cleared.
void DrawAngleFigure(platform::Surface& s);
void LabelAngleFigure(platform::Surface& s, const std::array<int, 5>& mProblemQuantity);
void DrawSegmentFigure(platform::Surface& s);
void LabelSegmentFigure(platform::Surface& s, const std::array<int, 5>& mProblemQuantity);
void DrawAngleArc(platform::Surface& s, int radiusKey, double start, double end);
void PrintFigureLabel(platform::Surface& s, int type, int keyRow, int keyCol, const std::string& text);
void drawFigure(platform::Surface& s, int type, const std::array<int, 5>& mProblemQuantity);

}  // namespace angleAddition
}  // namespace geo
