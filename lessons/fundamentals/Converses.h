#pragma once
#include "lessons/fundamentals/StatementDialogue.h"
#include "lessons/fundamentals/StatementProblems.h"

namespace geo {

// Type 3: which of four statements has (or does not have) a true converse.
class ConversesLesson : public fundamentals::StatementLesson {
public:
    int servedType() const override { return 3; }
    void newProblem() override;
    void display() override;
    char correctLetter() const override { return problem.correctLetter(); }
    void explain() override;

    ConverseTable mConverseTable;
    fundamentals::ConverseProblem problem;
    lessons::Draws draws{lessons::Template::Ge};
};

void DoProblemGE03();

}  // namespace geo
