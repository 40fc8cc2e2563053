// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

// Where a window's frame goes on its screen. It stays at its given place when the whole frame fits the
// available area (the screen less its panels); otherwise it is moved, never resized, just far enough to fit.
// Along a side where the frame is larger than the area it starts at the area's left or top edge, so that the
// title bar and the first controls stay reachable.
QPoint FramePositionWithin(const QRect &frame, const QRect &available);
