// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementChecks.h"

#include "common/Colours.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cmath>

using namespace Colour;

namespace {

const QString EnterData = QStringLiteral("Введите данные");
const QString Blank = QStringLiteral(" ");
const QString LegTooLong = QStringLiteral("Катет должен быть меньше. Введите катет заново");

// The device pixels a pen of the given logical width covers across a line, at the canvas's pixel ratio.
int devicePixels(const PictureBox &canvas, int logicalWidth)
{
    return qRound(logicalWidth * canvas.devicePixelRatioF());
}

// How many pixels of one colour run through the pixel of the user point, along its column or its row.
int runThrough(const Canvas &canvas, double x, double y, Qt::Orientation along)
{
    const QImage &image = canvas.image();
    const QPointF pixel = canvas.Scale().toPixel(x, y);
    const QPoint start(static_cast<int>(pixel.x()), static_cast<int>(pixel.y()));
    const QPoint step = along == Qt::Vertical ? QPoint(0, 1) : QPoint(1, 0);
    const QRgb colour = image.pixel(start);
    int run = 1;
    for (const QPoint direction : {step, -step}) {
        for (QPoint at = start + direction; image.valid(at) && image.pixel(at) == colour; at += direction)
            ++run;
    }
    return run;
}

} // namespace

// The Start run through the real window: typed fields, a click on "Пуск", then the texts, the lab state,
// the run table and a few pixels of the drawing at named user coordinates.
class StartRunTest : public QObject {
    Q_OBJECT
private slots:
    void defaultFields();
    void rejections_data();
    void rejections();
    void signRule_data();
    void signRule();
    void mediaFollowN_data();
    void mediaFollowN();
    void letterDotsShowWhenTheMediaSwap();
    void frameLiesUnderTheConstruction();
    void lettersAtTheirPoints();
    void penWidths();
    void seventhRunReplacesRowSix();
    void everyClickStartsFromAWhiteCanvas();
    void startDuringTheAnimationDrawsTheConstruction();
    void returnOnAFocusedStartButtonDoesNothing();
    void longPasteIsCut_data();
    void longPasteIsCut();
};

void StartRunTest::defaultFields()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickStart(form); // the fields' texts at start-up: 60, 50, 34

    const LabState &lab = inside(form).lab;
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));
    QCOMPARE(inside(form).Label6->text(), QStringLiteral(" "));
    QCOMPARE(textOf(inside(form).Text3), QStringLiteral("34")); // only the stored leg changes its sign
    QCOMPARE(lab.Radius, 60.0);
    QCOMPARE(lab.UpperLeg, 50.0);
    QCOMPARE(lab.LowerLeg, -34.0);
    QCOMPARE(lab.LowerPointY, std::sqrt(2444.0));
    QCOMPARE(lab.UpperPointY, -std::sqrt(1100.0));
    QCOMPARE(lab.IndexN, 1.48);
    QCOMPARE(lab.RelError, 0.09);
    QCOMPARE(lab.RunCount, 1);
    QCOMPARE(lab.RunN[1], 1.48);
    QCOMPARE(lab.RunNCopy[1], 1.48);
    QCOMPARE(lab.RunDeltaN[1], 0.13);
    QCOMPARE(lab.RunDeltaNCopy[1], 0.13);
    QCOMPARE(lab.RunUpperErr[1], 2.0);
    QCOMPARE(lab.RunLowerErr[1], 2.0);
    QCOMPARE(lab.RunN[2], 0.0);
    QCOMPARE(lab.LoopIndex, 102);
    QVERIFY(lab.CompareReady);
    QCOMPARE(inside(form).Picture1->PenWidth(), 2);

    const Canvas &canvas = *inside(form).Picture1;
    const double ay = -std::sqrt(1100.0);
    const double cy = std::sqrt(2444.0);
    QCOMPARE(canvas.PixelColorAt(-50, 50), LightGrey);     // grey glass below
    QCOMPARE(canvas.PixelColorAt(-50, -50), White);        // white air above
    QCOMPARE(canvas.PixelColorAt(25, ay / 2), Cyan);       // incident ray from O to A, upper right
    QCOMPARE(canvas.PixelColorAt(62.5, 1.25 * ay), Cyan);  // its line beyond A
    QCOMPARE(canvas.PixelColorAt(-17, cy / 2), Cyan);      // refracted ray from O to C, lower left
    QCOMPARE(canvas.PixelColorAt(-42.5, 1.25 * cy), Cyan); // its line beyond C
    QCOMPARE(canvas.PixelColorAt(25, ay), Red);            // upper leg AE
    QCOMPARE(canvas.PixelColorAt(-17, cy), Red);           // lower leg CD
    QCOMPARE(canvas.PixelColorAt(-60 / std::sqrt(2.0), -60 / std::sqrt(2.0)), Black); // the circle
    QCOMPARE(canvas.PixelColorAt(25, -ay / 2), LightGrey); // nothing mirrored into the other quadrants
    QCOMPARE(canvas.PixelColorAt(-25, ay / 2), White);
}

