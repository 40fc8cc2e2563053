// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include "common/Colours.h"
#include "common/NumberRules.h"
#include "common/ProgramFont.h"
#include "common/Twips.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Drawn text keeps its place this far outside the image; text starting farther out cannot reach the image.
constexpr double TextReachPixels = 4096;

// The parts changed between two flushes are shown each for itself, which spares the screen the space between
// an animation frame's lines; past this many the rectangle around them all costs less to show.
constexpr std::size_t MostPendingParts = 64;

// A line's changed pixels are reported in bands of this many rows, each the rectangle around its part of
// the line: a slanting line's own rectangle is mostly the space beside it.
constexpr int BandRows = 32;

// The lines whose pixels are kept: a sweep of the prism draws 1,050 different ones, again every sweep, and
// filling a wide line with the painter costs about 20,000 instructions, most of a frame's drawing. With the
// lines kept and only changed pixels shown, a frame of three sweeps at the fastest speed takes 168,000
// instructions on average where it took 354,000.
constexpr std::size_t KeptLines = 1536;
// The painter hands a fill of more rows than this to other threads, whose waking costs more than the fill:
// a line is filled in bands of fewer.
constexpr int MaskBandRows = 64;

bool isFinite(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Fills a run of pixels with one colour; whether any of them had another.
bool fillRun(QRgb *first, QRgb *last, QRgb colour)
{
    first = std::find_if(first, last, [colour](QRgb pixel) { return pixel != colour; });
    if (first == last)
        return false;
    std::fill(first, last, colour);
    return true;
}

// The centre of the pixel that holds a continuous pixel position.
QPointF pixelCentre(QPointF pixel)
{
    return {std::floor(pixel.x()) + 0.5, std::floor(pixel.y()) + 0.5};
}

// Liang–Barsky: the part of the segment from a to b inside the rectangle, if any.
std::optional<std::pair<QPointF, QPointF>> clipSegment(QPointF a, QPointF b, const QRectF &bounds)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double enter = 0;
    double leave = 1;
    const std::array<std::pair<double, double>, 4> edges{{
        {-dx, a.x() - bounds.left()},
        {dx, bounds.right() - a.x()},
        {-dy, a.y() - bounds.top()},
        {dy, bounds.bottom() - a.y()},
    }};
    for (const auto &[direction, room] : edges) {
        if (direction == 0) {
            if (room < 0)
                return std::nullopt;
            continue;
        }
        const double t = room / direction;
        if (direction < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return std::nullopt;
    }
    return std::pair{QPointF(a.x() + enter * dx, a.y() + enter * dy), QPointF(a.x() + leave * dx, a.y() + leave * dy)};
}

// The picture at the device pixel ratio, nearest pixel first: each device pixel shows the picture's pixel
// under its centre, so that every logical pixel keeps its colour at every ratio, whole or not.
QImage atDeviceResolution(const QImage &picture, qreal ratio)
{
    if (ratio == 1 || picture.isNull())
        return picture;
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage scaled((QSizeF(source.size()) * ratio).toSize(), QImage::Format_ARGB32);
    const auto sourceIndex = [ratio](int devicePixel, int count) {
        return std::min(count - 1, static_cast<int>((devicePixel + 0.5) / ratio));
    };
    std::vector<int> sourceColumns(static_cast<std::size_t>(scaled.width()));
    for (int x = 0; x < scaled.width(); ++x)
        sourceColumns[static_cast<std::size_t>(x)] = sourceIndex(x, source.width());
    for (int y = 0; y < scaled.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(sourceIndex(y, source.height())));
        auto *to = reinterpret_cast<QRgb *>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
            to[x] = from[sourceColumns[static_cast<std::size_t>(x)]];
    }
    return scaled;
}

} // namespace

Canvas::Canvas(QSize logicalSize, qreal devicePixelRatio, Ground ground)
    // Twips, until a caller sets a scale of its own.
    : userRectangle_{0, 0, static_cast<double>(logicalSize.width() * TwipsPerPixel),
                     static_cast<double>(logicalSize.height() * TwipsPerPixel)},
      logicalSize_(logicalSize), ground_(ground)
{
    font_.setFamily(QString::fromLatin1(ProgramFontFamily));
    takeDevicePixelRatio(devicePixelRatio);
}

