// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "common/Colours.h"
#include "controls/PictureBox.h"
#include "measurement/RunReport.h"
#include "measurement/RunsGraphDrawing.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace Colour;

Q_DECLARE_METATYPE(std::vector<GraphRun>)

namespace {

constexpr double None = std::numeric_limits<double>::quiet_NaN();

// Every leg measured to ± 2 mm, as the Start run records it.
GraphRun run(double lowerLeg, double upperLeg)
{
    return {lowerLeg, upperLeg, 2, 2};
}

// The three runs most cases draw: 20 under 31, 30 under 45, 40 under 59 mm, each ± 2 mm.
//   Slope Σul / Σl² = (620 + 1350 + 2360) / (400 + 900 + 1600) = 4330 / 2900 = 1.493103.
//   Residuals 1.137931, 0.206897, -0.724138: Σ = 1.862069, standard error √(1.862069 / (2 · 2900)) = 0.017918.
//   Lower slopes (u - 2) / (l + 2): 29/22 = 1.3182, 43/32 = 1.3438, 57/42 = 1.3571: the shallowest 57/42.
//   Upper slopes (u + 2) / (l - 2): 33/18 = 1.8333, 47/28 = 1.6786, 61/38 = 1.6053: the steepest 61/38.
//   ± (61/38 - 57/42) / 2 = 0.124060. The farthest reach 61 mm, with a tenth more 67.1: axes to 70 mm.
const std::vector<GraphRun> ThreeRuns{run(20, 31), run(30, 45), run(40, 59)};
constexpr double ThreeRunsSlope = 4330.0 / 2900.0;
constexpr double Shallowest = 57.0 / 42;
constexpr double Steepest = 61.0 / 38;

// 20 under 30 and 20 under 46: the second box's lower slope 44/22 = 2 lies above the first one's upper slope
// 32/18 = 1.7778. Slope (600 + 920) / 800 = 1.9, residuals ∓8, standard error √(128 / 800) = 0.4.
const std::vector<GraphRun> RunsOffTheOrigin{run(20, 30), run(20, 46)};

// The runs as the Start run records them from row 1: the lower leg negative, each leg ± 2 mm.
void recordRuns(LabState &lab, const std::vector<GraphRun> &runs)
{
    lab.RunCount = static_cast<int>(runs.size());
    for (int i = 1; i <= lab.RunCount; ++i) {
        const GraphRun &recorded = runs[static_cast<std::size_t>(i - 1)];
        lab.RunRadius[i] = 60;
        lab.RunLowerLeg[i] = -recorded.lowerLeg;
        lab.RunUpperLeg[i] = recorded.upperLeg;
        lab.RunLowerErr[i] = 2;
        lab.RunUpperErr[i] = 2;
    }
}

// A canvas of the main canvas's size at the test's device pixel ratio.
struct GraphCanvas {
    explicit GraphCanvas(const std::vector<GraphRun> &runs) : graph(RunsGraphOf(runs)) { DrawRunsGraph(canvas, graph); }
    RunsGraph graph;
    PictureBox canvas{QSize(497, 497), nullptr};
};

double logicalPixel(const Canvas &canvas)
{
    return canvas.DevicePixelRatio();
}

// Whether a pixel of the colour lies within radius logical pixels of the user point.
bool colourNear(const Canvas &canvas, double x, double y, QRgb colour, double radius)
{
    const QPointF centre = canvas.Scale().toPixel(x, y);
    const double reach = radius * logicalPixel(canvas);
    const QImage &image = canvas.image();
    for (int row = static_cast<int>(std::floor(centre.y() - reach)); row <= static_cast<int>(centre.y() + reach);
         ++row) {
        for (int column = static_cast<int>(std::floor(centre.x() - reach));
             column <= static_cast<int>(centre.x() + reach); ++column) {
            if (image.rect().contains(column, row) &&
                std::hypot(column + 0.5 - centre.x(), row + 0.5 - centre.y()) <= reach &&
                image.pixel(column, row) == colour)
                return true;
        }
    }
    return false;
}

// Where a text stands on the canvas, in user units: y grows upward on the graph.
struct TextPlace {
    double left = 0;
    double right = 0;
    double upper = 0; // the y of the line's top
    double lower = 0; // the y of its bottom
    [[nodiscard]] double centreX() const { return (left + right) / 2; }
    [[nodiscard]] double centreY() const { return (upper + lower) / 2; }
};

// Where a text stands: the user rectangle of the one place in the part of the canvas between the user
// corners where the canvas shows the text exactly as PrintText inks it on white, or none.
std::optional<TextPlace> whereText(const Canvas &canvas, const QString &text, QPointF corner1, QPointF corner2)
{
    // The text inked once on a white patch in device pixels, started at a whole pixel as PrintText starts it.
    const QFontMetricsF metrics(canvas.font());
    const QSize patch = QSizeF(metrics.horizontalAdvance(text) + 8, metrics.height() + 8).toSize();
    const qreal ratio = canvas.DevicePixelRatio();
    Canvas sample(QSizeF(QSizeF(patch) / ratio).toSize() + QSize(1, 1), ratio);
    const QSize samplePixels = sample.deviceRect().size();
    sample.SetScale(0, 0, samplePixels.width(), samplePixels.height());
    sample.PlotAt(2, 2, White);
    sample.PrintText(text);
    const QImage &ink = sample.image();
    std::vector<QPoint> inked;
    for (int row = 0; row < ink.height(); ++row) {
        for (int column = 0; column < ink.width(); ++column) {
            if (ink.pixel(column, row) != White)
                inked.emplace_back(column - 2, row - 2);
        }
    }
    if (inked.empty())
        return std::nullopt;

    const QImage &shown = canvas.image();
    const QRect area =
        QRectF(canvas.Scale().toPixel(corner1.x(), corner1.y()), canvas.Scale().toPixel(corner2.x(), corner2.y()))
            .normalized()
            .toAlignedRect()
            .intersected(shown.rect());
    std::optional<TextPlace> found;
    for (int top = area.top(); top <= area.bottom(); ++top) {
        for (int left = area.left(); left <= area.right(); ++left) {
            const bool matches = std::ranges::all_of(inked, [&](QPoint offset) {
                const QPoint pixel(left + offset.x(), top + offset.y());
                return shown.rect().contains(pixel) && shown.pixel(pixel) == ink.pixel(offset.x() + 2, offset.y() + 2);
            });
            if (!matches)
                continue;
            if (found)
                return std::nullopt; // twice is not one place
            const QPointF topLeft = canvas.Scale().toUser(QPointF(left, top));
            const QPointF bottomRight =
                canvas.Scale().toUser(QPointF(left + metrics.horizontalAdvance(text), top + metrics.height()));
            found = TextPlace{topLeft.x(), bottomRight.x(), topLeft.y(), bottomRight.y()};
        }
    }
    return found;
}

// The same, anywhere on the canvas.
std::optional<TextPlace> whereText(const Canvas &canvas, const QString &text)
{
    const QRect all = canvas.deviceRect();
    return whereText(canvas, text, canvas.Scale().toUser(QPointF(all.topLeft())),
                     canvas.Scale().toUser(QPointF(all.bottomRight())));
}

// A point at a distance along the line through the origin with the slope, in mm.
QPointF along(double slope, double distance)
{
    const double x = distance / std::sqrt(1 + slope * slope);
    return {x, slope * x};
}

} // namespace

