// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <algorithm>

namespace {

int placedStart(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// The scroll positions at which a view shows the whole span: from the one that puts its end at the view's end
// to the one that puts its start at the view's start.
struct Positions {
    int least;
    int most;
};

Positions showing(Span span, int viewLength)
{
    return {std::min(span.start, span.start + span.length - viewLength), span.start};
}

} // namespace

QPoint FramePositionWithin(const QRect &frame, const QRect &available)
{
    return {placedStart(frame.x(), frame.width(), available.x(), available.width()),
            placedStart(frame.y(), frame.height(), available.y(), available.height())};
}

QSize FittedClientSize(const QSize &content, const QSize &room, const QSize &scrollBars)
{
    bool scrollsAcross = false; // a horizontal bar
    bool scrollsDown = false;   // a vertical bar
    // One bar can bring in the other; after two rounds neither changes.
    for (int round = 0; round < 2; ++round) {
        scrollsAcross = content.width() + (scrollsDown ? scrollBars.width() : 0) > room.width();
        scrollsDown = content.height() + (scrollsAcross ? scrollBars.height() : 0) > room.height();
    }
    return {std::min(room.width(), content.width() + (scrollsDown ? scrollBars.width() : 0)),
            std::min(room.height(), content.height() + (scrollsAcross ? scrollBars.height() : 0))};
}

int ScrolledToShow(int scrolled, int viewLength, Span shown, Span kept)
{
    const Positions control = showing(shown, viewLength);
    if (kept.length <= viewLength) {
        const Positions keeping = showing(kept, viewLength);
        const int least = std::max(control.least, keeping.least);
        const int most = std::min(control.most, keeping.most);
        if (least <= most)
            return std::clamp(scrolled, least, most);
    }
    return std::clamp(scrolled, control.least, control.most);
}
