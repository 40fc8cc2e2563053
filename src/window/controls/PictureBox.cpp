// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureBox.h"

#include "common/QtCompat.h"

#include <QBrush>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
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

// How far in from the widget's edges the focus frame reaches, in logical pixels, with room to spare: its two
// bands are four logical pixels at the ratios of screens, a few more below one.
constexpr int FocusFrameReach = 8;

} // namespace

void DrawFocusFrame(QPainter &painter, const QWidget &widget, int insetPixels, QPoint widgetOrigin)
{
    const qreal ratio = widget.devicePixelRatioF();
    const int width = std::max(2, static_cast<int>(std::lround(2 * ratio)));
    QRect band = QRect(QPoint(0, 0), (QSizeF(widget.size()) * ratio).toSize())
                     .adjusted(insetPixels, insetPixels, -insetPixels, -insetPixels);

    painter.save();
    // In device pixels, so that the frame is whole pixels of the screen at any ratio.
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.translate(QPointF(widgetOrigin) * ratio);
    for (const Qt::GlobalColor colour : {Qt::black, Qt::white}) {
        painter.fillRect(QRect(band.left(), band.top(), band.width(), width), colour);
        painter.fillRect(QRect(band.left(), band.bottom() + 1 - width, band.width(), width), colour);
        painter.fillRect(QRect(band.left(), band.top(), width, band.height()), colour);
        painter.fillRect(QRect(band.right() + 1 - width, band.top(), width, band.height()), colour);
        band.adjust(width, width, -width, -width);
    }
    painter.restore();
}

PictureBox::PictureBox(QSize size, QWidget *parent)
    : QWidget(parent), Canvas(size, screenPixelRatio(parent)), screenRatio_(DevicePixelRatio())
{
    resize(size);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::ShowZoomed(qreal screenRatio, double zoom)
{
    screenRatio_ = screenRatio;
    zoom_ = zoom;
    SetDevicePixelRatio(screenRatio * zoom);
}

QRect PictureBox::devicePixelsOf(const QRect &logicalPixels) const
{
    return QRectF(QPointF(logicalPixels.topLeft()) * screenRatio_, QSizeF(logicalPixels.size()) * screenRatio_)
        .toAlignedRect();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // In device pixels, one to one, so that the screen shows exactly the image's pixels at any ratio.
    painter.setTransform(QTransform::fromScale(1 / screenRatio_, 1 / screenRatio_));
    // Only the parts that changed: an animation frame touches a small part of a large canvas.
    for (const QRect &part : event->region()) {
        const QRect pixels = devicePixelsOf(part);
        ShowPart(painter, pixels.intersected(deviceRect()));
        // Zoomed, the box can reach a device pixel beyond the image, its edges and the image's size rounded apart.
        if (!deviceRect().contains(pixels)) {
            for (const QRect &beyond : QRegion(pixels) - QRegion(deviceRect()))
                painter.fillRect(beyond, QColor(BackColor()));
        }
    }
    // Over the shown image: the canvas itself never holds the cross-hair or the frame.
    if (CrossHairShown())
        drawCrossHair(painter);
    // A frame of the animation that changes nothing along the edges leaves the focus frame as it stands.
    if (hasFocus() && !rect()
                           .adjusted(FocusFrameReach, FocusFrameReach, -FocusFrameReach, -FocusFrameReach)
                           .contains(event->region().boundingRect()))
        DrawFocusFrame(painter, *this);
}

void PictureBox::TakeKeyboardPresses()
{
    keyboardPresses_ = true;
}

bool PictureBox::CrossHairShown() const
{
    return crossHairUsed_ && hasFocus();
}

QPointF PictureBox::CrossHair() const
{
    const UserRectangle &user = UserRect();
    if (crossHairUsed_ && crossHairScale_ == user)
        return crossHair_;
    return {(user.x1 + user.x2) / 2, (user.y1 + user.y2) / 2};
}

// A black cross with a white rim, open in the middle so that the pixel it stands on shows: seen on any
// ground, and whole pixels of the screen at every ratio.
void PictureBox::drawCrossHair(QPainter &painter) const
{
    const qreal ratio = DevicePixelRatio();
    const int width = std::max(1, static_cast<int>(ratio));
    const int gap = 2 * width;
    const int arm = static_cast<int>(std::lround(10 * ratio));
    const QPointF centre = Scale().toPixel(CrossHair().x(), CrossHair().y());
    const int x = static_cast<int>(std::floor(centre.x()));
    const int y = static_cast<int>(std::floor(centre.y()));
    const std::array<QRect, 4> arms{
        QRect(x - gap - arm, y, arm, width),
        QRect(x + width + gap, y, arm, width),
        QRect(x, y - gap - arm, width, arm),
        QRect(x, y + width + gap, width, arm),
    };
    for (const QRect &part : arms)
        painter.fillRect(part.adjusted(-width, -width, width, width), Qt::white);
    for (const QRect &part : arms)
        painter.fillRect(part, Qt::black);
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!keyboardPresses_ || (modifiers & ~Qt::ShiftModifier) != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    const UserRectangle &user = UserRect();
    const double step = (modifiers & Qt::ShiftModifier) != 0 ? 10 : 1;
    // Up is up on the screen and right is right, whichever way the scale's numbers grow.
    const double right = user.x2 >= user.x1 ? step : -step;
    const double down = user.y2 >= user.y1 ? step : -step;
    QPointF point = CrossHair();
    switch (event->key()) {
    case Qt::Key_Left:
        point.rx() -= right;
        break;
    case Qt::Key_Right:
        point.rx() += right;
        break;
    case Qt::Key_Up:
        point.ry() -= down;
        break;
    case Qt::Key_Down:
        point.ry() += down;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A key held down presses once.
        if (event->isAutoRepeat())
            return;
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    point.rx() = std::clamp(point.x(), std::min(user.x1, user.x2), std::max(user.x1, user.x2));
    point.ry() = std::clamp(point.y(), std::min(user.y1, user.y2), std::max(user.y1, user.y2));
    crossHair_ = point;
    crossHairScale_ = user;
    crossHairUsed_ = true;
    update();
    emit CrossHairChanged();
    // Any button would do: the press is the same whichever it was.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit MouseDown(Qt::LeftButton, event->modifiers(), static_cast<float>(point.x()),
                       static_cast<float>(point.y()));
    else
        emit CrossHairMoved();
}

void PictureBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (crossHairUsed_)
        emit CrossHairChanged();
}

void PictureBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (crossHairUsed_)
        emit CrossHairChanged();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // The centre of the pressed logical pixel, so that a press on the pixel of a user point reports that
    // point, the same at every ratio; zoomed, the box's pixel taken back through the zoom.
    const QPointF position = QtCompat::positionOf(*event);
    const QPointF pressed(std::floor(position.x()) + 0.5, std::floor(position.y()) + 0.5);
    const QPointF user = LogicalScale().toUser(pressed / zoom_);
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
    const qreal ratio = screenRatio_;
    if (ratio == 1)
        return repaint(devicePixels);
    QRegion logicalPixels;
    for (const QRect &part : devicePixels)
        logicalPixels +=
            QRectF(part.x() / ratio, part.y() / ratio, part.width() / ratio, part.height() / ratio).toAlignedRect();
    repaint(logicalPixels);
}