class RunsGraphTest : public QObject {
    Q_OBJECT
private slots:
    void slopes_data();
    void slopes();
    void legsFromTheRunTable();
    void reportRowOfTheRange();
    void boxesAroundThePoints();
    void fittedLineToTheFrame();
    void dashedLinesOfTheRange_data();
    void dashedLinesOfTheRange();
    void axisNumbersAndLabels();
    void caption_data();
    void caption();
    void description_data();
    void description();
};

void RunsGraphTest::slopes_data()
{
    QTest::addColumn<std::vector<GraphRun>>("runs");
    QTest::addColumn<int>("originLine");
    QTest::addColumn<double>("slope"); // None where there is none
    QTest::addColumn<double>("standardError");
    QTest::addColumn<double>("shallowest");
    QTest::addColumn<double>("steepest");
    QTest::addColumn<double>("extent");
    QTest::addColumn<double>("tickStep");

    constexpr int tooFew = static_cast<int>(RunsGraph::OriginLine::TooFewRuns);
    constexpr int fits = static_cast<int>(RunsGraph::OriginLine::ThroughEveryBox);
    constexpr int misses = static_cast<int>(RunsGraph::OriginLine::MissesABox);

    QTest::newRow("three runs with a range")
        << ThreeRuns << fits << ThreeRunsSlope << 0.017918 << Shallowest << Steepest << 70.0 << 10.0;
    QTest::newRow("negative legs as lengths")
        << std::vector<GraphRun>{run(-20, 31), run(-30, 45), {40, -59, -2, 2}} << fits << ThreeRunsSlope << 0.017918
        << Shallowest << Steepest << 70.0 << 10.0;
    QTest::newRow("no line through the origin")
        << RunsOffTheOrigin << misses << 1.9 << 0.4 << None << None << 60.0 << 10.0; // reach 48, 52.8
    // One run from the default fields: no slope from one point; reach 52, with a tenth 57.2.
    QTest::newRow("one run") << std::vector<GraphRun>{run(34, 50)} << tooFew << None << None << None << None << 60.0
                             << 10.0;
    QTest::newRow("no runs") << std::vector<GraphRun>{} << tooFew << None << None << None << None << 60.0 << 10.0;
    // 1 under 3 and 2 under 5: both boxes reach the upright axis (1 - 2 and 2 - 2), so nothing bounds the
    // steepest line; the lower slopes 1/3 and 3/4 give the shallowest 0.75. Slope (3 + 10) / (1 + 4) = 2.6,
    // residuals 0.4 and -0.2: √(0.2 / 5) = 0.2. Reach 7, 7.7: axes to 10.
    QTest::newRow("boxes at the upright axis bound no steepest line")
        << std::vector<GraphRun>{run(1, 3), run(2, 5)} << fits << 2.6 << 0.2 << 0.75 << None << 10.0 << 10.0;
    // 400 under 600, 300 under 450: slope 375000 / 250000 = 1.5 exactly; lower slopes 598/402 and 448/302,
    // upper 602/398 and 452/298. Reach 602, 662.2: in tens 67 numbers, twenties 34, fifties 14, hundreds 7.
    QTest::newRow("a large graph counts in hundreds") << std::vector<GraphRun>{run(400, 600), run(300, 450)} << fits
                                                      << 1.5 << 0.0 << 598.0 / 402 << 602.0 / 398 << 700.0 << 100.0;
}

