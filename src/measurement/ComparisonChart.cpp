// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison chart: one result row per recorded run and one for their mean, once per Start.
#include "ChartRows.h"
#include "MeasurementDrawings.h"
#include "RunReport.h"
#include "app/Form10.h"
#include "common/NumberRules.h"

void Form10::Command5_Click()
{
    if (!lab.CompareReady)
        return;
    Picture1->SetScale(0, 0, 5, 40);
    Picture1->Clear();
    shownDrawing = {};
    lab.MeanN = 0;
    for (lab.LoopIndex = 1; lab.LoopIndex <= lab.RunCount; ++lab.LoopIndex) {
        const int i = lab.LoopIndex;
        DrawResultRow(*Picture1, RunRow(lab.RunN[i], lab.RunDeltaN[i], i), PrintNumber(lab.RunN[i]));
        lab.MeanN += lab.RunN[i];
        if (lab.LoopIndex == lab.RunCount) {
            lab.MeanN = MeanOfRuns(lab.MeanN, lab.RunCount);
            DrawResultRow(*Picture1, MeanRow(lab.MeanN, lab.RunDeltaNCopy[lab.RunCount], lab.RunCount),
                          PrintNumber(lab.MeanN) + QStringLiteral("ср."));
        }
    }
    lab.CompareReady = false;
    const auto runs = static_cast<std::size_t>(lab.RunCount);
    DescribeCanvas(CanvasDescription::Chart(std::span(lab.RunN).subspan(1, runs),
                                            std::span(lab.RunDeltaN).subspan(1, runs), lab.MeanN,
                                            lab.RunDeltaNCopy[lab.RunCount], SlopeOfRuns(lab)));
}
