// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownDrawing.h"

#include "MeasurementFrame.h"
#include "canvas/Canvas.h"

void DrawShown(Canvas &canvas, const ShownDrawing &shown)
{
    // The tick loops need a counter; this one belongs to the copy, not to the window.
    int loopIndex = 0;
    switch (shown.kind) {
    case ShownDrawing::Kind::Other:
        return;
    case ShownDrawing::Kind::Frame:
        canvas.SetPenWidth(1);
        DrawAxisLines(canvas);
        DrawTicks(canvas, loopIndex);
        break;
    case ShownDrawing::Kind::Run:
        DrawRunConstruction(canvas, shown.construction, shown.glassBelow, loopIndex);
        break;
    case ShownDrawing::Kind::Stepwise:
        DrawRadiusStep(canvas, shown.construction.radius, loopIndex);
        break;
    }
    for (const auto &[leg, pointY] : shown.raySteps)
        DrawRayAndLeg(canvas, leg, pointY);
}

void ShownDrawing::addRayStep(double leg, double pointY)
{
    if (showsFrame())
        raySteps.emplace_back(leg, pointY);
}