void RunsGraphTest::slopes()
{
    QFETCH(std::vector<GraphRun>, runs);
    QFETCH(int, originLine);
    QFETCH(double, slope);
    QFETCH(double, standardError);
    QFETCH(double, shallowest);
    QFETCH(double, steepest);
    QFETCH(double, extent);
    QFETCH(double, tickStep);

    const RunsGraph graph = RunsGraphOf(runs);
    QCOMPARE(static_cast<int>(graph.originLine), originLine);
    QCOMPARE(graph.fit.has_value(), !std::isnan(slope));
    if (graph.fit) {
        QVERIFY2(fuzzyEqual(graph.fit->indexN, slope), qPrintable(QString::number(graph.fit->indexN)));
        QVERIFY2(std::abs(graph.fit->standardError - standardError) < 1e-6,
                 qPrintable(QString::number(graph.fit->standardError)));
    }
    QCOMPARE(graph.shallowest.has_value(), !std::isnan(shallowest));
    if (graph.shallowest)
        QVERIFY2(fuzzyEqual(*graph.shallowest, shallowest), qPrintable(QString::number(*graph.shallowest)));
    QCOMPARE(graph.steepest.has_value(), !std::isnan(steepest));
    if (graph.steepest)
        QVERIFY2(fuzzyEqual(*graph.steepest, steepest), qPrintable(QString::number(*graph.steepest)));
    QCOMPARE(graph.extent, extent);
    QCOMPARE(graph.tickStep, tickStep);
    QCOMPARE(graph.points.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QCOMPARE(graph.points[i].lowerLeg, std::abs(runs[i].lowerLeg));
        QCOMPARE(graph.points[i].upperLeg, std::abs(runs[i].upperLeg));
        QCOMPARE(graph.points[i].upperError, 2.0);
    }
}

