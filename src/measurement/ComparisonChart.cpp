// The comparison chart: one result row per recorded run and one for their mean, once per Start.
#include "ChartRows.h"
#include "app/Form10.h"
#include "common/Colours.h"
#include "common/NumberRules.h"

#include <QFontMetricsF>

using namespace Colour;

namespace {

// The green bar spans v - d to v and the red bar v to v + d, as their labels say; the lower label ends at
// the green bar's left end and the upper one starts at the red bar's right end, so they never overlap.
void drawResultRow(Canvas &canvas, const ResultRow &row, const QString &label)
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

} // namespace

void Form10::Command5_Click()
{
    if (!lab.CompareReady)
        return;
    Picture1->SetScale(0, 0, 5, 40);
    Picture1->Clear();
    lab.MeanN = 0;
    for (lab.LoopIndex = 1; lab.LoopIndex <= lab.RunCount; ++lab.LoopIndex) {
        const int i = lab.LoopIndex;
        drawResultRow(*Picture1, RunRow(lab.RunN[i], lab.RunDeltaN[i], i), PrintNumber(lab.RunN[i]));
        lab.MeanN += lab.RunN[i];
        if (lab.LoopIndex == lab.RunCount) {
            lab.MeanN = MeanOfRuns(lab.MeanN, lab.RunCount);
            drawResultRow(*Picture1, MeanRow(lab.MeanN, lab.RunDeltaNCopy[lab.RunCount], lab.RunCount),
                          PrintNumber(lab.MeanN) + QStringLiteral("ср."));
        }
    }
    lab.CompareReady = false;
}