void StartRunTest::rejections_data()
{
    QTest::addColumn<QStringList>("fields"); // radius, upper leg, lower leg as typed
    QTest::addColumn<QString>("result");     // Text4 afterwards
    QTest::addColumn<QString>("message");    // Label6 afterwards
    QTest::addColumn<QStringList>("legFieldsAfter");
    QTest::addColumn<double>("storedRadius");
    QTest::addColumn<double>("storedLowerLeg");
    QTest::addColumn<double>("lowerPointY");

    const QString earlier = QStringLiteral("n=  1.48"); // from the run before
    const double earlierLowerY = std::sqrt(2444.0);
    QTest::newRow("empty lower leg") << QStringList{"60", "50", ""} << EnterData << Blank << QStringList{"50", ""}
                                     << 60.0 << 0.0 << earlierLowerY;
    QTest::newRow("zero radius") << QStringList{"0", "50", "34"} << EnterData << Blank << QStringList{"50", "34"} << 0.0
                                 << 34.0 << earlierLowerY;
    QTest::newRow("radius not a number") << QStringList{"мм", "50", "34"} << EnterData << Blank
                                         << QStringList{"50", "34"} << 0.0 << 34.0 << earlierLowerY;
    QTest::newRow("zero upper leg") << QStringList{"60", "0", "34"} << EnterData << Blank << QStringList{"0", "34"}
                                    << 60.0 << 34.0 << earlierLowerY;
    QTest::newRow("lower leg as long as the radius") << QStringList{"60", "50", "60"} << earlier << LegTooLong
                                                     << QStringList{"50", ""} << 60.0 << -60.0 << earlierLowerY;
    QTest::newRow("lower leg tested first") << QStringList{"60", "70", "70"} << earlier << LegTooLong
                                            << QStringList{"70", ""} << 60.0 << -70.0 << earlierLowerY;
    QTest::newRow("negative radius") << QStringList{"-60", "50", "34"} << earlier << LegTooLong << QStringList{"50", ""}
                                     << -60.0 << -34.0 << earlierLowerY;
    QTest::newRow("upper leg as long as the radius") << QStringList{"60", "60", "20"} << earlier << LegTooLong
                                                     << QStringList{"", "20"} << 60.0 << -20.0 << std::sqrt(3200.0);
    QTest::newRow("upper leg negative and too long") << QStringList{"60", "-61", "-20"} << earlier << LegTooLong
                                                     << QStringList{"", "-20"} << 60.0 << 20.0 << std::sqrt(3200.0);
    QTest::newRow("square of the radius overflows") << QStringList{"1e200", "50", "34"} << EnterData << Blank
                                                    << QStringList{"50", "34"} << 1e200 << -34.0 << earlierLowerY;
    QTest::newRow("drawing beyond single range") << QStringList{"3e38", "50", "34"} << EnterData << Blank
                                                 << QStringList{"50", "34"} << 3e38 << -34.0 << earlierLowerY;
    QTest::newRow("2 divided by the upper leg overflows")
        << QStringList{"60", "1e-309", "34"} << EnterData << Blank << QStringList{"1e-309", "34"} << 60.0 << -34.0
        << earlierLowerY;
    QTest::newRow("ratio of the legs overflows") << QStringList{"60", "50", "1e-307"} << EnterData << Blank
                                                 << QStringList{"50", "1e-307"} << 60.0 << -1e-307 << 60.0;
    QTest::newRow("chart row beyond single range") << QStringList{"60", "50", "1e-30"} << EnterData << Blank
                                                   << QStringList{"50", "1e-30"} << 60.0 << -1e-30 << 60.0;
}

