// Draws seeded problems of types 1 to 3 and checks each one; prints a summary per
// type and the acceptance rate of type 2's tests. Usage: fundamentals_sweep [--count N]
#include "lessons/fundamentals/StatementChecks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    long count = 100000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--count") == 0) count = std::atol(argv[i + 1]);
    int failures = 0;
    for (int type = 1; type <= 3; ++type) {
        auto r = geo::fundamentals::SweepStatementType(type, 1, count);
        std::printf("type %d: %ld problems, %ld faulty", r.type, r.problems, r.faulty);
        if (type == 2)
            std::printf(", %ld draws (%.2f%% accepted)", r.attempts, 100.0 * r.problems / double(r.attempts));
        std::printf("\n");
        for (const auto& s : r.samples) std::printf("  %s\n", s.c_str());
        failures += r.faulty != 0;
    }
    std::printf("type 2 fit test alone accepts %.2f%% of draws\n",
                100.0 * geo::fundamentals::TheoremFitRate(1, count));
    return failures == 0 ? 0 : 1;
}
