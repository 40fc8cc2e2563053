// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement's handlers: the Start run, the stepwise construction on Enter and the comparison chart.
#include "common/Colours.h"
#include "common/NumberRules.h"
#include "common/NumberTexts.h"
#include "controls/KeyCodes.h"
#include "main/Form10.h"
#include "measurement/CanvasDescriptions.h"
#include "measurement/ChartRows.h"
#include "measurement/MeasurementDrawings.h"
#include "measurement/MeasurementFrame.h"
#include "measurement/MeasurementTexts.h"
#include "measurement/NumberRange.h"
#include "measurement/Refraction.h"
#include "measurement/RunErrors.h"

#include <QTextCursor>

#include <cmath>

using namespace Colour;
using namespace MeasurementText;

// The Start run: read the radius and the two legs, reject what cannot be drawn, show n, draw the
// construction to scale over the measurement frame and record the run.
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
    // Recorded as the construction is drawn, so that the drawing carries its run's Δn.
    const RecordedRun recorded = RecordRun(lab, {lab.IndexN, lab.Radius, lab.UpperLeg, lab.LowerLeg});
    // The run is heard by its row of the table, as the chart and the copied table number it, out of the six
    // rows there are: "3 из 6" is the third of at most six, and a seventh run, which takes row 6 again, is
    // "6 из 6".
    writeResult(IndexText(lab.IndexN),
                CanvasDescription::HeardIndex(lab.IndexN) +
                    QStringLiteral(", измерение %1 из %2").arg(recorded.row).arg(RunTable::Rows));
    lab.RelError = recorded.relativeError;
    const Construction construction{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY};
    putOnCanvas(Drawn::Run{construction, GlassSideFor(lab.IndexN), lab.IndexN, lab.RunDeltaN[recorded.row]});
    keepForRecovery();
}

// The stepwise construction: Enter in the radius field starts a new drawing with the frame and the circle,
// Enter in a leg field adds its rays and legs. Nothing is recorded here; that is the Start run's job.
void Form10::radiusStep()
{
    // Read before anything is erased, so that a circle too large to draw leaves the canvas as it was.
    lab.Radius = ParseNumber(Text1->toPlainText());
    if (!FitsCanvas(lab.Radius)) {
        writeResult(EnterData);
        return;
    }

    Picture1->Clear();
    Picture1->SetScale(MeasurementScale);
    putOnCanvas(Drawn::RadiusStep{lab.Radius});

    Text1->setPlainText(SignedText(lab.Radius));
    // The Enter that the field receives next then breaks the line after the number, not before it.
    Text1->moveCursor(QTextCursor::End);
    // The message area keeps its text at this step; a screen reader hears what was drawn and what comes next.
    confirm(QStringLiteral("Окружность радиусом %1 мм; введите верхний катет").arg(MeasuredNumber(lab.Radius)));
}

void Form10::upperLegStep()
{
    lab.UpperLeg = ParseNumber(Text2->text());
    if (std::abs(lab.UpperLeg) > lab.Radius) {
        writeMessage(LegLongerThanHypotenuse);
        return;
    }
    const auto upperPointY = UpperPointYFor(lab.Radius, lab.UpperLeg);
    if (!upperPointY) {
        writeResult(EnterData);
        return;
    }

    writeMessage(PressStart);
    lab.UpperPointY = *upperPointY;
    putOnCanvas(Drawn::UpperLegStep{lab.Radius, lab.UpperLeg, lab.UpperPointY});
}

void Form10::lowerLegStep()
{
    lab.UpperLeg = ParseNumber(Text2->text());
    const auto upperPointY = UpperPointYFor(lab.Radius, lab.UpperLeg);
    if (upperPointY)
        lab.UpperPointY = *upperPointY;
    lab.LowerLeg = ParseNumber(Text3->text());
    if (std::abs(lab.LowerLeg) > lab.Radius) {
        writeMessage(LegLongerThanHypotenuse);
        return;
    }
    // An upper point off the circle has no height of its own; a ray to an earlier one would be wrong.
    if (std::abs(lab.UpperLeg) > lab.Radius) {
        writeMessage(LegLongerThanHypotenuse);
        return;
    }

    const double lowerLeg = LowerLegOppositeTo(lab.UpperLeg, lab.LowerLeg);
    const auto lowerPointY = LowerPointYFor(lab.Radius, lowerLeg);
    const auto indexN = IndexFromLegs(lab.UpperLeg, lowerLeg);
    if (!upperPointY || !lowerPointY || (lowerLeg != 0 && !indexN)) {
        writeResult(EnterData);
        return;
    }

    writeMessage(PressStart);
    lab.LowerLeg = lowerLeg;
    lab.LowerPointY = *lowerPointY;
    // A lower leg of 0 gives no ratio: n and its text stay as they were.
    const std::optional<double> shownN = lab.LowerLeg != 0 ? indexN : std::nullopt;
    putOnCanvas(
        Drawn::LowerLegStep{{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY}, shownN});
    if (shownN) {
        lab.IndexN = *shownN;
        writeResult(IndexText(lab.IndexN), CanvasDescription::HeardIndex(lab.IndexN));
    }
}

// The hint stays while any of the three measurements has not been stored yet.
void Form10::checkMissingValues()
{
    if (lab.Radius == 0 || lab.UpperLeg == 0 || lab.LowerLeg == 0)
        writeHint(EnterData);
}

// Each field's KeyDown comes before the key takes effect and leaves the key to the field.
void Form10::Text1_KeyDown(int keyCode, Qt::KeyboardModifiers /*shift*/)
{
    if (keyCode == EnterKeyCode)
        radiusStep();
    checkMissingValues();
}

void Form10::Text2_KeyDown(int keyCode, Qt::KeyboardModifiers /*shift*/)
{
    if (keyCode == EnterKeyCode)
        upperLegStep();
    checkMissingValues();
}

void Form10::Text3_KeyDown(int keyCode, Qt::KeyboardModifiers /*shift*/)
{
    if (keyCode == EnterKeyCode)
        lowerLegStep();
    checkMissingValues();
}

// The comparison chart: one result row per recorded run and one for their mean, once per Start.
void Form10::Command5_Click()
{
    if (!lab.CompareReady)
        return;
    Picture1->SetScale(ChartScale);
    Picture1->Clear();
    const Drawn::Chart chart = ChartOfRuns(lab);
    lab.MeanN = chart.meanN;
    putOnCanvas(chart);
    lab.CompareReady = false;
    confirm(CanvasDescription::ChartSummary(chart.indexN.size(), chart.meanN));
}