// A run after a recorded one and its chart, so that the earlier result, row and pen width are there to keep.
void StartRunTest::rejections()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, result);
    QFETCH(QString, message);
    QFETCH(QStringList, legFieldsAfter);
    QFETCH(double, storedRadius);
    QFETCH(double, storedLowerLeg);
    QFETCH(double, lowerPointY);

    ShownForm shown;
    Form10 &form = shown.form;
    const LabState &lab = inside(form).lab;
    clickStart(form);
    QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    QVERIFY(!lab.CompareReady);

    startWith(form, fields[0], fields[1], fields[2]);

    QCOMPARE(textOf(inside(form).Text4), result);
    QCOMPARE(inside(form).Label6->text(), message);
    QCOMPARE(textOf(inside(form).Text1), fields[0]);
    QCOMPARE(textOf(inside(form).Text2), legFieldsAfter[0]);
    QCOMPARE(textOf(inside(form).Text3), legFieldsAfter[1]);
    QCOMPARE(lab.Radius, storedRadius);
    QCOMPARE(lab.LowerLeg, storedLowerLeg);
    QCOMPARE(lab.LowerPointY, lowerPointY);
    QCOMPARE(lab.UpperPointY, -std::sqrt(1100.0));
    QCOMPARE(lab.IndexN, 1.48);
    QVERIFY(lab.CompareReady);
    QCOMPARE(lab.RunCount, 1);
    QCOMPARE(lab.RunN[1], 1.48);
    QCOMPARE(lab.RunN[2], 0.0);
    QCOMPARE(lab.RelError, 0.09);
    QCOMPARE(inside(form).Picture1->PenWidth(), 2);
    QVERIFY(HoldsOnlyFiniteNumbers(lab));
    QVERIFY(canvasIsPlain(*inside(form).Picture1, White));
}

void StartRunTest::signRule_data()
{
    QTest::addColumn<QStringList>("legs");
    QTest::addColumn<double>("upperLeg");
    QTest::addColumn<double>("storedLowerLeg");

    QTest::newRow("both positive") << QStringList{"50", "34"} << 50.0 << -34.0;
    QTest::newRow("both negative") << QStringList{"-50", "-34"} << -50.0 << 34.0;
    QTest::newRow("upper negative") << QStringList{"-50", "34"} << -50.0 << 34.0;
    QTest::newRow("lower negative") << QStringList{"50", "-34"} << 50.0 << -34.0;
}

// Whatever the typed signs, the rays leave on opposite sides of the normal and n is the same: the upper point
// at the height -√1100 of a leg of 50 on a radius of 60, the lower point at √2444.
void StartRunTest::signRule()
{
    QFETCH(QStringList, legs);
    QFETCH(double, upperLeg);
    QFETCH(double, storedLowerLeg);

    ShownForm shown;
    Form10 &form = shown.form;
    startWith(form, QStringLiteral("60"), legs[0], legs[1]);

    const LabState &lab = inside(form).lab;
    QCOMPARE(lab.UpperLeg, upperLeg);
    QCOMPARE(lab.LowerLeg, storedLowerLeg);
    QCOMPARE(textOf(inside(form).Text3), legs[1]);
    QCOMPARE(lab.IndexN, 1.48);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));

    const Canvas &canvas = *inside(form).Picture1;
    const double ay = -std::sqrt(1100.0);
    const double cy = std::sqrt(2444.0);
    QCOMPARE(canvas.PixelColorAt(upperLeg / 2, ay / 2), Cyan);       // incident ray on the upper leg's side
    QCOMPARE(canvas.PixelColorAt(-upperLeg / 2, ay / 2), White);     // and not mirrored
    QCOMPARE(canvas.PixelColorAt(storedLowerLeg / 2, cy / 2), Cyan); // refracted ray on the other side
    QCOMPARE(canvas.PixelColorAt(-storedLowerLeg / 2, cy / 2), LightGrey);
    QCOMPARE(canvas.PixelColorAt(upperLeg / 2, ay), Red);
    QCOMPARE(canvas.PixelColorAt(storedLowerLeg / 2, cy), Red);
}

