// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/UserScale.h"

// The comparison chart's rows, in its scale (0, 0)–(5, 40): x is the axis of n, y grows downward.
// A result row shows a value v with its error d: a green bar from v - d to v, a red bar from v to v + d,
// both one unit high below the base line y, and a tick at v from y + 2 up to y - 1.
inline constexpr UserRectangle ChartScale{0, 0, 5, 40};

struct ResultRow {
    double value = 0;
    double delta = 0;
    double baseY = 0;
};

// Run i (1 to 6) has its base line at y = 4·i.
ResultRow RunRow(double indexN, double deltaN, int run);

// The mean of runCount runs stands below the last run row, at y = 20 + 3·runCount.
ResultRow MeanRow(double meanN, double deltaN, int runCount);

// The mean of the recorded n from their sum, rounded down to hundredths.
double MeanOfRuns(double sumOfN, int runCount);
