// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunErrors.h"

#include "common/NumberRules.h"

#include <cmath>

double RelativeError(double upperError, double lowerError, double upperLeg, double lowerLeg)
{
    return FloorHundredths(upperError / std::abs(upperLeg) + lowerError / std::abs(lowerLeg));
}

double AbsoluteError(double relativeError, double indexN)
{
    return FloorHundredths(relativeError * indexN);
}

std::optional<RunErrors> ErrorsOfRun(double upperError, double lowerError, double upperLeg, double lowerLeg,
                                     double indexN)
{
    const double relative = RelativeError(upperError, lowerError, upperLeg, lowerLeg);
    const double absolute = AbsoluteError(relative, indexN);
    if (!std::isfinite(relative) || !std::isfinite(absolute))
        return std::nullopt;
    return RunErrors{relative, absolute};
}
