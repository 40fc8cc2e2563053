// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperLayout.h"

#include "canvas/Canvas.h"
#include "common/ProgramFont.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace {

// Enough for the lines and text of a drawing; a printer's finer grain adds nothing but memory.
constexpr double DrawingDotsPerInchMax = 300;
// A table's lengths are in pixels of a 96-dot inch, whatever the device.
constexpr double TablePixelsPerInch = 96;
constexpr double CellPaddingPixels = 3;
constexpr double CellBorderPixels = 1;
// Room for what the widths of the words leave out: the layout's own rounding and the bold header.
constexpr double TableWidthSlack = 1.05;

QTextOption wrappedAtWords()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// A cell that holds no blank is one word or one number: it is never broken.
QString cellsOf(const QStringList &texts, const QString &tag)
{
    QString line = QStringLiteral("<tr>");
    for (const QString &text : texts) {
        const QString style =
            text.contains(QLatin1Char(' ')) ? QString() : QStringLiteral(" style=\"white-space: nowrap\"");
        line += QStringLiteral("<%1%2>%3</%1>").arg(tag, style, text.toHtmlEscaped());
    }
    return line + QStringLiteral("</tr>");
}

} // namespace

QFont PaperFont(double points)
{
    QFont font(QString::fromLatin1(ProgramFontFamily));
    font.setPointSizeF(points);
    return font;
}

PageFlow::PageFlow(QPagedPaintDevice &device) : device_(device)
{
    dotsPerMm_ = device.logicalDpiY() / MmPerInch;
    const QRectF printableMm = device.pageLayout().paintRect(QPageLayout::Millimeter);
    width_ = printableMm.width() * dotsPerMm_;
    pageHeight_ = printableMm.height() * dotsPerMm_;
}

double PageFlow::place(double height, double gap)
{
    if (height > room() && !pageIsEmpty())
        newPage();
    const double at = top_;
    top_ += height + gap;
    return at;
}

void PageFlow::newPage()
{
    device_.newPage();
    top_ = 0;
}

double ParagraphHeight(QPainter &painter, const QString &text, const QFont &font, double width)
{
    painter.setFont(font);
    return painter.boundingRect(QRectF(0, 0, width, 1e9), text, wrappedAtWords()).height();
}

void DrawParagraph(QPainter &painter, PageFlow &flow, const QString &text, const QFont &font, double gap)
{
    const double height = ParagraphHeight(painter, text, font, flow.width());
    const double top = flow.place(height, gap);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, top, flow.width(), height), text, wrappedAtWords());
}

PaperTable::PaperTable(const RunReportTable &table, QPaintDevice &device, double points, double width)
    : document_(std::make_unique<QTextDocument>())
{
    // Laid out at the device's own grain, so that the point sizes are the paper's.
    document_->documentLayout()->setPaintDevice(&device);
    const QFont font = PaperFont(points);
    document_->setDefaultFont(font);
    QTextOption wrapAtWords;
    wrapAtWords.setWrapMode(QTextOption::WordWrap);
    document_->setDefaultTextOption(wrapAtWords);
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    html += cellsOf(table.header, QStringLiteral("th"));
    for (const QStringList &row : table.rows)
        html += cellsOf(row, QStringLiteral("td"));
    document_->setHtml(html + QStringLiteral("</table>"));

    // The narrowest the table can be: each column as wide as its widest word, the header's in bold.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plain(font, &device);
    const QFontMetricsF heavy(bold, &device);
    std::vector<double> columns(static_cast<std::size_t>(table.header.size()), 0.0);
    const auto widen = [&columns](const QStringList &texts, const QFontMetricsF &metrics) {
        for (qsizetype c = 0; c < texts.size() && c < static_cast<qsizetype>(columns.size()); ++c) {
            for (const QString &word : texts[c].split(QLatin1Char(' ')))
                columns[static_cast<std::size_t>(c)] =
                    std::max(columns[static_cast<std::size_t>(c)], metrics.horizontalAdvance(word));
        }
    };
    widen(table.header, heavy);
    for (const QStringList &row : table.rows)
        widen(row, plain);
    const double pixel = device.logicalDpiX() / TablePixelsPerInch;
    double narrowest = 2 * document_->documentMargin() * pixel;
    for (const double column : columns)
        narrowest += column + 2 * (CellPaddingPixels + CellBorderPixels) * pixel;
    narrowest *= TableWidthSlack;
    if (narrowest > width)
        scale_ = width / narrowest;
    document_->setTextWidth(std::max(width, narrowest));
}

QSizeF PaperTable::size() const
{
    return document_->size() * scale_;
}

void PaperTable::draw(QPainter &painter, const QPointF &topLeft, const QSizeF &most) const
{
    const QSizeF own = size();
    const double fit = std::min({1.0, most.width() / own.width(), most.height() / own.height()});
    painter.save();
    painter.translate(topLeft);
    painter.scale(scale_ * fit, scale_ * fit);
    document_->drawContents(&painter);
    painter.restore();
}

QImage PaperDrawing(const QSizeF &sizeMm, double logicalPerMm, double deviceDotsPerInch,
                    const std::function<void(Canvas &)> &draw)
{
    const double dotsPerMm = std::min(DrawingDotsPerInchMax, deviceDotsPerInch) / MmPerInch;
    const QSize logicalSize = (sizeMm * logicalPerMm).toSize();
    Canvas paper(logicalSize, dotsPerMm * sizeMm.width() / logicalSize.width());
    draw(paper);
    return paper.image();
}
