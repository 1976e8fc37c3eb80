// lesson_sweep: draws seeded problems of each lesson type and checks them.
//   lesson_sweep [--types 1,2,3] [--count N] [--seed FIRST] [--json] [--bench]
// --json prints every problem as one JSON line on stdout (reports go to stderr);
// --bench reports problems drawn per second per type instead of checking.
// The exit status is 1 when any problem is faulty.
#include "lessons/sweep/Sweep.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace geo::lessons;
    std::vector<int> types;
    long count = 100000, first = 1;
    bool json = false, bench = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--types") {
            std::stringstream list(next());
            for (std::string t; std::getline(list, t, ',');) types.push_back(std::atoi(t.c_str()));
        } else if (a == "--count") {
            count = std::atol(next().c_str());
        } else if (a == "--seed") {
            first = std::atol(next().c_str());
        } else if (a == "--json") {
            json = true;
        } else if (a == "--bench") {
            bench = true;
        } else {
            std::fprintf(stderr, "usage: %s [--types 4,5] [--count N] [--seed FIRST] [--json] [--bench]\n", argv[0]);
            return 2;
        }
    }
    if (types.empty())
        for (const auto& e : sweepTable()) types.push_back(e.type);

    bool faulty = false;
    for (int type : types) {
        const SweepEntry* entry = sweepEntry(type);
        if (!entry) {
            std::fprintf(stderr, "type %d: no sweepable lesson\n", type);
            faulty = true;
            continue;
        }
        if (bench) {
            std::fprintf(stderr, "type %d: %.0f problems per second\n", type, problemsPerSecond(*entry, count));
            continue;
        }
        SweepReport r = sweep(*entry, first, count, json ? &std::cout : nullptr);
        std::fprintf(stderr, "type %d: %ld problems, %ld faulty\n", type, r.problems, r.faulty);
        for (const auto& s : r.samples) std::fprintf(stderr, "  %s\n", s.c_str());
        faulty = faulty || r.faulty > 0;
    }
    return faulty ? 1 : 0;
}
