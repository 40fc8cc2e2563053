// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window geometry is laid out in twips, fifteen to a logical pixel; Qt scales logical pixels for the screen.
inline constexpr int TwipsPerPixel = 15;

// Geometry given in twips, in logical pixels.
constexpr QPoint TwipsPoint(int left, int top)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel};
}

constexpr QSize TwipsSize(int width, int height)
{
    return {width / TwipsPerPixel, height / TwipsPerPixel};
}

constexpr QRect TwipsRect(int left, int top, int width, int height)
{
    return {TwipsPoint(left, top), TwipsSize(width, height)};
}
