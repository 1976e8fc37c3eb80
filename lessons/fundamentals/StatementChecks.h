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

struct StatementSweepReport {
    int type = 0;
    long problems = 0;
    long faulty = 0;
    long attempts = 0;  // type 2: draws made, rejected ones included
    std::vector<std::string> samples;  // the first faults, with their seeds
};

// Draws count problems of the type, each from the generator reseeded with -seed,
// and checks every one.
StatementSweepReport SweepStatementType(int type, long firstSeed, long count);

// Share of raw type 2 draws whose list passes the fit test alone.
double TheoremFitRate(long firstSeed, long count);

}  // namespace geo::fundamentals
