// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementFrame.h"

#include "canvas/Canvas.h"
#include "common/Colours.h"
#include "common/NumberRules.h"

using namespace Colour;

void DrawAxisLines(Canvas &canvas)
{
    const QRgb ink = canvas.Colours().ink;
    canvas.PlotAt(-100, 0, ink);
    canvas.LineBy(200, 0, ink);
    canvas.PlotAt(0, -100, ink);
    canvas.LineBy(0, 200, ink);
}

void DrawTicks(Canvas &canvas, int &loopIndex)
{
    const auto multipleOfTen = [](int position) { return position == 10 * Floor(position / 10.0); };
    const QRgb ink = canvas.Colours().ink;

    for (loopIndex = -100; loopIndex <= 100; loopIndex += 2) {
        const int x = loopIndex;
        canvas.PlotAt(x, 0, ink);
        if (multipleOfTen(x)) {
            canvas.LineBy(0, -4, ink);
            canvas.PlotAt(x - 4, 2, White);
            canvas.PrintText(x);
        } else {
            canvas.LineBy(0, -2, ink);
        }
    }
    // The numbers of the normal read upward, and the origin keeps only the boundary's 0.
    for (loopIndex = -100; loopIndex <= 100; loopIndex += 2) {
        const int y = loopIndex;
        canvas.PlotAt(0, y, ink);
        if (multipleOfTen(y) && y != 0) {
            canvas.LineBy(4, 0, ink);
            canvas.PlotAt(-10, y - 2, White);
            canvas.PrintText(-y);
        } else {
            canvas.LineBy(2, 0, ink);
        }
    }
}

GlassSide GlassSideFor(double indexN)
{
    return indexN >= 1 ? GlassSide::Below : GlassSide::Above;
}

void ShadeMedia(Canvas &canvas, GlassSide glass, AirShade air)
{
    const bool glassBelow = glass == GlassSide::Below;
    const double towardsGlass = glassBelow ? 100 : -100;
    const Palette &colours = canvas.Colours();
    canvas.PlotAt(-100, 0, colours.ink);
    canvas.FillBoxBy(200, towardsGlass, colours.glass);
    if (air == AirShade::Painted) {
        canvas.PlotAt(-100, 0, colours.ink);
        canvas.FillBoxBy(200, -towardsGlass, colours.air);
    }
    canvas.PlotAt(-90, glassBelow ? -90 : 90, White);
    canvas.PrintText(QStringLiteral("Воздух"));
    canvas.PlotAt(-90, glassBelow ? 90 : -90, White);
    canvas.PrintText(QStringLiteral("Стекло"));
}