void StartRunTest::mediaFollowN_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<double>("storedRadius");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("glassBelow");

    QTest::newRow("n = 1 counts as glass below") << QStringList{"60", "30", "30"} << 60.0 << "n=  1" << true;
    QTest::newRow("n below 1 swaps the media") << QStringList{"60", "20", "40"} << 60.0 << "n=  .5" << false;
    QTest::newRow("exact hundredths: 1.1 over 1") << QStringList{"60", "1.1", "1"} << 60.0 << "n=  1.1" << true;
    QTest::newRow("11.3 over 10 is exactly 1.13") << QStringList{"20", "11.3", "10"} << 20.0 << "n=  1.13" << true;
    QTest::newRow("comma as decimal separator") << QStringList{"60,5", "50", "34"} << 60.5 << "n=  1.48" << true;
}

void StartRunTest::mediaFollowN()
{
    QFETCH(QStringList, fields);
    QFETCH(double, storedRadius);
    QFETCH(QString, result);
    QFETCH(bool, glassBelow);

    ShownForm shown;
    Form10 &form = shown.form;
    startWith(form, fields[0], fields[1], fields[2]);

    QCOMPARE(inside(form).lab.Radius, storedRadius);
    QCOMPARE(textOf(inside(form).Text4), result);
    QCOMPARE(inside(form).lab.RunCount, 1);
    const Canvas &canvas = *inside(form).Picture1;
    const QRgb below = glassBelow ? LightGrey : White;
    const QRgb above = glassBelow ? White : LightGrey;
    QCOMPARE(canvas.PixelColorAt(-50, 50), below);
    QCOMPARE(canvas.PixelColorAt(-50, -50), above);
    // The glass label starts with a white dot in the grey half, the air label with one on white.
    QCOMPARE(canvas.PixelColorAt(-90, glassBelow ? 90 : -90), White);
    QCOMPARE(canvas.PixelColorAt(-95, glassBelow ? 90 : -90), LightGrey);
}

// The letters of the upper half start with white dots, those of the lower half with light grey ones: the
// colours of air and glass when n is at least 1, so they show only when the media swap. Fields 60, 20, 40:
// A = (20, -√3200), and the lower leg turns to -40, so C = (-40, √2000).
void StartRunTest::letterDotsShowWhenTheMediaSwap()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startWith(form, QStringLiteral("60"), QStringLiteral("20"), QStringLiteral("40"));

    const Canvas &canvas = *inside(form).Picture1;
    const double letterAboveA = -std::sqrt(3200.0) - 5;
    const double letterAboveC = std::sqrt(2000.0) - 5;
    QCOMPARE(canvas.PixelColorAt(20, letterAboveA), White); // A, on grey glass
    QCOMPARE(canvas.PixelColorAt(19, letterAboveA), LightGrey);
    QCOMPARE(canvas.PixelColorAt(3, letterAboveA), White);       // E
    QCOMPARE(canvas.PixelColorAt(-42, letterAboveC), LightGrey); // C, on white air
    QCOMPARE(canvas.PixelColorAt(-43, letterAboveC), White);
    QCOMPARE(canvas.PixelColorAt(3, letterAboveC), LightGrey); // D
}

