// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// Each leg is measured on paper to within this many millimetres.
inline constexpr double LegErrorMm = 2;

// The relative error of n, FloorHundredths(upperError / |upperLeg| + lowerError / |lowerLeg|).
double RelativeError(double upperError, double lowerError, double upperLeg, double lowerLeg);

// The absolute error of n, FloorHundredths(relativeError × n).
double AbsoluteError(double relativeError, double indexN);

struct RunErrors {
    double relative = 0;
    double absolute = 0;
};

// Both errors of a run, or none when one of them leaves the double range.
std::optional<RunErrors> ErrorsOfRun(double upperError, double lowerError, double upperLeg, double lowerLeg,
                                     double indexN);
