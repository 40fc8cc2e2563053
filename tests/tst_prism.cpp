// SPDX-License-Identifier: GPL-3.0-or-later
// The prism animation: the set-up of the "Призма" click and the frames, stepped one by one through the
// function the timer calls; then the timer itself driving frames through the event loop, waited for on its
// signal.
#include "TestSupport.h"
#include "common/Colours.h"
#include "demos/PrismRay.h"

#include <QSignalSpy>
#include <QTest>
#include <QTime>

#include <cmath>
#include <numbers>

using namespace Colour;

class PrismTest : public QObject {
    Q_OBJECT
private slots:
    void rayGeometry_data();
    void rayGeometry();
    void setUp_data();
    void setUp();
    void firstFrame();
    void sweep_data();
    void sweep();
    void speedReadAtEveryFrame_data();
    void speedReadAtEveryFrame();
    void stopEndsWithNoFurtherFrame_data();
    void stopEndsWithNoFurtherFrame();
    void secondClickRestarts();
    void enterInText1JumpsTheSweep();
    void timerDrivesTheAnimation();
    void stopDuringTheWait_data();
    void stopDuringTheWait();
};

namespace {

// The stroke on the screen runs from x = 196 to 246 at this height.
double strokeHeight(int step)
{
    return -50 + 4.0 * step / 15;
}

double degreesBelowHorizontal(double dx, double dy)
{
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

QByteArray describe(QRgb colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour)).toLatin1();
}

// The strip's colours where the sweep reads them, each channel rounded from the colour table's straight run:
// red from column 446 on; column 1, 1/50 of the way from (196, 5, 145) to (103, 41, 150); column 323, 23/25 of
// the way from (209, 224, 33) to (254, 241, 4).
constexpr QRgb StripRed = 0xffe71b34;     // (231, 27, 52)
constexpr QRgb StripMagenta = 0xffc20691; // (194, 6, 145)
constexpr QRgb StripYellow = 0xfffaf006;  // (250, 240, 6)

// The animation with its timer held: the test draws every frame itself.
struct Animation {
    Animation()
    {
        QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
        inside(form).prismTimer.stop();
    }
    void frame()
    {
        inside(form).PrismFrame();
        inside(form).prismTimer.stop();
    }
    // After a stop, the timeout that ends the wait draws nothing, moves no step and starts no timer.
    void verifyEndsWithoutFrame()
    {
        const QImage drawn = inside(form).Picture1->image().copy();
        const int loopIndex = inside(form).lab.LoopIndex;
        inside(form).PrismFrame();
        QCOMPARE(inside(form).Picture1->image(), drawn);
        QCOMPARE(inside(form).lab.LoopIndex, loopIndex);
        QVERIFY(!inside(form).prismTimer.isActive());
    }

    ShownForm shown;
    Form10 &form = shown.form;
};

} // namespace

void PrismTest::rayGeometry_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("sampleX");
    QTest::addColumn<QPointF>("insideEnd");
    QTest::addColumn<double>("insideDegrees");
    QTest::addColumn<double>("outgoingDegrees");
    QTest::addColumn<double>("screenHeight");

    QTest::newRow("first step, red") << 2 << 348.0 << QPointF(26.1333, -69.8667) << 0.1 << 6.9 << -49.4667;
    QTest::newRow("after Enter in the radius field")
        << 103 << 247.0 << QPointF(32.8667, -63.1333) << 6.23 << 13.98 << -22.5333;
    QTest::newRow("green") << 150 << 200.0 << QPointF(36.0, -60.0) << 8.62 << 17.35 << -10.0;
    QTest::newRow("last step, magenta") << 349 << 1.0 << QPointF(49.2667, -46.7333) << 16.4 << 31.5 << 43.0667;
}