void StartRunTest::frameLiesUnderTheConstruction()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickStart(form);

    const Canvas &canvas = *inside(form).Picture1;
    // The shading comes first, so both axes stay black across the glass as well.
    QCOMPARE(canvas.PixelColorAt(-51, 0), Black);
    QCOMPARE(canvas.PixelColorAt(0, 51), Black);
    QCOMPARE(canvas.PixelColorAt(0, -51), Black);
    // Ticks every 2 units point up from the boundary and right from the normal; the long ones every 10.
    QCOMPARE(canvas.PixelColorAt(-52, -1.5), Black);
    QCOMPARE(canvas.PixelColorAt(-52, -3), White);
    QCOMPARE(canvas.PixelColorAt(-50, -3), Black);
    QCOMPARE(canvas.PixelColorAt(1.5, 52), Black);
    QCOMPARE(canvas.PixelColorAt(3, 50), Black);
    QCOMPARE(canvas.PixelColorAt(-1, 52), LightGrey);
    // Each number starts with a white dot: under the boundary in the glass, left of the normal.
    QCOMPARE(canvas.PixelColorAt(-54, 2), White);
    QCOMPARE(canvas.PixelColorAt(-10, 78), White);
    QCOMPARE(canvas.PixelColorAt(-12, 78), LightGrey);
    QCOMPARE(inside(form).lab.LoopIndex, 102);
}

// The default fields 60, 50, 34: A = (50, -√1100) and C = (-34, √2444), E and D their feet on the normal.
// The letters stand 5 units above their points, E and D 3 units right of the normal, C 2 units left of C;
// the rays drawn after A and C cross their letters, and C stands on the circle.
void StartRunTest::lettersAtTheirPoints()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickStart(form);
    const PictureBox &canvas = *inside(form).Picture1;
    const double upperY = -std::sqrt(1100.0) - 5;
    const double lowerY = std::sqrt(2444.0) - 5;
    const QList<QRgb> rays{Cyan, Red};
    const QList<QRgb> raysAndCircle{Cyan, Red, Black};

    QVERIFY(showsText(canvas, 50, upperY, QStringLiteral("A"), White, rays));
    QVERIFY(showsText(canvas, 3, upperY, QStringLiteral("E"), White, rays));
    QVERIFY(showsText(canvas, -36, lowerY, QStringLiteral("C"), LightGrey, raysAndCircle));
    QVERIFY(showsText(canvas, 3, lowerY, QStringLiteral("D"), LightGrey, rays));
    // Each letter at its own point.
    QVERIFY(!showsText(canvas, 50, upperY, QStringLiteral("E"), White, rays));
    QVERIFY(!showsText(canvas, 3, upperY, QStringLiteral("A"), White, rays));
    QVERIFY(!showsText(canvas, -36, lowerY, QStringLiteral("D"), LightGrey, raysAndCircle));
    QVERIFY(!showsText(canvas, 3, lowerY, QStringLiteral("C"), LightGrey, rays));
}

// The frame is drawn 1 pixel wide, the circle, rays and legs 2 pixels (times the pixel ratio): read across
// the boundary between two ticks, across the circle near its top where it runs almost level, across the
// upper leg, and along a row through the incident ray beyond A, which rises at an angle whose sine is
// √1100 / 60, so that a row crosses it over the pen's width divided by that sine.
void StartRunTest::penWidths()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickStart(form);
    const PictureBox &canvas = *inside(form).Picture1;

    QCOMPARE(canvas.PixelColorAt(51, 0), Black);
    QCOMPARE(runThrough(canvas, 51, 0, Qt::Vertical), devicePixels(canvas, 1));
    QCOMPARE(canvas.PixelColorAt(6, -std::sqrt(3564.0)), Black);
    QCOMPARE(runThrough(canvas, 6, -std::sqrt(3564.0), Qt::Vertical), devicePixels(canvas, 2));
    QCOMPARE(canvas.PixelColorAt(25, -std::sqrt(1100.0)), Red);
    QCOMPARE(runThrough(canvas, 25, -std::sqrt(1100.0), Qt::Vertical), devicePixels(canvas, 2));

    const double rayX = 62.5;
    const double rayY = -1.25 * std::sqrt(1100.0);
    QCOMPARE(canvas.PixelColorAt(rayX, rayY), Cyan);
    const double acrossRow = devicePixels(canvas, 2) / (std::sqrt(1100.0) / 60);
    const int run = runThrough(canvas, rayX, rayY, Qt::Horizontal);
    QVERIFY2(run >= acrossRow - 1 && run <= acrossRow + 1, qPrintable(QString::number(run)));
}

