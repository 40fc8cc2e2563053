// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementChecks.h"

#include "common/Colours.h"

#include <QAction>
#include <QFontMetricsF>
#include <QTest>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Colour;

namespace {

void clickCompare(Form10 &form)
{
    QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
}

// The leftmost and rightmost user x of the dark pixels (text, ticks) in a band of the canvas.
std::optional<std::pair<double, double>> inkSpan(const Canvas &canvas, double x1, double x2, double y1, double y2)
{
    const QPointF from = canvas.Scale().toPixel(x1, y1);
    const QPointF to = canvas.Scale().toPixel(x2, y2);
    std::optional<std::pair<int, int>> columns;
    for (int y = static_cast<int>(from.y()); y <= static_cast<int>(to.y()); ++y) {
        const int lastColumn = std::min(static_cast<int>(to.x()), canvas.image().width() - 1);
        for (int x = std::max(0, static_cast<int>(from.x())); x <= lastColumn; ++x) {
            const QRgb pixel = canvas.image().pixel(x, y);
            if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 160)
                continue; // white, the bars' colours or faint antialiasing
            columns = columns ? std::pair(std::min(columns->first, x), std::max(columns->second, x)) : std::pair(x, x);
        }
    }
    if (!columns)
        return std::nullopt;
    return std::pair(canvas.Scale().toUser(QPointF(columns->first, 0)).x(),
                     canvas.Scale().toUser(QPointF(columns->second + 1, 0)).x());
}

// Where a label must start so that it ends at the user x: its width in the canvas font, in chart units.
double startOfTextEndingAt(const Canvas &canvas, double x, const QString &text)
{
    return x - QFontMetricsF(canvas.font()).horizontalAdvance(text) / canvas.Scale().pixelsPerUnitX();
}

} // namespace

// The comparison chart through the real window: runs recorded with "Пуск", then "Сравнение результатов",
// then the bars, ticks and labels at named chart coordinates (x the axis of n, y from 0 at the top to 40).
class ChartTest : public QObject {
    Q_OBJECT
private slots:
    void nothingRightAfterStartUp();
    void emptyChartAfterARejectedStart();
    void barsSpanWhatTheirLabelsSay();
    void textsOfARow_data();
    void textsOfARow();
    void meanCarriesTheLastRunsError();
    void oncePerStart();
    void rowsAndMean_data();
    void rowsAndMean();
    void graphByKeyAndByMenu();
    void graphOfSixRunsAfterASeventh();
    void startAfterTheGraphAsAfterTheChart();
};

void ChartTest::nothingRightAfterStartUp()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickCompare(form);

    QVERIFY(canvasIsPlain(*inside(form).Picture1, White));
    const QImage &image = inside(form).Picture1->image();
    QCOMPARE(inside(form).Picture1->Scale().toPixel(0, 0),
             QPointF(image.width() / 2.0, image.height() / 2.0)); // still the measurement scale
    QCOMPARE(inside(form).lab.LoopIndex, 7);
    QCOMPARE(inside(form).lab.MeanN, 0.0);
    QVERIFY(!inside(form).lab.CompareReady);
}

void ChartTest::emptyChartAfterARejectedStart()
{
    ShownForm shown;
    Form10 &form = shown.form;
    retype(inside(form).Text3, QString());
    clickStart(form);
    QVERIFY(inside(form).lab.CompareReady);
    clickCompare(form);

    QVERIFY(canvasIsPlain(*inside(form).Picture1, White));
    QCOMPARE(inside(form).Picture1->Scale().toPixel(5, 40),
             QPointF(inside(form).Picture1->image().width(), inside(form).Picture1->image().height()));
    QCOMPARE(inside(form).lab.MeanN, 0.0);
    QCOMPARE(inside(form).lab.LoopIndex, 1);
    QVERIFY(!inside(form).lab.CompareReady);
}

