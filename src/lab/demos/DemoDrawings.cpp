// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoDrawings.h"

#include "canvas/Canvas.h"

void DrawRayPath(Canvas &canvas, float x, float y, const OutgoingRay &ray, QRgb rayColour)
{
    const Palette &colours = canvas.Colours();
    const QRgb shown = colours.rayPath(rayColour, colours.ground(canvas.BackColor()));
    canvas.PlotAt(0, 0, colours.ink);
    canvas.LineBy(x, y, shown);
    canvas.PlotAt(0, 0, colours.ink);
    canvas.LineBy(ray.refractedX, ray.refractedY, shown);
}

void DrawPrismFrame(Canvas &canvas, const PrismRay &ray, QRgb rayColour)
{
    const Palette &colours = canvas.Colours();
    const QRgb shown = colours.prismRay(rayColour);
    canvas.PlotAt(-100, 0, colours.prismInk);
    canvas.LineBy(100, -100, colours.prismInk);
    canvas.LineBy(100, 100, colours.prismInk);
    canvas.LineBy(-200, 0, colours.prismInk);

    canvas.PlotAt(-200, -15, colours.beam);
    canvas.LineBy(170, -55, colours.beam);
    canvas.PlotAt(-30, -70, shown);
    canvas.LineBy(ray.insideDx, ray.insideDy, shown);
    canvas.LineBy(ray.outgoingDx, ray.outgoingDy, shown);
    canvas.LineBy(50, 0, shown);

    canvas.PlotBy(-50, 0, colours.prismInk);
    canvas.LineBy(0, 100, colours.prismInk);
    canvas.LineBy(0, -200, colours.prismInk);
}
