// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementChecks.h"

#include "common/Colours.h"
#include "controls/MultiLineField.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <cmath>

using namespace Colour;

namespace {

const QString EnterData = QStringLiteral("Введите данные");
const QString LegLongerThanHypotenuse = QStringLiteral("Катет не может быть больше гипотенузы!");
const QString PressStart = QStringLiteral("Введите данные в миллиметрах и нажмите 'Пуск'");

void enterIn(QWidget *field)
{
    field->setFocus();
    pressEnter(field);
}

void enterValue(QWidget *field, const QString &text)
{
    retype(field, text);
    pressEnter(field);
}

// Enter in each field in turn, as the fields stand.
void enterInAllThree(Form10 &form)
{
    enterIn(inside(form).Text1);
    enterIn(inside(form).Text2);
    enterIn(inside(form).Text3);
}

} // namespace

// The stepwise construction through the real window: Enter in each field draws its step, every key runs
// the missing-value check, and nothing is recorded.
class StepwiseTest : public QObject {
    Q_OBJECT
private slots:
    void defaultFieldsConfirmedInTurn();
    void radiusStepDrawsTheFrame();
    void radiusFieldKeepsWhatStartReads_data();
    void radiusFieldKeepsWhatStartReads();
    void legCases_data();
    void legCases();
    void enterRightAfterStartUp_data();
    void enterRightAfterStartUp();
    void legLongerThanRadius_data();
    void legLongerThanRadius();
    void oneLegStep_data();
    void oneLegStep();
    void lowerLegZeroKeepsN();
    void hintForEachMissingValue_data();
    void hintForEachMissingValue();
    void keyRightAfterClear_data();
    void keyRightAfterClear();
    void upperLegOffTheCircleDrawsNoRay();
    void otherKeysRunOnlyTheCheck();
    void otherKeyWithAValueMissingWritesTheHint_data();
    void otherKeyWithAValueMissingWritesTheHint();
    void secondUpperLegAddsItsLines();
    void outOfRangeIsRefused_data();
    void outOfRangeIsRefused();
    void tabIntoAFieldSelectsItsText_data();
    void tabIntoAFieldSelectsItsText();
    void tabMovesOnWithoutTheHint();
    void selectedOnlyWhenTheKeyboardBringsTheFocus_data();
    void selectedOnlyWhenTheKeyboardBringsTheFocus();
    void shiftTabInAFieldRunsNoKeyDown_data();
    void shiftTabInAFieldRunsNoKeyDown();
};

// Enter in each field in turn, as the window opens with 60, 50, 34.
void StepwiseTest::defaultFieldsConfirmedInTurn()
{
    ShownForm shown;
    Form10 &form = shown.form;
    const LabState &lab = inside(form).lab;
    enterInAllThree(form);

    QCOMPARE(lab.Radius, 60.0);
    QCOMPARE(lab.UpperLeg, 50.0);
    QCOMPARE(lab.UpperPointY, -std::sqrt(1100.0));
    QCOMPARE(lab.LowerLeg, -34.0);
    QCOMPARE(lab.LowerPointY, std::sqrt(2444.0));
    QCOMPARE(lab.IndexN, 1.48);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));
    QCOMPARE(inside(form).Label6->text(), PressStart);
    QCOMPARE(textOf(inside(form).Text1), QStringLiteral(" 60\n"));
    QCOMPARE(textOf(inside(form).Text3), QStringLiteral("34"));
    QCOMPARE(lab.LoopIndex, 102);
    QCOMPARE(inside(form).Picture1->PenWidth(), 2);
    // Nothing is recorded on this path.
    QCOMPARE(lab.RunCount, 0);
    QCOMPARE(lab.RunN[1], 0.0);
    QCOMPARE(lab.RelError, 0.0);
    QVERIFY(!lab.CompareReady);

    const Canvas &canvas = *inside(form).Picture1;
    const double ay = -std::sqrt(1100.0);
    const double cy = std::sqrt(2444.0);
    QCOMPARE(canvas.PixelColorAt(-50, 50), LightGrey);
    QCOMPARE(canvas.PixelColorAt(-50, -50), White);
    QCOMPARE(canvas.PixelColorAt(-60 / std::sqrt(2.0), -60 / std::sqrt(2.0)), Black); // the circle
    QCOMPARE(canvas.PixelColorAt(25, ay / 2), Cyan);
    QCOMPARE(canvas.PixelColorAt(62.5, 1.25 * ay), Cyan);
    QCOMPARE(canvas.PixelColorAt(-17, cy / 2), Cyan);
    QCOMPARE(canvas.PixelColorAt(-42.5, 1.25 * cy), Cyan);
    QCOMPARE(canvas.PixelColorAt(25, ay), Red);
    QCOMPARE(canvas.PixelColorAt(-17, cy), Red);
    QCOMPARE(canvas.PixelColorAt(50, ay - 3), White); // no letter "A" above the upper point

    // The Start that the message asks for reads the radius the field shows.
    clickStart(form);
    QCOMPARE(lab.Radius, 60.0);
    QCOMPARE(lab.RunCount, 1);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));
}

