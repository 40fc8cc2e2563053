// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunsGraphDrawing.h"

#include "canvas/Canvas.h"
#include "common/Colours.h"
#include "common/NumberTexts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString LowerAxisLabel = QStringLiteral("нижний катет, мм");
const QString UpperAxisLabel = QStringLiteral("верхний катет, мм");

int tickCount(const RunsGraph &graph)
{
    return static_cast<int>(std::lround(graph.extent / graph.tickStep));
}

// Where a line through the origin leaves the square plot.
std::pair<double, double> endOnPlot(double slope, double extent)
{
    return slope <= 1 ? std::pair(extent, slope * extent) : std::pair(extent / slope, extent);
}

// The margins around the plot, in text lines of the canvas's font, and the user units of one device pixel.
struct Layout {
    double line = 0;  // one text line, in user units
    double units = 0; // user units per device pixel
    double left = 0;  // the user x at the canvas's left edge
    double top = 0;   // the user y at its top edge
};

// Margins, in text lines: under the x axis its numbers and its label, above the y axis the caption's two
// lines and the label, left of it the widest number.
constexpr double TickLines = 0.4;
constexpr double TextGapLines = 0.2;
constexpr double BottomLines = 2.7;
constexpr double TopLines = 3.8;
constexpr double CaptionTopLines = 0.2;
constexpr double UpperLabelAboveLines = 1.6;

class GraphDrawer {
public:
    GraphDrawer(Canvas &canvas, const RunsGraph &graph) : canvas_(canvas), graph_(graph), metrics_(canvas.font()) {}

    void draw()
    {
        setScale();
        canvas_.SetPenWidth(1);
        for (const GraphRun &point : graph_.points)
            drawBox(point);
        drawAxes();
        for (const auto &slope : {graph_.shallowest, graph_.steepest}) {
            if (slope && *slope >= 0)
                drawDashedLine(*slope);
        }
        if (graph_.fit && graph_.fit->indexN >= 0) {
            canvas_.SetPenWidth(2);
            const auto [x, y] = endOnPlot(graph_.fit->indexN, graph_.extent);
            canvas_.PlotAt(0, 0, ink());
            canvas_.LineBy(x, y, canvas_.Colours().leg);
        }
        canvas_.SetPenWidth(3);
        for (const GraphRun &point : graph_.points)
            canvas_.PlotAt(point.lowerLeg, point.upperLeg, ink());
        canvas_.SetPenWidth(1);
        drawTexts();
    }

private:
    [[nodiscard]] QRgb ink() const { return canvas_.Colours().ink; }
    [[nodiscard]] double width(const QString &text) const { return metrics_.horizontalAdvance(text) * layout_.units; }

    void setScale()
    {
        const double linePixels = metrics_.height();
        double widestNumber = 0;
        for (int i = 0; i <= tickCount(graph_); ++i)
            widestNumber = std::max(widestNumber, metrics_.horizontalAdvance(MeasuredNumber(i * graph_.tickStep)));
        const double leftPixels = (TickLines + 2 * TextGapLines) * linePixels + widestNumber;
        const double rightPixels = widestNumber / 2 + TextGapLines * linePixels;
        const double bottomPixels = BottomLines * linePixels;
        const double topPixels = TopLines * linePixels;
        const QSize pixels = canvas_.deviceRect().size();
        const double plotPixels = std::max(
            1.0, std::min(pixels.width() - leftPixels - rightPixels, pixels.height() - topPixels - bottomPixels));
        layout_.units = graph_.extent / plotPixels;
        layout_.line = linePixels * layout_.units;
        layout_.left = -leftPixels * layout_.units;
        layout_.top = (pixels.height() - bottomPixels) * layout_.units;
        canvas_.SetScale(layout_.left, layout_.top, (pixels.width() - leftPixels) * layout_.units,
                         -bottomPixels * layout_.units);
    }

    // The box as far as it lies on the plot: a leg shorter than its error reaches past the axis.
    void drawBox(const GraphRun &point)
    {
        const double extent = graph_.extent;
        const double x1 = std::clamp(point.lowerLeg - point.lowerError, 0.0, extent);
        const double x2 = std::clamp(point.lowerLeg + point.lowerError, 0.0, extent);
        const double y1 = std::clamp(point.upperLeg - point.upperError, 0.0, extent);
        const double y2 = std::clamp(point.upperLeg + point.upperError, 0.0, extent);
        canvas_.PlotAt(x1, y1, canvas_.Colours().errorBox);
        canvas_.FillBoxBy(x2 - x1, y2 - y1, canvas_.Colours().errorBox);
        canvas_.PlotAt(x1, y1, ink());
        canvas_.LineBy(x2 - x1, 0, ink());
        canvas_.LineBy(0, y2 - y1, ink());
        canvas_.LineBy(x1 - x2, 0, ink());
        canvas_.LineBy(0, y1 - y2, ink());
    }

    void printAt(double x, double y, const QString &text)
    {
        // A dot in the back colour moves to where the text starts without leaving a mark.
        canvas_.PlotAt(x, y, canvas_.BackColor());
        canvas_.PrintText(text);
    }

    // The x axis's numbers centred under their ticks, the y axis's right-aligned beside theirs and centred on
    // them; the origin's 0 once, under it.
    void drawAxes()
    {
        const double extent = graph_.extent;
        const double tick = TickLines * layout_.line;
        const double gap = TextGapLines * layout_.line;
        canvas_.PlotAt(0, 0, ink());
        canvas_.LineBy(extent, 0, ink());
        canvas_.PlotAt(0, 0, ink());
        canvas_.LineBy(0, extent, ink());
        for (int i = 0; i <= tickCount(graph_); ++i) {
            const double at = i * graph_.tickStep;
            const QString text = MeasuredNumber(at);
            canvas_.PlotAt(at, 0, ink());
            canvas_.LineBy(0, -tick, ink());
            printAt(at - width(text) / 2, -tick - gap, text);
            if (i == 0)
                continue;
            canvas_.PlotAt(0, at, ink());
            canvas_.LineBy(-tick, 0, ink());
            printAt(-tick - gap - width(text), at + layout_.line / 2, text);
        }
    }

