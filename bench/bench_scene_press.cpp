// SPDX-License-Identifier: GPL-3.0-or-later
// Presses on the canvas as the record of what it shows grows: each press delivered through the window as the
// window system delivers it, handled and repainted through the event loop, at a pixel of its own so that no
// press repeats one the record keeps. The record keeps 1,000 drawings one by one; past them each press takes
// the earliest kept one as pixels. The canvas is cleared and pressed on until 50 presses have gone past the
// 1,000, 24 times after one that warms the caches (LUCHEGRAN_BENCH_RUNS sets another count): a press varies
// by more than a prism frame with where its ray runs, so the first press past them, one in each round, is
// taken less the presses just before it, over many rounds. Printed: the median press with at most 50
// drawings kept against the one with 950 to 999 kept, the presses past them (the first of a cleared canvas,
// and the rest) against a prism frame, the very first, which makes the image of the earlier pixels, and a
// move of the keyboard's cross-hair at both ends of the record.
#include "Median.h"
#include "PaintCounter.h"
#include "ShownWindow.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

template <typename Work> double timedMs(const Work &work)
{
    const auto started = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

constexpr std::size_t NearlyEmpty = 50;
constexpr std::size_t NearlyFull = 950;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const std::unique_ptr<Form10> shown = shownMainWindow();
    if (!shown)
        return 1;
    Form10 &form = *shown;
    PictureBox &canvas = *inside(form).Picture1;
    const Scene &scene = inside(form).scene;
    PaintCounter counter;
    canvas.installEventFilter(&counter);
    QWindow *window = form.windowHandle();

    // Whatever the handler did, then the event loop until the canvas is painted.
    const auto repainted = [&](const auto &handled) {
        const int paintsBefore = counter.paints;
        handled();
        for (int round = 0; round < 100 && counter.paints == paintsBefore; ++round)
            QCoreApplication::processEvents();
    };

    // The presses' pixels: a block of 40 × 30 in the air right of the normal, more than the record keeps.
    const QPointF origin = canvas.LogicalScale().toPixel(0, 0);
    std::vector<QPoint> pixels;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 40; ++column)
            pixels.push_back(canvas.mapTo(
                &form, QPoint(static_cast<int>(origin.x()) + 20 + column, static_cast<int>(origin.y()) - 20 - row)));
    }

    const int requestedRuns = qEnvironmentVariableIntValue("LUCHEGRAN_BENCH_RUNS");
    const int periods = requestedRuns > 0 ? requestedRuns : 24;
    // Presses past the most, each of which takes the earliest kept drawing as pixels.
    constexpr std::size_t PastTheMost = 50;
    std::vector<double> nearlyEmptyMs;
    std::vector<double> nearlyFullMs;
    std::vector<double> firstIntoPixelsMs;
    // Each round's first press past the most less the median of the ten just before it, whose rays run
    // beside its own: a press costs more or less with its ray.
    std::vector<double> lastBeforeMs;
    std::vector<double> firstStepMs;
    std::vector<double> intoPixelsMs;
    double veryFirstIntoPixelsMs = 0;
    std::vector<double> moveEmptyMs;
    std::vector<double> moveFullMs;
    const auto moves = [&](std::vector<double> &into) {
        canvas.setFocus();
        for (int move = 0; move < 20; ++move) {
            const Qt::Key key = move % 2 == 0 ? Qt::Key_Right : Qt::Key_Left;
            into.push_back(timedMs([&] { repainted([&] { QTest::keyClick(&canvas, key); }); }));
        }
    };
    std::size_t press = 0;
    // The first period warms the caches.
    for (int period = 0; period <= periods; ++period) {
        inside(form).Command2_Click();
        const bool measured = period > 0;
        std::size_t past = 0;
        while (past < PastTheMost) {
            const std::size_t kept = scene.drawings().size();
            if (measured && kept == NearlyEmpty / 2)
                moves(moveEmptyMs);
            else if (measured && kept == (NearlyFull + Scene::MostDrawings) / 2)
                moves(moveFullMs);
            const QPoint at = pixels[press++ % pixels.size()];
            const double ms = timedMs([&] { repainted([&] { QTest::mouseClick(window, Qt::LeftButton, {}, at); }); });
            if (kept >= Scene::MostDrawings)
                ++past;
            if (!measured) {
                if (past == 1 && kept >= Scene::MostDrawings)
                    veryFirstIntoPixelsMs = ms;
                continue;
            }
            if (kept <= NearlyEmpty)
                nearlyEmptyMs.push_back(ms);
            else if (kept >= NearlyFull && kept < Scene::MostDrawings)
                nearlyFullMs.push_back(ms);
            else if (kept >= Scene::MostDrawings)
                (past == 1 ? firstIntoPixelsMs : intoPixelsMs).push_back(ms);
            if (kept + 10 >= Scene::MostDrawings && kept < Scene::MostDrawings)
                lastBeforeMs.push_back(ms);
            if (kept >= Scene::MostDrawings && past == 1) {
                firstStepMs.push_back(ms - median(lastBeforeMs));
                lastBeforeMs.clear();
            }
        }
    }

    // A prism frame, drawn and repainted; the timer that would draw the next one is stopped each time.
    inside(form).Command4_Click();
    std::vector<double> frameMs;
    for (int frame = 0; frame < 2 * 348; ++frame) {
        frameMs.push_back(timedMs([&] { repainted([&] { inside(form).PrismFrame(); }); }));
        inside(form).prismTimer.stop();
    }
    inside(form).Command2_Click();

    const double empty = median(nearlyEmptyMs);
    const double full = median(nearlyFullMs);
    const double firstIntoPixels = median(firstIntoPixelsMs);
    const double intoPixels = median(intoPixelsMs);
    const double frame = median(frameMs);
    std::printf("press, handled and repainted, with at most %zu drawings kept: median %.3f ms over %zu presses\n",
                NearlyEmpty, empty, nearlyEmptyMs.size());
    std::printf("press with %zu to %zu drawings kept: median %.3f ms over %zu presses\n", NearlyFull,
                Scene::MostDrawings - 1, full, nearlyFullMs.size());
    std::printf("press past the %zu, the earliest drawing taken as pixels: the first median %.3f ms over %zu, the "
                "others %.3f ms over %zu\n",
                Scene::MostDrawings, firstIntoPixels, firstIntoPixelsMs.size(), intoPixels, intoPixelsMs.size());
    std::printf("the very first press past them, which makes the image of the earlier pixels: %.3f ms\n",
                veryFirstIntoPixelsMs);
    std::printf("prism frame, drawn and repainted: median %.3f ms over %zu\n", frame, frameMs.size());
    std::printf("cross-hair move with few drawings kept: median %.3f ms; with nearly %zu: median %.3f ms\n",
                median(moveEmptyMs), Scene::MostDrawings, median(moveFullMs));
    std::printf("cross-hair move, nearly full over nearly empty %.2f (target within 1.20)\n",
                median(moveFullMs) / median(moveEmptyMs));
    std::printf("the first step into pixels (that press less the ten before it) over a prism frame %.2f, the "
                "others (those presses less a press) %.2f (target <= 1)\n",
                median(firstStepMs) / frame, (intoPixels - full) / frame);
    std::printf("press, nearly full over nearly empty %.2f (target within 1.20)\n", full / empty);
    return 0;
}
