// SPDX-License-Identifier: GPL-3.0-or-later
// The Start run: read the radius and the two legs, reject what cannot be drawn, show n, draw the
// construction to scale over the measurement frame and record the run.
#include "MeasurementDrawings.h"
#include "MeasurementTexts.h"
#include "NumberRange.h"
#include "Refraction.h"
#include "RunErrors.h"
#include "app/Form10.h"
#include "common/Colours.h"
#include "common/NumberRules.h"

#include <algorithm>
#include <cmath>

using namespace Colour;
using namespace MeasurementText;

void Form10::Command1_Click()
{
    // Every click starts from a cleared white canvas and ends a running prism animation.
    Picture1->Clear();
    DescribeCanvas(CanvasDescription::Blank());
    Command2->setText(QStringLiteral("Очистка"));
    lab.CompareReady = true;
    lab.PrismRunning = false;
    Picture2->setVisible(false);
    Picture1->SetBackColor(White);
    Picture1->SetScale(-100, -100, 100, 100);
    Label6->setText(QStringLiteral(" "));
    shownDrawing = {};

    lab.Radius = ParseNumber(Text1->toPlainText());
    lab.UpperLeg = ParseNumber(Text2->text());
    lab.LowerLeg = ParseNumber(Text3->text());
    if (lab.Radius == 0 || lab.UpperLeg == 0 || lab.LowerLeg == 0) {
        Text4->setPlainText(EnterData);
        return;
    }

    lab.LowerLeg = LowerLegOppositeTo(lab.UpperLeg, lab.LowerLeg);
    if (!(std::abs(lab.LowerLeg) < lab.Radius)) {
        Label6->setText(LegTooLong);
        Text3->clear();
        return;
    }
    const auto lowerPointY = LowerPointYFor(lab.Radius, lab.LowerLeg);
    if (!lowerPointY) {
        Text4->setPlainText(EnterData);
        return;
    }
    lab.LowerPointY = *lowerPointY;
    if (!(std::abs(lab.UpperLeg) < lab.Radius)) {
        Label6->setText(LegTooLong);
        Text2->clear();
        return;
    }

    // What the number range cannot carry through the drawing, the run table and the chart is refused
    // before anything is drawn or recorded.
    const auto upperPointY = UpperPointYFor(lab.Radius, lab.UpperLeg);
    const auto indexN = IndexFromLegs(lab.UpperLeg, lab.LowerLeg);
    const auto errors =
        indexN ? ErrorsOfRun(LegErrorMm, LegErrorMm, lab.UpperLeg, lab.LowerLeg, *indexN) : std::nullopt;
    if (!upperPointY || !errors || !FitsCanvas(lab.Radius) || !ChartRowFits(*indexN, errors->absolute)) {
        Text4->setPlainText(EnterData);
        return;
    }
    lab.UpperPointY = *upperPointY;

    Picture1->SetPenWidth(1);
    lab.IndexN = *indexN;
    Text4->setPlainText(IndexText(lab.IndexN));

    const Construction construction{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY};
    DrawRunConstruction(*Picture1, construction, lab.IndexN >= 1, lab.LoopIndex);
    shownDrawing = {ShownDrawing::Kind::Run, construction, true, true, lab.IndexN >= 1, {}};

    // From the seventh run on, the latest run replaces row 6.
    lab.RunCount = std::min(lab.RunCount + 1, RunTable::Rows);
    const int i = lab.RunCount;
    lab.RunN[i] = lab.IndexN;
    lab.RunNCopy[i] = lab.IndexN;
    lab.RunUpperErr[i] = LegErrorMm;
    lab.RunLowerErr[i] = LegErrorMm;
    lab.RunRadius[i] = lab.Radius;
    lab.RunUpperLeg[i] = lab.UpperLeg;
    lab.RunLowerLeg[i] = lab.LowerLeg;
    // The errors were worked out from these very legs and n before anything was drawn.
    lab.RelError = errors->relative;
    lab.RunDeltaN[i] = errors->absolute;
    lab.RunDeltaNCopy[i] = errors->absolute;
    DescribeCanvas(CanvasDescription::Run(construction, lab.IndexN, lab.RunDeltaN[i], lab.IndexN >= 1));
}
