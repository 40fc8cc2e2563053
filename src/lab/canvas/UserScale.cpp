// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserScale.h"

UserScale::UserScale(const UserRectangle &user, QSize pixels)
    : left_(user.x1), top_(user.y1), width_(user.x2 - user.x1), height_(user.y2 - user.y1), pixelWidth_(pixels.width()),
      pixelHeight_(pixels.height())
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
