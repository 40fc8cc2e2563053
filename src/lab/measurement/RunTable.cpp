// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunTable.h"

#include "RunErrors.h"

#include <algorithm>

RecordedRun RecordRun(RunTable &table, const MeasuredRun &run)
{
    table.RunCount = std::min(table.RunCount + 1, RunTable::Rows);
    const int i = table.RunCount;
    table.RunN[i] = run.indexN;
    table.RunNCopy[i] = run.indexN;
    table.RunUpperErr[i] = LegErrorMm;
    table.RunLowerErr[i] = LegErrorMm;
    const double relativeError = RelativeError(table.RunUpperErr[i], table.RunLowerErr[i], run.upperLeg, run.lowerLeg);
    table.RunDeltaN[i] = AbsoluteError(relativeError, table.RunN[i]);
    table.RunDeltaNCopy[i] = AbsoluteError(relativeError, table.RunNCopy[i]);
    table.RunRadius[i] = run.radius;
    table.RunUpperLeg[i] = run.upperLeg;
    table.RunLowerLeg[i] = run.lowerLeg;
    return {i, relativeError};
}

void ClearRuns(RunTable &table, int &loopIndex)
{
    table.RunCount = 0;
    for (loopIndex = 1; loopIndex <= RunTable::Rows; ++loopIndex) {
        const int i = loopIndex;
        table.RunN[i] = 0;
        table.RunNCopy[i] = 0;
        table.RunDeltaN[i] = 0;
        table.RunDeltaNCopy[i] = 0;
        table.RunUpperErr[i] = 0;
        table.RunLowerErr[i] = 0;
        table.RunRadius[i] = 0;
        table.RunUpperLeg[i] = 0;
        table.RunLowerLeg[i] = 0;
    }
}
