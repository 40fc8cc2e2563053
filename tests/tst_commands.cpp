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
    QTest::mouseClick(form.Command4, Qt::LeftButton);
    form.prismTimer.stop();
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
    form.PrismFrame();
    form.prismTimer.stop();
    QCOMPARE(form.Command2->text(), "Стоп");

    QTest::mouseClick(form.Command2, Qt::LeftButton);

    QCOMPARE(form.Command2->text(), "Очистка");
    QCOMPARE(form.lab.PrismRunning, false);
    QCOMPARE(form.lab.LoopIndex, 102);
    QCOMPARE(form.Picture1->PenWidth(), 1);
    QCOMPARE(form.Picture1->BackColor(), LightGrey);
    QVERIFY(form.Picture2->isVisible());
    verifyBareFrame(*form.Picture1, LightGrey);
    QCOMPARE(form.Picture1->PixelColorAt(37, -20), LightGrey); // the last frame's outgoing ray is gone

    // The wait that was running when Clear came ends without a frame.
    const QImage cleared = form.Picture1->image().copy();
    form.PrismFrame();
    QCOMPARE(form.Picture1->image(), cleared);
    QVERIFY(!form.prismTimer.isActive());
}

void CommandsTest::clearAfterSixRuns()
{
    ShownForm shown;
    Form10 &form = shown.form;
    LabState &lab = form.lab;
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
    form.HScroll1->setValue(7);

    QTest::mouseClick(form.Command2, Qt::LeftButton);

    for (int row = 1; row <= RunTable::Rows; ++row) {
        for (const RunTable::Column *column :
             {&lab.RunN, &lab.RunNCopy, &lab.RunDeltaN, &lab.RunDeltaNCopy, &lab.RunUpperErr, &lab.RunLowerErr})
            QCOMPARE((*column)[row], 0.0);
    }
    QCOMPARE(lab.RunCount, 0);
    QCOMPARE(lab.CompareReady, false);
    QCOMPARE(lab.MeanN, 0.0);
    QCOMPARE(lab.LoopIndex, 102);
    for (const QWidget *field : {static_cast<QWidget *>(form.Text1), static_cast<QWidget *>(form.Text2),
                                 static_cast<QWidget *>(form.Text3), static_cast<QWidget *>(form.Text4)})
        QCOMPARE(textOf(field), QString());
    QCOMPARE(form.Label6->text(), "Введите данные в миллиметрах.");
    verifyBareFrame(*form.Picture1, White);

    // The measurement values stay for the missing-value check, and the speed stays where it was.
    QCOMPARE(lab.Radius, 60.0);
    QCOMPARE(lab.UpperLeg, 50.0);
    QCOMPARE(lab.LowerLeg, -34.0);
    QCOMPARE(lab.IndexN, 1.48);
    QCOMPARE(lab.RelError, 0.09);
    QCOMPARE(form.HScroll1->value(), 7);

    // Comparison is refused until the next Start, and that run goes into row 1.
    const QImage cleared = form.Picture1->image().copy();
    QTest::mouseClick(form.Command5, Qt::LeftButton);
    QCOMPARE(form.Picture1->image(), cleared);
    retype(form.Text1, "60");
    retype(form.Text2, "50");
    retype(form.Text3, "34");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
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
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QTest::mouseClick(form.Command5, Qt::LeftButton);
    QCOMPARE(form.lab.MeanN, 1.48);

    QTest::mouseClick(form.Command2, Qt::LeftButton);
    QCOMPARE(form.lab.MeanN, 0.0);
    QTest::mouseClick(form.Command5, Qt::LeftButton);
    QCOMPARE(form.lab.MeanN, 0.0);
}

void CommandsTest::helpIsTheSameHoweverOften()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startPrism(form);

    for (int click = 1; click <= 3; ++click) {
        QTest::mouseClick(form.Command3, Qt::LeftButton);
        QCOMPARE(form.Label6->text(), HelpText);
    }
    QCOMPARE(form.lab.HelpLines[1], HelpEntry1);
    QCOMPARE(form.lab.HelpLines[2], HelpEntry2);
    QCOMPARE(form.lab.HelpLines[3], HelpEntry3);
    QCOMPARE(form.lab.HelpLines[4], HelpEntry4);
    QCOMPARE(form.lab.HelpLines[5], QString());

    // Help changes nothing else, and the animation goes on.
    QCOMPARE(textOf(form.Text4), "Text4");
    QVERIFY(form.lab.PrismRunning);
    form.PrismFrame();
    form.prismTimer.stop();
    QCOMPARE(form.lab.LoopIndex, 3);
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
        QTest::mouseClick(form.Image1, Qt::LeftButton);
    if (duringAnimation)
        QTest::mouseClick(form.Command4, Qt::LeftButton); // its timer keeps running into the event loop

    QTimer exitOnceRunning;
    exitOnceRunning.setSingleShot(true);
    connect(&exitOnceRunning, &QTimer::timeout, &form, [&] {
        if (byCloseBox)
            form.close();
        else
            QTest::mouseClick(form.Command6, Qt::LeftButton);
    });
    exitOnceRunning.start(0);
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(!form.isVisible());
    QVERIFY(!form.about || !form.about->isVisible());
    QCOMPARE(form.lab.PrismRunning, false);
    QVERIFY(!form.prismTimer.isActive());
}

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
