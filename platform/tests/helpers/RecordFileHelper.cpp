// A second copy of the program, as far as the data files go: appends or
// erases records of a shared file, mends it or puts back a file a mend kept
// (the prefix names it), so that tests can run several at once, and can stop
// itself dead at a named step of a replace.
#include "platform/RecordFile.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s append|erase|mend|restore folder name length prefix [count [gate-after gate] | "
                     "killstep [rounds]]\n",
                     argv[0]);
        return 2;
    }
    std::string mode = argv[1];
    platform::RecordFile file(argv[2], argv[3], std::atoi(argv[4]));
    std::string prefix = argv[5];
    platform::setLockWaitMilliseconds(20000);
    if (mode == "append") {
        int count = argc > 6 ? std::atoi(argv[6]) : 1;
        // A gate: after that many records, says so and waits to be let on,
        // so that a test can act while this copy is half-way.
        const int gateAfter = argc > 8 ? std::atoi(argv[7]) : 0;
        const std::string gate = argc > 8 ? argv[8] : "";
        for (int i = 1; i <= count; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%06d", i);
            if (!file.append(prefix + number)) return 1;
            if (i == gateAfter) {
                if (std::FILE* half = std::fopen((gate + "." + prefix + ".half").c_str(), "w")) std::fclose(half);
                while (!std::ifstream(gate + ".go")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return 0;
    }
    std::string killAt = argc > 6 ? argv[6] : "";
    if (!killAt.empty() && killAt != "-")
        platform::setReplaceStepHook([killAt](std::string_view step) {
            if (step == killAt) std::raise(SIGKILL);
        });
    if (mode == "mend") return file.mend() ? 0 : 1;
    if (mode == "restore") return file.restore(prefix) ? 0 : 1;
    if (mode == "erase") {
        int rounds = argc > 7 ? std::atoi(argv[7]) : 1;
        for (int i = 0; i < rounds; ++i) {
            auto result = file.update([&](std::vector<std::string> records) {
                std::vector<std::string> kept;
                for (auto& r : records)
                    if (r.rfind(prefix, 0) != 0) kept.push_back(r);
                return kept;
            });
            if (!result) return 1;
        }
        return 0;
    }
    return 2;
}
