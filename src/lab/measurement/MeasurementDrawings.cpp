// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementDrawings.h"

#include "MeasurementFrame.h"
#include "canvas/Canvas.h"
#include "common/NumberRules.h"

#include <QFontMetricsF>

namespace {

// One ray of a run: from O to its circle point, the point's letter 5 units above it, the ray's line on to
// 1.5 times the point, O to the point once more so that it is current for the leg, the leg back to the
// normal and the foot's letter. The letters start with a dot in the colour of their medium.
void drawRayWithLetters(Canvas &canvas, double leg, double pointY, double pointLetterDx, QRgb letterDot,
                        const QString &pointLetter, const QString &footLetter)
{
    const Palette &colours = canvas.Colours();
    canvas.PlotAt(0, 0, colours.ray);
    canvas.LineBy(leg, pointY, colours.ray);
    canvas.PlotBy(pointLetterDx, -5, letterDot);
    canvas.PrintText(pointLetter);
    canvas.PlotAt(0, 0, colours.ray);
    canvas.LineBy(1.5 * leg, 1.5 * pointY, colours.ray);
    canvas.PlotAt(0, 0, colours.ray);
    canvas.LineBy(leg, pointY, colours.ray);
    canvas.LineBy(-leg, 0, colours.leg);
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
    const Palette &colours = canvas.Colours();
    canvas.PlotAt(0, 0, colours.ink);
    canvas.DrawCircle(0, 0, construction.radius, colours.ink);
    drawRayWithLetters(canvas, construction.upperLeg, construction.upperPointY, 0, colours.air, QStringLiteral("A"),
                       QStringLiteral("E"));
    drawRayWithLetters(canvas, construction.lowerLeg, construction.lowerPointY, -2, colours.glass, QStringLiteral("C"),
                       QStringLiteral("D"));
}

void DrawRadiusStep(Canvas &canvas, double radius, int &loopIndex)
{
    canvas.SetPenWidth(1);
    DrawAxisLines(canvas);
    ShadeMedia(canvas, GlassSide::Below, AirShade::LeftAsIs);
    DrawTicks(canvas, loopIndex);
    canvas.SetPenWidth(2);
    canvas.PlotAt(0, 0, canvas.Colours().ink);
    canvas.DrawCircle(0, 0, radius, canvas.Colours().ink);
}

void DrawRayAndLeg(Canvas &canvas, double leg, double pointY)
{
    const Palette &colours = canvas.Colours();
    canvas.PlotAt(0, 0, colours.ink);
    canvas.LineBy(1.5 * leg, 1.5 * pointY, colours.ray);
    canvas.PlotAt(0, 0, colours.ink);
    canvas.LineBy(leg, pointY, colours.ray);
    canvas.LineBy(-leg, 0, colours.leg);
}

// The lower label ends at the green bar's left end and the upper one starts at the red bar's right end, so
// the two never overlap.
void DrawResultRow(Canvas &canvas, const ResultRow &row, const QString &label)
{
    const double v = row.value;
    const double d = row.delta;
    const double y = row.baseY;

    const Palette &colours = canvas.Colours();
    canvas.PlotAt(v, y, colours.ink);
    canvas.FillBoxBy(-d, 1, colours.lowerBar);
    const QString lowerValue = PrintNumber(v - d);
    const double lowerWidth =
        QFontMetricsF(canvas.font()).horizontalAdvance(lowerValue) / canvas.Scale().pixelsPerUnitX();
    // A dot in the back colour moves to where the right-aligned label starts without leaving a mark.
    canvas.PlotBy(-lowerWidth, 0, canvas.BackColor());
    canvas.PrintText(lowerValue);
    canvas.PlotAt(v, y, colours.ink);
    canvas.FillBoxBy(d, 1, colours.upperBar);
    canvas.PrintText(v + d);
    canvas.PlotAt(v, y + 2, colours.ink);
    canvas.LineBy(0, -3, colours.ink);
    canvas.PlotBy(0, 0, colours.ink);
    canvas.PrintText(label);
}
