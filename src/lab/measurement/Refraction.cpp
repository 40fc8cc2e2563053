// SPDX-License-Identifier: GPL-3.0-or-later
#include "Refraction.h"

#include "NumberRange.h"
#include "common/NumberRules.h"

#include <cmath>

namespace {

// √(R² - leg²) when the point lies on the circle and its ray fits the canvas, with the given sign.
std::optional<double> pointHeight(double radius, double leg, double sign)
{
    const double underRoot = radius * radius - leg * leg;
    if (!std::isfinite(underRoot) || underRoot < 0)
        return std::nullopt;
    const double height = sign * std::sqrt(underRoot);
    if (!RayFitsCanvas(leg, height))
        return std::nullopt;
    return height;
}

} // namespace

double LowerLegOppositeTo(double upperLeg, double lowerLeg)
{
    const bool sameSign = (upperLeg > 0 && lowerLeg > 0) || (upperLeg < 0 && lowerLeg < 0);
    return sameSign ? -lowerLeg : lowerLeg;
}

std::optional<double> UpperPointYFor(double radius, double leg)
{
    return pointHeight(radius, leg, -1);
}

std::optional<double> LowerPointYFor(double radius, double leg)
{
    return pointHeight(radius, leg, 1);
}

std::optional<double> IndexFromLegs(double upperLeg, double lowerLeg)
{
    const double quotient = upperLeg / lowerLeg;
    if (!std::isfinite(quotient))
        return std::nullopt;
    return std::abs(FloorHundredths(quotient));
}
