// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <array>

// The zoom of the whole window, in percent: every control, font and picture, the canvas and its drawing, on
// top of the screen's own device pixel ratio. Ctrl+= and Ctrl+− go through these steps, Ctrl+0 back to 100.
inline constexpr std::array<int, 9> ZoomSteps{75, 90, 100, 125, 150, 175, 200, 250, 300};
inline constexpr int UnzoomedPercent = 100;

[[nodiscard]] bool IsZoomStep(int percent);
// The step after or before the one given, or the same at either end.
[[nodiscard]] int LargerZoom(int percent);
[[nodiscard]] int SmallerZoom(int percent);

// A rectangle of the window at 100 %, zoomed: each edge goes to its own zoomed place, rounded to the nearest
// logical pixel, so that controls that meet at 100 % meet at every zoom.
[[nodiscard]] QRect ZoomedRect(const QRect &unzoomed, int percent);
[[nodiscard]] QSize ZoomedSize(const QSize &unzoomed, int percent);

// The zoom a window of this size at 100 % opens at in room, when the user has chosen none: 100, or where the
// whole window does not fit at 100, the larger of 90 and 75 at which it does; 100 where neither does, and it
// scrolls.
[[nodiscard]] int FittingZoom(const QSize &unzoomed, const QSize &room);
