// SPDX-License-Identifier: GPL-3.0-or-later
// What the canvas shows, kept as one record: drawn again from that record on a blank canvas, at the same
// pixel ratio or another, it gives the very pixels the handlers drew; it keeps what it can no longer hold one
// by one as pixels; its description and the print's heading tell the same numbers; and it is what the run
// table records.
#include "TestSupport.h"
#include "common/Colours.h"
#include "main/LabState.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

namespace {

using Steps = std::function<void(Form10 &)>;

// The arguments are radius, upper leg, lower leg, each typed as text into its field. mouseClick
// delivers the click before it returns, so callers can read the canvas and the record straight
// away.
void start(Form10 &form, const QString &radius, const QString &upper, const QString &lower)
{
    inside(form).Text1->setPlainText(radius);
    inside(form).Text2->setText(upper);
    inside(form).Text3->setText(lower);
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
}

// The canvas's pixels, as a blank canvas of the same size at the given ratio shows the record.
QImage drawnAgain(Form10 &form, qreal ratio)
{
    Canvas again(inside(form).Picture1->size(), ratio);
    DrawAgain(again, inside(form).scene);
    return again.image();
}

// The window's canvas printed into a PDF, and the heading on its page: the text above the run table.
QString printedHeading(Form10 &form)
{
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        inside(form).PrintTo(printer);
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        qWarning() << "pdftotext:" << pdftotext.readAllStandardError();
    const QString page = QString::fromUtf8(pdftotext.readAllStandardOutput()).replace(QChar::Nbsp, QLatin1Char(' '));
    return page.left(page.indexOf(QStringLiteral("№"))).simplified();
}

// The legs and n that a text names, as lengths: the description's "верхний катет AE 50 мм" and "n= 1.48",
// the heading's "нижний катет -34 мм" and "n = 1.48 ± 0.13", the result field's "n=  1.48".
struct Measures {
    std::optional<double> upperLeg;
    std::optional<double> lowerLeg;
    std::optional<double> indexN;
};

std::optional<double> numberAfter(const QString &text, const QString &words)
{
    const QRegularExpressionMatch match = QRegularExpression(words + QStringLiteral("(-?\\d*[.,]?\\d+)")).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return std::abs(match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
}

Measures measuresIn(const QString &text)
{
    return {numberAfter(text, QStringLiteral("верхний катет (?:AE )?")),
            numberAfter(text, QStringLiteral("нижний катет (?:CD )?")),
            numberAfter(text, QStringLiteral("(?<!Δ)n ?= +"))};
}

// Whether a text names these legs and this n, or no n where indexN is not valid.
bool namesMeasures(const QString &text, double upperLeg, double lowerLeg, const QVariant &indexN)
{
    const Measures said = measuresIn(text);
    const bool sameN = indexN.isValid() ? said.indexN && fuzzyEqual(*said.indexN, indexN.toDouble()) : !said.indexN;
    return said.upperLeg == upperLeg && said.lowerLeg == lowerLeg && sameN;
}

// More presses than the record keeps one by one, in the air right of the normal from (20, -20) to (60, -44):
// their rays run up to the right, none shallower than a third, and down to the left.
void pressMoreThanKept(PictureBox &canvas)
{
    for (int x = 20; x < 61; ++x) {
        for (int y = -20; y > -45; --y)
            clickCanvasAt(&canvas, x, y);
    }
}

} // namespace

// Lets the data table carry a std::function from addColumn to QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

class SceneTest : public QObject {
    Q_OBJECT
private slots:
    void drawnAgainIsWhatTheHandlersDrew_data();
    void drawnAgainIsWhatTheHandlersDrew();
    void anotherRatioDrawsTheSameScene();
    void prismFramesComeRoundWithoutGrowing();
    void recordingARun_data();
    void recordingARun();
    void descriptionAndHeadingTellTheSame_data();
    void descriptionAndHeadingTellTheSame();
    void pastItsMostDrawingsTheEarlierStayAsPixels();
    void pastItsMostDrawingsEachLiesWhereItWasDrawn_data();
    void pastItsMostDrawingsEachLiesWhereItWasDrawn();
};

void SceneTest::drawnAgainIsWhatTheHandlersDrew_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::newRow("a Start run") << Steps([](Form10 &form) { start(form, "60", "50", "34"); });
    // Upper leg 20 against lower leg 40: 20 / 40 = 0.5.
    QTest::newRow("n below 1: glass above") << Steps([](Form10 &form) { start(form, "60", "20", "40"); });
    QTest::newRow("rays pressed over a run") << Steps([](Form10 &form) {
        start(form, "60", "50", "34");
        clickCanvasAt(inside(form).Picture1, 30, -40);
        clickCanvasAt(inside(form).Picture1, -40, 30);
    });
    // Command1 is not pressed here: the drawing has to come from Enter in the three fields in
    // turn, the last one retyped first.
    QTest::newRow("the Enter steps") << Steps([](Form10 &form) {
        inside(form).Text1->setFocus();
        pressEnter(inside(form).Text1);
        pressEnter(inside(form).Text2);
        retype(inside(form).Text3, "20");
        pressEnter(inside(form).Text3);
    });
    QTest::newRow("the chart of two runs") << Steps([](Form10 &form) {
        start(form, "60", "50", "34");
        start(form, "60", "40", "30");
        QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    });
    // 20 frames stop well short of the 348 of a full sweep, so the press lands on a partly drawn
    // one.
    QTest::newRow("prism frames, then a press in their scale") << Steps([](Form10 &form) {
        QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
        for (int frame = 0; frame < 20; ++frame)
            inside(form).PrismFrame();
        clickCanvasAt(inside(form).Picture1, 100, 100);
    });
    QTest::newRow("Clear after the prism: axes on grey") << Steps([](Form10 &form) {
        QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    });
}

