// SPDX-License-Identifier: GPL-3.0-or-later
// Whole sweeps of the prism animation at the fastest speed, through the real event loop and timer, on the
// platform QT_QPA_PLATFORM names. A sweep's floor is 348 frames, each drawn, repainted and then waited 6 ms
// for, a frame's drawing timed in the same sweep; the bench prints each sweep's wall time as a ratio to that
// floor and the process's CPU time over the wall time, which shows whether it sleeps between frames, and
// last the medians of three sweeps.
#include "Median.h"
#include "ShownWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <vector>

namespace {

using Clock = FrameTimer::Clock;
using std::chrono::duration;

constexpr std::size_t FramesPerSweep = 348;
constexpr double WaitSeconds = 0.006;

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return duration<double>(to - from).count();
}

// Notes when the window's repaints end: the event loop repaints a frame after its handler has returned.
class RepaintWatch : public QObject {
public:
    std::vector<Clock::time_point> ends;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || repainting_)
            return QObject::eventFilter(watched, event);
        repainting_ = true;
        QCoreApplication::sendEvent(watched, event);
        repainting_ = false;
        ends.push_back(Clock::now());
        return true;
    }

private:
    bool repainting_ = false;
};

// One sweep's figures.
struct Sweep {
    double wallSeconds = 0;
    double floorSeconds = 0;
    double cpuSeconds = 0;
    double drawingSeconds = 0; // a frame's drawing and repaint, on average
    long long waitMicroseconds = 0;
    int waitsBegunEarly = 0;
    double meanLateness = 0;
    double medianLateness = 0;
    double mostLateness = 0;

    [[nodiscard]] double wallRatio() const { return wallSeconds / floorSeconds; }
    [[nodiscard]] double cpuShare() const { return cpuSeconds / wallSeconds; }
};

// Clicks "Призма" and runs the event loop for one whole sweep.
Sweep runSweep(Form10 &form, RepaintWatch &repaints)
{
    repaints.ends.clear();
    // Each timeout is timed before it draws its frame. The click draws the first frame; after the 347th
    // timeout has drawn frame 348, a stop lets its wait run out and the 348th timeout draws nothing.
    std::vector<Clock::time_point> timeouts;
    timeouts.reserve(FramesPerSweep + 1);
    std::vector<Clock::time_point> deadlines;
    deadlines.reserve(FramesPerSweep);
    double cpuAtFinish = 0;
    // A loop of its own: the application's quit would close the window before the next sweep.
    QEventLoop sweepLoop;
    const QMetaObject::Connection frames = QObject::connect(&inside(form).prismTimer, &FrameTimer::timeout, &form, [&] {
        timeouts.push_back(Clock::now());
        deadlines.push_back(inside(form).prismTimer.deadline());
        inside(form).PrismFrame();
        if (deadlines.size() == FramesPerSweep - 1) {
            inside(form).lab.PrismRunning = false;
        } else if (deadlines.size() == FramesPerSweep) {
            cpuAtFinish = cpuSeconds();
            sweepLoop.quit();
        }
    });

    const double cpuAtStart = cpuSeconds();
    timeouts.push_back(Clock::now());
    inside(form).Command4->click();
    sweepLoop.exec();
    QObject::disconnect(frames);

    // A frame's drawing runs from its timeout to the end of the last repaint before the next timeout; the
    // wait must not begin before that end, and what the next timeout comes later than the wait after it is
    // the timer's own cost.
    const auto wait = inside(form).prismTimer.wait();
    Sweep sweep;
    sweep.waitMicroseconds = static_cast<long long>(wait.count());
    std::vector<double> lateness;
    auto repaintEnd = repaints.ends.begin();
    for (std::size_t frame = 0; frame < FramesPerSweep; ++frame) {
        Clock::time_point drawn = timeouts[frame];
        for (; repaintEnd != repaints.ends.end() && *repaintEnd < timeouts[frame + 1]; ++repaintEnd)
            drawn = std::max(drawn, *repaintEnd);
        if (deadlines[frame] - wait < drawn)
            ++sweep.waitsBegunEarly;
        sweep.drawingSeconds += secondsBetween(timeouts[frame], drawn);
        lateness.push_back(secondsBetween(drawn + wait, timeouts[frame + 1]));
    }
    sweep.drawingSeconds /= static_cast<double>(FramesPerSweep);
    sweep.meanLateness = std::accumulate(lateness.begin(), lateness.end(), 0.0) / static_cast<double>(FramesPerSweep);
    std::sort(lateness.begin(), lateness.end());
    sweep.medianLateness = lateness[FramesPerSweep / 2];
    sweep.mostLateness = lateness.back();
    sweep.wallSeconds = secondsBetween(timeouts.front(), timeouts.back());
    sweep.floorSeconds = static_cast<double>(FramesPerSweep) * (duration<double>(wait).count() + sweep.drawingSeconds);
    sweep.cpuSeconds = cpuAtFinish - cpuAtStart;
    return sweep;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<Form10> shown = shownMainWindow();
    if (!shown)
        return 1;
    Form10 &form = *shown;
    inside(form).HScroll1->setValue(inside(form).HScroll1->minimum());
    RepaintWatch repaints;
    form.installEventFilter(&repaints);
    QObject::disconnect(&inside(form).prismTimer, &FrameTimer::timeout, &form, nullptr);

    // Three sweeps one after the other; their medians are the figures, so that one sweep the machine
    // happened to disturb does not stand for all.
    constexpr int Sweeps = 3;
    std::vector<double> wallRatios;
    std::vector<double> cpuShares;
    const QByteArray platform = QGuiApplication::platformName().toUtf8();
    for (int run = 1; run <= Sweeps; ++run) {
        const Sweep sweep = runSweep(form, repaints);
        std::printf("sweep %d of %d on %s: %zu frames at the fastest speed, wall %.3f s, CPU %.3f s\n", run, Sweeps,
                    platform.constData(), FramesPerSweep, sweep.wallSeconds, sweep.cpuSeconds);
        std::printf("  a frame drawn and repainted in %.1f us, then a wait of %lld us; waits begun before the "
                    "repaint's end: %d\n",
                    sweep.drawingSeconds * 1e6, sweep.waitMicroseconds, sweep.waitsBegunEarly);
        std::printf("  the next frame later than that: %.1f us mean, %.1f us median, %.1f us at most\n",
                    sweep.meanLateness * 1e6, sweep.medianLateness * 1e6, sweep.mostLateness * 1e6);
        std::printf("  wall time / %.3f s floor of 348 x (6 ms + drawing): %.3f; CPU time / wall time: %.3f\n",
                    sweep.floorSeconds, sweep.wallRatio(), sweep.cpuShare());
        wallRatios.push_back(sweep.wallRatio());
        cpuShares.push_back(sweep.cpuShare());
    }
    std::printf("wall time / floor, median of %d sweeps: %.3f (target <= 1.05)\n", Sweeps, median(wallRatios));
    std::printf("CPU time / wall time, median of %d sweeps: %.3f (target <= 0.05)\n", Sweeps, median(cpuShares));
    return 0;
}