void PrismTest::rayGeometry()
{
    QFETCH(int, step);
    QFETCH(double, sampleX);
    QFETCH(QPointF, insideEnd);
    QFETCH(double, insideDegrees);
    QFETCH(double, outgoingDegrees);
    QFETCH(double, screenHeight);

    const PrismRay ray = prismRayFor(step);
    QCOMPARE(ray.sampleX, sampleX);
    QCOMPARE(ray.sampleY, 5.0);
    // The ray enters where the beam meets the left face, at (-30, -70).
    QVERIFY(std::abs(-30 + ray.insideDx - insideEnd.x()) < 1e-4);
    QVERIFY(std::abs(-70 + ray.insideDy - insideEnd.y()) < 1e-4);
    QVERIFY(std::abs(degreesBelowHorizontal(ray.insideDx, ray.insideDy) - insideDegrees) < 0.06);
    QVERIFY(std::abs(degreesBelowHorizontal(ray.outgoingDx, ray.outgoingDy) - outgoingDegrees) < 0.06);
    // Every outgoing ray ends on the screen line at x = 196.
    QVERIFY(std::abs(-30 + ray.insideDx + ray.outgoingDx - 196) < 1e-9);
    QVERIFY(std::abs(-70 + ray.insideDy + ray.outgoingDy - screenHeight) < 1e-4);
}

void PrismTest::setUp_data()
{
    QTest::addColumn<int>("runCount");

    QTest::newRow("no runs recorded") << 0;
    QTest::newRow("three runs recorded") << 3;
    QTest::newRow("six runs recorded") << 6;
}

// The click leaves the recorded runs alone: no phantom run in the chart, none dropped from it.
void PrismTest::setUp()
{
    QFETCH(int, runCount);

    ShownForm shown;
    Form10 &form = shown.form;
    for (int row = 1; row <= runCount; ++row) {
        inside(form).lab.RunN[row] = inside(form).lab.RunNCopy[row] = 1.4 + row / 100.0;
        inside(form).lab.RunDeltaN[row] = inside(form).lab.RunDeltaNCopy[row] = 0.13;
        inside(form).lab.RunUpperErr[row] = inside(form).lab.RunLowerErr[row] = 2;
    }
    inside(form).lab.RunCount = runCount;
    inside(form).lab.CompareReady = true;
    const LabState before = inside(form).lab;
    inside(form).Picture2->setVisible(false);
    inside(form).Picture1->SetPenWidth(3);
    inside(form).Picture1->PlotAt(50, 50, Red); // a dot of an earlier drawing, at (150, 150) in the prism's scale

    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
    inside(form).prismTimer.stop();

    QCOMPARE(inside(form).lab.RunCount, runCount);
    QCOMPARE(inside(form).lab.RunN, before.RunN);
    QCOMPARE(inside(form).lab.RunNCopy, before.RunNCopy);
    QCOMPARE(inside(form).lab.RunDeltaN, before.RunDeltaN);
    QCOMPARE(inside(form).lab.RunDeltaNCopy, before.RunDeltaNCopy);
    QCOMPARE(inside(form).lab.RunUpperErr, before.RunUpperErr);
    QCOMPARE(inside(form).lab.RunLowerErr, before.RunLowerErr);

    QCOMPARE(inside(form).lab.CompareReady, false);
    QCOMPARE(inside(form).lab.Radius, 100.0);
    QVERIFY(inside(form).Picture2->isVisible());
    QCOMPARE(inside(form).Picture1->BackColor(), LightGrey);
    QCOMPARE(inside(form).Picture1->PixelColorAt(150, 150), LightGrey);
}

void PrismTest::firstFrame()
{
    Animation animation;
    Form10 &form = animation.form;
    const Canvas &canvas = *inside(form).Picture1;

    QCOMPARE(inside(form).Command2->text(), "Стоп");
    QVERIFY(inside(form).lab.PrismRunning);
    QCOMPARE(canvas.PenWidth(), 3);
    QCOMPARE(inside(form).lab.LoopIndex, 2);
    QVERIFY2(inside(form).lab.RayColor == StripRed, describe(inside(form).lab.RayColor));

    // Read in the prism's scale, (-300, -300)-(300, 300).
    QCOMPARE(canvas.PixelColorAt(-250, 250), LightGrey);                            // grey canvas
    QCOMPARE(canvas.PixelColorAt(-50, -50), Black);                                 // left face
    QCOMPARE(canvas.PixelColorAt(50, -50), Black);                                  // right face
    QCOMPARE(canvas.PixelColorAt(-20, 0), Black);                                   // base
    QCOMPARE(canvas.PixelColorAt(-115, -42.5), White);                              // incoming beam
    QCOMPARE(canvas.PixelColorAt(-2, -69.93), inside(form).lab.RayColor);           // ray inside the prism
    QCOMPARE(canvas.PixelColorAt(111, -59.7), inside(form).lab.RayColor);           // outgoing ray
    QCOMPARE(canvas.PixelColorAt(221, strokeHeight(2)), inside(form).lab.RayColor); // stroke on the screen
    QCOMPARE(canvas.PixelColorAt(196, strokeHeight(2) + 90), Black);                // screen line below
    QCOMPARE(canvas.PixelColorAt(196, strokeHeight(2) - 90), Black);                // and above
    QCOMPARE(canvas.PixelColorAt(221, strokeHeight(2) + 20), LightGrey);            // nothing else yet
}

