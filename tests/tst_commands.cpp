// SPDX-License-Identifier: GPL-3.0-or-later
// The plain commands: "Очистка" (also "Стоп" during the prism animation), "Справка" and "Выход".
#include "TestSupport.h"
#include "about/Form11.h"
#include "common/Colours.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace Colour;

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void clearDuringTheAnimation();
    void clearAfterSixRuns();
    void clearForgetsTheChartsMean();
    void helpIsTheSameHoweverOften();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
};

namespace {

// The four entries, then the caption they make: the blanks between the sentences come from the entries, the
// first two ending with one, the fourth beginning with one.
const QString HelpEntry1 = QStringLiteral("Выполните работу по описанию в учебнике. ");
const QString HelpEntry2 =
    QStringLiteral("После выполнения построений, измерьте катеты и введите их в соответствующие окна программы. ");
const QString HelpEntry3 =
    QStringLiteral("Результаты выпишите в тетрадь. После 2-3-х измерений сравните результат и сделайте вывод.");
const QString HelpEntry4 = QStringLiteral(" Нажмите 'Пуск', смотрите образец, а также ход лучей в призме.");
const QString HelpText = QStringLiteral(
    "Выполните работу по описанию в учебнике. После выполнения построений, измерьте катеты и введите их в "
    "соответствующие окна программы. Результаты выпишите в тетрадь. После 2-3-х измерений сравните результат и "
    "сделайте вывод. Нажмите 'Пуск', смотрите образец, а также ход лучей в призме.");

void startPrism(Form10 &form)
{
    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
    inside(form).prismTimer.stop();
}

// The bare frame in the default scale: axes, ticks and numbers, no media shaded.
void verifyBareFrame(const Canvas &canvas, QRgb back)
{
    QCOMPARE(canvas.PixelColorAt(51, 0), Black);  // boundary between two ticks
    QCOMPARE(canvas.PixelColorAt(0, 51), Black);  // normal between two ticks
    QCOMPARE(canvas.PixelColorAt(-51, 0), Black); // boundary, left half
    QCOMPARE(canvas.PixelColorAt(-50, 50), back); // lower half, not shaded as glass
    QCOMPARE(canvas.PixelColorAt(50, -50), back); // upper half
}

} // namespace

void CommandsTest::clearDuringTheAnimation()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startPrism(form);
    inside(form).PrismFrame();
    inside(form).prismTimer.stop();
    QCOMPARE(inside(form).Command2->text(), "Стоп");

    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);

    QCOMPARE(inside(form).Command2->text(), "Очистка");
    QCOMPARE(inside(form).lab.PrismRunning, false);
    QCOMPARE(inside(form).lab.LoopIndex, 102);
    QCOMPARE(inside(form).Picture1->PenWidth(), 1);
    QCOMPARE(inside(form).Picture1->BackColor(), LightGrey);
    QVERIFY(inside(form).Picture2->isVisible());
    verifyBareFrame(*inside(form).Picture1, LightGrey);
    QCOMPARE(inside(form).Picture1->PixelColorAt(37, -20), LightGrey); // the last frame's outgoing ray is gone

    // The wait that was running when Clear came ends without a frame.
    const QImage cleared = inside(form).Picture1->image().copy();
    inside(form).PrismFrame();
    QCOMPARE(inside(form).Picture1->image(), cleared);
    QVERIFY(!inside(form).prismTimer.isActive());
}