void Canvas::takeDevicePixelRatio(qreal devicePixelRatio)
{
    devicePixelRatio_ = devicePixelRatio;
    deviceSize_ = logicalSize_ * devicePixelRatio;
    scale_ = UserScale(userRectangle_, deviceSize_);
    logicalScale_ = UserScale(userRectangle_, logicalSize_);
    font_.setPixelSize(static_cast<int>(std::lround(11 * devicePixelRatio)));
    textMetrics_.reset();
    laidOut_.clear();
    devicePicture_ = atDeviceResolution(picture_, devicePixelRatio);
}

void Canvas::SetDevicePixelRatio(qreal devicePixelRatio)
{
    if (devicePixelRatio == devicePixelRatio_)
        return;
    endPainting();
    image_ = QImage();
    maskPainter_.reset();
    lineMask_ = QImage();
    keptLines_.clear();
    pendingParts_.clear();
    pending_ = QRect();
    takeDevicePixelRatio(devicePixelRatio);
    Clear();
}

void Canvas::SetScale(double x1, double y1, double x2, double y2)
{
    SetScale(UserRectangle{x1, y1, x2, y2});
}

void Canvas::SetScale(const UserRectangle &user)
{
    if (user.x1 == user.x2 || user.y1 == user.y2)
        return;
    userRectangle_ = user;
    scale_ = UserScale(user, deviceSize_);
    logicalScale_ = UserScale(user, logicalSize_);
}

