#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

qreal screenPixelRatio(const QWidget *parent)
{
    return parent != nullptr ? parent->devicePixelRatioF() : 1.0;
}

} // namespace

PictureBox::PictureBox(QSize size, QWidget *parent) : QWidget(parent), Canvas(size, screenPixelRatio(parent))
{
    resize(size);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const qreal ratio = static_cast<qreal>(image().width()) / width();
    // Only the parts that changed: an animation frame touches a few thin strips of a large canvas.
    for (const QRect &part : event->region())
        painter.drawImage(part, image(), QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // The centre of the pressed pixel, so that a press on the pixel of a user point reports that point.
    const qreal ratio = static_cast<qreal>(image().width()) / width();
    const QPointF devicePixel = event->position() * ratio;
    const QPointF user = Scale().toUser(QPointF(std::floor(devicePixel.x()) + 0.5, std::floor(devicePixel.y()) + 0.5));
    emit MouseDown(event->button(), event->modifiers(), static_cast<float>(user.x()), static_cast<float>(user.y()));
}

void PictureBox::changed(const QRect &devicePixels)
{
    const qreal ratio = static_cast<qreal>(image().width()) / width();
    update(QRectF(devicePixels.topLeft() / ratio, devicePixels.size() / ratio).toAlignedRect());
}
