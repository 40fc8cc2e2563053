// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include "demos/SpectrumStrip.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QImage SpectrumStrip()
{
    return SpectrumStripPicture();
}

QImage AuthorMark(int scale)
{
    QImage mark(100 * scale, 26 * scale, QImage::Format_RGB32);
    QPainter painter(&mark);
    QLinearGradient field(0, 0, 0, mark.height());
    field.setColorAt(0, QColor(74, 118, 204));
    field.setColorAt(1, QColor(36, 64, 150));
    painter.fillRect(mark.rect(), field);
    // A frame of one plain pixel, as wide as that at every scale.
    const QColor frame(20, 36, 100);
    painter.fillRect(0, 0, mark.width(), scale, frame);
    painter.fillRect(0, mark.height() - scale, mark.width(), scale, frame);
    painter.fillRect(0, 0, scale, mark.height(), frame);
    painter.fillRect(mark.width() - scale, 0, scale, mark.height(), frame);

    // In the main window the Exit button covers the badge's left 9 pixels, so the lettering keeps clear of
    // them; it is the largest that still leaves a margin on both sides. The fit is found at the plain size,
    // so that every scale shows the same lettering.
    const QRect lettering(11, 0, 100 - 13, 26);
    const QString caption = QStringLiteral("О программе");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    int pixels = 13;
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(caption) <= lettering.width() - 4)
            break;
    }
    font.setPixelSize(pixels * scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(lettering.topLeft() * scale, lettering.size() * scale), Qt::AlignCenter, caption);
    return mark;
}

QImage Portrait(int scale)
{
    QImage portrait(115 * scale, 140 * scale, QImage::Format_RGB32);
    QPainter painter(&portrait);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in the plain picture's pixels.
    painter.scale(scale, scale);

    QLinearGradient sky(0, 0, 0, 140);
    sky.setColorAt(0, QColor(226, 238, 250));
    sky.setColorAt(1, QColor(178, 206, 236));
    painter.fillRect(QRect(0, 0, 115, 140), sky);

    // A beam bending as it enters a glass block: what the pupil at the bench is measuring.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 222, 230));
    painter.drawRect(QRectF(86, 14, 25, 16));
    painter.setPen(QPen(QColor(230, 63, 45), 1.6));
    painter.drawLine(QPointF(88, 1), QPointF(96, 14));
    painter.drawLine(QPointF(96, 14), QPointF(99.5, 30));

    const QColor skin(238, 198, 164);
    const QColor skinShade(214, 168, 134);

    // Shoulders and a jumper with a white collar.
    QPainterPath body;
    body.moveTo(8, 140);
    body.cubicTo(8, 112, 24, 102, 42, 99);
    body.lineTo(73, 99);
    body.cubicTo(91, 102, 107, 112, 107, 140);
    body.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(52, 84, 160));
    painter.drawPath(body);

    painter.setBrush(skinShade);
    painter.drawRect(QRectF(49, 84, 17, 18));
    QPainterPath collar;
    collar.moveTo(43, 99);
    collar.lineTo(57.5, 116);
    collar.lineTo(72, 99);
    collar.lineTo(64, 99);
    collar.lineTo(57.5, 108);
    collar.lineTo(51, 99);
    collar.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(collar);

    // Head, ears and hair.
    painter.setBrush(skin);
    painter.drawEllipse(QPointF(33, 62), 5, 7);
    painter.drawEllipse(QPointF(82, 62), 5, 7);
    painter.drawEllipse(QPointF(57.5, 58), 24, 29);
    QPainterPath hair;
    hair.moveTo(33, 60);
    hair.cubicTo(30, 30, 45, 24, 58, 25);
    hair.cubicTo(74, 25, 86, 32, 82, 60);
    hair.cubicTo(78, 46, 70, 42, 60, 44);
    hair.cubicTo(50, 46, 40, 44, 33, 60);
    painter.setBrush(QColor(112, 72, 42));
    painter.drawPath(hair);

    // Glasses, eyes and a smile.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(40, 40, 48), 1.4));
    painter.drawEllipse(QPointF(48, 61), 7, 6);
    painter.drawEllipse(QPointF(67, 61), 7, 6);
    painter.drawLine(QPointF(55, 60), QPointF(60, 60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 48));
    painter.drawEllipse(QPointF(48, 61), 1.8, 2.2);
    painter.drawEllipse(QPointF(67, 61), 1.8, 2.2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(150, 70, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(48, 66, 19, 12), 200 * 16, 140 * 16);
    return portrait;
}

QImage QrCodePicture(const QImage &modules, int scale)
{
    constexpr int Side = 221;
    QImage picture(Side * scale, Side * scale, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The module and the margin of the plain picture, each made `scale` times larger: every scale shows the
    // same code, module for module.
    const int module = std::min(Side / modules.width(), Side / modules.height());
    const QPoint offset((Side - module * modules.width()) / 2, (Side - module * modules.height()) / 2);
    const int cell = module * scale;
    QPainter painter(&picture);
    for (int y = 0; y < modules.height(); ++y) {
        for (int x = 0; x < modules.width(); ++x) {
            if (qGray(modules.pixel(x, y)) < 128)
                painter.fillRect((offset.x() + x * module) * scale, (offset.y() + y * module) * scale, cell, cell,
                                 Qt::black);
        }
    }
    return picture;
}
