// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutgoingRay.h"

#include <QString>

// What the demonstrations show on the main canvas, in words, for a screen reader.

// Where the keyboard's cross-hair stands on the canvas, at the user point (x, y).
QString CrossHairDescription(double x, double y);

// Whether the ray of a press at the user height y goes into the other medium or is totally reflected.
QString WhatTheRayDid(float y, const OutgoingRay &ray);

// The ray path for a press at (x, y): where the press was, the n chosen, and what the ray did.
QString RayPathDescription(float x, float y, double indexN, const OutgoingRay &ray);

// The prism animation while it runs. Whatever stops it (Start or Clear) draws anew and says so itself.
QString PrismDescription();

// The spectrum strip beside the canvas.
QString SpectrumStripDescription();
