// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChartRows.h"
#include "MeasurementFrame.h"

#include <QString>

class Canvas;

// The construction in user units (millimetres): the circle's radius and the two circle points, each as its
// signed distance from the normal (the leg) and its height.
struct Construction {
    double radius = 0;
    double upperLeg = 0;
    double upperPointY = 0;
    double lowerLeg = 0;
    double lowerPointY = 0;
    bool operator==(const Construction &) const = default;
};

// The drawings of the measurement. Each draws in the canvas's current scale and leaves the scale alone, so
// the same construction can be drawn again on a larger canvas; the handlers erase and set the scale first.

// A Start run's picture: the shaded media with glass below when n >= 1, the frame, then the circle, the
// rays with the letters A, E at the upper point and C, D at the lower one, and the legs.
void DrawRunConstruction(Canvas &canvas, const Construction &construction, GlassSide glass, int &loopIndex);

// The radius step: the frame with glass below, unshaded air, and the circle.
void DrawRadiusStep(Canvas &canvas, double radius, int &loopIndex);

// A leg step's ray from the origin through its circle point on to half a radius beyond, and the leg from
// the point back to the normal.
void DrawRayAndLeg(Canvas &canvas, double leg, double pointY);

// One row of the comparison chart: the green bar from n - Δn to n, the red bar from n to n + Δn, their end
// values and the row's label under a short mark at n.
void DrawResultRow(Canvas &canvas, const ResultRow &row, const QString &label);
