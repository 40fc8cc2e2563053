// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementDrawings.h"

#include "MeasurementFrame.h"
#include "canvas/Canvas.h"
#include "common/Colours.h"
#include "common/NumberRules.h"

#include <QFontMetricsF>

using namespace Colour;

namespace {

// One ray of a run: from O to its circle point, the point's letter 5 units above it, the ray's line on to
// 1.5 times the point, O to the point once more so that it is current for the leg, the leg back to the
// normal and the foot's letter. The letters start with a dot in the colour of their medium.
void drawRayWithLetters(Canvas &canvas, double leg, double pointY, double pointLetterDx, QRgb letterDot,
                        const QString &pointLetter, const QString &footLetter)
{
    canvas.PlotAt(0, 0, Cyan);
    canvas.LineBy(leg, pointY, Cyan);
    canvas.PlotBy(pointLetterDx, -5, letterDot);
    canvas.PrintText(pointLetter);
    canvas.PlotAt(0, 0, Cyan);
    canvas.LineBy(1.5 * leg, 1.5 * pointY, Cyan);
    canvas.PlotAt(0, 0, Cyan);
    canvas.LineBy(leg, pointY, Cyan);
    canvas.LineBy(-leg, 0, Red);
    canvas.PlotBy(3, -5, letterDot);
    canvas.PrintText(footLetter);
}

} // namespace

void DrawRunConstruction(Canvas &canvas, const Construction &construction, GlassSide glass, int &loopIndex)
{
    canvas.SetPenWidth(1);
    ShadeMedia(canvas, glass, AirShade::Painted);
    DrawAxisLines(canvas);
    DrawTicks(canvas, loopIndex);

    // The circle first, so that the rays and legs lie over it.
    canvas.SetPenWidth(2);
    canvas.PlotAt(0, 0, Black);
    canvas.DrawCircle(0, 0, construction.radius, Black);
    drawRayWithLetters(canvas, construction.upperLeg, construction.upperPointY, 0, White, QStringLiteral("A"),
                       QStringLiteral("E"));
    drawRayWithLetters(canvas, construction.lowerLeg, construction.lowerPointY, -2, LightGrey, QStringLiteral("C"),
                       QStringLiteral("D"));
}

void DrawRadiusStep(Canvas &canvas, double radius, int &loopIndex)
{
    canvas.SetPenWidth(1);
    DrawAxisLines(canvas);
    ShadeMedia(canvas, GlassSide::Below, AirShade::LeftAsIs);
    DrawTicks(canvas, loopIndex);
    canvas.SetPenWidth(2);
    canvas.PlotAt(0, 0, Black);
    canvas.DrawCircle(0, 0, radius, Black);
}

void DrawRayAndLeg(Canvas &canvas, double leg, double pointY)
{
    canvas.PlotAt(0, 0, Black);
    canvas.LineBy(1.5 * leg, 1.5 * pointY, Cyan);
    canvas.PlotAt(0, 0, Black);
    canvas.LineBy(leg, pointY, Cyan);
    canvas.LineBy(-leg, 0, Red);
}

// The lower label ends at the green bar's left end and the upper one starts at the red bar's right end, so
// the two never overlap.
void DrawResultRow(Canvas &canvas, const ResultRow &row, const QString &label)
{
    const double v = row.value;
    const double d = row.delta;
    const double y = row.baseY;

    canvas.PlotAt(v, y, Black);
    canvas.FillBoxBy(-d, 1, Green);
    const QString lowerValue = PrintNumber(v - d);
    const double lowerWidth =
        QFontMetricsF(canvas.font()).horizontalAdvance(lowerValue) / canvas.Scale().pixelsPerUnitX();
    // A dot in the back colour moves to where the right-aligned label starts without leaving a mark.
    canvas.PlotBy(-lowerWidth, 0, canvas.BackColor());
    canvas.PrintText(lowerValue);
    canvas.PlotAt(v, y, Black);
    canvas.FillBoxBy(d, 1, Red);
    canvas.PrintText(v + d);
    canvas.PlotAt(v, y + 2, Black);
    canvas.LineBy(0, -3, Black);
    canvas.PlotBy(0, 0, Black);
    canvas.PrintText(label);
}
