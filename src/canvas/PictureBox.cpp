// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureBox.h"

#include "common/QtCompat.h"

#include <QBrush>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Posted to the box when a handler starts drawing on it; by the time it arrives the handler has returned.
const QEvent::Type FlushEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// The one place the device pixel ratio is read: that of the window the box is shown in, or before there is
// one, the highest of the screens'.
qreal screenPixelRatio(const QWidget *parent)
{
    return parent != nullptr ? parent->devicePixelRatioF() : qGuiApp->devicePixelRatio();
}

} // namespace

void DrawFocusFrame(QPainter &painter, const QWidget &widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    const int width = std::max(1, static_cast<int>(ratio));
    const int dash = 4 * width;
    // Squares of black and white: along any edge narrower than a square, its dashes.
    QImage squares(2 * dash, 2 * dash, QImage::Format_RGB32);
    squares.fill(Qt::white);
    for (const int corner : {0, dash})
        for (int y = corner; y < corner + dash; ++y)
            for (int x = corner; x < corner + dash; ++x)
                squares.setPixel(x, y, qRgb(0, 0, 0));
    const QBrush dashes(squares);
    const QSize pixels = (QSizeF(widget.size()) * ratio).toSize();

    painter.save();
    // In device pixels, so that the frame is whole pixels of the screen at any ratio.
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.fillRect(QRect(0, 0, pixels.width(), width), dashes);
    painter.fillRect(QRect(0, pixels.height() - width, pixels.width(), width), dashes);
    painter.fillRect(QRect(0, 0, width, pixels.height()), dashes);
    painter.fillRect(QRect(pixels.width() - width, 0, width, pixels.height()), dashes);
    painter.restore();
}

PictureBox::PictureBox(QSize size, QWidget *parent) : QWidget(parent), Canvas(size, screenPixelRatio(parent))
{
    resize(size);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureBox::devicePixelsOf(const QRect &logicalPixels) const
{
    const qreal ratio = DevicePixelRatio();
    return QRectF(QPointF(logicalPixels.topLeft()) * ratio, QSizeF(logicalPixels.size()) * ratio)
        .toAlignedRect()
        .intersected(deviceRect());
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // In device pixels, one to one, so that the screen shows exactly the image's pixels at any ratio.
    const qreal ratio = DevicePixelRatio();
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    // Only the parts that changed: an animation frame touches a small part of a large canvas.
    for (const QRect &part : event->region())
        ShowPart(painter, devicePixelsOf(part));
    // Over the shown image: the canvas itself never holds the frame.
    if (hasFocus())
        DrawFocusFrame(painter, *this);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // The centre of the pressed logical pixel, so that a press on the pixel of a user point reports that
    // point, the same at every ratio.
    const QPointF position = QtCompat::positionOf(*event);
    const QPointF user =
        UserPointAt(QPoint(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))));
    emit MouseDown(event->button(), event->modifiers(), static_cast<float>(user.x()), static_cast<float>(user.y()));
}

void PictureBox::changesPending()
{
    // The handler that is drawing runs to its end first; then everything it drew shows in one update.
    QCoreApplication::postEvent(this, new QEvent(FlushEvent));
}

void PictureBox::cleared()
{
    emit Cleared();
}

void PictureBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit MenuKeyPressed();
    event->accept();
}

bool PictureBox::event(QEvent *event)
{
    if (event->type() == FlushEvent) {
        Flush();
        return true;
    }
    return QWidget::event(event);
}

void PictureBox::changed(const QRegion &devicePixels)
{
    // In floating point and rounded outward: a part that starts or ends inside a logical pixel takes the
    // whole of it.
    // Painted at once: the flush itself waited for the handler's end, and a second trip through the event
    // loop would only delay the frame.
    const qreal ratio = DevicePixelRatio();
    if (ratio == 1)
        return repaint(devicePixels);
    QRegion logicalPixels;
    for (const QRect &part : devicePixels)
        logicalPixels +=
            QRectF(part.x() / ratio, part.y() / ratio, part.width() / ratio, part.height() / ratio).toAlignedRect();
    repaint(logicalPixels);
}
