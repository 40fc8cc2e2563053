// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "measurement/ChartRows.h"
#include "measurement/NumberRange.h"
#include "measurement/Refraction.h"
#include "measurement/RunErrors.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

// Pins down the arithmetic behind the measurement with Qt Test's data-driven slots. A slot ending
// in _data fills a table, and Qt runs the slot of the same name once per row, where QFETCH reads
// the columns by name. canvasCoordinates has no table and checks its limits directly. Points,
// indices and errors that cannot be computed or drawn are expected as an empty std::optional; the
// macro here lets that type serve as a table column and has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// An empty optional equals only another empty one, so a row expecting None also fails when the
// function returns 0.0.
const std::optional<double> None;
constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

// The measurement's arithmetic without a window: the sign rule, the circle points, n, the errors, the
// chart's rows and the range the numbers must keep to be drawn.
class MeasurementMathTest : public QObject {
    Q_OBJECT
private slots:
    void lowerLegSign_data();
    void lowerLegSign();
    void circlePoints_data();
    void circlePoints();
    void indexFromLegs_data();
    void indexFromLegs();
    void runErrors_data();
    void runErrors();
    void canvasRange_data();
    void canvasRange();
    void canvasCoordinates();
    void chartRows_data();
    void chartRows();
};

void MeasurementMathTest::lowerLegSign_data()
{
    QTest::addColumn<double>("upperLeg");
    QTest::addColumn<double>("lowerLeg");
    QTest::addColumn<double>("expected");

    // The lower leg keeps its length and takes the sign opposite to the upper one: 50 with 34
    // gives -34, while 50 with -34 stays as it is.
    QTest::newRow("both positive") << 50.0 << 34.0 << -34.0;
    QTest::newRow("both negative") << -50.0 << -34.0 << 34.0;
    QTest::newRow("already opposite") << 50.0 << -34.0 << -34.0;
    QTest::newRow("already opposite, upper negative") << -50.0 << 34.0 << 34.0;
    // A zero upper leg has no sign to oppose, so 34 has to come back unchanged, not negated or
    // turned into 0.
    QTest::newRow("upper zero") << 0.0 << 34.0 << 34.0;
    QTest::newRow("lower zero") << 50.0 << 0.0 << 0.0;
}

void MeasurementMathTest::lowerLegSign()
{
    QFETCH(double, upperLeg);
    QFETCH(double, lowerLeg);
    QFETCH(double, expected);
    QCOMPARE(LowerLegOppositeTo(upperLeg, lowerLeg), expected);
}

void MeasurementMathTest::circlePoints_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("leg");
    QTest::addColumn<std::optional<double>>("upperY");
    QTest::addColumn<std::optional<double>>("lowerY");

    // By Pythagoras, 60² - 50² = 3600 - 2500 = 1100, which puts the points about 33.17 from the
    // axis, the upper one on the negative side.
    QTest::newRow("radius 60, upper leg 50")
        << 60.0 << 50.0 << std::optional(-std::sqrt(1100.0)) << std::optional(std::sqrt(1100.0));
    QTest::newRow("radius 60, lower leg -34")
        << 60.0 << -34.0 << std::optional(-std::sqrt(2444.0)) << std::optional(std::sqrt(2444.0));
    QTest::newRow("leg as long as the radius lies on the boundary")
        << 60.0 << 60.0 << std::optional(0.0) << std::optional(0.0);
    // 3600 - 4900 is negative and has no real root, so neither point exists.
    QTest::newRow("leg longer than the radius") << 60.0 << 70.0 << None << None;
    QTest::newRow("negative radius, shorter leg")
        << -60.0 << 50.0 << std::optional(-std::sqrt(1100.0)) << std::optional(std::sqrt(1100.0));
    QTest::newRow("square of the radius overflows") << 1e200 << 50.0 << None << None;
    // 3e38 is still below the largest float, about 3.4e38, yet no point is expected, while 2e38 in
    // the next row passes: a ray needs more headroom than a single coordinate.
    QTest::newRow("ray beyond single range") << 3e38 << 50.0 << None << None;
    QTest::newRow("ray just within single range") << 2e38 << 0.0 << std::optional(-2e38) << std::optional(2e38);
}