// The frame of a new drawing: the grey glass goes over the axis lines, the ticks and numbers over the grey.
void StepwiseTest::radiusStepDrawsTheFrame()
{
    ShownForm shown;
    Form10 &form = shown.form;
    const Canvas &canvas = *inside(form).Picture1;
    enterIn(inside(form).Text1);

    QCOMPARE(canvas.PixelColorAt(-50, 50), LightGrey);
    QCOMPARE(canvas.PixelColorAt(-50, -50), White);
    QCOMPARE(canvas.PixelColorAt(0, 51), LightGrey); // the normal below the boundary is painted over
    QCOMPARE(canvas.PixelColorAt(0, -51), Black);
    QCOMPARE(canvas.PixelColorAt(1.5, 52), Black); // its ticks are not
    QCOMPARE(canvas.PixelColorAt(3, 50), Black);
    QCOMPARE(canvas.PixelColorAt(-52, -1.5), Black);
    QCOMPARE(canvas.PixelColorAt(-90, 90), White); // "Стекло" starts with a white dot on the glass
    QCOMPARE(canvas.PixelColorAt(-95, 90), LightGrey);
    QCOMPARE(canvas.PixelColorAt(-10, 78), White); // and so does the number -80
    QCOMPARE(canvas.PixelColorAt(-12, 78), LightGrey);
    QCOMPARE(canvas.PixelColorAt(-54, 2), White);
    QCOMPARE(inside(form).lab.LoopIndex, 102);
    QCOMPARE(inside(form).Picture1->PenWidth(), 2);
    QCOMPARE(textOf(inside(form).Text4), EnterData); // the legs are not stored yet
    QCOMPARE(inside(form).Label6->text(),
             QStringLiteral("Введите данные в миллиметрах. Эти данные в качестве примера"));

    // The air half is not painted: it keeps the back colour, as the prism animation leaves it.
    inside(form).Picture1->SetBackColor(LightGrey);
    enterIn(inside(form).Text1);
    QCOMPARE(canvas.PixelColorAt(-50, -50), LightGrey);
    QCOMPARE(canvas.PixelColorAt(-90, -90), White);
    QCOMPARE(inside(form).Picture1->BackColor(), LightGrey);
}

void StepwiseTest::radiusFieldKeepsWhatStartReads_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("enters");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("shown");

    QTest::newRow("whole") << "60" << Qt::KeyboardModifiers() << 1 << 60.0 << " 60\n";
    QTest::newRow("comma decimal") << "60,5" << Qt::KeyboardModifiers() << 1 << 60.5 << " 60.5\n";
    QTest::newRow("Enter twice") << "60" << Qt::KeyboardModifiers() << 2 << 60.0 << " 60\n";
    QTest::newRow("Shift+Enter") << "45" << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1 << 45.0 << " 45\n";
    QTest::newRow("keypad Enter") << "45" << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1 << 45.0 << " 45\n";
    QTest::newRow("empty: circle of radius 0") << "" << Qt::KeyboardModifiers() << 1 << 0.0 << " 0\n";
}

