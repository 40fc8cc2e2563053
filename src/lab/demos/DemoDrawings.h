// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutgoingRay.h"
#include "PrismRay.h"

#include <QRgb>

class Canvas;

// The drawings of the two demonstrations, in the canvas's current scale and pen width.

// The incident ray from the origin to the press at (x, y) and the outgoing ray from the origin, both in the
// ray's colour, each starting with a black dot at the origin.
void DrawRayPath(Canvas &canvas, float x, float y, const OutgoingRay &ray, QRgb rayColour);

// One frame of the prism: the prism's outline, the white beam to its left face, the coloured ray through
// the prism to the screen and a little along it, and the screen at x = 196.
void DrawPrismFrame(Canvas &canvas, const PrismRay &ray, QRgb rayColour);
