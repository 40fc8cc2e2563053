// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time to the first shown frame and peak memory of the program, each as a ratio to a bare Qt
// Widgets window with one button, measured in the same run, alternating the two, median of the times.
// Usage: bench_startup PROGRAM BARE [RUNS]
// A POSIX program (fork, exec, wait4): bench/CMakeLists.txt builds it on Unix systems only.
#include "Median.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct StartUp {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

StartUp startOnce(const char *program)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const long long started = monotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        execl(program, program, static_cast<char *>(nullptr));
        std::perror(program);
        std::_Exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[64];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
        std::fprintf(stderr, "%s did not reach its first frame\n", program);
        std::exit(1);
    }
#ifdef __APPLE__
    // macOS gives the peak in bytes, Linux and the BSDs in kilobytes.
    const long peakKilobytes = usage.ru_maxrss / 1024;
#else
    const long peakKilobytes = usage.ru_maxrss;
#endif
    return {static_cast<double>(std::stoll(output) - started) / 1e6, peakKilobytes};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    long programPeak = 0;
    long barePeak = 0;
    startOnce(argv[1]); // warm the file cache for both
    startOnce(argv[2]);
    for (int run = 0; run < runs; ++run) {
        const StartUp program = startOnce(argv[1]);
        const StartUp bare = startOnce(argv[2]);
        programTimes.push_back(program.milliseconds);
        bareTimes.push_back(bare.milliseconds);
        programPeak = std::max(programPeak, program.peakKilobytes);
        barePeak = std::max(barePeak, bare.peakKilobytes);
    }
    const double programTime = median(programTimes);
    const double bareTime = median(bareTimes);
    std::printf("start-up to the first frame: program %.1f ms, bare window %.1f ms (median of %d)\n", programTime,
                bareTime, runs);
    std::printf("peak memory: program %ld KiB, bare window %ld KiB\n", programPeak, barePeak);
    std::printf("start-up ratio %.2f (target <= 1.08)\n", programTime / bareTime);
    std::printf("peak memory ratio %.2f (target <= 1.10)\n", static_cast<double>(programPeak) / barePeak);
    return 0;
}