    // Dashes and gaps of one fortieth of the axis each, from the origin to the plot's edge.
    void drawDashedLine(double slope)
    {
        const auto [endX, endY] = endOnPlot(slope, graph_.extent);
        const double length = std::hypot(endX, endY);
        const double dash = graph_.extent / 40;
        const double alongX = endX / length;
        const double alongY = endY / length;
        for (int i = 0; 2 * i * dash < length; ++i) {
            const double from = 2 * i * dash;
            const double step = std::min(dash, length - from);
            canvas_.PlotAt(from * alongX, from * alongY, ink());
            canvas_.LineBy(step * alongX, step * alongY, ink());
        }
    }

    void drawTexts()
    {
        const double textLeft = layout_.left + TextGapLines * layout_.line;
        printAt(graph_.extent - width(LowerAxisLabel), -(TickLines + TextGapLines + 1) * layout_.line, LowerAxisLabel);
        printAt(textLeft, graph_.extent + UpperLabelAboveLines * layout_.line, UpperAxisLabel);
        const QStringList caption = RunsGraphCaption(graph_);
        for (qsizetype i = 0; i < caption.size(); ++i)
            printAt(textLeft, layout_.top - (CaptionTopLines + static_cast<double>(i)) * layout_.line, caption[i]);
    }

    Canvas &canvas_;
    const RunsGraph &graph_;
    QFontMetricsF metrics_;
    Layout layout_;
};

const QString TooFewRunsText = QStringLiteral("нужно не меньше двух измерений");
const QString MissesABoxText = QStringLiteral("точки не ложатся на прямую через начало координат");

} // namespace

void DrawRunsGraph(Canvas &canvas, const RunsGraph &graph)
{
    GraphDrawer(canvas, graph).draw();
}

QStringList RunsGraphCaption(const RunsGraph &graph)
{
    if (graph.originLine == RunsGraph::OriginLine::TooFewRuns)
        return {TooFewRunsText};
    QStringList lines;
    if (const auto slope = ReadSlope(graph)) {
        QString line = QStringLiteral("n = ") + IndexNumber(slope->indexN);
        if (slope->plusMinus)
            line += QStringLiteral(" ± ") + IndexNumber(*slope->plusMinus);
        lines << line + QStringLiteral(" (по наклону), стандартная ошибка ") + SlopeNumber(slope->standardError);
    }
    if (graph.originLine == RunsGraph::OriginLine::MissesABox)
        lines << MissesABoxText;
    return lines;
}

QString RunsGraphDescription(const RunsGraph &graph)
{
    QStringList sentences{QStringLiteral("График катетов: по горизонтали нижний катет, по вертикали верхний катет, "
                                         "от 0 до ") +
                          MeasuredNumber(graph.extent) + QStringLiteral(" мм, деления через ") +
                          MeasuredNumber(graph.tickStep) + QStringLiteral(" мм.")};
    sentences << QStringLiteral("Точек: ") + QString::number(graph.points.size()) + QLatin1Char('.');
    for (std::size_t i = 0; i < graph.points.size(); ++i) {
        const GraphRun &point = graph.points[i];
        sentences << QStringLiteral("Точка ") + QString::number(i + 1) + QStringLiteral(": нижний катет ") +
                         MeasuredNumber(point.lowerLeg) + QStringLiteral(" ± ") + MeasuredNumber(point.lowerError) +
                         QStringLiteral(" мм, верхний катет ") + MeasuredNumber(point.upperLeg) +
                         QStringLiteral(" ± ") + MeasuredNumber(point.upperError) + QStringLiteral(" мм.");
    }
    if (graph.originLine == RunsGraph::OriginLine::TooFewRuns) {
        sentences << QStringLiteral("Наклон не найден: ") + TooFewRunsText + QLatin1Char('.');
        return sentences.join(QLatin1Char(' '));
    }
    if (const auto slope = ReadSlope(graph)) {
        QString sentence = QStringLiteral("По наклону прямой через начало координат по наименьшим квадратам: n= ") +
                           IndexNumber(slope->indexN);
        if (slope->plusMinus)
            sentence += QStringLiteral(" ± ") + IndexNumber(*slope->plusMinus);
        sentences << sentence + QStringLiteral(", стандартная ошибка ") + SlopeNumber(slope->standardError) +
                         QLatin1Char('.');
    }
    if (graph.originLine == RunsGraph::OriginLine::MissesABox) {
        sentences << QStringLiteral("Ни одна прямая через начало координат не проходит через все прямоугольники "
                                    "погрешностей: ") +
                         MissesABoxText + QLatin1Char('.');
    } else if (graph.shallowest && graph.steepest) {
        sentences << QStringLiteral("Пунктиром прямые через начало координат с наименьшим и наибольшим наклоном, "
                                    "проходящие через все прямоугольники погрешностей: ") +
                         SlopeNumber(*graph.shallowest) + QStringLiteral(" и ") + SlopeNumber(*graph.steepest) +
                         QLatin1Char('.');
    } else if (graph.shallowest) {
        sentences << QStringLiteral("Пунктиром прямая через начало координат с наименьшим наклоном, проходящая "
                                    "через все прямоугольники погрешностей: ") +
                         SlopeNumber(*graph.shallowest) + QStringLiteral("; наибольший наклон не ограничен.");
    }
    return sentences.join(QLatin1Char(' '));
}
