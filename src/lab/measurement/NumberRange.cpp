// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberRange.h"

#include <cmath>
#include <limits>

namespace {

constexpr double LargestCoordinate = std::numeric_limits<float>::max();

} // namespace

bool FitsCanvas(double coordinate)
{
    return std::isfinite(coordinate) && std::abs(coordinate) <= LargestCoordinate;
}

bool RayFitsCanvas(double x, double y)
{
    return FitsCanvas(1.5 * x) && FitsCanvas(1.5 * y);
}

bool ChartRowFits(double indexN, double deltaN)
{
    return FitsCanvas(2 * indexN) && FitsCanvas(2 * deltaN);
}
