// SPDX-License-Identifier: GPL-3.0-or-later
// The ray-path demonstration: a press on the main canvas shows the incident ray to the pressed point and
// the refracted or reflected ray for a random n, and fills the fields for a Start run with that figure.
#include "app/Form10.h"
#include "common/Colours.h"
#include "common/NumberRules.h"
#include "demos/DemoDescriptions.h"
#include "demos/OutgoingRay.h"

using namespace Colour;

// The button and the shift state make no difference; the press draws in whatever scale the canvas has.
void Form10::Picture1_MouseDown(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, float x, float y)
{
    if (x > 0)
        lab.RayColor = Red;
    else if (x < 0)
        lab.RayColor = Cyan;

    lab.IndexN = FloorHundredths(NextRandom()) + 1.1;
    const OutgoingRay ray = outgoingRayFor(x, y, lab.IndexN);
    lab.ClickRadius = ray.clickRadius;
    lab.RefractedX = ray.refractedX;
    lab.RefractedY = ray.refractedY;
    show(Drawn::RayPath{x, y, lab.IndexN, ray, lab.RayColor});

    // Heard with what the ray did: a pupil who pressed by the keyboard learns it here, and the canvas's
    // description, read as it changes, would be cut short by the message.
    const QString message =
        QStringLiteral("Ход лучей для данного значения n=") + SignedText(lab.IndexN) + QStringLiteral(" Нажмите Пуск");
    writeMessage(message, WhatTheRayDid(y, ray) + QLatin1Char(' ') + message);

    lab.Radius = lab.ClickRadius;
    Text1->setPlainText(LocaleText(FloorTenths(lab.Radius)));
    // The pressed x is single precision, and so is its field's text: seven digits at most.
    Text2->setText(LocaleText(static_cast<float>(FloorTenths(x))));
    Text3->setText(LocaleText(FloorTenths(lab.RefractedX)));
}
