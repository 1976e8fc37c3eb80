#pragma once
#include "lessons/angles/AngleLessons.h"
#include "platform/Surface.h"

#include <array>
#include <string>

namespace geo {

// Types 10 and 11: which statement about the numbered angles of a fixed figure
// MUST be true, or CANNOT be true, given angle 1 = angle 2 and angle 3 = angle 4.
class ConclusionsLesson : public angles::AngleLesson {
public:
    ConclusionsLesson() : AngleLesson(19.5, 45) {}
    bool serves(int type) const override { return type == 10 || type == 11; }
    void loadTables(int type) override;
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    void showExplanation(const lessons::Problem& p) override;
};


namespace conclusions {

// Entries 1..15 the conclusions that must be true, 16..30 those that cannot,
// 31..76 the 23 comparison pairs as digit texts.
using StatementTable = std::array<std::string, 77>;
const StatementTable& LoadWordTable();

// Relation texts 1 "=", 2 "<", 3 ">".
const std::string& relationText(int code);

// Makes the four (relation, pair) combinations differ, in three passes.
void separateCombinations(std::array<int, 5>& relation, std::array<int, 5>& pair);
// The comparison of pair i (1..23) under relation code g.
std::string comparisonText(int relation, int pair);
// A statement as an answer box shows it: "+" without blanks, single blanks.
std::string boxText(const std::string& statement);
// " MUST " or " CANNOT "; ends the program for a type other than 10 or 11.
const std::string& questionWord(int type);

// The fixed figure, drawn on a surface that the caller has placed and cleared.
void DrawConclusionFigure(platform::Surface& s);

}  // namespace conclusions
}  // namespace geo
