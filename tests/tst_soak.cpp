#include "TestSupport.h"

#include "about/Form11.h"
#include "common/NumberRules.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <random>

// A seeded, bounded stream of real events on the window, as a class of restless pupils would produce, with
// the window's promises checked after every one of them.
class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void randomEventsKeepTheWindowSound();
};

namespace {

constexpr int Events = 20000;

QString invariantBroken(Form10 &form)
{
    const LabState &lab = form.lab;
    if (lab.RunCount < 0 || lab.RunCount > RunTable::Rows)
        return QStringLiteral("RunCount %1").arg(lab.RunCount);
    if (!HoldsOnlyFiniteNumbers(lab))
        return QStringLiteral("the lab state holds an infinity or a NaN");

    static const QRegularExpression result(QStringLiteral(R"(^n= [ -]?\d*\.?\d+(E[+-]\d+)?$)"));
    const QString text = form.Text4->toPlainText();
    if (!text.isEmpty() && text != QStringLiteral("Введите данные") && text != QStringLiteral("Text4") &&
        !result.match(text).hasMatch())
        return QStringLiteral("Text4 reads \"%1\"").arg(text);

    if ((form.Command2->text() == QStringLiteral("Стоп")) != lab.PrismRunning)
        return QStringLiteral("Command2 reads \"%1\" while the animation %2")
            .arg(form.Command2->text(), lab.PrismRunning ? "runs" : "does not run");

    int aboutWindows = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<Form11 *>(window) != nullptr ? 1 : 0;
    if (aboutWindows > 1)
        return QStringLiteral("%1 about windows").arg(aboutWindows);
    return {};
}

} // namespace

void SoakTest::randomEventsKeepTheWindowSound()
{
    const unsigned seed = qEnvironmentVariableIsSet("LUCHEGRAN_SOAK_SEED")
                              ? qEnvironmentVariable("LUCHEGRAN_SOAK_SEED").toUInt()
                              : 20261222U;
    std::mt19937 random(seed);
    const auto below = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };

    ShownForm shown;
    Form10 &form = shown.form;
    // Every button but Exit, which ends the program.
    const std::array<QWidget *, 5> buttons{form.Command1, form.Command2, form.Command3, form.Command4, form.Command5};
    const std::array<QWidget *, 3> fields{form.Text1, form.Text2, form.Text3};
    const QString keys = QStringLiteral("0123456789-+.,e ая");

    for (int event = 0; event < Events; ++event) {
        QString what;
        switch (below(10)) {
        case 0:
        case 1: {
            QWidget *button = buttons.at(below(static_cast<int>(buttons.size())));
            what = QStringLiteral("click on ") + button->objectName();
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case 2:
            what = QStringLiteral("click on the author mark");
            QTest::mouseClick(form.Image1, Qt::LeftButton);
            break;
        case 3:
            what = QStringLiteral("click in the about window");
            if (form.about && form.about->isVisible())
                QTest::mouseClick(form.about.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5 + below(300)));
            break;
        case 4:
        case 5:
        case 6: {
            QWidget *field = fields.at(below(static_cast<int>(fields.size())));
            const int key = below(static_cast<int>(keys.size()) + 4);
            what = QStringLiteral("key %1 in %2").arg(key).arg(field->objectName());
            field->setFocus();
            if (key < keys.size())
                typeText(field, keys.mid(key, 1));
            else if (key < keys.size() + 2)
                QTest::keyClick(field, Qt::Key_Return);
            else
                QTest::keyClick(field, Qt::Key_Backspace);
            break;
        }
        case 7: {
            const QPoint pixel(below(form.Picture1->width()), below(form.Picture1->height()));
            const Qt::MouseButton button = below(2) == 0 ? Qt::LeftButton : Qt::RightButton;
            what = QStringLiteral("press on the canvas at (%1, %2)").arg(pixel.x()).arg(pixel.y());
            QTest::mouseClick(form.Picture1, button, Qt::NoModifier, pixel);
            break;
        }
        case 8:
            what = QStringLiteral("speed change");
            form.HScroll1->setValue(2 + below(9));
            break;
        default:
            what = QStringLiteral("an animation frame");
            form.PrismFrame();
            break;
        }
        // Frames come only from the stream, so that a seed always gives the same run.
        form.prismTimer.stop();

        const QString broken = invariantBroken(form);
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(event).arg(what, broken)));
    }
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
