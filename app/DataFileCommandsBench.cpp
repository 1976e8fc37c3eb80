// The data-file commands on large files, as a teacher runs them: the
// installed program started as a process on a RECORDS.DAT of 10^4 to 10^6
// records with one damaged record in the middle, or a tenth of them
// overwritten by other bytes, or on a file of as many bytes of another
// program's. Beside them, in the same
// run, the reference: a copy of the same file with sync (dd conv=fsync), which
// a mend can at best match, since it reads the file and writes it anew. Each
// reports the process's peak memory (peak_kb, from the kernel's count of the
// child, which starts from this process's own, a few MB), which for the mend
// and the check must not grow with the file; and
// the program's start with nothing to do (--help) gives its own floor.
//
//   build/app/data_file_commands_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A school in a temporary folder: the program linked in, mode 2, so that its
// data folder is the program's own.
class School {
public:
    School() {
        char pattern[] = "/tmp/geometry-bench-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        const std::string program = folder_ + "/geometry";
        if (::link(GEOMETRY_PROGRAM, program.c_str()) != 0 && ::symlink(GEOMETRY_PROGRAM, program.c_str()) != 0)
            std::perror("link");
        write("geometry.ini", "[Geometry]\nRecordMode=2\n");
    }
    ~School() {
        for (const char* name : {"geometry", "geometry.ini", "RECORDS.DAT", "COPY.DAT"})
            ::unlink((folder_ + "/" + name).c_str());
        ::rmdir(folder_.c_str());
    }
    std::string path(const char* name) const { return folder_ + "/" + name; }

    void write(const char* name, const std::string& bytes) const {
        const int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    }

    // Runs a command to its end; returns its peak resident memory in KiB.
    long run(const std::vector<std::string>& args) const {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        struct rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        return usage.ru_maxrss;
    }

private:
    std::string folder_;
};

// N session records of this program, written a piece at a time: a child's
// peak memory, as the kernel counts it, starts from this process's memory
// when it was started, which must stay small. `damaged`: the one in the
// middle zeroed by a crash.
void writeRecords(const School& school, const char* name, long n, bool damaged) {
    const int fd = ::open(school.path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string piece;
    char record[32];
    for (long i = 0; i < n; ++i) {
        std::snprintf(record, sizeof record, "K399%02ld121426990%ld008006%03ld", i % 99 + 1, i % 10, i % 1000);
        piece.append(damaged && i == n / 2 ? std::string(25, '\0') : std::string(record, 25));
        if (piece.size() >= (1u << 20) || i + 1 == n) {
            if (::write(fd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) std::perror("write");
            piece.clear();
        }
    }
    ::close(fd);
}

// The middle tenth of the records overwritten by another program's bytes:
// the longest stretch of damage a reading must work out where the records
// resume.
void overwriteMiddleTenth(const School& school, const char* name, long n) {
    const int fd = ::open(school.path(name).c_str(), O_WRONLY);
    std::string bytes(static_cast<size_t>(n / 10 * 25), '\0');
    unsigned state = 12345;
    for (char& c : bytes) c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
    if (::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(n / 2 * 25 + 7)) < 0) std::perror("write");
    ::close(fd);
}

void report(benchmark::State& state, long peakKb, long n) {
    state.counters["peak_kb"] = static_cast<double>(peakKb);
    state.counters["records"] = static_cast<double>(n);
    state.SetBytesProcessed(state.iterations() * n * 25);
}

void BM_Mend(benchmark::State& state) {
    const School school;
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeRecords(school, "RECORDS.DAT", state.range(0), true);
        state.ResumeTiming();
        peak = school.run({school.path("geometry"), "--mend", "RECORDS.DAT"});
    }
    report(state, peak, state.range(0));
}

void BM_Check(benchmark::State& state) {
    const School school;
    writeRecords(school, "RECORDS.DAT", state.range(0), false);
    long peak = 0;
    for (auto _ : state) peak = school.run({school.path("geometry"), "--check"});
    report(state, peak, state.range(0));
}

// A file of other bytes only, as large as the records would be.
void BM_CheckOtherBytes(benchmark::State& state) {
    const School school;
    writeRecords(school, "RECORDS.DAT", state.range(0), false);
    // A piece at a time, as the records are written: the child's peak memory
    // starts from this process's.
    const int fd = ::open(school.path("RECORDS.DAT").c_str(), O_WRONLY);
    unsigned seed = 54321;
    for (long long at = 0; at < state.range(0) * 25; at += 1 << 20) {
        std::string bytes(static_cast<size_t>(std::min<long long>(1 << 20, state.range(0) * 25 - at)), '\0');
        for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
        if (::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) < 0) std::perror("write");
    }
    ::close(fd);
    long peak = 0;
    for (auto _ : state) peak = school.run({school.path("geometry"), "--check"});
    report(state, peak, state.range(0));
}

void BM_CheckOverwrittenTenth(benchmark::State& state) {
    const School school;
    writeRecords(school, "RECORDS.DAT", state.range(0), false);
    overwriteMiddleTenth(school, "RECORDS.DAT", state.range(0));
    long peak = 0;
    for (auto _ : state) peak = school.run({school.path("geometry"), "--check"});
    report(state, peak, state.range(0));
}

// The reference: the same file read and written anew, with sync.
void BM_CopyWithSync(benchmark::State& state) {
    const School school;
    writeRecords(school, "RECORDS.DAT", state.range(0), true);
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(school.path("COPY.DAT").c_str());
        state.ResumeTiming();
        peak = school.run({"dd", "if=" + school.path("RECORDS.DAT"), "of=" + school.path("COPY.DAT"), "bs=1M",
                           "conv=fsync", "status=none"});
    }
    report(state, peak, state.range(0));
}

// The program's start and end with nothing to do with a file.
void BM_ProgramStart(benchmark::State& state) {
    const School school;
    long peak = 0;
    for (auto _ : state) peak = school.run({school.path("geometry"), "--help"});
    report(state, peak, 0);
}

}  // namespace

BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyWithSync)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Mend)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Check)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckOverwrittenTenth)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CheckOtherBytes)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
