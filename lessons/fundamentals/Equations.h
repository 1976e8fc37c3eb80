#pragma once
#include "lessons/framework/Lesson.h"

namespace geo {

// Type 4: solving an algebraic equation of four terms.
class EquationsLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Alg; }
    bool serves(int type) const override { return type == 4; }
    lessons::ExplanationWindow explanationWindow(int type) const override;
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    void showExplanation(const lessons::Problem& p) override;
    lessons::AnswerLayout answerLayout(const lessons::Problem& p) const override;
    std::string valueText(double v) const override;
    bool acceptable(const lessons::Problem& p) const override;

    // Which stored page explains the problem: with a given value of the other
    // variable, or solving for X alone.
    struct Explained {
        bool withGivenValue = false;
        // The sought variable's coefficient is 0 and the known terms balance:
        // every value solves the equation.
        bool identity = false;
    };
};


}  // namespace geo