// The field is multi-line and still receives the Enter: the line break goes after the number.
void StepwiseTest::radiusFieldKeepsWhatStartReads()
{
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, enters);
    QFETCH(double, radius);
    QFETCH(QString, shown);

    ShownForm window;
    Form10 &form = window.form;
    retype(inside(form).Text1, typed);
    const Qt::Key key = modifiers.testFlag(Qt::KeypadModifier) ? Qt::Key_Enter : Qt::Key_Return;
    for (int i = 0; i < enters; ++i)
        QTest::keyClick(inside(form).Text1, key, modifiers);

    QCOMPARE(inside(form).lab.Radius, radius);
    QCOMPARE(inside(form).lab.LoopIndex, 102);
    QCOMPARE(textOf(inside(form).Text1), shown);
    clickStart(form);
    QCOMPARE(inside(form).lab.Radius, radius);
}

void StepwiseTest::legCases_data()
{
    QTest::addColumn<QStringList>("legs");
    QTest::addColumn<double>("upperLeg");
    QTest::addColumn<double>("upperPointY"); // -√(60² - upper leg²)
    QTest::addColumn<double>("storedLowerLeg");
    QTest::addColumn<double>("lowerPointY"); // √(60² - lower leg²)
    QTest::addColumn<double>("indexN");
    QTest::addColumn<QString>("result");

    const double height50 = std::sqrt(1100.0);
    const double height34 = std::sqrt(2444.0);
    QTest::newRow("signs already opposite")
        << QStringList{"50", "-34"} << 50.0 << -height50 << -34.0 << height34 << 1.48 << "n=  1.48";
    QTest::newRow("upper leg negative") << QStringList{"-50", "34"} << -50.0 << -height50 << 34.0 << height34 << 1.48
                                        << "n=  1.48";
    QTest::newRow("both positive") << QStringList{"30", "20"} << 30.0 << -std::sqrt(2700.0) << -20.0
                                   << std::sqrt(3200.0) << 1.5 << "n=  1.5";
    QTest::newRow("both negative") << QStringList{"-30", "-20"} << -30.0 << -std::sqrt(2700.0) << 20.0
                                   << std::sqrt(3200.0) << 1.5 << "n=  1.5";
    QTest::newRow("exact hundredths") << QStringList{"1.1", "1"} << 1.1 << -std::sqrt(3598.79) << -1.0
                                      << std::sqrt(3599.0) << 1.1 << "n=  1.1";
    QTest::newRow("upper leg on the boundary")
        << QStringList{"60", "34"} << 60.0 << 0.0 << -34.0 << height34 << 1.77 << "n=  1.77";
    QTest::newRow("upper leg zero: n = 0, then the hint")
        << QStringList{"0", "34"} << 0.0 << -60.0 << 34.0 << height34 << 0.0 << EnterData;
    QTest::newRow("lower leg zero: no ratio, the hint")
        << QStringList{"50", "0"} << 50.0 << -height50 << 0.0 << 60.0 << 0.0 << EnterData;
}

// Radius 60 confirmed, then each leg: the rays through both circle points and their legs.
void StepwiseTest::legCases()
{
    QFETCH(QStringList, legs);
    QFETCH(double, upperLeg);
    QFETCH(double, upperPointY);
    QFETCH(double, storedLowerLeg);
    QFETCH(double, lowerPointY);
    QFETCH(double, indexN);
    QFETCH(QString, result);

    ShownForm shown;
    Form10 &form = shown.form;
    const LabState &lab = inside(form).lab;
    enterIn(inside(form).Text1);
    enterValue(inside(form).Text2, legs[0]);
    enterValue(inside(form).Text3, legs[1]);

    QCOMPARE(lab.UpperLeg, upperLeg);
    QCOMPARE(lab.UpperPointY, upperPointY);
    QCOMPARE(lab.LowerLeg, storedLowerLeg);
    QCOMPARE(lab.LowerPointY, lowerPointY);
    QCOMPARE(textOf(inside(form).Text3), legs[1]);
    QCOMPARE(lab.IndexN, indexN);
    QCOMPARE(textOf(inside(form).Text4), result);
    QCOMPARE(inside(form).Label6->text(), PressStart);

    const Canvas &canvas = *inside(form).Picture1;
    // Beyond the circle each ray runs alone; the legs lie over the rays.
    QCOMPARE(canvas.PixelColorAt(1.25 * upperLeg, 1.25 * upperPointY), Cyan);
    QCOMPARE(canvas.PixelColorAt(1.25 * storedLowerLeg, 1.25 * lowerPointY), Cyan);
    if (upperLeg != 0)
        QCOMPARE(canvas.PixelColorAt(upperLeg / 2, upperPointY), Red);
    if (storedLowerLeg != 0)
        QCOMPARE(canvas.PixelColorAt(storedLowerLeg / 2, lowerPointY), Red);
}

