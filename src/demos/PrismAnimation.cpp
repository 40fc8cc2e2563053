// SPDX-License-Identifier: GPL-3.0-or-later
// The prism animation: a white beam through a prism and a coloured ray out of it, frame after frame, the
// colour read off the spectrum strip. It runs from the event loop: each frame starts the single-shot
// timer whose timeout draws the next one, so the window stays usable and the process sleeps in between.
#include "app/Form10.h"
#include "common/Colours.h"
#include "demos/DemoDescriptions.h"
#include "demos/DemoDrawings.h"
#include "demos/PrismRay.h"

#include <QTime>

#include <chrono>
#include <cmath>

using namespace Colour;

namespace {

constexpr int LastStep = 349;

float timeOfDaySeconds()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0F;
}

} // namespace

void Form10::Command4_Click()
{
    Picture2->setVisible(true);
    Picture2->SetScale(0, 0, 380, 100);
    Picture1->SetScale(-300, -300, 300, 300);
    Picture1->Clear();
    lab.CompareReady = false;
    Picture1->SetBackColor(LightGrey);
    shownDrawing = {};
    // RunCount and the run table stay as they are: the animation is no measurement.
    lab.Radius = 100;
    lab.LoopIndex = 1;
    Рисунок2();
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

    lab.FrameDelay = HScroll1->value() / 2.0;

    // Other handlers' loops move LoopIndex between frames, and the sweep goes on from where they left it.
    if (lab.LoopIndex == LastStep)
        lab.LoopIndex = 1;
    lab.LoopIndex = lab.LoopIndex + 1;
    const PrismRay ray = prismRayFor(lab.LoopIndex);
    lab.RayColor = Picture2->PixelColorAt(ray.sampleX, ray.sampleY);

    DrawPrismFrame(*Picture1, ray, lab.RayColor);
    shownDrawing = {};
    DescribeCanvas(PrismDescription());

    lab.FrameStart = timeOfDaySeconds();
    // The timer measures the wait on a monotonic clock, so midnight cannot stretch it.
    prismTimer.start(std::chrono::microseconds(std::lround(lab.FrameDelay * 6000)));
}