void SceneTest::drawnAgainIsWhatTheHandlersDrew()
{
    QFETCH(Steps, steps);
    ShownForm shown;
    Form10 &form = shown.form;
    steps(form);
    QVERIFY(!inside(form).scene.drawings().empty());
    QCOMPARE(drawnAgain(form, inside(form).Picture1->DevicePixelRatio()), inside(form).Picture1->image());
}

// A window moved to a screen of another ratio draws what it showed again at that ratio's pixels.
void SceneTest::anotherRatioDrawsTheSameScene()
{
    ShownForm shown;
    Form10 &form = shown.form;
    start(form, "60", "50", "34");
    clickCanvasAt(inside(form).Picture1, 30, -40);
    const qreal other = inside(form).Picture1->DevicePixelRatio() == 2 ? 1 : 2;
    const QImage fresh = drawnAgain(form, other);
    const std::size_t kept = inside(form).scene.drawings().size();

    inside(form).followPixelRatio(other);

    QCOMPARE(inside(form).Picture1->image().size(), inside(form).Picture1->size() * other);
    QCOMPARE(inside(form).Picture1->image(), fresh);
    QCOMPARE(inside(form).scene.drawings().size(), kept);
    QCOMPARE(inside(form).Picture1->UserRect(), MeasurementScale);
    QCOMPARE(inside(form).Picture2->DevicePixelRatio(), other);
}

// Each step of the sweep draws the same frame every time round: the record keeps the latest of each.
void SceneTest::prismFramesComeRoundWithoutGrowing()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
    for (int frame = 0; frame < 3 * 348; ++frame)
        inside(form).PrismFrame();
    QCOMPARE(inside(form).scene.drawings().size(), std::size_t{348});
    QCOMPARE(drawnAgain(form, inside(form).Picture1->DevicePixelRatio()), inside(form).Picture1->image());
}

void SceneTest::recordingARun_data()
{
    QTest::addColumn<int>("earlierRuns");
    QTest::addColumn<double>("indexN");
    QTest::addColumn<double>("upperLeg");
    QTest::addColumn<double>("lowerLeg");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("relativeError");
    // Both errors are cut to hundredths, not rounded, and deltaN starts from the relative error
    // already cut. Multiplying the uncut .0988 by 1.48 would give .1462 and so .14 in the first
    // row instead of .13.
    QTest::addColumn<double>("deltaN");

    // 2/50 + 2/34 = .0988 → .09; .09 · 1.48 = .1332 → .13.
    QTest::newRow("the first run") << 0 << 1.48 << 50.0 << -34.0 << 1 << 0.09 << 0.13;
    // 2/30 + 2/30 = .1333 → .13; .13 · 1 = .13.
    QTest::newRow("the third run") << 2 << 1.0 << 30.0 << -30.0 << 3 << 0.13 << 0.13;
    // 2/20 + 2/40 = .15; .15 · .5 = .075 → .07.
    QTest::newRow("n below 1") << 0 << 0.5 << 20.0 << -40.0 << 1 << 0.15 << 0.07;
    // The table holds six runs: once full, the count stays at 6 and the last row is overwritten.
    QTest::newRow("the seventh run replaces the sixth") << 6 << 1.48 << 50.0 << -34.0 << 6 << 0.09 << 0.13;
}