void StepwiseTest::enterRightAfterStartUp_data()
{
    QTest::addColumn<int>("field"); // 2 or 3
    QTest::newRow("upper leg") << 2;
    QTest::newRow("lower leg") << 3;
}

// No handler has read the radius yet, so any nonzero leg is longer than it.
void StepwiseTest::enterRightAfterStartUp()
{
    QFETCH(int, field);
    ShownForm shown;
    Form10 &form = shown.form;
    enterIn(field == 2 ? static_cast<QWidget *>(inside(form).Text2) : inside(form).Text3);

    QCOMPARE(inside(form).Label6->text(), LegLongerThanHypotenuse);
    QCOMPARE(textOf(inside(form).Text4), EnterData);
    QCOMPARE(inside(form).lab.UpperPointY, 0.0);
    QCOMPARE(inside(form).lab.LoopIndex, 7);
    QVERIFY(canvasIsPlain(*inside(form).Picture1, White));
}

void StepwiseTest::legLongerThanRadius_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("leg");
    QTest::addColumn<double>("storedLeg");
    QTest::addColumn<double>("upperPointY");

    QTest::newRow("upper leg 70") << 2 << "70" << 70.0 << 0.0;
    QTest::newRow("upper leg -70") << 2 << "-70" << -70.0 << 0.0;
    QTest::newRow("upper leg 60.5") << 2 << "60.5" << 60.5 << 0.0;
    // The lower-leg step has read the upper leg 50 again before its own leg fails.
    QTest::newRow("lower leg 70") << 3 << "70" << 70.0 << -std::sqrt(1100.0);
    QTest::newRow("lower leg -70") << 3 << "-70" << -70.0 << -std::sqrt(1100.0);
    QTest::newRow("lower leg 60.5") << 3 << "60.5" << 60.5 << -std::sqrt(1100.0);
}

void StepwiseTest::legLongerThanRadius()
{
    QFETCH(int, field);
    QFETCH(QString, leg);
    QFETCH(double, storedLeg);
    QFETCH(double, upperPointY);

    ShownForm shown;
    Form10 &form = shown.form;
    enterIn(inside(form).Text1);
    QWidget *legField = field == 2 ? static_cast<QWidget *>(inside(form).Text2) : inside(form).Text3;
    retype(legField, leg);
    const QImage before = inside(form).Picture1->image();
    pressEnter(legField);

    QCOMPARE(inside(form).Label6->text(), LegLongerThanHypotenuse);
    QCOMPARE(textOf(legField), leg);
    QCOMPARE(field == 2 ? inside(form).lab.UpperLeg : inside(form).lab.LowerLeg, storedLeg); // stored, not drawn
    QCOMPARE(inside(form).lab.UpperPointY, upperPointY);
    QCOMPARE(inside(form).Picture1->image(), before);
    QCOMPARE(textOf(inside(form).Text4), EnterData);
}

