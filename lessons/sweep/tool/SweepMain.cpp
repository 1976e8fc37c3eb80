// lesson_sweep: draws seeded problems of each lesson type and checks them.
//   lesson_sweep [--types 1,2,3] [--count N] [--seed FIRST] [--json] [--explanations] [--bench]
// --json prints every problem as one JSON line on stdout (reports go to stderr),
// with the explanation as shown for the problems whose explanation runs;
// --explanations runs every problem's explanation, not 2,000 a type;
// --bench reports problems drawn per second per type (the drawing alone, no
// checks: every type of 1 to 11 should draw at least 200,000 a second).
// The exit status is 1 when a type asked for has no lesson or any problem is
// faulty; the last line names them.
#include "lessons/sweep/Sweep.h"
#include "platform/EndProgram.h"

#include <chrono>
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
    bool json = false, explanations = false, bench = false;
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
        } else if (a == "--explanations") {
            explanations = true;
        } else if (a == "--bench") {
            bench = true;
        } else {
            std::fprintf(stderr, "usage: %s [--types 4,5] [--count N] [--seed FIRST] [--json] [--explanations] [--bench]\n", argv[0]);
            return 2;
        }
    }
    if (types.empty())
        for (const auto& e : geo::lessonTable()) types.push_back(e.type);

    // A guard that would end the program makes its problem faulty instead.
    platform::setEndProgramHandler([](const std::string& why) { throw platform::ProgramEnded(why); });
    std::string missing, faultyTypes;
    auto add = [](std::string& list, int type) { list += (list.empty() ? "" : ",") + std::to_string(type); };
    for (int type : types) {
        const geo::LessonRow* entry = geo::lessonRow(type);
        if (!entry) {
            std::fprintf(stderr, "type %d: no lesson\n", type);
            add(missing, type);
            continue;
        }
        if (bench) {
            std::fprintf(stderr, "type %d: %.0f problems per second\n", type, problemsPerSecond(*entry, count));
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        SweepReport r;
        try {
            r = sweep(*entry, first, count, json ? &std::cout : nullptr, explanations);
        } catch (const std::exception& e) {
            r.faulty = 1;
            r.samples.push_back(std::string("the sweep stopped: ") + e.what());
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::fprintf(stderr, "type %d: %ld problems, %ld faulty, %ld explanations run (%.1f s)\n", type, r.problems,
                     r.faulty, r.explanations, took.count());
        for (const auto& s : r.samples) std::fprintf(stderr, "  %s\n", s.c_str());
        if (r.faulty > 0) add(faultyTypes, type);
    }
    if (!missing.empty()) std::fprintf(stderr, "no lesson for type %s\n", missing.c_str());
    if (!faultyTypes.empty()) std::fprintf(stderr, "faulty problems in type %s\n", faultyTypes.c_str());
    return missing.empty() && faultyTypes.empty() ? 0 : 1;
}