// One run from the default fields 60, 50, 34: n = 1.48 and Δn = 0.13, so the bars span 1.35 to 1.48 and 1.48 to 1.61.
void ChartTest::barsSpanWhatTheirLabelsSay()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickStart(form);
    clickCompare(form);
    const Canvas &canvas = *inside(form).Picture1;

    for (const double y : {4.0, 23.0}) { // the run row and the mean row
        QCOMPARE(canvas.PixelColorAt(1.415, y + 0.5), Green);
        QCOMPARE(canvas.PixelColorAt(1.36, y + 0.5), Green);
        QCOMPARE(canvas.PixelColorAt(1.30, y + 0.5), White);
        QCOMPARE(canvas.PixelColorAt(0.5, y + 0.5), White); // nothing reaches back to x = Δn
        QCOMPARE(canvas.PixelColorAt(1.545, y + 0.5), Red);
        QCOMPARE(canvas.PixelColorAt(1.60, y + 0.5), Red);
        QCOMPARE(canvas.PixelColorAt(1.66, y + 0.5), White);
        QCOMPARE(canvas.PixelColorAt(2.5, y + 0.5), White);  // nor on to 2n + Δn
        QCOMPARE(canvas.PixelColorAt(1.48, y - 0.5), Black); // the tick from y + 2 up to y - 1
        QCOMPARE(canvas.PixelColorAt(1.48, y + 1.5), Black);
        QCOMPARE(canvas.PixelColorAt(1.48, y - 1.5), White);

        // The labels under the bars: 1.35 ends at the green bar's left end, 1.61 starts at the red bar's
        // right end, and nothing is printed between them but the tick.
        const auto lower = inkSpan(canvas, 0, 1.36, y + 1.1, y + 2.2);
        const auto upper = inkSpan(canvas, 1.60, 5, y + 1.1, y + 2.2);
        QVERIFY(lower && upper);
        QVERIFY2(lower->second <= 1.35 && lower->second > 1.25, qPrintable(QString::number(lower->second)));
        QVERIFY2(upper->first >= 1.61 && upper->first < 1.71, qPrintable(QString::number(upper->first)));
        QVERIFY(!inkSpan(canvas, 1.36, 1.46, y + 1.1, y + 2.2));
        QVERIFY(!inkSpan(canvas, 1.50, 1.60, y + 1.1, y + 2.2));
        // The value stands at the tick's top, to its right.
        QVERIFY(inkSpan(canvas, 1.50, 5, y - 1, y - 0.1));
    }
    QCOMPARE(inside(form).lab.MeanN, 1.48);
    QCOMPARE(inside(form).lab.LoopIndex, 2);
    QVERIFY(!inside(form).lab.CompareReady);
}

void ChartTest::textsOfARow_data()
{
    QTest::addColumn<double>("baseY");
    QTest::addColumn<QString>("valueLabel");
    QTest::addColumn<QString>("otherValueLabel");

    QTest::newRow("the run at y = 4") << 4.0 << " 1.48 "
                                      << " 1.48 ср.";
    QTest::newRow("the mean at y = 23") << 23.0 << " 1.48 ср."
                                        << " 1.48ср.";
}

// One run from the default fields 60, 50, 34: n = 1.48 and Δn = 0.13. Under the bars n - Δn = 1.35 ends at
// the green bar's left end and n + Δn = 1.61 starts at the red bar's right end; the value stands at the top
// of the tick, the mean's with "ср.".
void ChartTest::textsOfARow()
{
    QFETCH(double, baseY);
    QFETCH(QString, valueLabel);
    QFETCH(QString, otherValueLabel);

    ShownForm shown;
    Form10 &form = shown.form;
    clickStart(form);
    clickCompare(form);
    const PictureBox &canvas = *inside(form).Picture1;
    const QString lower = QStringLiteral(" 1.35 ");
    const QString upper = QStringLiteral(" 1.61 ");

    QVERIFY(showsText(canvas, startOfTextEndingAt(canvas, 1.35, lower), baseY + 1, lower, White));
    QVERIFY(showsText(canvas, 1.61, baseY + 1, upper, White));
    QVERIFY(showsText(canvas, 1.48, baseY - 1, valueLabel, White));
    // Not the other way round.
    QVERIFY(!showsText(canvas, startOfTextEndingAt(canvas, 1.35, upper), baseY + 1, upper, White));
    QVERIFY(!showsText(canvas, 1.61, baseY + 1, lower, White));
    QVERIFY(!showsText(canvas, 1.48, baseY - 1, otherValueLabel, White));
}

