// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison chart: one result row per recorded run and one for their mean, once per Start.
#include "CanvasDescriptions.h"
#include "ChartRows.h"
#include "app/Form10.h"

void Form10::Command5_Click()
{
    if (!lab.CompareReady)
        return;
    Picture1->SetScale(ChartScale);
    Picture1->Clear();
    const Drawn::Chart chart = ChartOfRuns(lab);
    lab.MeanN = chart.meanN;
    show(chart);
    lab.CompareReady = false;
    confirm(CanvasDescription::ChartSummary(chart.indexN.size(), chart.meanN));
}
