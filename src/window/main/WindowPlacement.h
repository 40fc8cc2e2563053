// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window's frame goes on its screen. It stays at its given place when the whole frame fits the
// available area (the screen less its panels); otherwise it is moved, never resized, just far enough to fit.
// Along a side where the frame is larger than the area it starts at the area's left or top edge, so that the
// title bar and the first controls stay reachable.
QPoint FramePositionWithin(const QRect &frame, const QRect &available);

// The client size of a window that shows content of the given size at its own size, scrolling, in room (the
// available area less the window's frame). Where the content fits, the window is the content's size; along a
// side where it does not, the window takes the room, and a scroll bar across that side (scrollBars: the width of
// the vertical bar, the height of the horizontal one) takes its place from the other side's room.
QSize FittedClientSize(const QSize &content, const QSize &room, const QSize &scrollBars);

// A stretch of content along one side of a scrolled view: where it starts and how long it is.
struct Span {
    int start = 0;
    int length = 0;
};

// Where a view viewLength long, scrolled to scrolled, scrolls to along one side to show the whole of shown,
// moving as little as it can; where it can show the whole of kept as well, it keeps that in view too. A span
// longer than the view shows from its start.
int ScrolledToShow(int scrolled, int viewLength, Span shown, Span kept);
