// SPDX-License-Identifier: GPL-3.0-or-later
// A click on "Пуск" with the default fields, delivered through the window as the window system delivers
// it and repainted through the event loop, against its floor: the same drawing on a bare canvas of the
// same size and ratio with its one painter. Both are timed in turn in one run; the medians over 1,000
// of each (LUCHEGRAN_BENCH_RUNS sets another count), and their ratio.
#include "Median.h"
#include "PaintCounter.h"
#include "ShownWindow.h"
#include "canvas/Canvas.h"
#include "common/Colours.h"
#include "measurement/MeasurementDrawings.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const std::unique_ptr<Form10> shown = shownMainWindow();
    if (!shown)
        return 1;
    Form10 &form = *shown;
    PaintCounter counter;
    inside(form).Picture1->installEventFilter(&counter);
    QWindow *window = form.windowHandle();
    const QPoint start = inside(form).Command1->mapTo(&form, inside(form).Command1->rect().center());

    // The click: press and release through the window, then the event loop until the canvas is painted.
    const auto click = [&] {
        const int paintsBefore = counter.paints;
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, start);
        for (int round = 0; round < 100 && counter.paints == paintsBefore; ++round)
            QCoreApplication::processEvents();
        return counter.paints > paintsBefore;
    };
    if (!click())
        return 1;
    const LabState &lab = inside(form).lab;
    const Construction construction{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY};

    // The floor: what the handler draws, on a canvas no window shows.
    Canvas bare(inside(form).Picture1->size(), inside(form).Picture1->DevicePixelRatio());
    int loopIndex = 0;
    const auto drawing = [&] {
        bare.Clear();
        bare.SetBackColor(Colour::White);
        bare.SetScale(-100, -100, 100, 100);
        DrawRunConstruction(bare, construction, GlassSide::Below, loopIndex);
        bare.Flush();
    };
    drawing();
    if (bare.image() != inside(form).Picture1->image())
        std::printf("warning: the bare canvas's drawing differs from the click's\n");

    const int requestedRuns = qEnvironmentVariableIntValue("LUCHEGRAN_BENCH_RUNS");
    const int Runs = requestedRuns > 0 ? requestedRuns : 1000;
    constexpr int WarmUp = 20; // the first runs warm the caches
    std::vector<double> clickMs;
    std::vector<double> drawingMs;
    const auto timed = [](const auto &work) {
        const auto started = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    for (int run = 0; run < Runs + WarmUp; ++run) {
        const double clicked = timed(click);
        const double drawn = timed(drawing);
        if (run >= WarmUp) {
            clickMs.push_back(clicked);
            drawingMs.push_back(drawn);
        }
    }
    const double clickMedian = median(clickMs);
    const double drawingMedian = median(drawingMs);
    std::printf("Start click, handled and repainted through the event loop: median %.3f ms over %d clicks\n",
                clickMedian, Runs);
    std::printf("the same drawing on a bare canvas with one painter: median %.3f ms\n", drawingMedian);
    std::printf("click over drawing %.2f (target <= 2)\n", clickMedian / drawingMedian);
    return 0;
}
