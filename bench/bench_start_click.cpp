// A click on "Пуск" with the default fields, handled and the canvas repainted: the median over 1,000
// clicks, as a ratio to one 60 Hz frame.
#include "app/Form10.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    Form10 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    constexpr int Clicks = 1000;
    std::vector<double> milliseconds;
    milliseconds.reserve(Clicks);
    for (int click = 0; click < Clicks + 20; ++click) {
        const auto started = std::chrono::steady_clock::now();
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        form.repaint();
        const auto finished = std::chrono::steady_clock::now();
        if (click >= 20) // the first clicks warm the caches
            milliseconds.push_back(std::chrono::duration<double, std::milli>(finished - started).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds[milliseconds.size() / 2];
    std::printf("Start click, handled and repainted: median %.3f ms, 99th percentile %.3f ms over %d clicks\n", median,
                milliseconds[milliseconds.size() * 99 / 100], Clicks);
    std::printf("ratio to one 60 Hz frame (16 ms) %.3f (target < 1)\n", median / 16.0);
    return 0;
}