void CommandsTest::clearAfterSixRuns()
{
    ShownForm shown;
    Form10 &form = shown.form;
    LabState &lab = inside(form).lab;
    for (int row = 1; row <= RunTable::Rows; ++row) {
        lab.RunN[row] = lab.RunNCopy[row] = 1.4 + row / 100.0;
        lab.RunDeltaN[row] = lab.RunDeltaNCopy[row] = 0.13;
        lab.RunUpperErr[row] = lab.RunLowerErr[row] = 2;
    }
    lab.RunCount = 6;
    lab.CompareReady = true;
    lab.MeanN = 1.43;
    lab.Radius = 60;
    lab.UpperLeg = 50;
    lab.LowerLeg = -34;
    lab.IndexN = 1.48;
    lab.RelError = 0.09;
    inside(form).HScroll1->setValue(7);

    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);

    for (int row = 1; row <= RunTable::Rows; ++row) {
        for (const RunTable::Column *column :
             {&lab.RunN, &lab.RunNCopy, &lab.RunDeltaN, &lab.RunDeltaNCopy, &lab.RunUpperErr, &lab.RunLowerErr})
            QCOMPARE((*column)[row], 0.0);
    }
    QCOMPARE(lab.RunCount, 0);
    QCOMPARE(lab.CompareReady, false);
    QCOMPARE(lab.MeanN, 0.0);
    QCOMPARE(lab.LoopIndex, 102);
    for (const QWidget *field :
         {static_cast<QWidget *>(inside(form).Text1), static_cast<QWidget *>(inside(form).Text2),
          static_cast<QWidget *>(inside(form).Text3), static_cast<QWidget *>(inside(form).Text4)})
        QCOMPARE(textOf(field), QString());
    QCOMPARE(inside(form).Label6->text(), "Введите данные в миллиметрах.");
    verifyBareFrame(*inside(form).Picture1, White);

    // The measurement values stay for the missing-value check, and the speed stays where it was.
    QCOMPARE(lab.Radius, 60.0);
    QCOMPARE(lab.UpperLeg, 50.0);
    QCOMPARE(lab.LowerLeg, -34.0);
    QCOMPARE(lab.IndexN, 1.48);
    QCOMPARE(lab.RelError, 0.09);
    QCOMPARE(inside(form).HScroll1->value(), 7);

    // Comparison is refused until the next Start, and that run goes into row 1.
    const QImage cleared = inside(form).Picture1->image().copy();
    QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    QCOMPARE(inside(form).Picture1->image(), cleared);
    retype(inside(form).Text1, "60");
    retype(inside(form).Text2, "50");
    retype(inside(form).Text3, "34");
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
    QCOMPARE(lab.RunCount, 1);
    QCOMPARE(lab.RunN[1], 1.48);
    QCOMPARE(lab.RunN[2], 0.0);
}

// The chart of one run from the default fields 60, 50, 34 leaves the mean 1.48; Clear forgets it, and the
// chart, refused until the next Start, does not bring it back.
void CommandsTest::clearForgetsTheChartsMean()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
    QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    QCOMPARE(inside(form).lab.MeanN, 1.48);

    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    QCOMPARE(inside(form).lab.MeanN, 0.0);
    QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    QCOMPARE(inside(form).lab.MeanN, 0.0);
}

void CommandsTest::helpIsTheSameHoweverOften()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startPrism(form);

    for (int click = 1; click <= 3; ++click) {
        QTest::mouseClick(inside(form).Command3, Qt::LeftButton);
        QCOMPARE(inside(form).Label6->text(), HelpText);
    }
    QCOMPARE(inside(form).lab.HelpLines[1], HelpEntry1);
    QCOMPARE(inside(form).lab.HelpLines[2], HelpEntry2);
    QCOMPARE(inside(form).lab.HelpLines[3], HelpEntry3);
    QCOMPARE(inside(form).lab.HelpLines[4], HelpEntry4);
    QCOMPARE(inside(form).lab.HelpLines[5], QString());

    // Help changes nothing else, and the animation goes on.
    QCOMPARE(textOf(inside(form).Text4), "Text4");
    QVERIFY(inside(form).lab.PrismRunning);
    inside(form).PrismFrame();
    inside(form).prismTimer.stop();
    QCOMPARE(inside(form).lab.LoopIndex, 3);
}

void CommandsTest::exitEndsTheProgram_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<bool>("duringAnimation");
    QTest::addColumn<bool>("withAboutWindow");

    QTest::newRow("Выход") << false << false << false;
    QTest::newRow("Выход during the animation") << false << true << false;
    QTest::newRow("Выход with the about window shown") << false << false << true;
    QTest::newRow("close box during the animation") << true << true << false;
    QTest::newRow("close box with the about window shown") << true << false << true;
}

// The program's own event loop must return at once, whatever is going on.
void CommandsTest::exitEndsTheProgram()
{
    QFETCH(bool, byCloseBox);
    QFETCH(bool, duringAnimation);
    QFETCH(bool, withAboutWindow);

    ShownForm shown;
    Form10 &form = shown.form;
    if (withAboutWindow)
        QTest::mouseClick(inside(form).Image1, Qt::LeftButton);
    if (duringAnimation)
        QTest::mouseClick(inside(form).Command4, Qt::LeftButton); // its timer keeps running into the event loop

    QTimer exitOnceRunning;
    exitOnceRunning.setSingleShot(true);
    connect(&exitOnceRunning, &QTimer::timeout, &form, [&] {
        if (byCloseBox)
            form.close();
        else
            QTest::mouseClick(inside(form).Command6, Qt::LeftButton);
    });
    exitOnceRunning.start(0);
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(!form.isVisible());
    QVERIFY(!inside(form).about || !inside(form).about->isVisible());
    QCOMPARE(inside(form).lab.PrismRunning, false);
    QVERIFY(!inside(form).prismTimer.isActive());
}

LUCHEGRAN_TEST_MAIN(CommandsTest)
#include "tst_commands.moc"