void Canvas::Clear()
{
    if (ground_ == Ground::Transparent) {
        // A layer is erased by its painter, which stays open for the next drawing: opening one, or making
        // the image the first time, costs more than the drawing.
        const bool made = !image_.isNull();
        QPainter &layerPainter = painter();
        if (made) {
            layerPainter.setCompositionMode(QPainter::CompositionMode_Source);
            layerPainter.fillRect(deviceRect(), Qt::transparent);
            layerPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    } else {
        endPainting();
        // A canvas never drawn on has no image to clear: it shows its back colour and picture as they are.
        if (!image_.isNull())
            paintBackground(image_);
    }
    touched(deviceRect());
    drawnOver_ = QRect();
    cleared();
}

void Canvas::SetBackColor(QRgb colour)
{
    backColour_ = colour;
    colours_ = palette_.onGround(palette_.ground(backColour_));
    Clear();
}

void Canvas::SetPalette(const Palette &palette)
{
    palette_ = palette;
    colours_ = palette_.onGround(palette_.ground(backColour_));
    Clear();
}

void Canvas::TakeColoursOf(const Canvas &other)
{
    backColour_ = other.backColour_;
    palette_ = other.palette_;
    colours_ = other.colours_;
}

void Canvas::SetPicture(const QImage &picture)
{
    // Only what the canvas can show is kept: the logical pixels in it, and the one beyond each edge that a
    // device pixel straddling the edge takes its colour from.
    const QRect shown = picture.rect().intersected(QRect(QPoint(0, 0), logicalSize_ + QSize(1, 1)));
    picture_ = shown == picture.rect() ? picture : picture.copy(shown);
    devicePicture_ = atDeviceResolution(picture_, devicePixelRatio_);
    Clear();
}

void Canvas::PlotAt(double x, double y, QRgb colour)
{
    currentX_ = x;
    currentY_ = y;
    dotAtPixel(scale_.toPixel(x, y), colour);
}

void Canvas::PlotBy(double dx, double dy, QRgb colour)
{
    PlotAt(currentX_ + dx, currentY_ + dy, colour);
}

void Canvas::LineBy(double dx, double dy, QRgb colour)
{
    const QPointF from = scale_.toPixel(currentX_, currentY_);
    currentX_ += dx;
    currentY_ += dy;
    if (dx == 0 && dy == 0)
        return;
    lineBetweenPixels(from, scale_.toPixel(currentX_, currentY_), colour);
}

void Canvas::FillBoxBy(double dx, double dy, QRgb colour)
{
    const QPointF corner = scale_.toPixel(currentX_, currentY_);
    currentX_ += dx;
    currentY_ += dy;
    const QPointF farCorner = scale_.toPixel(currentX_, currentY_);
    if (!isFinite(corner) || !isFinite(farCorner))
        return;

    // Both corner pixels belong to the box. Clamp in floating point first: the corners may lie
    // far beyond what an int holds.
    const auto firstPixel = [](double a, double b, int size) {
        return static_cast<int>(std::clamp(std::floor(std::min(a, b)), -1.0, static_cast<double>(size)));
    };
    const auto lastPixel = [](double a, double b, int size) {
        return static_cast<int>(std::clamp(std::floor(std::max(a, b)), -1.0, static_cast<double>(size)));
    };
    const QRect box = QRect(QPoint(firstPixel(corner.x(), farCorner.x(), deviceSize_.width()),
                                   firstPixel(corner.y(), farCorner.y(), deviceSize_.height())),
                            QPoint(lastPixel(corner.x(), farCorner.x(), deviceSize_.width()),
                                   lastPixel(corner.y(), farCorner.y(), deviceSize_.height())))
                          .intersected(deviceRect());
    if (box.isEmpty())
        return;
    painter().fillRect(box, QColor(colour));
    touched(box);
}

void Canvas::DrawCircle(double x, double y, double radius, QRgb colour)
{
    currentX_ = x;
    currentY_ = y;
    const QPointF centre = scale_.toPixel(x, y);
    const double pixelRadius = radius * std::abs(scale_.pixelsPerUnitX());
    if (!isFinite(centre) || !std::isfinite(pixelRadius) || pixelRadius < 0)
        return;
    if (pixelRadius < 0.5) {
        dotAtPixel(centre, colour);
        return;
    }
    // Where the outline crosses each pixel row and each pixel column: a closed outline of any size,
    // computed without ever handing a huge coordinate to the painter.
    const auto crossings = [&](int count, double centreAcross, double centreAlong, bool rows) {
        for (int i = 0; i < count; ++i) {
            const double offset = std::abs(i + 0.5 - centreAcross);
            if (offset > pixelRadius)
                continue;
            const double half = std::sqrt((pixelRadius - offset) * (pixelRadius + offset));
            for (const double along : {centreAlong - half, centreAlong + half}) {
                dotAtPixel(rows ? QPointF(along, i + 0.5) : QPointF(i + 0.5, along), colour);
            }
        }
    };
    crossings(deviceSize_.height(), centre.y(), centre.x(), true);
    crossings(deviceSize_.width(), centre.x(), centre.y(), false);
}

void Canvas::PrintText(const QString &text)
{
    const QPointF topLeft = scale_.toPixel(currentX_, currentY_);
    const QRectF reach =
        QRectF(deviceRect()).adjusted(-TextReachPixels, -TextReachPixels, TextReachPixels, TextReachPixels);
    if (isFinite(topLeft) && reach.contains(topLeft)) {
        const QPointF start(std::floor(topLeft.x()), std::floor(topLeft.y()));
        const QTextLayout &layout = laidOut(text);
        const QTextLine line = layout.lineAt(0);
        QPainter &textPainter = painter();
        textPainter.setPen(QColor(colours_.text));
        layout.draw(&textPainter, start + QPointF(0, textMetrics().ascent - line.ascent()));
        touched(QRectF(start, QSizeF(line.naturalTextWidth() + 2, textMetrics().lineHeight + 1))
                    .toAlignedRect()
                    .intersected(deviceRect()));
    }
    currentY_ += textMetrics().lineHeight / scale_.pixelsPerUnitY();
}

const Canvas::TextMetrics &Canvas::textMetrics() const
{
    if (!textMetrics_) {
        const QFontMetricsF metrics(font_);
        textMetrics_ = TextMetrics{metrics.ascent(), metrics.height()};
    }
    return *textMetrics_;
}

void Canvas::PrintText(double number)
{
    PrintText(PrintNumber(number));
}

void Canvas::PrintText(double number, const QString &text)
{
    PrintText(PrintNumber(number) + text);
}

QRgb Canvas::PixelColorAt(double x, double y) const
{
    const QPointF pixel = scale_.toPixel(x, y);
    if (!isFinite(pixel) || !QRectF(deviceRect()).contains(pixel))
        return palette_.ground(backColour_);
    const QPoint devicePixel(static_cast<int>(pixel.x()), static_cast<int>(pixel.y()));
    // Where nothing is drawn over the picture, the picture itself is read at the point's logical pixel:
    // at a ratio that is no whole number a device pixel can straddle two of the picture's pixels.
    if (!picture_.isNull() && !drawnOver_.contains(devicePixel)) {
        const QPointF logical = logicalScale_.toPixel(x, y);
        const QPoint logicalPixel(static_cast<int>(std::floor(logical.x())), static_cast<int>(std::floor(logical.y())));
        if (picture_.rect().contains(logicalPixel))
            return picture_.pixel(logicalPixel) | Colour::OpaqueAlpha;
    }
    return (image_.isNull() ? palette_.ground(backColour_) : image_.pixel(devicePixel)) | Colour::OpaqueAlpha;
}

void Canvas::ShowPixels(const QImage &pixels)
{
    painter().drawImage(QRectF(deviceRect()), pixels);
    touched(deviceRect());
}

void Canvas::MoveTo(double x, double y)
{
    currentX_ = x;
    currentY_ = y;
}

QPointF Canvas::UserPointAt(QPoint logicalPixel) const
{
    return logicalScale_.toUser(QPointF(logicalPixel) + QPointF(0.5, 0.5));
}

const QImage &Canvas::image() const
{
    endPainting();
    return drawingImage();
}

void Canvas::ShowPart(QPainter &painter, const QRect &devicePixels) const
{
    // Read in place while the shared painter stays open: it writes straight into the image's pixels.
    if (!image_.isNull()) {
        painter.drawImage(devicePixels.topLeft(), image_, devicePixels);
        return;
    }
    if (ground_ == Ground::Transparent)
        return;
    painter.fillRect(devicePixels, QColor(palette_.ground(backColour_)));
    if (!devicePicture_.isNull())
        painter.drawImage(devicePixels.topLeft(), devicePicture_, devicePixels);
}

QImage &Canvas::drawingImage() const
{
    if (image_.isNull()) {
        // A layer's pixels premultiplied: the form the painter blends fastest.
        image_ = QImage(deviceSize_,
                        ground_ == Ground::Transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        paintBackground(image_);
    }
    return image_;
}

void Canvas::paintBackground(QImage &image) const
{
    if (ground_ == Ground::Transparent) {
        image.fill(Qt::transparent);
        return;
    }
    image.fill(palette_.ground(backColour_));
    if (!devicePicture_.isNull())
        QPainter(&image).drawImage(QPoint(0, 0), devicePicture_);
}

void Canvas::Flush()
{
    if (pending_.isEmpty())
        return;
    QRegion parts;
    if (pendingParts_.size() > MostPendingParts) {
        parts = pending_;
    } else {
        for (const QRect &part : pendingParts_)
            parts += part;
    }
    pendingParts_.clear();
    pending_ = QRect();
    changed(parts);
}

QPainter &Canvas::painter()
{
    if (!painter_) {
        painter_.emplace(&drawingImage());
        painter_->setRenderHint(QPainter::TextAntialiasing);
        painter_->setFont(font_);
    }
    return *painter_;
}

void Canvas::endPainting() const
{
    painter_.reset();
}

void Canvas::touched(const QRect &devicePixels)
{
    drawnOver_ |= devicePixels;
    changedPixels(devicePixels);
}

void Canvas::changedPixels(const QRect &devicePixels)
{
    if (devicePixels.isEmpty())
        return;
    const bool first = pending_.isEmpty();
    pending_ |= devicePixels;
    if (pendingParts_.size() <= MostPendingParts)
        pendingParts_.push_back(devicePixels);
    if (first)
        changesPending();
}

const QTextLayout &Canvas::laidOut(const QString &text)
{
    // The frame's numbers come again with every run: each text is shaped once and kept, up to a bound.
    constexpr qsizetype KeptTexts = 512;
    if (const auto kept = laidOut_.constFind(text); kept != laidOut_.cend())
        return **kept;
    if (laidOut_.size() >= KeptTexts)
        laidOut_.clear();
    auto layout = std::make_shared<QTextLayout>(text, font_);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return **laidOut_.insert(text, std::move(layout));
}

int Canvas::penPixels() const
{
    return std::max(1, static_cast<int>(std::lround(std::max(penWidth_, palette_.leastPenWidth) * devicePixelRatio_)));
}

void Canvas::dotAtPixel(QPointF pixel, QRgb colour)
{
    const int pen = penPixels();
    if (!isFinite(pixel) || !QRectF(deviceRect()).adjusted(-pen, -pen, pen, pen).contains(pixel))
        return;
    const QPoint centre(static_cast<int>(std::floor(pixel.x())), static_cast<int>(std::floor(pixel.y())));
    const QRect dot = QRect(centre - QPoint((pen - 1) / 2, (pen - 1) / 2), QSize(pen, pen)).intersected(deviceRect());
    if (dot.isEmpty())
        return;
    // A few pixels of one opaque colour, as the painter would fill them, written straight into the image:
    // the circle alone is more than a thousand dots.
    const QRgb opaque = colour | Colour::OpaqueAlpha;
    bool changed = false;
    for (int y = dot.top(); y <= dot.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(drawingImage().scanLine(y));
        changed = fillRun(line + dot.left(), line + dot.right() + 1, opaque) || changed;
    }
    drawnOver_ |= dot;
    if (changed)
        changedPixels(dot);
}

void Canvas::lineBetweenPixels(QPointF from, QPointF to, QRgb colour)
{
    if (!isFinite(from) || !isFinite(to))
        return;
    const int pen = penPixels();
    const QRectF bounds = QRectF(deviceRect()).adjusted(-2.0 * pen, -2.0 * pen, 2.0 * pen, 2.0 * pen);
    const auto visible = clipSegment(from, to, bounds);
    if (!visible)
        return;
    const QPointF start = pixelCentre(visible->first);
    const QPointF end = pixelCentre(visible->second);
    const QRect reach = QRectF(start, end)
                            .normalized()
                            .adjusted(-pen, -pen, pen + 1, pen + 1)
                            .toAlignedRect()
                            .intersected(deviceRect());
    if (reach.isEmpty())
        return;
    drawnOver_ |= reach;
    const QRgb opaque = colour | Colour::OpaqueAlpha;

    // A layer is shown only through another canvas and reports no changes: the painter fills its lines
    // straight, the very pixels the spans below would write, at half their cost.
    if (ground_ == Ground::Transparent) {
        QPainter &layerPainter = painter();
        layerPainter.setPen(QPen(QColor(opaque), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (int top = reach.top(); top <= reach.bottom(); top += MaskBandRows) {
            layerPainter.setClipRect(QRect(reach.left(), top, reach.width(), MaskBandRows));
            layerPainter.drawLine(QLineF(start, end));
        }
        layerPainter.setClipping(false);
        return;
    }

    // The pixels are written as the painter would fill them, and only those that change are reported.
    // The rows are reached from the first: each scanLine() call would ask whether the image is shared.
    QImage &image = drawingImage();
    uchar *const pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    QRect band;
    for (const Span &span : linePixels(start, end, pen, reach)) {
        auto *row = reinterpret_cast<QRgb *>(pixels + span.y * bytesPerLine);
        if (!fillRun(row + span.left, row + span.right + 1, opaque))
            continue;
        const QRect changed(QPoint(span.left, span.y), QPoint(span.right, span.y));
        if (!band.isEmpty() && span.y - band.top() < BandRows) {
            band |= changed;
        } else {
            changedPixels(band);
            band = changed;
        }
    }
    changedPixels(band);
}

std::size_t Canvas::LineKeyHash::operator()(const LineKey &line) const
{
    std::size_t hash = std::hash<int>()(line.pen);
    for (const double coordinate : line.ends)
        hash = hash * 31 + std::hash<double>()(coordinate);
    return hash;
}

// Filled once by the painter on an image of the canvas's size, with the pen the canvas draws with, so that
// the spans are the very pixels the painter would have changed on the canvas itself.
const std::vector<Canvas::Span> &Canvas::linePixels(QPointF from, QPointF to, int pen, const QRect &reach)
{
    const LineKey key{{from.x(), from.y(), to.x(), to.y()}, pen};
    if (const auto kept = keptLines_.find(key); kept != keptLines_.end())
        return kept->second;

    if (!maskPainter_) {
        lineMask_ = QImage(deviceSize_, QImage::Format_Alpha8);
        lineMask_.fill(0);
        maskPainter_.emplace(&lineMask_);
    }
    maskPainter_->setPen(QPen(QColor(Colour::Black), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int top = reach.top(); top <= reach.bottom(); top += MaskBandRows) {
        maskPainter_->setClipRect(QRect(reach.left(), top, reach.width(), MaskBandRows));
        maskPainter_->drawLine(QLineF(from, to));
    }
    // Read back and wiped within the same reach as the pixels the line may change.
    std::vector<Span> spans;
    uchar *const mask = lineMask_.bits();
    const qsizetype bytesPerLine = lineMask_.bytesPerLine();
    const auto filled = [](uchar alpha) { return alpha != 0; };
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        uchar *const rowStart = mask + y * bytesPerLine + reach.left();
        uchar *const rowEnd = mask + y * bytesPerLine + reach.right() + 1;
        for (uchar *left = std::find_if(rowStart, rowEnd, filled); left != rowEnd;) {
            uchar *const right = std::find(left, rowEnd, uchar(0));
            spans.push_back({y, static_cast<int>(left - mask - y * bytesPerLine),
                             static_cast<int>(right - mask - y * bytesPerLine) - 1});
            left = std::find_if(right, rowEnd, filled);
        }
        std::fill(rowStart, rowEnd, uchar(0));
    }

    if (keptLines_.size() >= KeptLines)
        keptLines_.clear();
    return keptLines_.emplace(key, std::move(spans)).first->second;
}
