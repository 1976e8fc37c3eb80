#pragma once
#include "lessons/fundamentals/StatementDialogue.h"
#include "lessons/fundamentals/StatementProblems.h"

namespace geo {

// Type 2: which offered first half has no second half in the list.
class TheoremsLesson : public fundamentals::StatementLesson {
public:
    int servedType() const override { return 2; }
    void newProblem() override;
    void display() override;
    char correctLetter() const override { return problem.correctLetter(); }
    void explain() override;

    TheoremTable mTheoremTable;
    fundamentals::MatchingProblem problem;
    lessons::Draws draws{lessons::Template::Ge};
};

// The rows the list's text needs on the lesson panel, measured from row 6.5.
float CountListRows(std::string_view text);

void DoProblemGE02();

}  // namespace geo
