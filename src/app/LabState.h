// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <QString>

#include <array>

// The recorded runs. Rows are numbered from 1 as the pupil counts them; rows 1 to 6 are used.
struct RunTable {
    static constexpr int Rows = 6;
    using Column = std::array<double, 17>;

    Column RunN{};
    Column RunNCopy{};
    Column RunDeltaN{};
    Column RunDeltaNCopy{};
    Column RunUpperErr{};
    Column RunLowerErr{};
    // Each run's own measurements, mm, for the table a pupil hands in and n from the slope of all runs.
    Column RunRadius{};
    Column RunUpperLeg{};
    Column RunLowerLeg{};
};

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
    int RunCount = 0;
    bool CompareReady = false;
    bool PrismRunning = false;
    float FrameStart = 0; // seconds since midnight
    double FrameDelay = 0;
    QRgb RayColor = 0xff000000;
    double ClickRadius = 0;
    double RefractedX = 0;
    double RefractedY = 0;
    // The one counter of every counted loop of the window, and the step of the prism animation.
    int LoopIndex = 0;
    std::array<QString, 24> HelpLines{};
};
