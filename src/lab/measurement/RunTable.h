// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/OneBased.h"

// The recorded runs. Rows are numbered from 1 as the pupil counts them; rows 1 to 6 are used.
struct RunTable {
    static constexpr int Rows = 6;
    using Column = OneBased<double, 16>;

    Column RunN;
    Column RunNCopy;
    Column RunDeltaN;
    Column RunDeltaNCopy;
    Column RunUpperErr;
    Column RunLowerErr;
    // Each run's own measurements, mm, for the table a pupil hands in and n from the slope of all runs.
    Column RunRadius;
    Column RunUpperLeg;
    Column RunLowerLeg;
    // The number of recorded runs, and the row of the latest.
    int RunCount = 0;

    bool operator==(const RunTable &) const = default;
};

// A run as it is recorded: n and the measurements it came from, the lower leg opposite in sign to the upper.
struct MeasuredRun {
    double indexN = 0;
    double radius = 0;
    double upperLeg = 0; // mm
    double lowerLeg = 0; // mm
};

// Where a run went and the relative error of its n.
struct RecordedRun {
    int row = 0;
    double relativeError = 0;
};

// Records a run in the next row, with the legs' errors and n's: from the seventh run on the latest
// replaces row 6.
RecordedRun RecordRun(RunTable &table, const MeasuredRun &run);

// No run recorded, every row zero. The loop counts with the window's one loop counter.
void ClearRuns(RunTable &table, int &loopIndex);
