// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementFrame.h"

#include "canvas/Canvas.h"
#include "common/Colours.h"
#include "common/NumberRules.h"

using namespace Colour;

void DrawAxisLines(Canvas &canvas)
{
    canvas.PlotAt(-100, 0, Black);
    canvas.LineBy(200, 0, Black);
    canvas.PlotAt(0, -100, Black);
    canvas.LineBy(0, 200, Black);
}

void DrawTicks(Canvas &canvas, int &loopIndex)
{
    const auto multipleOfTen = [](int position) { return position == 10 * Floor(position / 10.0); };

    for (loopIndex = -100; loopIndex <= 100; loopIndex += 2) {
        const int x = loopIndex;
        canvas.PlotAt(x, 0, Black);
        if (multipleOfTen(x)) {
            canvas.LineBy(0, -4, Black);
            canvas.PlotAt(x - 4, 2, White);
            canvas.PrintText(x);
        } else {
            canvas.LineBy(0, -2, Black);
        }
    }
    // The numbers of the normal read upward, and the origin keeps only the boundary's 0.
    for (loopIndex = -100; loopIndex <= 100; loopIndex += 2) {
        const int y = loopIndex;
        canvas.PlotAt(0, y, Black);
        if (multipleOfTen(y) && y != 0) {
            canvas.LineBy(4, 0, Black);
            canvas.PlotAt(-10, y - 2, White);
            canvas.PrintText(-y);
        } else {
            canvas.LineBy(2, 0, Black);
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
    canvas.PlotAt(-100, 0, Black);
    canvas.FillBoxBy(200, towardsGlass, LightGrey);
    if (air == AirShade::Painted) {
        canvas.PlotAt(-100, 0, Black);
        canvas.FillBoxBy(200, -towardsGlass, White);
    }
    canvas.PlotAt(-90, glassBelow ? -90 : 90, White);
    canvas.PrintText(QStringLiteral("Воздух"));
    canvas.PlotAt(-90, glassBelow ? 90 : -90, White);
    canvas.PrintText(QStringLiteral("Стекло"));
}