void StartRunTest::seventhRunReplacesRowSix()
{
    struct Legs {
        const char *upper;
        const char *lower;
        double n;
        double deltaN;
    };
    const std::array<Legs, 7> runs{{{"50", "34", 1.48, 0.13},
                                    {"38", "25", 1.52, 0.19},
                                    {"30", "30", 1.0, 0.13},
                                    {"30", "20", 1.5, 0.24},
                                    {"20", "40", 0.5, 0.07},
                                    {"45", "30", 1.5, 0.16},
                                    {"50", "25", 2.0, 0.24}}};
    ShownForm shown;
    Form10 &form = shown.form;
    const LabState &lab = inside(form).lab;
    for (const Legs &run : runs)
        startWith(form, QStringLiteral("60"), QString::fromLatin1(run.upper), QString::fromLatin1(run.lower));

    QCOMPARE(lab.RunCount, 6);
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(lab.RunN[row], runs.at(row - 1).n);
        QCOMPARE(lab.RunDeltaN[row], runs.at(row - 1).deltaN);
    }
    QCOMPARE(lab.RunN[6], 2.0);
    QCOMPARE(lab.RunNCopy[6], 2.0);
    QCOMPARE(lab.RunDeltaN[6], 0.24);
    QCOMPARE(lab.RunDeltaNCopy[6], 0.24);
    QCOMPARE(lab.RelError, 0.12);
    QCOMPARE(lab.RunN[7], 0.0);
}

// Nothing of an earlier drawing, chart or animation survives a click, whether the run then draws or not.
void StartRunTest::everyClickStartsFromAWhiteCanvas()
{
    ShownForm shown;
    Form10 &form = shown.form;
    LabState &lab = inside(form).lab;
    clickStart(form);
    const QImage firstDrawing = inside(form).Picture1->image();
    QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    clickStart(form);
    QCOMPARE(inside(form).Picture1->image(), firstDrawing);

    // As the prism animation leaves things: grey back colour, its scale, the strip shown, "Стоп".
    lab.PrismRunning = true;
    inside(form).Command2->setText(QStringLiteral("Стоп"));
    inside(form).Picture2->setVisible(true);
    inside(form).Picture1->SetBackColor(LightGrey);
    inside(form).Picture1->SetScale(-300, -300, 300, 300);
    retype(inside(form).Text3, QString());
    clickStart(form);

    QVERIFY(!lab.PrismRunning);
    QCOMPARE(inside(form).Command2->text(), QStringLiteral("Очистка"));
    QVERIFY(inside(form).Picture2->isHidden());
    QCOMPARE(inside(form).Picture1->BackColor(), White);
    QVERIFY(canvasIsPlain(*inside(form).Picture1, White));
    QCOMPARE(inside(form).Picture1->Scale().toPixel(100, 100),
             QPointF(inside(form).Picture1->image().width(), inside(form).Picture1->image().height()));
    QCOMPARE(textOf(inside(form).Text4), EnterData);
    QCOMPARE(lab.RunCount, 2);
}

// A click while the prism animation runs ends it and draws the construction; the wait that was running
// then ends without a frame, so the construction stays.
void StartRunTest::startDuringTheAnimationDrawsTheConstruction()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
    QVERIFY(inside(form).lab.PrismRunning);
    QVERIFY(inside(form).prismTimer.isActive());

    clickStart(form);

    QVERIFY(!inside(form).lab.PrismRunning);
    QCOMPARE(inside(form).Command2->text(), QStringLiteral("Очистка"));
    QVERIFY(inside(form).Picture2->isHidden());
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));
    const Canvas &canvas = *inside(form).Picture1;
    const double ay = -std::sqrt(1100.0);
    const double cy = std::sqrt(2444.0);
    QCOMPARE(canvas.PixelColorAt(-50, 50), LightGrey);
    QCOMPARE(canvas.PixelColorAt(-50, -50), White);
    QCOMPARE(canvas.PixelColorAt(-60 / std::sqrt(2.0), -60 / std::sqrt(2.0)), Black);
    QCOMPARE(canvas.PixelColorAt(62.5, 1.25 * ay), Cyan);
    QCOMPARE(canvas.PixelColorAt(-42.5, 1.25 * cy), Cyan);
    QCOMPARE(canvas.PixelColorAt(25, ay), Red);
    QCOMPARE(canvas.PixelColorAt(-17, cy), Red);

    const QImage drawn = canvas.image().copy();
    QSignalSpy waitEnds(&inside(form).prismTimer, &FrameTimer::timeout);
    QVERIFY(waitEnds.wait());
    QCOMPARE(canvas.image(), drawn);
    QVERIFY(!inside(form).prismTimer.isActive());
}

