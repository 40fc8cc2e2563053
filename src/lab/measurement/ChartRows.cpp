// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartRows.h"

#include "common/NumberRules.h"

ResultRow RunRow(double indexN, double deltaN, int run)
{
    return {indexN, deltaN, 4.0 * run};
}

ResultRow MeanRow(double meanN, double deltaN, int runCount)
{
    return {meanN, deltaN, 20 + 3.0 * runCount};
}

double MeanOfRuns(double sumOfN, int runCount)
{
    return FloorHundredths(sumOfN / runCount);
}
