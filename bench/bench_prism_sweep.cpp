// SPDX-License-Identifier: GPL-3.0-or-later
// One whole sweep of the prism animation at the fastest speed, through the real event loop and timer, on the
// platform QT_QPA_PLATFORM names. Its floor is 348 frames, each drawn, repainted and then waited 6 ms for:
// the bench first draws and repaints 348 frames back to back to measure a frame's drawing, then runs the sweep
// and prints its wall time as a ratio to that floor, and the process's CPU time over the wall time, which
// shows whether it sleeps between frames.
#include "app/Form10.h"

#include <QApplication>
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    Form10 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.HScroll1->setValue(form.HScroll1->minimum());
    RepaintWatch repaints;
    form.installEventFilter(&repaints);

    // Each timeout is timed before it draws its frame. The click draws the first frame; after the 347th
    // timeout has drawn frame 348, a stop lets its wait run out and the 348th timeout draws nothing.
    QObject::disconnect(&form.prismTimer, &FrameTimer::timeout, &form, &Form10::PrismFrame);
    std::vector<Clock::time_point> timeouts;
    timeouts.reserve(FramesPerSweep + 1);
    std::vector<Clock::time_point> deadlines;
    deadlines.reserve(FramesPerSweep);
    double cpuAtFinish = 0;
    QObject::connect(&form.prismTimer, &FrameTimer::timeout, &form, [&] {
        timeouts.push_back(Clock::now());
        deadlines.push_back(form.prismTimer.deadline());
        form.PrismFrame();
        if (deadlines.size() == FramesPerSweep - 1) {
            form.lab.PrismRunning = false;
        } else if (deadlines.size() == FramesPerSweep) {
            cpuAtFinish = cpuSeconds();
            QCoreApplication::quit();
        }
    });

    const double cpuAtStart = cpuSeconds();
    timeouts.push_back(Clock::now());
    form.Command4->click();
    QApplication::exec();

    // A frame's drawing runs from its timeout to the end of the last repaint before the next timeout; the
    // wait must not begin before that end, and what the next timeout comes later than the wait after it is
    // the timer's own cost.
    const auto wait = form.prismTimer.wait();
    double drawing = 0;
    std::vector<double> lateness;
    int waitsBegunEarly = 0;
    auto repaintEnd = repaints.ends.begin();
    for (std::size_t frame = 0; frame < FramesPerSweep; ++frame) {
        Clock::time_point drawn = timeouts[frame];
        for (; repaintEnd != repaints.ends.end() && *repaintEnd < timeouts[frame + 1]; ++repaintEnd)
            drawn = std::max(drawn, *repaintEnd);
        if (deadlines[frame] - wait < drawn)
            ++waitsBegunEarly;
        drawing += secondsBetween(timeouts[frame], drawn);
        lateness.push_back(secondsBetween(drawn + wait, timeouts[frame + 1]));
    }
    drawing /= static_cast<double>(FramesPerSweep);
    const double meanLateness =
        std::accumulate(lateness.begin(), lateness.end(), 0.0) / static_cast<double>(FramesPerSweep);
    std::sort(lateness.begin(), lateness.end());
    const double wallSeconds = secondsBetween(timeouts.front(), timeouts.back());
    const double floorSeconds = static_cast<double>(FramesPerSweep) * (duration<double>(wait).count() + drawing);
    const double cpuUsed = cpuAtFinish - cpuAtStart;

    std::printf("prism sweep on %s: %zu frames at the fastest speed, wall %.3f s, CPU %.3f s\n",
                qPrintable(QGuiApplication::platformName()), FramesPerSweep, wallSeconds, cpuUsed);
    std::printf("a frame drawn and repainted in %.1f us, then a wait of %lld us; waits begun before the repaint's "
                "end: %d\n",
                drawing * 1e6, static_cast<long long>(wait.count()), waitsBegunEarly);
    std::printf("the next frame later than that: %.1f us mean, %.1f us median, %.1f us at most\n", meanLateness * 1e6,
                lateness[FramesPerSweep / 2] * 1e6, lateness.back() * 1e6);
    std::printf("wall time / %.3f s floor of 348 x (6 ms + drawing): %.3f (target <= 1.01)\n", floorSeconds,
                wallSeconds / floorSeconds);
    std::printf("CPU time / wall time: %.3f (target <= 0.05)\n", cpuUsed / wallSeconds);
    return 0;
}
