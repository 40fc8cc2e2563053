// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measurement/RunReport.h"

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextDocument>

#include <functional>
#include <memory>

class Canvas;
class QPagedPaintDevice;
class QPainter;

// What goes on paper, page after page, inside each page's printable area: blocks placed one under the other,
// texts broken only between words, the run table with no number broken, drawings lossless.

inline constexpr double MmPerInch = 25.4;
// The construction on paper at true size, one unit to the millimetre: the normal's full height, and as much
// of the boundary as the page is wide.
inline constexpr double FrameHeightMm = 200;
inline constexpr double FrameWidthMostMm = 200;

// The program's face at a size in points, as the paper measures them.
QFont PaperFont(double points);

// Blocks down the printable area of a device's pages, in its dots from the area's top-left corner.
class PageFlow {
public:
    explicit PageFlow(QPagedPaintDevice &device);

    [[nodiscard]] double dotsPerMm() const { return dotsPerMm_; }
    [[nodiscard]] double width() const { return width_; }
    [[nodiscard]] double pageHeight() const { return pageHeight_; }
    // The height left under what the page holds.
    [[nodiscard]] double room() const { return pageHeight_ - top_; }
    [[nodiscard]] double top() const { return top_; }
    [[nodiscard]] bool pageIsEmpty() const { return top_ == 0; }

    // Where a block of the height goes: under what the page holds, or on a new page where it does not fit
    // there. The flow stands under it afterwards, gap dots lower.
    double place(double height, double gap);
    void newPage();

private:
    QPagedPaintDevice &device_;
    double dotsPerMm_ = 1;
    double width_ = 0;
    double pageHeight_ = 0;
    double top_ = 0;
};

// A paragraph across the flow's width, broken between words only (anywhere only within a word longer than
// the line, which no number is): placed, drawn, and the flow moved under it.
void DrawParagraph(QPainter &painter, PageFlow &flow, const QString &text, const QFont &font, double gap);
// The height a paragraph takes.
double ParagraphHeight(QPainter &painter, const QString &text, const QFont &font, double width);

// The run table as a document at the paper's grain: each column at least as wide as its longest word or its
// longest number, which is never broken; where even those do not fit the width, the whole table is drawn
// smaller.
class PaperTable {
public:
    PaperTable(const RunReportTable &table, QPaintDevice &device, double points, double width);
    // As it is drawn at scale 1, in dots.
    [[nodiscard]] QSizeF size() const;
    // Drawn from the top-left corner, smaller where the size given is smaller than its own.
    void draw(QPainter &painter, const QPointF &topLeft, const QSizeF &most) const;

private:
    std::unique_ptr<QTextDocument> document_;
    double scale_ = 1; // below 1 where the longest words overfill the width
};

// A drawing on a canvas for paper: sizeMm at the page's grain (at most 300 dots per inch), with
// logicalPerMm logical pixels to the millimetre, the screen canvas's to a unit of the measurement scale,
// so that lines and texts keep their proportions to the drawing.
QImage PaperDrawing(const QSizeF &sizeMm, double logicalPerMm, double deviceDotsPerInch,
                    const std::function<void(Canvas &)> &draw);
