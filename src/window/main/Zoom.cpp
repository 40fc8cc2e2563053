// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zoom.h"

#include <algorithm>
#include <cmath>

namespace {

int zoomed(int logicalPixels, int percent)
{
    return static_cast<int>(std::lround(logicalPixels * percent / 100.0));
}

} // namespace

bool IsZoomStep(int percent)
{
    return std::find(ZoomSteps.begin(), ZoomSteps.end(), percent) != ZoomSteps.end();
}

int LargerZoom(int percent)
{
    const auto *larger = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return larger != ZoomSteps.end() ? *larger : ZoomSteps.back();
}

int SmallerZoom(int percent)
{
    const auto *notSmaller = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return notSmaller != ZoomSteps.begin() ? *(notSmaller - 1) : ZoomSteps.front();
}

QRect ZoomedRect(const QRect &unzoomed, int percent)
{
    const int left = zoomed(unzoomed.x(), percent);
    const int top = zoomed(unzoomed.y(), percent);
    return {left, top, zoomed(unzoomed.x() + unzoomed.width(), percent) - left,
            zoomed(unzoomed.y() + unzoomed.height(), percent) - top};
}

QSize ZoomedSize(const QSize &unzoomed, int percent)
{
    return ZoomedRect(QRect(QPoint(0, 0), unzoomed), percent).size();
}

int FittingZoom(const QSize &unzoomed, const QSize &room)
{
    for (const int percent : {UnzoomedPercent, 90, 75}) {
        const QSize size = ZoomedSize(unzoomed, percent);
        if (size.width() <= room.width() && size.height() <= room.height())
            return percent;
    }
    return UnzoomedPercent;
}
