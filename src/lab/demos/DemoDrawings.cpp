// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoDrawings.h"

#include "canvas/Canvas.h"
#include "common/Colours.h"

using namespace Colour;

void DrawRayPath(Canvas &canvas, float x, float y, const OutgoingRay &ray, QRgb rayColour)
{
    canvas.PlotAt(0, 0, Black);
    canvas.LineBy(x, y, rayColour);
    canvas.PlotAt(0, 0, Black);
    canvas.LineBy(ray.refractedX, ray.refractedY, rayColour);
}

void DrawPrismFrame(Canvas &canvas, const PrismRay &ray, QRgb rayColour)
{
    canvas.PlotAt(-100, 0, Black);
    canvas.LineBy(100, -100, Black);
    canvas.LineBy(100, 100, Black);
    canvas.LineBy(-200, 0, Black);

    canvas.PlotAt(-200, -15, White);
    canvas.LineBy(170, -55, White);
    canvas.PlotAt(-30, -70, rayColour);
    canvas.LineBy(ray.insideDx, ray.insideDy, rayColour);
    canvas.LineBy(ray.outgoingDx, ray.outgoingDy, rayColour);
    canvas.LineBy(50, 0, rayColour);

    canvas.PlotBy(-50, 0, Black);
    canvas.LineBy(0, 100, Black);
    canvas.LineBy(0, -200, Black);
}