void MeasurementMathTest::circlePoints()
{
    QFETCH(double, radius);
    QFETCH(double, leg);
    QFETCH(std::optional<double>, upperY);
    QFETCH(std::optional<double>, lowerY);
    // Optionals are compared with their own ==, without the tolerance QCOMPARE grants plain
    // doubles, so the roots in the table must match to the last bit.
    QCOMPARE(UpperPointYFor(radius, leg), upperY);
    QCOMPARE(LowerPointYFor(radius, leg), lowerY);
}

void MeasurementMathTest::indexFromLegs_data()
{
    QTest::addColumn<double>("upperLeg");
    QTest::addColumn<double>("lowerLeg");
    QTest::addColumn<std::optional<double>>("expected");

    // 50 / -34 is -1.4706; flooring to hundredths goes down to -1.48, which is why the index
    // without its sign is 1.48 and not 1.47.
    QTest::newRow("legs 50 and -34: rounded up to 1.48") << 50.0 << -34.0 << std::optional(1.48);
    QTest::newRow("upper leg negative") << -50.0 << 34.0 << std::optional(1.48);
    // In binary 1.1 * 100 comes out slightly above 110, so a bare floor of the negative quotient
    // would give 1.11.
    QTest::newRow("exact hundredths stay") << 1.1 << -1.0 << std::optional(1.1);
    QTest::newRow("exact hundredths, 1.13") << 1.13 << -1.0 << std::optional(1.13);
    QTest::newRow("equal legs") << 30.0 << -30.0 << std::optional(1.0);
    QTest::newRow("below one") << 20.0 << -40.0 << std::optional(0.5);
    // Zero over a nonzero leg is a valid index of 0; only a zero lower leg leaves nothing to
    // divide by.
    QTest::newRow("upper leg zero") << 0.0 << 34.0 << std::optional(0.0);
    QTest::newRow("lower leg zero") << 50.0 << 0.0 << None;
    QTest::newRow("both zero") << 0.0 << 0.0 << None;
    // 50 / 1e-307 is 5e308, past the largest double of about 1.8e308.
    QTest::newRow("quotient overflows") << 50.0 << -1e-307 << None;
}

void MeasurementMathTest::indexFromLegs()
{
    QFETCH(double, upperLeg);
    QFETCH(double, lowerLeg);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(IndexFromLegs(upperLeg, lowerLeg), expected);
}

void MeasurementMathTest::runErrors_data()
{
    QTest::addColumn<double>("upperLeg");
    QTest::addColumn<double>("lowerLeg");
    QTest::addColumn<double>("indexN");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<double>("relative");
    QTest::addColumn<double>("absolute");

    // 2/50 + 2/34 = 0.0988 floors to 0.09. The absolute error is built on that floored value: 0.09
    // * 1.48 = 0.1332 gives 0.13, whereas the unfloored 0.0988 would lead to 0.14.
    QTest::newRow("legs 50 and -34: 0.0988 and 0.1332") << 50.0 << -34.0 << 1.48 << true << 0.09 << 0.13;
    QTest::newRow("signs do not matter") << -50.0 << 34.0 << 1.48 << true << 0.09 << 0.13;
    QTest::newRow("equal legs") << 30.0 << -30.0 << 1.0 << true << 0.13 << 0.13;
    QTest::newRow("2 divided by the upper leg overflows") << 1e-309 << -34.0 << 0.0 << false << 0.0 << 0.0;
    // Here 2 / 1e-300 = 2e300 is still finite and only the product with 1e10 overflows, so both
    // steps need their own range check.
    QTest::newRow("relative error times n overflows") << 1e-300 << -1.0 << 1e10 << false << 0.0 << 0.0;
}

void MeasurementMathTest::runErrors()
{
    QFETCH(double, upperLeg);
    QFETCH(double, lowerLeg);
    QFETCH(double, indexN);
    QFETCH(bool, inRange);
    QFETCH(double, relative);
    QFETCH(double, absolute);

    const auto errors = ErrorsOfRun(LegErrorMm, LegErrorMm, upperLeg, lowerLeg, indexN);
    // QCOMPARE leaves the slot on a mismatch, and rows out of range return just below, so the
    // optional is dereferenced only when it holds a value. The zeros in those rows are never
    // compared.
    QCOMPARE(errors.has_value(), inRange);
    if (!inRange)
        return;
    QCOMPARE(errors->relative, relative);
    QCOMPARE(errors->absolute, absolute);
    QCOMPARE(RelativeError(LegErrorMm, LegErrorMm, upperLeg, lowerLeg), relative);
    // Takes the floored relative error from the table, the same input the combined function has to
    // use for both routes to agree.
    QCOMPARE(AbsoluteError(relative, indexN), absolute);
}

