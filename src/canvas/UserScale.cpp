// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserScale.h"

// Maps linearly between a user rectangle and a pixel grid, both ways; x1 > x2 or y1 > y2 flips
// that axis, while equal edges would make toPixel() divide by zero.
UserScale::UserScale(double x1, double y1, double x2, double y2, QSize pixels)
    : left_(x1), top_(y1), width_(x2 - x1), height_(y2 - y1), pixelWidth_(pixels.width()), pixelHeight_(pixels.height())
{
}

QPointF UserScale::toPixel(double x, double y) const
{
    return {(x - left_) * pixelWidth_ / width_, (y - top_) * pixelHeight_ / height_};
}

QPointF UserScale::toUser(QPointF pixel) const
{
    return {left_ + pixel.x() * width_ / pixelWidth_, top_ + pixel.y() * height_ / pixelHeight_};
}
