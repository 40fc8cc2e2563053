#pragma once

#include "UserScale.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// A drawing surface in user units over a backing image: what is drawn stays until Clear or a back-colour
// change. Every operation maps user coordinates to pixels first and draws in pixels, without antialiasing
// for dots, lines and boxes, so that PixelColorAt reads back exactly what was painted. Whatever falls outside
// the image is clipped, however far outside it lies.
class Canvas {
public:
    Canvas(QSize logicalSize, qreal devicePixelRatio);
    virtual ~Canvas() = default;
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    void SetScale(double x1, double y1, double x2, double y2);
    void Clear();
    void PlotAt(double x, double y, QRgb colour);
    void PlotBy(double dx, double dy, QRgb colour);
    void LineBy(double dx, double dy, QRgb colour);
    void FillBoxBy(double dx, double dy, QRgb colour);
    void DrawCircle(double x, double y, double radius, QRgb colour);
    void PrintText(const QString &text);
    void PrintText(double number);
    void PrintText(double number, const QString &text);
    [[nodiscard]] QRgb PixelColorAt(double x, double y) const;

    void SetPenWidth(int pixels) { penWidth_ = pixels; }
    [[nodiscard]] int PenWidth() const { return penWidth_; }
    void SetBackColor(QRgb colour);
    [[nodiscard]] QRgb BackColor() const { return backColour_; }

    [[nodiscard]] double CurrentX() const { return currentX_; }
    [[nodiscard]] double CurrentY() const { return currentY_; }
    [[nodiscard]] const UserScale &Scale() const { return scale_; }

    // A picture shown from the top-left corner under the drawing; Clear paints it again.
    void SetPicture(const QImage &picture);

    [[nodiscard]] const QImage &image() const { return image_; }
    [[nodiscard]] const QFont &font() const { return font_; }

protected:
    // Called after every change of the image, with the changed part in device pixels.
    virtual void changed(const QRect &devicePixels) { (void)devicePixels; }

private:
    void dotAtPixel(QPointF pixel, QRgb colour);
    void lineBetweenPixels(QPointF from, QPointF to, QRgb colour);
    [[nodiscard]] int penPixels() const;
    [[nodiscard]] QRect imageRect() const { return image_.rect(); }

    QImage image_;
    QImage picture_;
    UserScale scale_;
    QFont font_;
    double currentX_ = 0;
    double currentY_ = 0;
    int penWidth_ = 1;
    QRgb backColour_ = 0xffffffff;
    qreal penScale_ = 1;
};
