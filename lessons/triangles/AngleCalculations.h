#pragma once
#include "lessons/framework/Lesson.h"
#include "platform/Surface.h"

#include <array>
#include <string>

namespace geo {

// Types 16 and 19 share one figure: an angle at A whose upper side carries B and
// D and whose lower side carries C, with CB and CD drawn. Type 16 gives three of
// its numbered angles and asks for a fourth; type 19 gives four and asks which
// side of one of its triangles is the largest, the smallest or neither.
class AngleCalculationsLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Ge; }
    bool serves(int type) const override { return type == 16 || type == 19; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 5, .scrollLines = 22, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::optional<lessons::BoxFont> boxFont(const lessons::Problem& p, int k) const override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace anglecalc {

// Sizes of the figure's angles 1 to 9 (angle 9 is ACD at C, unlabelled) from the
// drawn sizes of angles 1, 2 and 5.
std::array<int, 10> angleSizes(int angle1, int angle2, int angle5);

// What a problem keeps for its figure and explanation.
struct Figure {
    std::array<int, 5> labelled{};  // figure numbers of the angles labelled 1..4
    std::array<int, 10> size{};     // angles 1..9
};

// The fixed figure: its four lines, then the given labels (figure number, text)
// in red; with letters, the point letters A to D in `letterColour`.
void drawLines(platform::Surface& s);
void printAngleLabel(platform::Surface& s, int figureNumber, const std::string& text);
void printPointLetters(platform::Surface& s, platform::Colour letterColour);

}  // namespace anglecalc
}  // namespace geo
