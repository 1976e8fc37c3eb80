#include "lessons/angles/AnglesOracle.h"
#include "lessons/angles/MODGE09.h"
#include "lessons/angles/MODGE11.h"
#include "lessons/fundamentals/ArithmeticOracles.h"
#include "lessons/fundamentals/MODALG04.h"
#include "lessons/fundamentals/MODALG06.h"
#include "lessons/fundamentals/MODALG13.h"
#include "lessons/fundamentals/StatementChecks.h"
#include "lessons/sweep/Sweep.h"

namespace geo::lessons {

namespace {
template <class L>
std::function<std::unique_ptr<Lesson>()> maker() {
    return [] { return std::unique_ptr<Lesson>(new L); };
}

std::function<Problem(long, std::vector<std::string>&)> statementRow(int type) {
    return [type](long seed, std::vector<std::string>& faults) {
        return fundamentals::SweepStatementProblem(type, seed, faults);
    };
}
}  // namespace

// One row per problem type: its lesson and the oracle that checks it (types 1
// to 3: their own draw and checks).
const std::vector<SweepEntry>& sweepTable() {
    static const std::vector<SweepEntry> table = {
        {1, nullptr, nullptr, statementRow(1)},
        {2, nullptr, nullptr, statementRow(2)},
        {3, nullptr, nullptr, statementRow(3)},
        {4, maker<Alg13Lesson>(), checkEquation},
        {5, maker<Alg04Lesson>(), checkFractionComparison},
        {6, maker<Alg04Lesson>(), checkFractionQualitative},
        {7, maker<Alg06Lesson>(), checkArithmeticComparison},
        {8, maker<Ge09Lesson>(), angles::checkAddition},
        {9, maker<Ge09Lesson>(), angles::checkAddition},
        {10, maker<Ge11Lesson>(), angles::checkConclusions},
        {11, maker<Ge11Lesson>(), angles::checkConclusions},
    };
    return table;
}

}  // namespace geo::lessons