// Return on a focused "Пуск" is not a click: the window has no default button.
void StartRunTest::returnOnAFocusedStartButtonDoesNothing()
{
    ShownForm shown;
    Form10 &form = shown.form;
    inside(form).Command1->setFocus();
    QVERIFY(inside(form).Command1->hasFocus());
    QTest::keyClick(inside(form).Command1, Qt::Key_Return);
    QTest::keyClick(inside(form).Command1, Qt::Key_Enter, Qt::KeypadModifier);

    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("Text4"));
    QCOMPARE(inside(form).lab.RunCount, 0);
    QVERIFY(!inside(form).lab.CompareReady);
    QVERIFY(canvasIsPlain(*inside(form).Picture1, White));

    QTest::keyClick(inside(form).Command1, Qt::Key_Space); // the button's own key still clicks it
    QCOMPARE(inside(form).lab.RunCount, 1);
}

void StartRunTest::longPasteIsCut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("overItsText"); // the field's text selected first, as Ctrl+A does
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("length");         // of the field's text afterwards
    QTest::addColumn<QList<double>>("read"); // radius, upper and lower leg as the Start run stores them
    QTest::addColumn<QString>("result");

    constexpr int Megabyte = 1024 * 1024;
    // As many characters as a single-line field holds by default.
    constexpr int Limit = 32767;
    const QString line = QString(Megabyte, QLatin1Char('x'));
    QTest::newRow("radius") << "Text1" << true << "55 " + line << Limit << QList<double>{55, 50, -34} << "n=  1.48";
    QTest::newRow("upper leg") << "Text2" << true << "40 " + line << Limit << QList<double>{60, 40, -34} << "n=  1.18";
    QTest::newRow("lower leg") << "Text3" << true << "30 " + line << Limit << QList<double>{60, 50, -30} << "n=  1.67";
    QTest::newRow("radius, after its text")
        << "Text1" << false << " " + line << Limit << QList<double>{60, 50, -34} << "n=  1.48";
    QString faces = QStringLiteral("55");
    for (int i = 0; i < Limit; ++i)
        faces += QStringLiteral("😀"); // two UTF-16 units each
    QTest::newRow("radius, not cut inside a character")
        << "Text1" << true << faces << Limit - 1 << QList<double>{55, 50, -34} << "n=  1.48";
}

// A paste of a megabyte is cut to what a field holds, and the Start run still reads the number it begins with.
void StartRunTest::longPasteIsCut()
{
    QFETCH(QString, field);
    QFETCH(bool, overItsText);
    QFETCH(QString, pasted);
    QFETCH(int, length);
    QFETCH(QList<double>, read);
    QFETCH(QString, result);

    ShownForm shown;
    Form10 &form = shown.form;
    auto *target = form.findChild<QWidget *>(field);
    QVERIFY(target);
    const QString before = textOf(target);
    QGuiApplication::clipboard()->setText(pasted);
    target->setFocus();
    if (overItsText)
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    else
        QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);

    const QString text = textOf(target);
    QCOMPARE(text.size(), length);
    const QString expected = (overItsText ? QString() : before) + pasted;
    QCOMPARE(text, expected.left(length));

    clickStart(form);
    QCOMPARE(QList<double>({inside(form).lab.Radius, inside(form).lab.UpperLeg, inside(form).lab.LowerLeg}), read);
    QCOMPARE(textOf(inside(form).Text4), result);
}

LUCHEGRAN_TEST_MAIN(StartRunTest)
#include "tst_startrun.moc"