void PrismTest::sweep_data()
{
    QTest::addColumn<int>("loopIndexBefore");
    QTest::addColumn<int>("step");
    QTest::addColumn<QRgb>("stripColour");

    QTest::newRow("from the set-up's 1: red") << 1 << 2 << StripRed;
    QTest::newRow("from 348: magenta at the violet end") << 348 << 349 << StripMagenta;
    QTest::newRow("from 349: wraps round to red") << 349 << 2 << StripRed;
    QTest::newRow("from another handler's 102: yellow") << 102 << 103 << StripYellow;
}

// Another handler's loop may leave LoopIndex anywhere between frames; the sweep goes on from there.
void PrismTest::sweep()
{
    QFETCH(int, loopIndexBefore);
    QFETCH(int, step);
    QFETCH(QRgb, stripColour);

    Animation animation;
    Form10 &form = animation.form;
    inside(form).Picture1->Clear();
    inside(form).lab.LoopIndex = loopIndexBefore;
    animation.frame();

    QCOMPARE(inside(form).lab.LoopIndex, step);
    QVERIFY2(inside(form).lab.RayColor == stripColour, describe(inside(form).lab.RayColor));
    QCOMPARE(inside(form).Picture1->PixelColorAt(221, strokeHeight(step)), inside(form).lab.RayColor);
}

void PrismTest::speedReadAtEveryFrame_data()
{
    QTest::addColumn<int>("scrollValue");
    QTest::addColumn<double>("frameDelay");
    QTest::addColumn<int>("waitMs");

    QTest::newRow("fastest") << 2 << 1.0 << 6;
    QTest::newRow("one step slower") << 3 << 1.5 << 9;
    QTest::newRow("slowest") << 10 << 5.0 << 30;
}

void PrismTest::speedReadAtEveryFrame()
{
    QFETCH(int, scrollValue);
    QFETCH(double, frameDelay);
    QFETCH(int, waitMs);

    Animation animation;
    Form10 &form = animation.form;
    QCOMPARE(inside(form).lab.FrameDelay, 1.0);

    inside(form).HScroll1->setValue(scrollValue);
    inside(form).PrismFrame();

    QCOMPARE(inside(form).lab.FrameDelay, frameDelay);
    QVERIFY(inside(form).prismTimer.isActive());
    QCOMPARE(inside(form).prismTimer.wait().count(), std::chrono::microseconds::rep{waitMs} * 1000);
    // The time of day in seconds since midnight, taken when the frame was done.
    const float now = static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0F;
    const float sinceFrame = now - inside(form).lab.FrameStart;
    QVERIFY2((sinceFrame >= 0 && sinceFrame < 5) || sinceFrame < -86000, qPrintable(QString::number(sinceFrame)));
    inside(form).prismTimer.stop();
}

void PrismTest::stopEndsWithNoFurtherFrame_data()
{
    QTest::addColumn<QString>("stop");

    QTest::newRow("Стоп") << "Стоп";
    QTest::newRow("Пуск") << "Пуск";
}

// The stop comes during the wait.
void PrismTest::stopEndsWithNoFurtherFrame()
{
    QFETCH(QString, stop);

    Animation animation;
    Form10 &form = animation.form;
    animation.frame();
    CommandButton *button = stop == "Стоп" ? inside(form).Command2 : inside(form).Command1;
    QCOMPARE(button->text(), stop);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(inside(form).lab.PrismRunning, false);
    QCOMPARE(inside(form).Command2->text(), "Очистка");

    animation.verifyEndsWithoutFrame();
    if (stop == "Пуск")
        QVERIFY(!inside(form).Picture2->isVisible());
}

