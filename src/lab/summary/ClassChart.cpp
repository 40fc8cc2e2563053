// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassChart.h"

#include "canvas/Canvas.h"
#include "common/Colours.h"
#include "summary/SummaryTexts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Colour;

namespace {

// More numbers than this along the n axis run into each other.
constexpr double MostTicks = 8;
// The narrowest n axis: a class that all found 1,50 still gets a readable scale.
constexpr double LeastSpan = 0.04;
constexpr double TickLines = 0.4;
constexpr double GapLines = 0.3;
const QString PupilAxisLabel = QStringLiteral("ученики в порядке n");

double tickStepFor(double span)
{
    double scale = 0.01;
    while (true) {
        for (const double step : std::array{1.0, 2.0, 5.0}) {
            if (span / (step * scale) <= MostTicks || !std::isfinite(span))
                return step * scale;
        }
        scale *= 10;
    }
}

class ChartDrawer {
public:
    ChartDrawer(Canvas &canvas, const ClassChart &chart) : canvas_(canvas), chart_(chart), metrics_(canvas.font()) {}

    void draw()
    {
        setScale();
        const double right = static_cast<double>(chart_.points.size()) + 1;
        canvas_.SetPenWidth(1);
        if (!chart_.points.empty()) {
            const double bandLow = std::max(chart_.low, chart_.classMean - chart_.classDeviation);
            const double bandHigh = std::min(chart_.high, chart_.classMean + chart_.classDeviation);
            canvas_.PlotAt(0, bandLow, LightGrey);
            canvas_.FillBoxBy(right, bandHigh - bandLow, LightGrey);
        }
        drawAxes(right);
        if (!chart_.points.empty()) {
            canvas_.SetPenWidth(2);
            canvas_.PlotAt(0, chart_.classMean, Red);
            canvas_.LineBy(right, 0, Red);
        }
        canvas_.SetPenWidth(1);
        const double cap = 0.15;
        for (std::size_t k = 1; k <= chart_.points.size(); ++k) {
            const auto &point = chart_.points[k - 1];
            const auto x = static_cast<double>(k);
            const double bottom = std::max(chart_.low, point.meanN - point.deltaN);
            const double top = std::min(chart_.high, point.meanN + point.deltaN);
            canvas_.PlotAt(x, bottom, Black);
            canvas_.LineBy(0, top - bottom, Black);
            for (const double end : {bottom, top}) {
                canvas_.PlotAt(x - cap, end, Black);
                canvas_.LineBy(2 * cap, 0, Black);
            }
        }
        canvas_.SetPenWidth(5);
        for (std::size_t k = 1; k <= chart_.points.size(); ++k)
            canvas_.PlotAt(static_cast<double>(k), chart_.points[k - 1].meanN, Black);
        canvas_.SetPenWidth(1);
    }

private:
    void setScale()
    {
        const double line = metrics_.height();
        double widest = 0;
        for (int i = 0; i <= tickCount(); ++i)
            widest = std::max(widest, metrics_.horizontalAdvance(SummaryNumber(tickAt(i), decimals())));
        const double leftPixels = widest + (TickLines + 2 * GapLines) * line;
        const double bottomPixels = (1 + 2 * GapLines) * line;
        const double topPixels = line;
        const double rightPixels = line;
        const QSize pixels = canvas_.deviceRect().size();
        const double plotWidth = std::max(1.0, pixels.width() - leftPixels - rightPixels);
        const double plotHeight = std::max(1.0, pixels.height() - topPixels - bottomPixels);
        const double right = static_cast<double>(chart_.points.size()) + 1;
        xUnits_ = right / plotWidth;
        yUnits_ = (chart_.high - chart_.low) / plotHeight;
        line_ = line;
        canvas_.SetScale(-leftPixels * xUnits_, chart_.high + topPixels * yUnits_, right + rightPixels * xUnits_,
                         chart_.low - bottomPixels * yUnits_);
    }

    [[nodiscard]] int decimals() const { return chart_.tickStep < 0.1 ? 2 : 1; }
    [[nodiscard]] int tickCount() const
    {
        return static_cast<int>(std::lround((chart_.high - chart_.low) / chart_.tickStep));
    }
    [[nodiscard]] double tickAt(int i) const { return chart_.low + i * chart_.tickStep; }

    void printAt(double x, double y, const QString &text)
    {
        // A dot in the back colour moves to where the text starts without leaving a mark.
        canvas_.PlotAt(x, y, canvas_.BackColor());
        canvas_.PrintText(text);
    }

    void drawAxes(double right)
    {
        const double tick = TickLines * line_ * xUnits_;
        const double gap = GapLines * line_;
        canvas_.PlotAt(0, chart_.low, Black);
        canvas_.LineBy(right, 0, Black);
        canvas_.PlotAt(0, chart_.low, Black);
        canvas_.LineBy(0, chart_.high - chart_.low, Black);
        for (int i = 0; i <= tickCount(); ++i) {
            const double at = tickAt(i);
            const QString text = SummaryNumber(at, decimals());
            canvas_.PlotAt(0, at, Black);
            canvas_.LineBy(-tick, 0, Black);
            printAt(-tick - (gap + metrics_.horizontalAdvance(text)) * xUnits_, at + line_ * yUnits_ / 2, text);
        }
        const double labelWidth = metrics_.horizontalAdvance(PupilAxisLabel) * xUnits_;
        printAt(right - labelWidth, chart_.low - gap * yUnits_, PupilAxisLabel);
    }

    Canvas &canvas_;
    const ClassChart &chart_;
    QFontMetricsF metrics_;
    double xUnits_ = 1; // user units per device pixel across
    double yUnits_ = 1; // and up
    double line_ = 0;   // one text line, device pixels
};

} // namespace

ClassChart ClassChartOf(const ClassSummary &summary)
{
    ClassChart chart;
    chart.classMean = summary.classMean;
    chart.classDeviation = summary.classDeviation;
    for (const SummaryRow &row : summary.rows) {
        if (row.counted())
            chart.points.push_back({row.result.meanN, row.result.deltaN});
    }
    std::stable_sort(chart.points.begin(), chart.points.end(),
                     [](const auto &a, const auto &b) { return a.meanN < b.meanN; });
    if (chart.points.empty())
        return chart;
    double low = chart.classMean - chart.classDeviation;
    double high = chart.classMean + chart.classDeviation;
    for (const auto &point : chart.points) {
        low = std::min(low, point.meanN - point.deltaN);
        high = std::max(high, point.meanN + point.deltaN);
    }
    if (high - low < LeastSpan) {
        const double middle = (low + high) / 2;
        low = middle - LeastSpan / 2;
        high = middle + LeastSpan / 2;
    }
    chart.tickStep = tickStepFor(high - low);
    chart.low = std::floor(low / chart.tickStep + 1e-9) * chart.tickStep;
    chart.high = std::ceil(high / chart.tickStep - 1e-9) * chart.tickStep;
    return chart;
}

void DrawClassChart(Canvas &canvas, const ClassChart &chart)
{
    ChartDrawer(canvas, chart).draw();
}

QString ClassChartDescription(const ClassChart &chart)
{
    if (chart.points.empty())
        return QStringLiteral("График класса пуст: ни одной работы с измерениями.");
    const auto count = static_cast<int>(chart.points.size());
    return QStringLiteral("%1 %2, n от %3 до %4, среднее %5")
        .arg(QString::number(count), WorksCounted(count), SummaryNumber(chart.points.front().meanN, 2),
             SummaryNumber(chart.points.back().meanN, 2), SummaryNumber(chart.classMean, 2));
}
