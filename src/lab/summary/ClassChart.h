// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "summary/ClassSummary.h"

#include <QString>

#include <vector>

class Canvas;

// The chart of the class: each counted pupil a point at its mean n with its Δn bar, ordered by n, the
// class's mean as a red line and one standard deviation either side of it as a grey band.
struct ClassChart {
    struct Point {
        double meanN = 0;
        double deltaN = 0;
    };
    std::vector<Point> points; // ascending in n
    double classMean = 0;
    double classDeviation = 0;
    // The n axis from low to high, a tick and a number every tickStep.
    double low = 1;
    double high = 2;
    double tickStep = 0.1;
};

ClassChart ClassChartOf(const ClassSummary &summary);

// Sets the canvas's scale itself, y upward: the pupil k-th in n (from 1) stands at x = k, its mean at y = n;
// x runs from 0 to the count + 1 and y from low to high inside margins for the numbers, which are measured in
// the canvas's font. The caller erases first.
void DrawClassChart(Canvas &canvas, const ClassChart &chart);

// "24 работы, n от 1,41 до 1,56, среднее 1,49".
QString ClassChartDescription(const ClassChart &chart);
