// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UserScale.h"
#include "common/Palette.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// A drawing surface in user units over a backing image: what is drawn stays until Clear or a back-colour
// change. Every operation maps user coordinates to pixels first and draws in pixels, without antialiasing
// for dots, lines and boxes, so that PixelColorAt reads back exactly what was painted. Whatever falls outside
// the image is clipped, however far outside it lies.
//
// The operations share one painter over the image, opened by the first of them and kept while the canvas is
// only shown (ended by anything that hands the image out or paints it anew), and the parts they change are
// reported together at Flush: a painter and an update per dot cost more than the dot. A line reports only
// the pixels whose colour it changed, so that an animation that draws the same outline every frame shows
// only what moved.
class QTextLayout;

class Canvas {
public:
    // What an erased canvas shows: its back colour, or nothing, for a layer shown over another canvas
    // (ShowPixels) that lets the other's pixels through wherever nothing is drawn on it.
    enum class Ground { BackColour, Transparent };

    Canvas(QSize logicalSize, qreal devicePixelRatio, Ground ground = Ground::BackColour);
    virtual ~Canvas() = default;
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    void SetScale(double x1, double y1, double x2, double y2);
    void SetScale(const UserRectangle &user);
    // The user rectangle last set.
    [[nodiscard]] const UserRectangle &UserRect() const { return userRectangle_; }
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
    // Pixels of another time stretched over the whole canvas, over what it shows where they are transparent,
    // and the current point moved without a dot: what drawing a canvas again takes beyond the drawings
    // themselves.
    void ShowPixels(const QImage &pixels);
    void MoveTo(double x, double y);

    // Reports everything changed since the last flush, at once.
    void Flush();

    void SetPenWidth(int pixels) { penWidth_ = pixels; }
    [[nodiscard]] int PenWidth() const { return penWidth_; }
    void SetBackColor(QRgb colour);
    [[nodiscard]] QRgb BackColor() const { return backColour_; }
    // The colours the drawings take and the narrowest pen: the lab's, or the contrast palette. Like a
    // back-colour change, a new palette erases the canvas. The pen width and back colour read back as set;
    // the palette decides how they show.
    void SetPalette(const Palette &palette);
    [[nodiscard]] const Palette &ChosenColours() const { return palette_; }
    // Draws from now on in another canvas's palette, over its back colour, and keeps what it holds: a layer
    // takes the colours of the canvas it is shown over.
    void TakeColoursOf(const Canvas &other);
    // The chosen palette as it draws on the back colour now shown.
    [[nodiscard]] const Palette &Colours() const { return colours_; }

    [[nodiscard]] double CurrentX() const { return currentX_; }
    [[nodiscard]] double CurrentY() const { return currentY_; }
    // User units to device pixels, the image's own; LogicalScale maps the same user rectangle to logical
    // pixels, the widget's.
    [[nodiscard]] const UserScale &Scale() const { return scale_; }
    [[nodiscard]] const UserScale &LogicalScale() const { return logicalScale_; }
    [[nodiscard]] qreal DevicePixelRatio() const { return devicePixelRatio_; }
    [[nodiscard]] QSize LogicalSize() const { return logicalSize_; }
    // Takes a new device pixel ratio: the canvas is blank afterwards, at the same logical size, and keeps its
    // scale, pen width, back colour, current point and picture.
    void SetDevicePixelRatio(qreal devicePixelRatio);
    // The user point at the centre of a logical pixel: the same at every ratio.
    [[nodiscard]] QPointF UserPointAt(QPoint logicalPixel) const;

    // A picture shown from the top-left corner under the drawing, at its size in logical pixels whatever
    // the ratio; Clear paints it again.
    void SetPicture(const QImage &picture);

    // Everything drawn so far: the shared painter ends first.
    [[nodiscard]] const QImage &image() const;
    // The canvas's pixels in a part of it, in device pixels, onto a painter in device pixels. A canvas that
    // has never been drawn on shows its back colour and picture without holding an image for them.
    void ShowPart(QPainter &painter, const QRect &devicePixels) const;
    [[nodiscard]] QRect deviceRect() const { return {QPoint(0, 0), deviceSize_}; }
    [[nodiscard]] const QFont &font() const { return font_; }

protected:
    // Called by Flush with what changed since the last flush, in device pixels.
    virtual void changed(const QRegion &devicePixels) { (void)devicePixels; }
    // Called when the first change after a flush is drawn: the moment to arrange for the next flush.
    virtual void changesPending() {}
    // Called when the canvas has been erased: whatever it showed is gone.
    virtual void cleared() {}

private:
    void takeDevicePixelRatio(qreal devicePixelRatio);
    QPainter &painter();
    void endPainting() const;
    const QTextLayout &laidOut(const QString &text);
    void touched(const QRect &devicePixels);
    void changedPixels(const QRect &devicePixels);
    void dotAtPixel(QPointF pixel, QRgb colour);
    void lineBetweenPixels(QPointF from, QPointF to, QRgb colour);

    // A run of pixels in one row, first and last included.
    struct Span {
        int y = 0;
        int left = 0;
        int right = 0;
    };
    // A line from pixel centre to pixel centre with its pen, in device pixels, compared exactly.
    struct LineKey {
        std::array<double, 4> ends{};
        int pen = 1;
        bool operator==(const LineKey &) const = default;
    };
    struct LineKeyHash {
        std::size_t operator()(const LineKey &line) const;
    };
    const std::vector<Span> &linePixels(QPointF from, QPointF to, int pen, const QRect &reach);
    [[nodiscard]] int penPixels() const;
    // The image, made with the back colour and the picture when first needed.
    QImage &drawingImage() const;
    void paintBackground(QImage &image) const;

    // Read from the font when the first text is drawn: loading a font takes start-up time, and the canvas
    // starts blank.
    struct TextMetrics {
        double ascent = 0; // in device pixels
        double lineHeight = 0;
    };
    [[nodiscard]] const TextMetrics &textMetrics() const;

    QSize deviceSize_;
    // Null until something is drawn: a blank canvas costs no memory for its pixels.
    mutable QImage image_;
    QImage picture_;
    QImage devicePicture_; // the picture at the image's resolution
    UserRectangle userRectangle_;
    UserScale scale_;
    UserScale logicalScale_;
    QSize logicalSize_;
    qreal devicePixelRatio_ = 1;
    QFont font_;
    mutable std::optional<TextMetrics> textMetrics_;
    QHash<QString, std::shared_ptr<const QTextLayout>> laidOut_;
    // Declared after the image, so that it ends before the image goes.
    mutable std::optional<QPainter> painter_;
    // Where a line not kept yet is filled by the painter, to be read as spans; null until the first line.
    QImage lineMask_;
    std::optional<QPainter> maskPainter_;
    // The pixels of the lines drawn so far as the painter fills them, for the lines drawn again and again.
    std::unordered_map<LineKey, std::vector<Span>, LineKeyHash> keptLines_;
    // Changed since the last flush: the parts while they are few, and the rectangle around them all.
    std::vector<QRect> pendingParts_;
    QRect pending_;
    QRect drawnOver_; // drawn since the picture was last painted
    double currentX_ = 0;
    double currentY_ = 0;
    int penWidth_ = 1;
    QRgb backColour_ = 0xffffffff;
    Ground ground_ = Ground::BackColour;
    Palette palette_;
    Palette colours_;
};