// Rows 1 to RunCount of the run table, and not the row past them.
void RunsGraphTest::legsFromTheRunTable()
{
    LabState lab;
    std::vector<GraphRun> fourRuns = ThreeRuns;
    fourRuns.push_back(run(10, 50));
    recordRuns(lab, fourRuns);
    lab.RunCount = 3;
    const RunsGraph graph = RunsGraphOfRuns(lab);
    QCOMPARE(graph.points.size(), std::size_t{3});
    QCOMPARE(graph.points[2].lowerLeg, 40.0);
    QVERIFY(graph.fit && fuzzyEqual(graph.fit->indexN, ThreeRunsSlope));
    QVERIFY(graph.steepest && fuzzyEqual(*graph.steepest, Steepest));
}

// Ctrl+Shift+C's table: the range's row under the slope's, the two slopes under n - Δn and n + Δn, to
// thousandths (the ± stands in the slope's own row); a text where no line fits; nothing from one run.
void RunsGraphTest::reportRowOfTheRange()
{
    LabState lab;
    const auto record = [&lab](const std::vector<GraphRun> &runs) {
        recordRuns(lab, runs);
        return RunReport(lab).rows.constLast().join(QLatin1Char('|'));
    };
    QCOMPARE(record(ThreeRuns), QStringLiteral("Наклон: наименьший – наибольший||||||||1,357|1,605|"));
    QCOMPARE(record(RunsOffTheOrigin), QStringLiteral("Наклон: наименьший – наибольший||||||точки не ложатся на "
                                                      "прямую через начало координат||||"));
    // The steepest unbounded: 0.75 alone.
    QCOMPARE(record({run(1, 3), run(2, 5)}), QStringLiteral("Наклон: наименьший – наибольший||||||||0,750||"));
    QVERIFY(!record({run(34, 50)}).startsWith(QStringLiteral("Наклон")));
}

// Each point's box reaches 2 mm either way: run 1's (20, 31) from 18 to 22 and 29 to 33, run 3's (40, 59)
// from 38 to 42 and 57 to 61. Read where no line crosses: the lines at x = 18.5 stand at 25.1 (shallowest),
// 27.6 (fitted) and 29.7 (steepest).
void RunsGraphTest::boxesAroundThePoints()
{
    GraphCanvas drawn(ThreeRuns);
    const Canvas &canvas = drawn.canvas;

    QCOMPARE(canvas.PixelColorAt(18.5, 31), LightGrey); // inside run 1's left edge
    QCOMPARE(canvas.PixelColorAt(17.5, 31), White);
    QCOMPARE(canvas.PixelColorAt(19, 32.5), LightGrey); // inside its top edge
    QCOMPARE(canvas.PixelColorAt(19, 33.5), White);
    QCOMPARE(canvas.PixelColorAt(41.5, 59.5), LightGrey); // inside run 3's right edge
    QCOMPARE(canvas.PixelColorAt(42.5, 59.5), White);
    QCOMPARE(canvas.PixelColorAt(40, 57.5), LightGrey); // inside its bottom edge
    QCOMPARE(canvas.PixelColorAt(40, 56.5), White);
    QVERIFY(colourNear(canvas, 18, 31, Black, 1)); // the outline
    QCOMPARE(canvas.PixelColorAt(40, 59), Black);  // the point itself
    QCOMPARE(canvas.PixelColorAt(30, 45), Black);
}

// The fitted line n = 1.493103 runs from the origin until it meets the top of the frame at
// (70 / 1.493103, 70) = (46.88, 70), and no farther.
void RunsGraphTest::fittedLineToTheFrame()
{
    GraphCanvas drawn(ThreeRuns);
    const Canvas &canvas = drawn.canvas;

    QVERIFY(colourNear(canvas, 10, 10 * ThreeRunsSlope, Red, 1));
    QVERIFY(colourNear(canvas, 69 / ThreeRunsSlope, 69, Red, 1));
    QVERIFY(!colourNear(canvas, 71 / ThreeRunsSlope, 71, Red, 2));
}

