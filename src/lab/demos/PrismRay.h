// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/UserScale.h"

#include <chrono>
#include <cmath>

// The animation's scale on the main canvas, and the spectrum strip's, from which the colours are read.
inline constexpr UserRectangle PrismScale{-300, -300, 300, 300};
inline constexpr UserRectangle StripScale{0, 0, 380, 100};

// The speed bar's value sets the frame delay, half of it; a frame waits 6 ms for each unit of the delay, so
// each step of the bar adds 3 ms to the wait.
constexpr double FrameDelayFor(int speedBarValue)
{
    return speedBarValue / 2.0;
}
inline std::chrono::microseconds FrameWaitFor(double frameDelay)
{
    return std::chrono::microseconds(std::lround(frameDelay * 6000));
}

// The part of a prism frame that moves with the sweep step L (2 to 349), in the animation's
// (-300, -300)-(300, 300) scale; the prism, the beam and the screen stay where they are.
struct PrismRay {
    double sampleX = 0; // where the ray's colour is read off the strip, in its (0, 0)-(380, 100) scale
    double sampleY = 0;
    double insideDx = 0; // the ray inside the prism, from where the beam meets the left face at (-30, -70)
    double insideDy = 0;
    double outgoingDx = 0; // on from there to the screen at x = 196
    double outgoingDy = 0;
    bool operator==(const PrismRay &) const = default;
};

// Fixed linear functions of L: the strip is read from right to left, so red comes least deviated and
// violet most.
PrismRay prismRayFor(int step);
