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
    float FrameStart = 0; // seconds since midnight
    double FrameDelay = 0;
    QRgb RayColor = Colour::Black;
    double ClickRadius = 0;
    double RefractedX = 0;
    double RefractedY = 0;
    // The one counter of every counted loop of the window, and the step of the prism animation.
    int LoopIndex = 0;
    OneBased<QString, 23> HelpLines;
};
