#pragma once
#include "lessons/fundamentals/StatementDialogue.h"
#include "lessons/fundamentals/StatementProblems.h"

namespace geo {

// Type 1: which offered term has no definition in the list.
class DefinitionsLesson : public fundamentals::StatementLesson {
public:
    int servedType() const override { return 1; }
    void newProblem() override;
    void display() override;
    char correctLetter() const override { return problem.correctLetter(); }
    void explain() override;

    DefinitionTable mDefinitionTable;
    fundamentals::MatchingProblem problem;
    lessons::Draws draws{lessons::Template::Ge};
};

void DoProblemGE01();

}  // namespace geo
