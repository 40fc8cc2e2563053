// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time to the first frame on the screen and peak memory of the program, each as a ratio to a bare Qt
// Widgets window with one button, measured in the same run, alternating the two, median of the times.
// The runner starts its own virtual X screen and watches it as a client of its own: a frame has reached the
// screen when the X server reports the first damage to it, whatever the program believes it has drawn.
// Usage: bench_startup PROGRAM BARE [RUNS]
#include "Median.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct StartUp {
    double mappedMs = 0;
    double firstFrameMs = 0;
    long peakKilobytes = 0;
};

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what);
    std::exit(1);
}

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A virtual X screen of its own, kept from resetting between the clients; its display number comes back on a
// pipe, so no number is guessed.
std::string startServer(pid_t *server)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        fail("no pipe for the X server's display number");
    *server = fork();
    if (*server == 0) {
        close(pipeEnds[0]);
        const std::string descriptor = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
               "1280x800x24", static_cast<char *>(nullptr));
        std::perror("Xvfb");
        std::_Exit(127);
    }
    close(pipeEnds[1]);
    std::string number;
    char digit = 0;
    while (read(pipeEnds[0], &digit, 1) == 1 && digit != '\n')
        number += digit;
    close(pipeEnds[0]);
    if (number.empty())
        fail("Xvfb did not start");
    return ":" + number;
}

// The observer: the root window's damage, and the windows mapped on it.
class Observer {
public:
    explicit Observer(const std::string &name) : display_(XOpenDisplay(name.c_str()))
    {
        if (display_ == nullptr)
            fail("cannot open the virtual screen");
        int errorBase = 0;
        if (XDamageQueryExtension(display_, &damageEventBase_, &errorBase) == 0)
            fail("the X server has no DAMAGE extension");
        const Window root = DefaultRootWindow(display_);
        XSelectInput(display_, root, SubstructureNotifyMask);
        damage_ = XDamageCreate(display_, root, XDamageReportNonEmpty);
        XSync(display_, False);
    }
    ~Observer() { XCloseDisplay(display_); }
    Observer(const Observer &) = delete;
    Observer &operator=(const Observer &) = delete;
    Observer(Observer &&) = delete;
    Observer &operator=(Observer &&) = delete;

    // Forgets what the last client left behind (the root repainted where its window was), so that the next
    // damage reported is the next client's.
    void forgetDamage()
    {
        XDamageSubtract(display_, damage_, None, None);
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    // Starts the program and waits for its first window to be mapped and for the first damage after it.
    StartUp startOnce(const char *program)
    {
        forgetDamage();
        const double started = monotonicMs();
        const pid_t child = fork();
        if (child == 0) {
            execl(program, program, static_cast<char *>(nullptr));
            std::perror(program);
            std::_Exit(127);
        }
        StartUp result;
        bool mapped = false;
        while (result.firstFrameMs == 0) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                const double now = monotonicMs() - started;
                if (event.type == MapNotify && !mapped) {
                    mapped = true;
                    result.mappedMs = now;
                } else if (event.type == damageEventBase_ + XDamageNotify && result.firstFrameMs == 0) {
                    result.firstFrameMs = now;
                }
            }
            if (result.firstFrameMs != 0)
                break;
            if (waitpid(child, nullptr, WNOHANG) == child)
                fail("a program ended before its first frame");
            if (monotonicMs() - started > 30000)
                fail("no first frame within 30 s");
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, 100);
        }
        if (!mapped)
            fail("the screen was damaged before any window was mapped");
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        result.peakKilobytes = usage.ru_maxrss;
        return result;
    }

private:
    Display *display_;
    int damageEventBase_ = 0;
    Damage damage_ = 0;
};

// Lets the server repaint after the last client and the system settle, so that no start pays for the last.
void settle()
{
    const timespec gap{0, 200'000'000};
    nanosleep(&gap, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    pid_t server = 0;
    const std::string display = startServer(&server);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    std::vector<double> programMaps;
    std::vector<double> bareMaps;
    long programPeak = 0;
    long barePeak = 0;
    {
        Observer observer(display);
        observer.startOnce(argv[1]); // warm the file cache for both
        settle();
        observer.startOnce(argv[2]);
        for (int run = 0; run < runs; ++run) {
            settle();
            const StartUp program = observer.startOnce(argv[1]);
            settle();
            const StartUp bare = observer.startOnce(argv[2]);
            programTimes.push_back(program.firstFrameMs);
            bareTimes.push_back(bare.firstFrameMs);
            programMaps.push_back(program.mappedMs);
            bareMaps.push_back(bare.mappedMs);
            programPeak = std::max(programPeak, program.peakKilobytes);
            barePeak = std::max(barePeak, bare.peakKilobytes);
        }
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);

    const double programTime = median(programTimes);
    const double bareTime = median(bareTimes);
    std::printf("window mapped: program %.1f ms, bare window %.1f ms (median of %d)\n", median(programMaps),
                median(bareMaps), runs);
    std::printf("first frame on the screen: program %.1f ms, bare window %.1f ms (median of %d)\n", programTime,
                bareTime, runs);
    std::printf("peak memory: program %ld KiB, bare window %ld KiB\n", programPeak, barePeak);
    std::printf("start-up ratio %.2f (target <= 1.20)\n", programTime / bareTime);
    std::printf("peak memory ratio %.2f (target <= 1.10)\n", static_cast<double>(programPeak) / barePeak);
    return 0;
}