void SceneTest::recordingARun()
{
    QFETCH(int, earlierRuns);
    QFETCH(double, indexN);
    QFETCH(double, upperLeg);
    QFETCH(double, lowerLeg);
    QFETCH(int, row);
    QFETCH(double, relativeError);
    QFETCH(double, deltaN);

    RunTable table;
    // Earlier runs get n = 1.1, 1.2 and so on, so their rows can be told apart: after six of them
    // the seventh takes row 6, and row 5 must still hold 1.5.
    for (int run = 1; run <= earlierRuns; ++run)
        RecordRun(table, {1.0 + run / 10.0, 70, 30, -20});
    const RecordedRun recorded = RecordRun(table, {indexN, 60, upperLeg, lowerLeg});

    QCOMPARE(recorded.row, row);
    QCOMPARE(table.RunCount, row);
    QVERIFY(fuzzyEqual(recorded.relativeError, relativeError));
    for (const auto *column : {&table.RunN, &table.RunNCopy})
        QCOMPARE((*column)[row], indexN);
    for (const auto *column : {&table.RunDeltaN, &table.RunDeltaNCopy})
        QVERIFY(fuzzyEqual((*column)[row], deltaN));
    QCOMPARE(table.RunUpperErr[row], 2.0);
    QCOMPARE(table.RunLowerErr[row], 2.0);
    QCOMPARE(table.RunRadius[row], 60.0);
    QCOMPARE(table.RunUpperLeg[row], upperLeg);
    // The lower leg keeps its minus sign in the table, although its length enters the error: -34
    // counts as 2/34.
    QCOMPARE(table.RunLowerLeg[row], lowerLeg);
    // The rows before stay as they were.
    if (row > 1)
        QCOMPARE(table.RunN[row - 1], 1.0 + (row - 1) / 10.0);

    // Starts at 0 so that the 7 expected below, one past the last row, can only have been set by
    // ClearRuns.
    int loopIndex = 0;
    ClearRuns(table, loopIndex);
    QCOMPARE(table, RunTable{});
    QCOMPARE(loopIndex, 7);
}

void SceneTest::descriptionAndHeadingTellTheSame_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<double>("upperLeg");
    QTest::addColumn<double>("lowerLeg");
    QTest::addColumn<QVariant>("indexN");
    QTest::addColumn<QString>("result");

    // The new upper ray is drawn over the run; its lower leg stays, and so does n in the result field.
    QTest::newRow("the upper leg retyped after a Start") << Steps([](Form10 &form) {
        retype(inside(form).Text1, "60");
        retype(inside(form).Text2, "50");
        retype(inside(form).Text3, "34");
        QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
        retype(inside(form).Text2, "40");
        pressEnter(inside(form).Text2);
    }) << 40.0 << 34.0 << QVariant(1.48) << "n=  1.48";
    // An upper leg of 0 brings the hint back, and n goes from the words with it.
    QTest::newRow("the upper leg retyped to 0 after a Start") << Steps([](Form10 &form) {
        QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
        retype(inside(form).Text2, "0");
        pressEnter(inside(form).Text2);
    }) << 0.0 << 34.0 << QVariant() << "Введите данные";
    // A lower leg of 0 gives no ratio: the result field asks for the data, and no n is told.
    QTest::newRow("a lower leg of 0 after the three steps") << Steps([](Form10 &form) {
        inside(form).Text1->setFocus();
        pressEnter(inside(form).Text1);
        pressEnter(inside(form).Text2);
        pressEnter(inside(form).Text3);
        retype(inside(form).Text3, "0");
        pressEnter(inside(form).Text3);
    }) << 50.0 << 0.0 << QVariant() << "Введите данные";
}

void SceneTest::descriptionAndHeadingTellTheSame()
{
    QFETCH(Steps, steps);
    QFETCH(double, upperLeg);
    QFETCH(double, lowerLeg);
    QFETCH(QVariant, indexN);
    QFETCH(QString, result);
    ShownForm shown;
    Form10 &form = shown.form;
    steps(form);

    QCOMPARE(textOf(inside(form).Text4), result);
    QCOMPARE(measuresIn(textOf(inside(form).Text4)).indexN.has_value(), indexN.isValid());
    const QString description = inside(form).Picture1->accessibleDescription();
    QVERIFY2(namesMeasures(description, upperLeg, lowerLeg, indexN), qPrintable(description));
    const QString heading = printedHeading(form);
    QVERIFY(heading.startsWith(QStringLiteral("Лучегран, ")));
    QVERIFY2(namesMeasures(heading, upperLeg, lowerLeg, indexN), qPrintable(heading));
}