void StepwiseTest::oneLegStep_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("leg");
    QTest::addColumn<QPointF>("onTheRay");
    QTest::addColumn<QPointF>("onTheLeg");
    QTest::addColumn<QString>("result");

    // The upper point of a leg of 50 lies at the height -√1100.
    QTest::newRow("upper leg 50") << 2 << "50" << QPointF(62.5, -1.25 * std::sqrt(1100.0))
                                  << QPointF(25, -std::sqrt(1100.0)) << EnterData;
    // A leg as long as the radius puts its point on the boundary: ray and leg run along it.
    QTest::newRow("upper leg equal to the radius") << 2 << "60" << QPointF(77, 0) << QPointF(31, 0) << EnterData;
    QTest::newRow("upper leg equal to the radius, negative")
        << 2 << "-60" << QPointF(-77, 0) << QPointF(-31, 0) << EnterData;
    // The upper leg field still holds 50, not confirmed: the lower-leg step reads it itself. The lower leg turns
    // to -60, and n = |50 / -60| rounded up to hundredths.
    QTest::newRow("lower leg equal to the radius") << 3 << "60" << QPointF(-77, 0) << QPointF(-31, 0) << "n=  .84";
    QTest::newRow("lower leg equal to the radius, negative")
        << 3 << "-60" << QPointF(-77, 0) << QPointF(-31, 0) << "n=  .84";
}

// Radius 60 confirmed, then Enter in one leg field only: its step alone draws and asks for "Пуск".
void StepwiseTest::oneLegStep()
{
    QFETCH(int, field);
    QFETCH(QString, leg);
    QFETCH(QPointF, onTheRay);
    QFETCH(QPointF, onTheLeg);
    QFETCH(QString, result);

    ShownForm shown;
    Form10 &form = shown.form;
    enterIn(inside(form).Text1);
    const QString startUpMessage = QStringLiteral("Введите данные в миллиметрах. Эти данные в качестве примера");
    QCOMPARE(inside(form).Label6->text(), startUpMessage);
    enterValue(field == 2 ? static_cast<QWidget *>(inside(form).Text2) : inside(form).Text3, leg);

    QCOMPARE(inside(form).Label6->text(), PressStart);
    QCOMPARE(textOf(inside(form).Text4), result);
    const Canvas &canvas = *inside(form).Picture1;
    QCOMPARE(canvas.PixelColorAt(onTheRay.x(), onTheRay.y()), Cyan);
    QCOMPARE(canvas.PixelColorAt(onTheLeg.x(), onTheLeg.y()), Red);
}

// After the fields 60, 50, 34 n is 1.48; a lower leg of 0 gives no ratio and leaves n alone.
void StepwiseTest::lowerLegZeroKeepsN()
{
    ShownForm shown;
    Form10 &form = shown.form;
    enterInAllThree(form);
    QCOMPARE(inside(form).lab.IndexN, 1.48);

    enterValue(inside(form).Text3, QStringLiteral("0"));

    QCOMPARE(inside(form).lab.LowerLeg, 0.0);
    QCOMPARE(inside(form).lab.IndexN, 1.48);
    QCOMPARE(textOf(inside(form).Text4), EnterData);
    QCOMPARE(inside(form).Label6->text(), PressStart);
}

void StepwiseTest::hintForEachMissingValue_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("radius 0") << 1 << "0";
    QTest::newRow("radius empty") << 1 << "";
    QTest::newRow("upper leg 0") << 2 << "0";
    QTest::newRow("upper leg empty") << 2 << "";
    QTest::newRow("lower leg 0") << 3 << "0";
    QTest::newRow("lower leg empty") << 3 << "";
}

// The fields 60, 50, 34 confirmed, n shown; then one field alone confirmed as 0 or empty brings the hint back.
void StepwiseTest::hintForEachMissingValue()
{
    QFETCH(int, field);
    QFETCH(QString, text);

    ShownForm shown;
    Form10 &form = shown.form;
    enterInAllThree(form);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));

    const std::array<QWidget *, 3> fields{inside(form).Text1, inside(form).Text2, inside(form).Text3};
    enterValue(fields.at(field - 1), text);

    QCOMPARE(textOf(inside(form).Text4), EnterData);
}