// Runs 60, 50, 34 (n = 1.48, Δn = 0.13) and 60, 30, 20 (n = 1.5, Δn = 0.24): the mean 1.49 at y = 26 carries
// the second run's Δn, 1.25 to 1.73, not the first run's 1.36 to 1.62.
void ChartTest::meanCarriesTheLastRunsError()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickStart(form);
    startWith(form, QStringLiteral("60"), QStringLiteral("30"), QStringLiteral("20"));
    clickCompare(form);
    const PictureBox &canvas = *inside(form).Picture1;

    QCOMPARE(inside(form).lab.MeanN, 1.49);
    QVERIFY(showsText(canvas, 1.49, 25, QStringLiteral(" 1.49 ср."), White));
    QVERIFY(showsText(canvas, startOfTextEndingAt(canvas, 1.25, QStringLiteral(" 1.25 ")), 27, QStringLiteral(" 1.25 "),
                      White));
    QVERIFY(showsText(canvas, 1.73, 27, QStringLiteral(" 1.73 "), White));
    QCOMPARE(canvas.PixelColorAt(1.3, 26.5), Green);
    QCOMPARE(canvas.PixelColorAt(1.7, 26.5), Red);
    QCOMPARE(canvas.PixelColorAt(1.22, 26.5), White);
    QCOMPARE(canvas.PixelColorAt(1.76, 26.5), White);

    // The second run's own row at y = 8: 1.5 with 1.26 and 1.74.
    QVERIFY(showsText(canvas, 1.5, 7, QStringLiteral(" 1.5 "), White));
    QVERIFY(showsText(canvas, startOfTextEndingAt(canvas, 1.26, QStringLiteral(" 1.26 ")), 9, QStringLiteral(" 1.26 "),
                      White));
    QVERIFY(showsText(canvas, 1.74, 9, QStringLiteral(" 1.74 "), White));
}

void ChartTest::oncePerStart()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickStart(form);
    clickCompare(form);

    inside(form).Picture1->PlotAt(4, 30, Cyan); // anything drawn since stays: the second click does nothing
    clickCompare(form);
    QCOMPARE(inside(form).Picture1->PixelColorAt(4, 30), Cyan);
    QCOMPARE(inside(form).lab.LoopIndex, 2);

    clickStart(form);
    clickCompare(form);
    QCOMPARE(inside(form).Picture1->PixelColorAt(4, 30), White);
    QCOMPARE(inside(form).lab.RunCount, 2);
    QCOMPARE(inside(form).lab.LoopIndex, 3);
}

void ChartTest::rowsAndMean_data()
{
    QTest::addColumn<QStringList>("legs"); // upper/lower of each run, radius 60
    QTest::addColumn<QList<double>>("n");  // n of each recorded row
    QTest::addColumn<QList<double>>("deltaN");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("meanY"); // 20 + 3 per recorded run

    QTest::newRow("one run") << QStringList{"50/34"} << QList<double>{1.48} << QList<double>{0.13} << 1.48 << 23.0;
    QTest::newRow("1.48 and 1.52") << QStringList{"50/34", "38/25"} << QList<double>{1.48, 1.52}
                                   << QList<double>{0.13, 0.19} << 1.5 << 26.0;
    QTest::newRow("one run of 1.13 keeps its hundredths")
        << QStringList{"56.5/50"} << QList<double>{1.13} << QList<double>{0.07} << 1.13 << 23.0;
    QTest::newRow("mean rounded down") << QStringList{"50/34", "30/20", "20/40"} << QList<double>{1.48, 1.5, 0.5}
                                       << QList<double>{0.13, 0.24, 0.07} << 1.16 << 29.0;
    QTest::newRow("six runs") << QStringList{"50/34", "38/25", "30/30", "30/20", "20/40", "45/30"}
                              << QList<double>{1.48, 1.52, 1.0, 1.5, 0.5, 1.5}
                              << QList<double>{0.13, 0.19, 0.13, 0.24, 0.07, 0.16} << 1.25 << 38.0;
    QTest::newRow("seven runs: the seventh replaces the sixth")
        << QStringList{"50/34", "38/25", "30/30", "30/20", "20/40", "45/30", "50/25"}
        << QList<double>{1.48, 1.52, 1.0, 1.5, 0.5, 2.0} << QList<double>{0.13, 0.19, 0.13, 0.24, 0.07, 0.24} << 1.33
        << 38.0;
}