// A canvas pressed on more than a thousand times keeps the earliest drawings as the pixels they left: drawn
// again at another ratio they are still there, and Clear erases them with the rest, for good.
void SceneTest::pastItsMostDrawingsTheEarlierStayAsPixels()
{
    ShownForm shown;
    Form10 &form = shown.form;
    PictureBox &canvas = *inside(form).Picture1;
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
    // Grey glass at (70, 80), away from the run's lines and from every ray below.
    QCOMPARE(canvas.PixelColorAt(70, 80), Colour::LightGrey);
    pressMoreThanKept(canvas);
    QCOMPARE(canvas.PixelColorAt(70, 80), Colour::LightGrey);

    const qreal ratio = canvas.DevicePixelRatio();
    const qreal other = ratio == 2 ? 1 : 2;
    inside(form).followPixelRatio(other);
    QCOMPARE(canvas.PixelColorAt(70, 80), Colour::LightGrey);

    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    QCOMPARE(canvas.PixelColorAt(70, 80), Colour::White);
    inside(form).followPixelRatio(ratio);
    QCOMPARE(canvas.PixelColorAt(70, 80), Colour::White);

    // The same again on the cleared canvas: its earlier pixels start blank.
    pressMoreThanKept(canvas);
    inside(form).followPixelRatio(other);
    QCOMPARE(canvas.PixelColorAt(70, 80), Colour::White);
}

void SceneTest::pastItsMostDrawingsEachLiesWhereItWasDrawn_data()
{
    QTest::addColumn<bool>("contrastMode");
    QTest::newRow("the lab's colours") << false;
    QTest::newRow("the contrast mode") << true;
}

// Past a thousand presses over a run, the window drawn again at another ratio shows the run under the
// presses taken as pixels, in the colours they were shown in, and the drawings kept one by one over both;
// back at its own ratio it shows the very pixels it showed before.
void SceneTest::pastItsMostDrawingsEachLiesWhereItWasDrawn()
{
    QFETCH(bool, contrastMode);
    const auto labColoursAgain =
        qScopeGuard([] { QSettings(QStringLiteral("luchegran"), QStringLiteral("luchegran")).clear(); });
    ShownForm shown;
    Form10 &form = shown.form;
    PictureBox &canvas = *inside(form).Picture1;
    if (contrastMode)
        QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
    // The run's glass at (70, 80), away from every ray below.
    const QRgb glass = canvas.PixelColorAt(70, 80);
    QCOMPARE(glass == Colour::LightGrey, !contrastMode);

    // The first two presses, taken as pixels later: a red ray to the right of the normal and a cyan one to its
    // left, both shallow, read halfway to the pressed points. The contrast mode darkens both on white.
    clickCanvasAt(&canvas, 60, -10);
    clickCanvasAt(&canvas, -60, -10);
    const QRgb redShown = canvas.PixelColorAt(30, -5);
    const QRgb cyanShown = canvas.PixelColorAt(-30, -5);
    QCOMPARE(redShown == Colour::Red, !contrastMode);
    QCOMPARE(cyanShown == Colour::Cyan, !contrastMode);
    // Steeper than the first two.
    pressMoreThanKept(canvas);
    // The last press leaves a radius of 50 and an upper leg of 30: Enter draws the upper leg's cyan ray over
    // the red one from O to (30, -40).
    clickCanvasAt(&canvas, 30, -40);
    QCOMPARE(canvas.PixelColorAt(15, -20), redShown);
    inside(form).Text2->setFocus();
    pressEnter(inside(form).Text2);
    const QRgb upperRay = canvas.PixelColorAt(15, -20);
    QVERIFY(upperRay != redShown);
    QCOMPARE(upperRay == Colour::Cyan, !contrastMode);
    const QImage before = canvas.image();

    const qreal ratio = canvas.DevicePixelRatio();
    const qreal other = ratio == 2 ? 1 : 2;
    inside(form).followPixelRatio(other);
    QCOMPARE(canvas.PixelColorAt(70, 80), glass);
    QCOMPARE(canvas.PixelColorAt(30, -5), redShown);
    QCOMPARE(canvas.PixelColorAt(-30, -5), cyanShown);
    QCOMPARE(canvas.PixelColorAt(15, -20), upperRay);

    inside(form).followPixelRatio(ratio);
    QCOMPARE(canvas.image(), before);

    // Cleared and pressed past the most again, the canvas shows nothing of the presses before.
    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    pressMoreThanKept(canvas);
    inside(form).followPixelRatio(other);
    QCOMPARE(canvas.PixelColorAt(30, -5), Colour::White);
    QCOMPARE(canvas.PixelColorAt(-30, -5), Colour::White);
}

LUCHEGRAN_TEST_MAIN(SceneTest)
#include "tst_scene.moc"
