// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstrations' handlers: the ray path on a press of the canvas and the prism animation.
#include "common/Colours.h"
#include "common/NumberRules.h"
#include "demos/DemoDescriptions.h"
#include "demos/OutgoingRay.h"
#include "demos/PrismRay.h"
#include "main/Form10.h"
#include "measurement/CanvasDescriptions.h"

#include <chrono>
#include <cmath>
#include <ctime>

using namespace Colour;

// The ray-path demonstration: a press on the main canvas shows the incident ray to the pressed point and
// the refracted or reflected ray for a random n, and fills the fields for a Start run with that figure.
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
    putOnCanvas(Drawn::RayPath{x, y, lab.IndexN, ray, lab.RayColor});

    // Heard with what the ray did: a pupil who pressed by the keyboard learns it here, and the canvas's
    // description, read as it changes, would be cut short by the message. The ear gets n in the numbers
    // of every other text it hears.
    const QString message =
        QStringLiteral("Ход лучей для данного значения n=") + SignedText(lab.IndexN) + QStringLiteral(" Нажмите Пуск");
    writeMessage(message, WhatTheRayDid(y, ray) + QStringLiteral(" Ход лучей для данного значения ") +
                              CanvasDescription::HeardIndex(lab.IndexN) + QStringLiteral(" Нажмите Пуск"));

    lab.Radius = lab.ClickRadius;
    Text1->setPlainText(LocaleText(FloorTenths(lab.Radius)));
    // The pressed x is single precision, and so is its field's text: seven digits at most.
    Text2->setText(LocaleText(static_cast<float>(FloorTenths(x))));
    Text3->setText(LocaleText(FloorTenths(lab.RefractedX)));
}

// The prism animation: a white beam through a prism and a coloured ray out of it, frame after frame, the
// colour read off the spectrum strip. It runs from the event loop: each frame starts the single-shot
// timer whose timeout draws the next one, so the window stays usable and the process sleeps in between.
namespace {

constexpr int LastStep = 349;

// The local time of day to the millisecond. Taken every frame: the reentrant conversion reads the time zone
// once per process, where QTime::currentTime() looks at the zone file again on every call.
float timeOfDaySeconds()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
#ifdef Q_OS_WIN
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const long sinceMidnight = ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 1000L + millisecond;
    return static_cast<float>(sinceMidnight) / 1000.0F;
}

} // namespace

void Form10::Command4_Click()
{
    Picture2->setVisible(true);
    Picture2->SetScale(StripScale);
    Picture1->SetScale(PrismScale);
    Picture1->Clear();
    lab.CompareReady = false;
    Picture1->SetBackColor(LightGrey);
    // RunCount and the run table stay as they are: the animation is no measurement.
    lab.Radius = 100;
    lab.LoopIndex = 1;
    Рисунок2();
    confirm(QStringLiteral("Анимация призмы запущена."));
}

// A click on "Призма" while the animation runs comes here again: the sweep starts over on the one timer
// rather than in a second loop, and one stop still ends it.
void Form10::Рисунок2()
{
    Command2->setText(QStringLiteral("Стоп"));
    lab.PrismRunning = true;
    Picture1->SetPenWidth(3);
    PrismFrame();
}

void Form10::PrismFrame()
{
    // Stopped during the wait: the animation ends without another frame.
    if (!lab.PrismRunning)
        return;

    lab.FrameDelay = FrameDelayFor(HScroll1->value());

    // Other handlers' loops move LoopIndex between frames, and the sweep goes on from where they left it.
    if (lab.LoopIndex == LastStep)
        lab.LoopIndex = 1;
    lab.LoopIndex = lab.LoopIndex + 1;
    const PrismRay ray = prismRayFor(lab.LoopIndex);
    lab.RayColor = Picture2->PixelColorAt(ray.sampleX, ray.sampleY);

    putOnCanvas(Drawn::PrismFrame{ray, lab.RayColor});

    lab.FrameStart = timeOfDaySeconds();
    // The timer measures the wait on a monotonic clock, so midnight cannot stretch it.
    prismTimer.start(FrameWaitFor(lab.FrameDelay));
}