// A chart after every run: one row per recorded run at y = 4·i, the mean below with the error of the last run.
void ChartTest::rowsAndMean()
{
    QFETCH(QStringList, legs);
    QFETCH(QList<double>, n);
    QFETCH(QList<double>, deltaN);
    QFETCH(double, mean);
    QFETCH(double, meanY);

    ShownForm shown;
    Form10 &form = shown.form;
    const LabState &lab = inside(form).lab;
    for (const QString &pair : legs) {
        startWith(form, QStringLiteral("60"), pair.section('/', 0, 0), pair.section('/', 1, 1));
        clickCompare(form);
    }

    const Canvas &canvas = *inside(form).Picture1;
    QCOMPARE(lab.RunCount, n.size());
    for (int row = 1; row <= n.size(); ++row) {
        const double y = 4.0 * row;
        const double v = n[row - 1];
        const double d = deltaN[row - 1];
        QCOMPARE(lab.RunN[row], v);
        QCOMPARE(lab.RunDeltaN[row], d);
        QCOMPARE(canvas.PixelColorAt(v - d / 2, y + 0.5), Green);
        QCOMPARE(canvas.PixelColorAt(v + d / 2, y + 0.5), Red);
        QCOMPARE(canvas.PixelColorAt(v, y - 0.5), Black);
    }
    const double lastDelta = deltaN.last();
    QCOMPARE(lab.MeanN, mean);
    QCOMPARE(canvas.PixelColorAt(mean - lastDelta / 2, meanY + 0.5), Green);
    QCOMPARE(canvas.PixelColorAt(mean + lastDelta / 2, meanY + 0.5), Red);
    QCOMPARE(canvas.PixelColorAt(mean, meanY - 0.5), Black);
    QCOMPARE(canvas.PixelColorAt(mean + lastDelta / 2, meanY + 3.5), White); // no row under the mean
    QCOMPARE(lab.LoopIndex, n.size() + 1);
}

// Ctrl+G anywhere in the window, and the canvas menu's item: the graph is drawn, said, and the run table and
// the chart's handshake stay as they were.
void ChartTest::graphByKeyAndByMenu()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startWith(form, "60", "50", "34");
    startWith(form, "60", "40", "30");
    const RunTable runs = static_cast<const RunTable &>(inside(form).lab);

    inside(form).Text2->setFocus();
    QTest::keyClick(inside(form).Text2, Qt::Key_G, Qt::ControlModifier);
    // Slope Σ u·l / Σ l² = (50·34 + 40·30) / (34² + 30²) = 2900 / 2056 = 1.4105.
    const QString description = inside(form).Picture1->accessibleDescription();
    QVERIFY2(description.startsWith(QStringLiteral("График катетов")), qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("нижний катет 34 ± 2 мм, верхний катет 50 ± 2 мм")),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("n= 1,41")), qPrintable(description));
    QVERIFY(inside(form).ResultNotice->accessibleName().startsWith(QStringLiteral("График зависимости катетов")));
    QVERIFY(inside(form).lab.CompareReady);
    QCOMPARE(static_cast<const RunTable &>(inside(form).lab), runs);
    const QImage byKey = inside(form).Picture1->image();

    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    startWith(form, "60", "50", "34");
    startWith(form, "60", "40", "30");
    const auto actions = inside(form).canvasMenuActions();
    const auto graph = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->text() == QStringLiteral("График зависимости катетов (Ctrl+G)");
    });
    QVERIFY(graph != actions.end());
    (*graph)->trigger();
    QCOMPARE(inside(form).Picture1->image(), byKey);
}

// The graph shows the rows the table holds: from the seventh run on, row 6 is the latest run.
void ChartTest::graphOfSixRunsAfterASeventh()
{
    ShownForm shown;
    Form10 &form = shown.form;
    for (const char *upper : {"50", "45", "40", "35", "30", "25", "20"})
        startWith(form, "60", QString::fromLatin1(upper), "15");
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    const QString description = inside(form).Picture1->accessibleDescription();
    QVERIFY2(description.contains(QStringLiteral("Точек: 6.")), qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("Точка 6: нижний катет 15 ± 2 мм, верхний катет 20 ± 2 мм")),
             qPrintable(description));
    QVERIFY(!description.contains(QStringLiteral("верхний катет 25 ±")));
}

// After the graph as after the chart, Start starts from a cleared canvas in the measurement scale.
void ChartTest::startAfterTheGraphAsAfterTheChart()
{
    ShownForm afterChart;
    startWith(afterChart.form, "60", "50", "34");
    clickCompare(afterChart.form);
    startWith(afterChart.form, "60", "50", "34");

    ShownForm afterGraph;
    startWith(afterGraph.form, "60", "50", "34");
    QTest::keyClick(&afterGraph.form, Qt::Key_G, Qt::ControlModifier);
    startWith(afterGraph.form, "60", "50", "34");

    QCOMPARE(inside(afterGraph.form).Picture1->image(), inside(afterChart.form).Picture1->image());
    QCOMPARE(inside(afterGraph.form).Picture1->UserRect(), MeasurementScale);
    QCOMPARE(inside(afterGraph.form).lab.RunCount, 2);
}

LUCHEGRAN_TEST_MAIN(ChartTest)
#include "tst_chart.moc"
