#pragma once
#include "platform/Random.h"
#include "platform/Surface.h"

#include <array>
#include <string>
#include <vector>

namespace geo {

// Types 8 and 9: four basic angles that fill a straight angle, or four segments
// that fill AE; three of eight quantities are given, a fourth is asked.
void DoProblemGE09();

namespace ge09 {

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

// One problem: everything drawn at random, kept for showing it again.
struct Problem {
    int type = 8;
    int row = 0;                              // 1..33 of the number table
    std::array<int, 9> mQuantityValue{};      // 1..8
    std::array<int, 5> mProblemQuantity{};    // 1..3 given, 4 asked
    std::array<double, 5> mAnswerValue{};     // slots 1..4 after spreading
    std::array<int, 5> boxOrder{};            // box k shows slot boxOrder[k]
    int noneDraw = 0;                         // 0: "None of the above" is correct
    double correctValue = 0;
    std::string correctLetter = " ";
};

// Draws a whole problem from the generator in the order the lesson draws it.
Problem generateProblem(int type, platform::RandomSource& rng);

// The quantities of the basic draws r1..r3 (0 to 10 each).
std::array<int, 9> quantityValues(int type, int r1, int r2, int r3);

// Spreads the three distractor slots apart from each other and from the correct
// value; with "None of the above" correct the correct slot is moved off first.
void spreadChoices(Problem& p);
std::string correctLetterOf(const Problem& p);

// The question lines as printed: the three givens and the question.
std::array<std::string, 4> givenLines(const Problem& p);
// The text of answer box k (1 to 4).
std::string choiceText(const Problem& p, int box);

// The figure, drawn on a surface that the caller has placed and cleared.
void DrawAngleFigure(platform::Surface& s);
void LabelAngleFigure(platform::Surface& s, const Problem& p);
void DrawSegmentFigure(platform::Surface& s);
void LabelSegmentFigure(platform::Surface& s, const Problem& p);
void DrawAngleArc(platform::Surface& s, int radiusKey, double start, double end);
void PrintFigureLabel(platform::Surface& s, int type, int keyRow, int keyCol, const std::string& text);
void drawFigure(platform::Surface& s, const Problem& p);

}  // namespace ge09
}  // namespace geo