void StepwiseTest::keyRightAfterClear_data()
{
    QTest::addColumn<bool>("measuredBefore");
    QTest::addColumn<QString>("result");

    // Clear empties the fields but keeps the stored values that the check tests.
    QTest::newRow("after a Start with the default fields 60, 50, 34") << true << "";
    QTest::newRow("right after start-up, nothing stored") << false << EnterData;
}

void StepwiseTest::keyRightAfterClear()
{
    QFETCH(bool, measuredBefore);
    QFETCH(QString, result);

    ShownForm shown;
    Form10 &form = shown.form;
    if (measuredBefore)
        clickStart(form);
    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    QCOMPARE(textOf(inside(form).Text4), QString());

    inside(form).Text2->setFocus();
    typeText(inside(form).Text2, QStringLiteral("5"));

    QCOMPARE(textOf(inside(form).Text2), QStringLiteral("5"));
    QCOMPARE(textOf(inside(form).Text4), result);
}

// An upper leg longer than the radius has no point on the circle: the lower-leg step refuses it too,
// instead of drawing the incident ray to the height of an earlier leg.
void StepwiseTest::upperLegOffTheCircleDrawsNoRay()
{
    ShownForm shown;
    Form10 &form = shown.form;
    const LabState &lab = inside(form).lab;
    enterInAllThree(form);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));

    retype(inside(form).Text2, QStringLiteral("70"));
    const QImage before = inside(form).Picture1->image();
    enterIn(inside(form).Text3);

    QCOMPARE(inside(form).Label6->text(), LegLongerThanHypotenuse);
    QCOMPARE(inside(form).Picture1->image(), before);
    QCOMPARE(lab.UpperLeg, 70.0);
    QCOMPARE(lab.UpperPointY, -std::sqrt(1100.0));
    QCOMPARE(lab.IndexN, 1.48);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));
}

void StepwiseTest::otherKeysRunOnlyTheCheck()
{
    ShownForm shown;
    Form10 &form = shown.form;
    const QString startUpMessage = inside(form).Label6->text();
    inside(form).Text2->setFocus();
    typeText(inside(form).Text2, QStringLiteral("5"));
    QCOMPARE(textOf(inside(form).Text2), QStringLiteral("505")); // the key still reaches the field
    QCOMPARE(textOf(inside(form).Text4), EnterData);
    QCOMPARE(inside(form).Label6->text(), startUpMessage);
    QCOMPARE(inside(form).lab.UpperLeg, 0.0);
    QVERIFY(canvasIsPlain(*inside(form).Picture1, White));

    // Once all three values are stored, a key leaves the result alone.
    retype(inside(form).Text2, QStringLiteral("50"));
    enterInAllThree(form);
    const QImage drawn = inside(form).Picture1->image();
    for (QWidget *field : {static_cast<QWidget *>(inside(form).Text1), static_cast<QWidget *>(inside(form).Text2),
                           static_cast<QWidget *>(inside(form).Text3)}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        typeText(field, QStringLiteral("7"));
        QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.48"));
    }
    QCOMPARE(inside(form).Picture1->image(), drawn);
    QCOMPARE(inside(form).lab.UpperLeg, 50.0);
}

void StepwiseTest::otherKeyWithAValueMissingWritesTheHint_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("twoStored");
    QTest::addColumn<int>("key");
    for (const char *field : {"Text1", "Text2", "Text3"}) {
        QTest::addRow("%s, a digit, nothing stored yet", field) << field << false << int(Qt::Key_5);
        QTest::addRow("%s, an arrow, nothing stored yet", field) << field << false << int(Qt::Key_Left);
        QTest::addRow("%s, a digit, the lower leg still missing", field) << field << true << int(Qt::Key_5);
    }
}