void RunsGraphTest::dashedLinesOfTheRange_data()
{
    QTest::addColumn<double>("slope");
    QTest::addColumn<int>("dash"); // the dash counted from 0 at the origin
    // Dashes and gaps of 70 / 40 = 1.75 mm each: dash k from 3.5 k to 3.5 k + 1.75 mm along the line.
    // Between boxes 2 and 3 (x 32 to 38), where the fitted line is 4 mm away.
    QTest::newRow("steepest 61/38") << Steepest << 18;     // 63 to 64.75 mm: x 33.3 to 34.2
    QTest::newRow("shallowest 57/42") << Shallowest << 16; // 56 to 57.75 mm: x 33.2 to 34.3
}

void RunsGraphTest::dashedLinesOfTheRange()
{
    QFETCH(double, slope);
    QFETCH(int, dash);

    GraphCanvas drawn(ThreeRuns);
    const Canvas &canvas = drawn.canvas;
    const double start = 3.5 * dash;
    const QPointF middleOfDash = along(slope, start + 0.875);
    const QPointF middleOfGap = along(slope, start + 1.75 + 0.875);
    const QPointF nextDash = along(slope, start + 3.5 + 0.875);
    QVERIFY(colourNear(canvas, middleOfDash.x(), middleOfDash.y(), Black, 1));
    QVERIFY(!colourNear(canvas, middleOfGap.x(), middleOfGap.y(), Black, 2));
    QVERIFY(colourNear(canvas, nextDash.x(), nextDash.y(), Black, 1));
}

// On the x axis the numbers stand centred under their ticks, on the y axis left of theirs, centred on them;
// the labels under the x axis's end and above the y axis.
void RunsGraphTest::axisNumbersAndLabels()
{
    GraphCanvas drawn(ThreeRuns);
    const Canvas &canvas = drawn.canvas;
    const double pixel = 1 / std::abs(canvas.LogicalScale().pixelsPerUnitX()); // one logical pixel, mm

    const auto underX = whereText(canvas, QStringLiteral("10"), {5, 0}, {15, -8});
    QVERIFY(underX);
    QVERIFY2(std::abs(underX->centreX() - 10) <= pixel, qPrintable(QString::number(underX->centreX())));
    QVERIFY(underX->upper < 0);
    const auto leftOfY = whereText(canvas, QStringLiteral("10"), {-10, 16}, {0, 4});
    QVERIFY(leftOfY);
    QVERIFY2(std::abs(leftOfY->centreY() - 10) <= 2 * pixel, qPrintable(QString::number(leftOfY->centreY())));
    QVERIFY(leftOfY->right < 0);
    const auto topOfY = whereText(canvas, QStringLiteral("70"), {-10, 76}, {0, 64});
    QVERIFY(topOfY);
    QVERIFY(!whereText(canvas, QStringLiteral("80")));

    const auto lowerLabel = whereText(canvas, QStringLiteral("нижний катет, мм"), {0, 0}, {70, -20});
    QVERIFY(lowerLabel);
    QVERIFY2(std::abs(lowerLabel->right - 70) <= 2 * pixel, qPrintable(QString::number(lowerLabel->right)));
    QVERIFY(lowerLabel->upper <= underX->lower + pixel);
    const auto upperLabel = whereText(canvas, QStringLiteral("верхний катет, мм"), {-20, 90}, {70, 70});
    QVERIFY(upperLabel);
    QVERIFY(upperLabel->lower >= topOfY->upper - pixel);
}