void PrismTest::secondClickRestarts()
{
    Animation animation;
    Form10 &form = animation.form;
    inside(form).lab.LoopIndex = 200;
    animation.frame();
    QCOMPARE(inside(form).Picture1->PixelColorAt(221, strokeHeight(201)), inside(form).lab.RayColor);

    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);

    // Set up again on a cleared grey canvas, the sweep from its start, one wait pending.
    QVERIFY(inside(form).prismTimer.isActive());
    inside(form).prismTimer.stop();
    QCOMPARE(inside(form).lab.LoopIndex, 2);
    QVERIFY2(inside(form).lab.RayColor == StripRed, describe(inside(form).lab.RayColor));
    QCOMPARE(inside(form).Picture1->PixelColorAt(221, strokeHeight(201)), LightGrey);
    QCOMPARE(inside(form).Command2->text(), "Стоп");

    animation.frame();
    QCOMPARE(inside(form).lab.LoopIndex, 3);

    // One stop ends it.
    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    animation.verifyEndsWithoutFrame();
}

// Enter in the radius field draws a new frame of axes in the default scale and leaves LoopIndex at 102;
// the animation goes on over it, three times larger.
void PrismTest::enterInText1JumpsTheSweep()
{
    Animation animation;
    Form10 &form = animation.form;
    animation.frame();

    inside(form).Text1->setFocus();
    pressEnter(inside(form).Text1);
    QCOMPARE(inside(form).lab.LoopIndex, 102);
    QVERIFY(inside(form).lab.PrismRunning);

    animation.frame();
    QCOMPARE(inside(form).lab.LoopIndex, 103);
    QVERIFY2(inside(form).lab.RayColor == StripYellow, describe(inside(form).lab.RayColor));
    QCOMPARE(inside(form).Picture1->PenWidth(), 2);
    // Read in the default scale, (-100, -100)-(100, 100).
    QCOMPARE(inside(form).Picture1->PixelColorAt(-50, -50), Black);                       // left face
    QCOMPARE(inside(form).Picture1->PixelColorAt(1.4, -66.6), inside(form).lab.RayColor); // ray inside the prism
}

// Thirty timeouts move the sweep thirty steps; the stroke of step 32 lies below the first frame's, clear of it.
void PrismTest::timerDrivesTheAnimation()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QSignalSpy timeouts(&inside(form).prismTimer, &FrameTimer::timeout);
    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
    QCOMPARE(inside(form).lab.LoopIndex, 2);
    QCOMPARE(inside(form).Picture1->PixelColorAt(221, strokeHeight(32)), LightGrey);

    while (timeouts.count() < 30)
        QVERIFY(timeouts.wait());

    QCOMPARE(inside(form).lab.LoopIndex, 32);
    QVERIFY(inside(form).lab.RayColor != LightGrey);
    QCOMPARE(inside(form).Picture1->PixelColorAt(221, strokeHeight(32)), inside(form).lab.RayColor);
    QVERIFY(inside(form).prismTimer.isActive());
}

void PrismTest::stopDuringTheWait_data()
{
    stopEndsWithNoFurtherFrame_data();
}

// The wait that runs when the stop comes ends without a frame and starts no other.
void PrismTest::stopDuringTheWait()
{
    QFETCH(QString, stop);

    ShownForm shown;
    Form10 &form = shown.form;
    QSignalSpy timeouts(&inside(form).prismTimer, &FrameTimer::timeout);
    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
    QVERIFY(timeouts.wait());
    QCOMPARE(inside(form).lab.LoopIndex, 3);

    QTest::mouseClick(stop == "Стоп" ? inside(form).Command2 : inside(form).Command1, Qt::LeftButton);
    QVERIFY(inside(form).prismTimer.isActive());
    const QImage stopped = inside(form).Picture1->image().copy();
    const int loopIndex = inside(form).lab.LoopIndex;

    QVERIFY(timeouts.wait());
    QCOMPARE(inside(form).Picture1->image(), stopped);
    QCOMPARE(inside(form).lab.LoopIndex, loopIndex);
    QVERIFY(!inside(form).prismTimer.isActive());
}

LUCHEGRAN_TEST_MAIN(PrismTest)
#include "tst_prism.moc"