// The check runs after every key in each field, Enter or not, while any stored value is 0. With the radius
// and the upper leg stored, Clear empties the result, so the hint can be seen coming back.
void StepwiseTest::otherKeyWithAValueMissingWritesTheHint()
{
    QFETCH(QString, field);
    QFETCH(bool, twoStored);
    QFETCH(int, key);

    ShownForm shown;
    Form10 &form = shown.form;
    if (twoStored) {
        enterIn(inside(form).Text1);
        enterIn(inside(form).Text2);
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
        QCOMPARE(inside(form).lab.Radius, 60.0);
        QCOMPARE(inside(form).lab.UpperLeg, 50.0);
    }
    const QString before = textOf(inside(form).Text4);
    QVERIFY(before != EnterData);
    const QImage drawn = inside(form).Picture1->image();

    auto *target = form.findChild<QWidget *>(field);
    target->setFocus();
    QTest::keyClick(target, static_cast<Qt::Key>(key));

    QCOMPARE(textOf(inside(form).Text4), EnterData);
    QCOMPARE(inside(form).Picture1->image(), drawn);
}

void StepwiseTest::secondUpperLegAddsItsLines()
{
    ShownForm shown;
    Form10 &form = shown.form;
    enterIn(inside(form).Text1);
    enterIn(inside(form).Text2);
    enterValue(inside(form).Text2, QStringLiteral("30"));

    const Canvas &canvas = *inside(form).Picture1;
    QCOMPARE(canvas.PixelColorAt(25, -std::sqrt(1100.0) / 2), Cyan);
    QCOMPARE(canvas.PixelColorAt(15, -std::sqrt(2700.0) / 2), Cyan);
    QCOMPARE(canvas.PixelColorAt(25, -std::sqrt(1100.0)), Red);
    QCOMPARE(canvas.PixelColorAt(15, -std::sqrt(2700.0)), Red);
    QCOMPARE(inside(form).lab.UpperPointY, -std::sqrt(2700.0));
}

void StepwiseTest::outOfRangeIsRefused_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("field"); // the field that gets the Enter after the radius field
    QTest::addColumn<double>("storedRadius");

    QTest::newRow("circle beyond single range") << QStringList{"1e39", "50", "34"} << 1 << 1e39;
    QTest::newRow("upper leg: square of the radius overflows") << QStringList{"1e200", "50", "34"} << 2 << 1e200;
    QTest::newRow("upper leg: ray beyond single range") << QStringList{"3e38", "50", "34"} << 2 << 3e38;
    QTest::newRow("lower leg: square of the radius overflows") << QStringList{"1e200", "50", "34"} << 3 << 1e200;
    QTest::newRow("lower leg: ratio of the legs overflows") << QStringList{"60", "50", "1e-307"} << 3 << 60.0;
}

// Numbers the canvas or the double range cannot carry are refused like a missing value.
void StepwiseTest::outOfRangeIsRefused()
{
    QFETCH(QStringList, fields);
    QFETCH(int, field);
    QFETCH(double, storedRadius);

    ShownForm shown;
    Form10 &form = shown.form;
    const LabState &lab = inside(form).lab;
    enterInAllThree(form); // the default fields 60, 50, 34, drawn
    fillFields(form, fields[0], fields[1], fields[2]);
    if (field != 1)
        enterIn(inside(form).Text1);
    const QImage before = inside(form).Picture1->image();
    enterIn(field == 1   ? static_cast<QWidget *>(inside(form).Text1)
            : field == 2 ? static_cast<QWidget *>(inside(form).Text2)
                         : inside(form).Text3);

    QCOMPARE(textOf(inside(form).Text4), EnterData);
    QCOMPARE(inside(form).Picture1->image(), before);
    QCOMPARE(lab.Radius, storedRadius);
    QCOMPARE(lab.UpperPointY, -std::sqrt(1100.0));
    QCOMPARE(lab.LowerPointY, std::sqrt(2444.0));
    QCOMPARE(lab.IndexN, 1.48);
    QVERIFY(HoldsOnlyFiniteNumbers(lab));
}

void StepwiseTest::tabIntoAFieldSelectsItsText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("Tab into the radius") << "Text1"
                                         << "Picture1" << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab into the radius") << "Text1"
                                               << "Text2" << int(Qt::Key_Backtab);
    QTest::newRow("Tab into the upper leg") << "Text2"
                                            << "Text1" << int(Qt::Key_Tab);
    QTest::newRow("Tab into the result") << "Text4"
                                         << "Command1" << int(Qt::Key_Tab);
}

