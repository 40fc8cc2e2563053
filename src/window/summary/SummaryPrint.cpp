// SPDX-License-Identifier: GPL-3.0-or-later
// The summary on A4: on every page the heading, then the table broken between its rows, the class's line, and
// the chart under them, on the next page where the last has no room for it.
#include "SummaryWindow.h"

#include "common/ProgramFont.h"
#include "controls/Announcement.h"
#include "controls/PictureBox.h"
#include "measurement/RunReport.h"
#include "summary/ClassChart.h"
#include "summary/SummaryTexts.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double GapMm = 4;
constexpr double HeadingPoints = 10;
constexpr double TablePoints = 8;
// Enough for the chart's lines and texts; a printer's finer grain adds nothing but memory.
constexpr double ChartDotsPerInchMax = 300;
constexpr double ChartHeightMaxMm = 80;

// The summary laid out on the pages of one orientation, in the printer's dots.
struct PrintLayout {
    double dotsPerMm = 0;
    QRectF page; // the printable area, from its top-left corner
    double headingHeight = 0;
    double bodyHeight = 0; // what a page leaves under the heading
    std::unique_ptr<QTextDocument> body;
    QSizeF chart;
    int tablePages = 1;
    bool chartOnNewPage = false;

    [[nodiscard]] int pages() const { return tablePages + (chartOnNewPage ? 1 : 0); }
};

PrintLayout layOut(QPagedPaintDevice &printer, QPageLayout::Orientation orientation, const QString &heading,
                   const QString &html, QSize chartLogical)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    PrintLayout layout;
    layout.dotsPerMm = printer.logicalDpiX() / MmPerInch;
    const QRectF pageMm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    layout.page = QRectF(0, 0, pageMm.width() * layout.dotsPerMm, pageMm.height() * layout.dotsPerMm);
    const QFontMetricsF headingMetrics(ProgramFontAt(HeadingPoints), &printer);
    layout.headingHeight =
        headingMetrics.boundingRect(layout.page, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading).height();
    layout.bodyHeight = layout.page.height() - layout.headingHeight - GapMm * layout.dotsPerMm;

    layout.body = std::make_unique<QTextDocument>();
    // Laid out at the printer's own grain, so that the point sizes are the paper's.
    layout.body->documentLayout()->setPaintDevice(&printer);
    layout.body->setDefaultFont(ProgramFontAt(TablePoints));
    // Broken only between words, so that no number or name is cut in two.
    QTextOption wrapAtWords;
    wrapAtWords.setWrapMode(QTextOption::WordWrap);
    layout.body->setDefaultTextOption(wrapAtWords);
    layout.body->setHtml(html);
    layout.body->setPageSize(QSizeF(layout.page.width(), layout.bodyHeight));
    layout.tablePages = layout.body->pageCount();

    const double aspect = static_cast<double>(chartLogical.height()) / chartLogical.width();
    const double chartHeight = std::min(ChartHeightMaxMm * layout.dotsPerMm, layout.page.width() * aspect);
    layout.chart = QSizeF(chartHeight / aspect, chartHeight);
    const QRectF last = layout.body->documentLayout()->blockBoundingRect(layout.body->lastBlock());
    const double usedOnLast = last.bottom() - (layout.tablePages - 1) * layout.bodyHeight;
    layout.chartOnNewPage = usedOnLast + GapMm * layout.dotsPerMm + layout.chart.height() > layout.bodyHeight;
    return layout;
}

} // namespace

QString SummaryWindow::PrintHeading() const
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(summary_.folder).absoluteFilePath());
    return QStringLiteral("Сводка класса · папка %1 · %2")
        .arg(folder, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void SummaryWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Сводка класса"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать сводки класса"));
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void SummaryWindow::PrintTo(QPagedPaintDevice &printer)
{
    const QString heading = PrintHeading();
    const QString html = HtmlTable(SummaryTable(summary_, ShownOrder())) +
                         QStringLiteral("<p>%1</p>").arg(ClassLine(summary_).toHtmlEscaped());
    // Landscape only where it takes fewer pages: a wide table on fewer, longer rows.
    const int portraitPages = layOut(printer, QPageLayout::Portrait, heading, html, chart_->size()).pages();
    const int landscapePages = layOut(printer, QPageLayout::Landscape, heading, html, chart_->size()).pages();
    const auto orientation = landscapePages < portraitPages ? QPageLayout::Landscape : QPageLayout::Portrait;
    const PrintLayout layout = layOut(printer, orientation, heading, html, chart_->size());

    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const double bodyTop = layout.headingHeight + GapMm * layout.dotsPerMm;
    const auto drawHeading = [&] {
        painter.setFont(ProgramFontAt(HeadingPoints));
        painter.setPen(Qt::black);
        painter.drawText(layout.page, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading);
    };
    for (int page = 0; page < layout.tablePages; ++page) {
        if (page > 0)
            printer.newPage();
        drawHeading();
        painter.save();
        painter.translate(0, bodyTop - page * layout.bodyHeight);
        layout.body->drawContents(&painter,
                                  QRectF(0, page * layout.bodyHeight, layout.page.width(), layout.bodyHeight));
        painter.restore();
    }
    double chartTop = 0;
    if (layout.chartOnNewPage) {
        printer.newPage();
        drawHeading();
        chartTop = bodyTop;
    } else {
        const QRectF last = layout.body->documentLayout()->blockBoundingRect(layout.body->lastBlock());
        chartTop = bodyTop + last.bottom() - (layout.tablePages - 1) * layout.bodyHeight + GapMm * layout.dotsPerMm;
    }
    // The chart drawn again at the print's grain, as many logical pixels as on the screen, so that its
    // lines and texts keep their proportions.
    const double chartDotsPerMm = std::min(ChartDotsPerInchMax, static_cast<double>(printer.logicalDpiX())) / MmPerInch;
    const QSize logical = chart_->size();
    Canvas paper(logical, chartDotsPerMm * layout.chart.width() / layout.dotsPerMm / logical.width());
    DrawClassChart(paper, ClassChartOf(summary_));
    painter.drawImage(QRectF(QPointF((layout.page.width() - layout.chart.width()) / 2, chartTop), layout.chart),
                      paper.image());
    notice_->Announce(QStringLiteral("Сводка класса отправлена на печать."));
}