void RunsGraphTest::caption_data()
{
    QTest::addColumn<std::vector<GraphRun>>("runs");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("notShown");

    // 1.493103 to hundredths, ± 0.124060, standard error 0.017918 to thousandths.
    QTest::newRow("three runs") << ThreeRuns
                                << QStringList{QStringLiteral("n = 1,49 ± 0,12 (по наклону), стандартная ошибка 0,018")}
                                << QStringLiteral("n = 1,49 ± 0,13 (по наклону), стандартная ошибка 0,018");
    QTest::newRow("no line through the origin")
        << RunsOffTheOrigin
        << QStringList{QStringLiteral("n = 1,90 (по наклону), стандартная ошибка 0,400"),
                       QStringLiteral("точки не ложатся на прямую через начало координат")}
        << QStringLiteral("нужно не меньше двух измерений");
    QTest::newRow("one run") << std::vector<GraphRun>{run(34, 50)}
                             << QStringList{QStringLiteral("нужно не меньше двух измерений")}
                             << QStringLiteral("точки не ложатся на прямую через начало координат");
}

// The caption above the plot, one line under the other at the left.
void RunsGraphTest::caption()
{
    QFETCH(std::vector<GraphRun>, runs);
    QFETCH(QStringList, lines);
    QFETCH(QString, notShown);

    GraphCanvas drawn(runs);
    const Canvas &canvas = drawn.canvas;
    const double pixel = 1 / std::abs(canvas.LogicalScale().pixelsPerUnitX());
    std::optional<TextPlace> above;
    for (const QString &line : lines) {
        const auto where = whereText(canvas, line);
        QVERIFY2(where, qPrintable(line));
        QVERIFY(where->lower > drawn.graph.extent);
        if (above) {
            QCOMPARE(where->left, above->left);
            QVERIFY(where->upper <= above->lower + pixel);
        }
        above = where;
    }
    QVERIFY(!whereText(canvas, notShown));
}

void RunsGraphTest::description_data()
{
    QTest::addColumn<std::vector<GraphRun>>("runs");
    QTest::addColumn<QString>("text");

    const QString axes = QStringLiteral("График катетов: по горизонтали нижний катет, по вертикали верхний катет, ");
    QTest::newRow("three runs") << ThreeRuns
                                << axes + QStringLiteral(
                                              "от 0 до 70 мм, деления через 10 мм. Точек: 3. "
                                              "Точка 1: нижний катет 20 ± 2 мм, верхний катет 31 ± 2 мм. "
                                              "Точка 2: нижний катет 30 ± 2 мм, верхний катет 45 ± 2 мм. "
                                              "Точка 3: нижний катет 40 ± 2 мм, верхний катет 59 ± 2 мм. "
                                              "По наклону прямой через начало координат по наименьшим квадратам: "
                                              "n= 1,49 ± 0,12, стандартная ошибка 0,018. Пунктиром прямые через "
                                              "начало координат с наименьшим и наибольшим наклоном, проходящие "
                                              "через все прямоугольники погрешностей: 1,357 и 1,605.");
    QTest::newRow("no line through the origin")
        << RunsOffTheOrigin
        << axes + QStringLiteral("от 0 до 60 мм, деления через 10 мм. Точек: 2. "
                                 "Точка 1: нижний катет 20 ± 2 мм, верхний катет 30 ± 2 мм. "
                                 "Точка 2: нижний катет 20 ± 2 мм, верхний катет 46 ± 2 мм. "
                                 "По наклону прямой через начало координат по наименьшим квадратам: n= 1,90, "
                                 "стандартная ошибка 0,400. Ни одна прямая через начало координат не проходит "
                                 "через все прямоугольники погрешностей: точки не ложатся на прямую через начало "
                                 "координат.");
    QTest::newRow("one run, a negative leg")
        << std::vector<GraphRun>{run(-34, 50)}
        << axes + QStringLiteral("от 0 до 60 мм, деления через 10 мм. Точек: 1. "
                                 "Точка 1: нижний катет 34 ± 2 мм, верхний катет 50 ± 2 мм. "
                                 "Наклон не найден: нужно не меньше двух измерений.");
}

void RunsGraphTest::description()
{
    QFETCH(std::vector<GraphRun>, runs);
    QFETCH(QString, text);
    QCOMPARE(RunsGraphDescription(RunsGraphOf(runs)), text);
}

LUCHEGRAN_TEST_MAIN(RunsGraphTest)
#include "tst_runsgraph.moc"
