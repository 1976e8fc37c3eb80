#pragma once
#include "lessons/circles/CircleLessons.h"

#include <string>

namespace geo {

// Type 33: one event in the history of geometry, to be placed in one of the five
// eras of a time line.
class HistoryLesson : public circles::CircleLesson {
public:
    bool serves(int type) const override { return type == 33; }
    lessons::ExplanationWindow explanationWindow(int type) const override {
        return {.layout = 3, .scrollLines = 96, .headingLines = 4, .maxLineChars = 38};
    }
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    std::optional<lessons::FigureBox> figureBox(const lessons::Problem& p) const override;
    void drawFigure(const lessons::Problem& p, platform::Surface& s) const override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::optional<lessons::BoxFont> boxFont(const lessons::Problem& p, int k) const override;
    bool printOwnChoices(const lessons::Problem& p) override;
    void showExplanation(const lessons::Problem& p) override;
};

namespace history {

constexpr int kEvents = 31;

struct Event {
    const char* statement;  // a leading "~p" stands for the pi sign
    const char* date;       // "540 B.C.", "1850 A.D."
};
const Event& event(int k);
// The statement as printed, with the pi sign.
std::string statement(int k);
// The year of a date text: negative before Christ.
int year(const std::string& date);
// The era (1 to 5) whose span holds the year.
int eraOf(int year);
// The labels of eras 1 to 5 as the boxes show them.
const std::string& eraLabel(int era);

}  // namespace history
}  // namespace geo
