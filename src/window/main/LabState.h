// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Colours.h"
#include "common/OneBased.h"
#include "measurement/RunTable.h"

#include <QRgb>
#include <QString>

// The window-level variables that every handler of the main window reads and writes.
struct LabState : RunTable {
    double Radius = 0;      // mm
    double UpperLeg = 0;    // mm, signed distance of the upper circle point from the normal
    double LowerLeg = 0;    // mm, signed; opposite in sign to UpperLeg after a run
    double UpperPointY = 0; // mm
    double LowerPointY = 0; // mm
    double IndexN = 0;
    double RelError = 0;
    double MeanN = 0;
    bool CompareReady = false;
    bool PrismRunning = false;
    // The time of day, in seconds since midnight, at which the current prism frame was finished. No wait reads
    // it: the frame timer counts on a monotonic clock, which midnight cannot stretch. It stays as the state's
    // record of the last frame, which the lab work's variables include and a look at the state shows.
    float FrameStart = 0;
    double FrameDelay = 0;
    QRgb RayColor = Colour::Black;
    double ClickRadius = 0;
    double RefractedX = 0;
    double RefractedY = 0;
    // The one counter of every counted loop of the window, and the step of the prism animation.
    int LoopIndex = 0;
    OneBased<QString, 23> HelpLines;
};
