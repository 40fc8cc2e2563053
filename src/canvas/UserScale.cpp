#include "UserScale.h"

UserScale::UserScale(double x1, double y1, double x2, double y2, QSize pixels)
    : left_(x1), top_(y1), pixelsPerUnitX_(pixels.width() / (x2 - x1)), pixelsPerUnitY_(pixels.height() / (y2 - y1))
{
}

QPointF UserScale::toPixel(double x, double y) const
{
    return {(x - left_) * pixelsPerUnitX_, (y - top_) * pixelsPerUnitY_};
}

QPointF UserScale::toUser(QPointF pixel) const
{
    return {left_ + pixel.x() / pixelsPerUnitX_, top_ + pixel.y() / pixelsPerUnitY_};
}
