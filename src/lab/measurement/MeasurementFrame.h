// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/UserScale.h"

class Canvas;

// The main canvas's scale for the measurement: one unit to the millimetre, y growing downward.
inline constexpr UserRectangle MeasurementScale{-100, -100, 100, 100};

// Which half the glass fills: below the boundary when n >= 1, above it otherwise.
enum class GlassSide { Below, Above };
// Whether the air's half is painted white, or left as the canvas shows it.
enum class AirShade { Painted, LeftAsIs };

GlassSide GlassSideFor(double indexN);

// The measurement frame on a canvas in the measurement scale: the boundary and the normal as
// axes with ticks every 2 units and numbers every 10, and the shaded, labelled air and glass halves.
// Callers erase the canvas, set the scale and pen width 1 first, and choose the order, which decides what
// paints over what. The tick loops count with the window's one loop counter and leave it past their end.
void DrawAxisLines(Canvas &canvas);
void DrawTicks(Canvas &canvas, int &loopIndex);
void ShadeMedia(Canvas &canvas, GlassSide glass, AirShade air);
