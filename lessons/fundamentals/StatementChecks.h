#pragma once
#include "lessons/fundamentals/StatementProblems.h"

#include <string>
#include <vector>

// Checks of drawn problems of types 1 to 3 from what the student sees (the box
// texts and the list or question), read against the lesson's table as a teacher
// would. Each returns the faults found; empty when the problem is sound.
namespace geo::fundamentals {

std::vector<std::string> CheckMatchingProblem(const MatchingProblem& p, const std::string* table, int pairCount);
std::vector<std::string> CheckDefinitionsProblem(const MatchingProblem& p, const DefinitionTable& table);
// Also: the list fits above the boxes and no box shows a radical sign or pi.
std::vector<std::string> CheckTheoremsProblem(const MatchingProblem& p, const TheoremTable& table);
std::vector<std::string> CheckConverseProblem(const ConverseProblem& p, const ConverseTable& table);

// The problem of a seed of type 1, 2 or 3 (the generator reseeded with -seed)
// as the sweep records it: drawn quantities, question, boxes as printed and the
// correct letter; faults receives what the checks above find (no checks run
// when it is null: the drawing alone can then be timed).
lessons::Problem SweepStatementProblem(int type, long seed, std::vector<std::string>* faults);

}  // namespace geo::fundamentals