// A pupil who tabs into a field and types 70 has typed 70, not 70 before what stood there.
void StepwiseTest::tabIntoAFieldSelectsItsText()
{
    QFETCH(QString, field);
    QFETCH(QString, from);
    QFETCH(int, key);
    ShownForm shown;
    Form10 &form = shown.form;
    auto *start = form.findChild<QWidget *>(from);
    start->setFocus();
    QTest::keyClick(start, static_cast<Qt::Key>(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    auto *target = form.findChild<QWidget *>(field);
    QCOMPARE(QApplication::focusWidget(), target);
    typeText(target, QStringLiteral("70"));
    QCOMPARE(textOf(target), QStringLiteral("70"));
}

// Moving through the fields at start-up is no key in them: the result field keeps its text.
void StepwiseTest::tabMovesOnWithoutTheHint()
{
    ShownForm shown;
    Form10 &form = shown.form;
    const QString before = inside(form).Text4->toPlainText();
    inside(form).Picture1->setFocus();
    // Into the radius, the two legs and on to Пуск.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(inside(form).Text4->toPlainText(), before);
    // Moving on lets the selection go, as a line edit does.
    QVERIFY(!inside(form).Text1->textCursor().hasSelection());
    // A click keeps the caret where it lands: the text is not selected.
    QTest::mouseClick(inside(form).Text1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
    QVERIFY(!inside(form).Text1->textCursor().hasSelection());
}

void StepwiseTest::selectedOnlyWhenTheKeyboardBringsTheFocus_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("byTab");
    QTest::newRow("radius, tabbed into") << "Text1"
                                         << "Picture1" << true;
    QTest::newRow("radius, clicked into") << "Text1"
                                          << "Picture1" << false;
    QTest::newRow("result, tabbed into") << "Text4"
                                         << "Command1" << true;
    QTest::newRow("result, clicked into") << "Text4"
                                          << "Command1" << false;
}

// The whole text is selected when Tab brings the focus, never when a click does; and when the pupil goes to
// another window and comes back, the field gets the focus again with its text as a click would leave it.
void StepwiseTest::selectedOnlyWhenTheKeyboardBringsTheFocus()
{
    QFETCH(QString, field);
    QFETCH(QString, from);
    QFETCH(bool, byTab);
    ShownForm shown;
    Form10 &form = shown.form;
    auto *target = form.findChild<MultiLineField *>(field);
    target->setPlainText(QStringLiteral("1.48"));
    if (byTab) {
        auto *start = form.findChild<QWidget *>(from);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Tab);
    } else {
        QTest::mouseClick(target->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
    }
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->textCursor().selectedText(), byTab ? QStringLiteral("1.48") : QString());

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(!form.isActiveWindow());
    QApplication::setActiveWindow(&form);
    QVERIFY(form.isActiveWindow());

    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(!target->textCursor().hasSelection());
}

void StepwiseTest::shiftTabInAFieldRunsNoKeyDown_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("previous");
    QTest::newRow("radius") << "Text1"
                            << "Picture1";
    QTest::newRow("upper leg") << "Text2"
                               << "Text1";
    QTest::newRow("lower leg") << "Text3"
                               << "Text2";
}

// The Tab of Shift+Tab only takes the focus back: right after start-up, when any key in a field would bring
// the hint, the result keeps its text. The Shift pressed before it is a key of its own, and brings the hint.
void StepwiseTest::shiftTabInAFieldRunsNoKeyDown()
{
    QFETCH(QString, field);
    QFETCH(QString, previous);
    ShownForm shown;
    Form10 &form = shown.form;
    const QString before = textOf(inside(form).Text4);
    auto *start = form.findChild<QWidget *>(field);
    start->setFocus(Qt::TabFocusReason);

    // The Tab alone, without the Shift's own press that QTest would send first.
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(start, &backtab);

    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget *>(previous));
    QCOMPARE(textOf(inside(form).Text4), before);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("Text4"));

    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Shift);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("Введите данные"));
}

LUCHEGRAN_TEST_MAIN(StepwiseTest)
#include "tst_stepwise.moc"
