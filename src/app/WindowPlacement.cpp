// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <algorithm>

namespace {

int placedStart(int start, int length, int areaStart, int areaLength)
{
    // Keeps the clamp's upper bound from falling below its lower one, which is undefined
    // behaviour.
    if (length >= areaLength)
        return areaStart;
    // For an area from 0, 1000 long, and length 300, start 900 becomes 700.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint FramePositionWithin(const QRect &frame, const QRect &available)
{
    return {placedStart(frame.x(), frame.width(), available.x(), available.width()),
            placedStart(frame.y(), frame.height(), available.y(), available.height())};
}
