// SPDX-License-Identifier: GPL-3.0-or-later
// The stepwise construction: Enter in the radius field starts a new drawing with the frame and the circle,
// Enter in a leg field adds its rays and legs. Nothing is recorded here; that is the Start run's job.
#include "MeasurementFrame.h"
#include "MeasurementTexts.h"
#include "NumberRange.h"
#include "Refraction.h"
#include "app/Form10.h"
#include "app/KeyCodes.h"
#include "common/NumberRules.h"

#include <QTextCursor>

#include <cmath>

using namespace MeasurementText;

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
    show(Drawn::RadiusStep{lab.Radius});

    Text1->setPlainText(SignedText(lab.Radius));
    // The Enter that the field receives next then breaks the line after the number, not before it.
    Text1->moveCursor(QTextCursor::End);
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
    show(Drawn::UpperLegStep{lab.Radius, lab.UpperLeg, lab.UpperPointY});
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
    show(Drawn::LowerLegStep{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY, shownN});
    if (shownN) {
        lab.IndexN = *shownN;
        writeResult(IndexText(lab.IndexN));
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
