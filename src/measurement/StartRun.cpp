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

#include <cmath>

using namespace Colour;
using namespace MeasurementText;

void Form10::Command1_Click()
{
    // Every click starts from a cleared white canvas and ends a running prism animation.
    Picture1->Clear();
    Command2->setText(QStringLiteral("Очистка"));
    lab.CompareReady = true;
    lab.PrismRunning = false;
    Picture2->setVisible(false);
    Picture1->SetBackColor(White);
    Picture1->SetScale(MeasurementScale);
    writeMessage(QStringLiteral(" "));

    lab.Radius = ParseNumber(Text1->toPlainText());
    lab.UpperLeg = ParseNumber(Text2->text());
    lab.LowerLeg = ParseNumber(Text3->text());
    if (lab.Radius == 0 || lab.UpperLeg == 0 || lab.LowerLeg == 0) {
        writeResult(EnterData);
        return;
    }

    lab.LowerLeg = LowerLegOppositeTo(lab.UpperLeg, lab.LowerLeg);
    if (!(std::abs(lab.LowerLeg) < lab.Radius)) {
        writeMessage(LegTooLong);
        Text3->clear();
        return;
    }
    const auto lowerPointY = LowerPointYFor(lab.Radius, lab.LowerLeg);
    if (!lowerPointY) {
        writeResult(EnterData);
        return;
    }
    lab.LowerPointY = *lowerPointY;
    if (!(std::abs(lab.UpperLeg) < lab.Radius)) {
        writeMessage(LegTooLong);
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
        writeResult(EnterData);
        return;
    }
    lab.UpperPointY = *upperPointY;

    Picture1->SetPenWidth(1);
    lab.IndexN = *indexN;
    // Recorded as the construction is drawn, so that the drawing names its run.
    const RecordedRun recorded = RecordRun(lab, {lab.IndexN, lab.Radius, lab.UpperLeg, lab.LowerLeg});
    // The run is heard by its row of the table, as the chart and the copied table number it, out of the six
    // rows there are: "3 из 6" is the third of at most six, and a seventh run, which takes row 6 again, is
    // "6 из 6".
    writeResult(IndexText(lab.IndexN),
                IndexText(lab.IndexN) + QStringLiteral(", измерение %1 из %2").arg(recorded.row).arg(RunTable::Rows));
    lab.RelError = recorded.relativeError;
    const Construction construction{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY};
    show(Drawn::Run{construction, GlassSideFor(lab.IndexN), recorded.row, lab.IndexN, lab.RunDeltaN[recorded.row]});
}
