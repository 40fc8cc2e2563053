// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Canvas;

// The measurement frame on a canvas in the (-100, -100)-(100, 100) scale: the boundary and the normal as
// axes with ticks every 2 units and numbers every 10, and the shaded, labelled air and glass halves.
// Callers erase the canvas, set the scale and pen width 1 first, and choose the order, which decides what
// paints over what. The tick loops count with the window's one loop counter and leave it past their end.
void DrawAxisLines(Canvas &canvas);
void DrawTicks(Canvas &canvas, int &loopIndex);
void ShadeMedia(Canvas &canvas, bool glassBelow, bool paintAir);
