// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How far the measurement's numbers may go. The arithmetic is in double precision, but the canvas takes its
// coordinates in single precision, so a construction or a chart row must stay within that smaller range.

// A coordinate the canvas can be handed: finite and within single-precision range.
bool FitsCanvas(double coordinate);

// A ray from the origin through (x, y) on to 1.5 times that point, as the construction draws it.
bool RayFitsCanvas(double x, double y);

// A run's row of the comparison chart: its bars reach from n - Δn to n + Δn, and the mean row adds the
// last run's Δn to a mean no larger than the largest n, so each must stay within half the range.
bool ChartRowFits(double indexN, double deltaN);