void MeasurementMathTest::canvasRange_data()
{
    QTest::addColumn<double>("indexN");
    QTest::addColumn<double>("deltaN");
    QTest::addColumn<bool>("rowFits");

    QTest::newRow("n 1.48, error 0.13") << 1.48 << 0.13 << true;
    // Half of the largest float is about 1.701e38, so 1.7e38 and 1.8e38 sit on either side of the
    // limit.
    QTest::newRow("n near half the single range") << 1.7e38 << 0.0 << true;
    QTest::newRow("n beyond half the single range") << 1.8e38 << 0.0 << false;
    QTest::newRow("error beyond half the single range") << 1.0 << 1.8e38 << false;
    QTest::newRow("infinite error") << 1.0 << Infinity << false;
}

void MeasurementMathTest::canvasRange()
{
    QFETCH(double, indexN);
    QFETCH(double, deltaN);
    QFETCH(bool, rowFits);
    QCOMPARE(ChartRowFits(indexN, deltaN), rowFits);
}

void MeasurementMathTest::canvasCoordinates()
{
    QVERIFY(FitsCanvas(-3.4e38));
    QVERIFY(!FitsCanvas(3.5e38));
    // Ordered comparisons with NaN are false, so a range check written as "not too large" would
    // let it through.
    QVERIFY(!FitsCanvas(std::nan("")));
    QVERIFY(RayFitsCanvas(2e38, -2e38));
    // The ray accepted above is longer, about 2.8e38 from the origin, so the limit applies to each
    // coordinate and not to the ray's length.
    QVERIFY(!RayFitsCanvas(1.0, 2.3e38));
}

void MeasurementMathTest::chartRows_data()
{
    QTest::addColumn<double>("sumOfN");
    QTest::addColumn<int>("runCount");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("lastRunY");
    QTest::addColumn<double>("meanRowY");

    // The last run's row lies at 4 * runCount and the mean's at 20 + 3 * runCount. The gap
    // therefore shrinks by one with each run, from 19 at one run to 14 at six.
    QTest::newRow("one run") << 1.48 << 1 << 1.48 << 4.0 << 23.0;
    QTest::newRow("1.48 and 1.52") << 1.48 + 1.52 << 2 << 1.5 << 8.0 << 26.0;
    QTest::newRow("one run of 1.13 keeps its hundredths") << 1.13 << 1 << 1.13 << 4.0 << 23.0;
    // 2.97 / 2 = 1.485 is floored to 1.48, not rounded to 1.49.
    QTest::newRow("rounded down") << 1.48 + 1.49 << 2 << 1.48 << 8.0 << 26.0;
    QTest::newRow("a zero row counts") << 1.48 + 0.0 << 2 << 0.74 << 8.0 << 26.0;
    QTest::newRow("three runs") << 1.48 + 1.5 + 0.5 << 3 << 1.16 << 12.0 << 29.0;
    QTest::newRow("six runs") << 6 * 1.5 << 6 << 1.5 << 24.0 << 38.0;
}

void MeasurementMathTest::chartRows()
{
    QFETCH(double, sumOfN);
    QFETCH(int, runCount);
    QFETCH(double, mean);
    QFETCH(double, lastRunY);
    QFETCH(double, meanRowY);

    QCOMPARE(MeanOfRuns(sumOfN, runCount), mean);
    // Only baseY depends on the run count; value and delta must come through unchanged.
    const ResultRow meanRow = MeanRow(mean, 0.13, runCount);
    QCOMPARE(meanRow.baseY, meanRowY);
    QCOMPARE(meanRow.value, mean);
    QCOMPARE(meanRow.delta, 0.13);
    const ResultRow lastRun = RunRow(1.52, 0.19, runCount);
    QCOMPARE(lastRun.baseY, lastRunY);
    QCOMPARE(lastRun.value, 1.52);
    QCOMPARE(lastRun.delta, 0.19);
    QVERIFY(lastRun.baseY + 2 < meanRow.baseY - 1); // the mean's tick stays clear of the last run's
}

LUCHEGRAN_TEST_MAIN(MeasurementMathTest)
#include "tst_measurementmath.moc"
