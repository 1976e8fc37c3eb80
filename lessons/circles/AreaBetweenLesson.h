#pragma once
#include "lessons/circles/CircleLessons.h"

#include <string>

namespace geo {

// Type 30: two nested figures (a square in a circle, a circle in a square, or a
// triangle in a square), one length given; the area between them is asked.
class AreaBetweenLesson : public circles::CircleLesson {
public:
    // A lesson of its own remembers its own last length; the lesson procedure's
    // lessons share the program's, so that no run starts with the length the
    // previous problem of this lesson used.
    AreaBetweenLesson() : lastLength_(&ownLastLength_) {}
    explicit AreaBetweenLesson(int& programLastLength) : lastLength_(&programLastLength) {}

    bool serves(int type) const override { return type == 30; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 2, .scrollLines = 60, .headingLines = 4, .maxLineChars = 26};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    void showPictures(const lessons::Problem& p) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::string valueText(double v) const override;
    void showExplanation(const lessons::Problem& p) override;

private:
    int ownLastLength_ = 0;
    int* lastLength_;
};

// The lesson procedure of type 30.
void DoProblemKW01();

namespace areas {

enum class Case { CircleOutSquare, SquareOutCircle, SquareOutTriangle };

struct Drawn {
    Case shapes = Case::CircleOutSquare;
    int length = 1;            // the given length L
    int orientation = 0;       // 1: the inner figure is named first
    std::string first, second; // the figures in the order the sentence names them
    std::string dimension;     // "radius" or "side", of the figure named first
};

// The explanation's computation, as (kind, text) steps: 'W' a wrapped line, 'R'
// a line with radicals left open, 'E' an empty line (or the end of an open one),
// 'D' a fifth of a row down.
std::vector<std::pair<char, std::string>> computationLines(const Drawn& d);

}  // namespace areas
}  // namespace geo
