// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QSize>

// The user rectangle of a scale: (x1, y1) at the top-left pixel corner, (x2, y2) at the bottom-right one.
struct UserRectangle {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool operator==(const UserRectangle &) const = default;
};

// Maps a canvas's user units to its pixels and back. The user rectangle runs from (x1, y1) at the top-left
// pixel corner to (x2, y2) at the bottom-right one, linear in between; y grows downward when y1 < y2 and
// upward when y1 > y2.
class UserScale {
public:
    UserScale() = default;
    UserScale(const UserRectangle &user, QSize pixels);

    // Continuous pixel coordinates: pixel (i, j) covers [i, i + 1) × [j, j + 1).
    [[nodiscard]] QPointF toPixel(double x, double y) const;
    [[nodiscard]] QPointF toUser(QPointF pixel) const;

    // Signed: negative where the user axis runs against the pixel axis.
    [[nodiscard]] double pixelsPerUnitX() const { return pixelWidth_ / width_; }
    [[nodiscard]] double pixelsPerUnitY() const { return pixelHeight_ / height_; }

private:
    // Spans and pixel counts are kept apart, so that the centre pixel of an odd-sized box maps to the
    // user centre exactly.
    double left_ = 0;
    double top_ = 0;
    double width_ = 1;
    double height_ = 1;
    double pixelWidth_ = 1;
    double pixelHeight_ = 1;
};
