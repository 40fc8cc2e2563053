// One whole sweep of the prism animation at the fastest speed, through the real event loop and timer:
// prints the wall time as a ratio to the floor of 348 waits of 6 ms, and the process's CPU time over that
// wall time, which shows whether the process sleeps between frames.
#include "app/Form10.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

constexpr int FramesPerSweep = 348;
constexpr double FloorSeconds = FramesPerSweep * 0.006;

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

    // The click draws the first frame; each timeout ends one wait and draws the next frame. After the
    // 347th timeout has drawn frame 348, a stop lets its wait run out and the 348th timeout draws nothing.
    int waitsOver = 0;
    std::chrono::steady_clock::time_point finished;
    double cpuAtFinish = 0;
    QObject::connect(&form.prismTimer, &QTimer::timeout, &form, [&] {
        ++waitsOver;
        if (waitsOver == FramesPerSweep - 1) {
            form.lab.PrismRunning = false;
        } else if (waitsOver == FramesPerSweep) {
            finished = std::chrono::steady_clock::now();
            cpuAtFinish = cpuSeconds();
            QCoreApplication::quit();
        }
    });

    const auto started = std::chrono::steady_clock::now();
    const double cpuAtStart = cpuSeconds();
    form.Command4->click();
    QApplication::exec();

    const double wallSeconds = std::chrono::duration<double>(finished - started).count();
    const double cpuUsed = cpuAtFinish - cpuAtStart;
    std::printf("prism sweep: %d frames at the fastest speed, wall %.3f s, CPU %.3f s\n", FramesPerSweep, wallSeconds,
                cpuUsed);
    std::printf("wall time / %.3f s floor: %.3f (target <= 1.05)\n", FloorSeconds, wallSeconds / FloorSeconds);
    std::printf("CPU time / wall time: %.3f (target <= 0.15)\n", cpuUsed / wallSeconds);
    return 0;
}
