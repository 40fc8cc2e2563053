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

namespace {

void radiusStep(Form10 &form)
{
    LabState &lab = form.lab;
    // Read before anything is erased, so that a circle too large to draw leaves the canvas as it was.
    lab.Radius = ParseNumber(form.Text1->toPlainText());
    if (!FitsCanvas(lab.Radius)) {
        form.writeResult(EnterData);
        return;
    }

    form.Picture1->Clear();
    form.Picture1->SetScale(MeasurementScale);
    form.show(Drawn::RadiusStep{lab.Radius});

    form.Text1->setPlainText(SignedText(lab.Radius));
    // The Enter that the field receives next then breaks the line after the number, not before it.
    form.Text1->moveCursor(QTextCursor::End);
}

void upperLegStep(Form10 &form)
{
    LabState &lab = form.lab;
    lab.UpperLeg = ParseNumber(form.Text2->text());
    if (std::abs(lab.UpperLeg) > lab.Radius) {
        form.writeMessage(LegLongerThanHypotenuse);
        return;
    }
    const auto upperPointY = UpperPointYFor(lab.Radius, lab.UpperLeg);
    if (!upperPointY) {
        form.writeResult(EnterData);
        return;
    }

    form.writeMessage(PressStart);
    lab.UpperPointY = *upperPointY;
    form.show(Drawn::UpperLegStep{lab.Radius, lab.UpperLeg, lab.UpperPointY});
}

void lowerLegStep(Form10 &form)
{
    LabState &lab = form.lab;
    lab.UpperLeg = ParseNumber(form.Text2->text());
    const auto upperPointY = UpperPointYFor(lab.Radius, lab.UpperLeg);
    if (upperPointY)
        lab.UpperPointY = *upperPointY;
    lab.LowerLeg = ParseNumber(form.Text3->text());
    if (std::abs(lab.LowerLeg) > lab.Radius) {
        form.writeMessage(LegLongerThanHypotenuse);
        return;
    }
    // An upper point off the circle has no height of its own; a ray to an earlier one would be wrong.
    if (std::abs(lab.UpperLeg) > lab.Radius) {
        form.writeMessage(LegLongerThanHypotenuse);
        return;
    }

    const double lowerLeg = LowerLegOppositeTo(lab.UpperLeg, lab.LowerLeg);
    const auto lowerPointY = LowerPointYFor(lab.Radius, lowerLeg);
    const auto indexN = IndexFromLegs(lab.UpperLeg, lowerLeg);
    if (!upperPointY || !lowerPointY || (lowerLeg != 0 && !indexN)) {
        form.writeResult(EnterData);
        return;
    }

    form.writeMessage(PressStart);
    lab.LowerLeg = lowerLeg;
    lab.LowerPointY = *lowerPointY;
    // A lower leg of 0 gives no ratio: n and its text stay as they were.
    const std::optional<double> shownN = lab.LowerLeg != 0 ? indexN : std::nullopt;
    form.show(Drawn::LowerLegStep{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY, shownN});
    if (shownN) {
        lab.IndexN = *shownN;
        form.writeResult(IndexText(lab.IndexN));
    }
}

// The hint stays while any of the three measurements has not been stored yet.
void checkMissingValues(Form10 &form)
{
    const LabState &lab = form.lab;
    if (lab.Radius == 0 || lab.UpperLeg == 0 || lab.LowerLeg == 0)
        form.writeHint(EnterData);
}

} // namespace

// Each field's KeyDown comes before the key takes effect and leaves the key to the field.
void Form10::Text1_KeyDown(int keyCode, Qt::KeyboardModifiers /*shift*/)
{
    if (keyCode == EnterKeyCode)
        radiusStep(*this);
    checkMissingValues(*this);
}

void Form10::Text2_KeyDown(int keyCode, Qt::KeyboardModifiers /*shift*/)
{
    if (keyCode == EnterKeyCode)
        upperLegStep(*this);
    checkMissingValues(*this);
}

void Form10::Text3_KeyDown(int keyCode, Qt::KeyboardModifiers /*shift*/)
{
    if (keyCode == EnterKeyCode)
        lowerLegStep(*this);
    checkMissingValues(*this);
}
