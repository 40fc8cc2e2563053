// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowEvents.h"

#include "TestSupport.h"
#include "about/Form11.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <utility>

namespace {

template <typename Item, std::size_t Count> const Item &oneOf(const std::array<Item, Count> &items, const Choice &below)
{
    return items.at(static_cast<std::size_t>(below(static_cast<int>(Count))));
}

QString clickButton(Form10 &form, const Choice &below)
{
    // Every button but Exit, which ends the program.
    const std::array<QWidget *, 5> buttons{inside(form).Command1, inside(form).Command2, inside(form).Command3,
                                           inside(form).Command4, inside(form).Command5};
    QWidget *button = oneOf(buttons, below);
    QTest::mouseClick(button, Qt::LeftButton);
    return QStringLiteral("click on ") + button->objectName();
}

QString clickInAbout(Form10 &form, const Choice &below)
{
    const int where = below(3);
    const QPoint point(below(500), below(360));
    if (!inside(form).about || !inside(form).about->isVisible())
        return QStringLiteral("click in the about window, which is not shown");
    QWidget *target = where == 0   ? static_cast<QWidget *>(inside(form).about.get())
                      : where == 1 ? static_cast<QWidget *>(inside(form).about->Image1)
                                   : static_cast<QWidget *>(inside(form).about->Image2);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
    return QStringLiteral("click in the about window on %1 at (%2, %3)")
        .arg(where == 0   ? "the window"
             : where == 1 ? "the portrait"
                          : "the code")
        .arg(point.x())
        .arg(point.y());
}

QString keyInField(Form10 &form, const Choice &below)
{
    const std::array<QWidget *, 3> fields{inside(form).Text1, inside(form).Text2, inside(form).Text3};
    // What a number is typed with, and what other keyboards and locales put in its place: the minus sign,
    // Arabic, Persian and Devanagari digits and separators, a no-break space.
    static const QString characters = QStringLiteral("0123456789-+.,eE ая\u2212\u0664\u066b\u066c\u06f5\u0967\u00a0");
    // Keys with their own meaning to a field or to the window, with the modifiers they come with.
    // Ctrl+V pastes what the window copied last: the drawing, which no field takes, or the table of runs.
    static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 15> keys{{
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
    }};
    QWidget *field = oneOf(fields, below);
    field->setFocus();
    const int choice = below(static_cast<int>(characters.size() + keys.size()));
    if (choice < characters.size()) {
        typeText(field, characters.mid(choice, 1));
        return QStringLiteral("\"%1\" in %2").arg(characters.mid(choice, 1), field->objectName());
    }
    const auto &[key, modifiers] = keys.at(static_cast<std::size_t>(choice - characters.size()));
    QTest::keyClick(field, key, modifiers);
    return QStringLiteral("key %1 in %2").arg(QKeySequence(key | modifiers).toString(), field->objectName());
}

QString pressOnCanvas(Form10 &form, const Choice &below)
{
    static const std::array<Qt::MouseButton, 5> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                                        Qt::BackButton, Qt::ForwardButton};
    static const std::array<Qt::KeyboardModifiers, 4> modifiers{Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                                Qt::AltModifier};
    const Qt::MouseButton button = oneOf(buttons, below);
    const Qt::KeyboardModifiers shift = oneOf(modifiers, below);
    const QPoint pixel(below(inside(form).Picture1->width()), below(inside(form).Picture1->height()));
    QTest::mouseClick(inside(form).Picture1, button, shift, pixel);
    return QStringLiteral("press of button %1 on the canvas at (%2, %3)")
        .arg(static_cast<int>(button))
        .arg(pixel.x())
        .arg(pixel.y());
}

QString changeSpeed(Form10 &form, const Choice &below)
{
    QScrollBar *speed = inside(form).HScroll1;
    switch (below(4)) {
    case 0: {
        // Values outside the range too: the bar keeps itself within it.
        const int value = below(14) - 1;
        speed->setValue(value);
        return QStringLiteral("speed set to %1").arg(value);
    }
    case 1:
        QTest::keyClick(speed, Qt::Key_Right);
        return QStringLiteral("speed up by key");
    case 2:
        QTest::keyClick(speed, Qt::Key_Left);
        return QStringLiteral("speed down by key");
    default: {
        const QPoint point(below(speed->width()), below(speed->height()));
        QTest::mouseClick(speed, Qt::LeftButton, Qt::NoModifier, point);
        return QStringLiteral("click on the speed bar at (%1, %2)").arg(point.x()).arg(point.y());
    }
    }
}

// Keys outside the fields: on the author mark, in the about window, and the result commands and the menu on the
// canvas. Printing and saving are left out, since their dialogs wait for an answer.
QString keyElsewhere(Form10 &form, const Choice &below)
{
    switch (below(6)) {
    case 0: {
        static const std::array<Qt::Key, 4> keys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab};
        const Qt::Key key = oneOf(keys, below);
        inside(form).Image1->setFocus();
        QTest::keyClick(inside(form).Image1, key);
        return QStringLiteral("key %1 on the author mark").arg(QKeySequence(key).toString());
    }
    case 1:
        if (!inside(form).about || !inside(form).about->isVisible())
            return QStringLiteral("Escape in the about window, which is not shown");
        QTest::keyClick(inside(form).about.get(), Qt::Key_Escape);
        return QStringLiteral("Escape in the about window");
    case 2:
        inside(form).Picture1->setFocus();
        QTest::keyClick(inside(form).Picture1, Qt::Key_C, Qt::ControlModifier);
        return QStringLiteral("Ctrl+C on the canvas");
    case 3:
        QTest::keyClick(inside(form).Picture1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        return QStringLiteral("Ctrl+Shift+C");
    case 4: {
        inside(form).Picture1->setFocus();
        const int how = below(3);
        if (how == 0) {
            QTest::keyClick(inside(form).Picture1, Qt::Key_F10, Qt::ShiftModifier);
            return QStringLiteral("Shift+F10 on the canvas");
        }
        const QPoint point(below(inside(form).Picture1->width()), below(inside(form).Picture1->height()));
        const auto reason = how == 1 ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse;
        QContextMenuEvent request(reason, point, inside(form).Picture1->mapToGlobal(point));
        QApplication::sendEvent(inside(form).Picture1, &request);
        return QStringLiteral("the menu asked for on the canvas by %1").arg(how == 1 ? "the menu key" : "the mouse");
    }
    default:
        if (inside(form).canvasMenu == nullptr || !inside(form).canvasMenu->isVisible())
            return QStringLiteral("Escape in the canvas menu, which is not shown");
        QTest::keyClick(inside(form).canvasMenu, Qt::Key_Escape);
        return QStringLiteral("Escape in the canvas menu");
    }
}

} // namespace

QString playEvent(Form10 &form, const Choice &below)
{
    QString what;
    switch (below(11)) {
    case 0:
    case 1:
        what = clickButton(form, below);
        break;
    case 2:
        QTest::mouseClick(inside(form).Image1, Qt::LeftButton);
        what = QStringLiteral("click on the author mark");
        break;
    case 3:
        what = clickInAbout(form, below);
        break;
    case 4:
    case 5:
    case 6:
        what = keyInField(form, below);
        break;
    case 7:
        what = pressOnCanvas(form, below);
        break;
    case 8:
        what = changeSpeed(form, below);
        break;
    case 9:
        inside(form).PrismFrame();
        what = QStringLiteral("an animation frame");
        break;
    default:
        what = keyElsewhere(form, below);
        break;
    }
    inside(form).prismTimer.stop();
    return what;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void quietOffscreenPlatform()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (message == QLatin1String("This plugin does not support raise()") ||
            message == QLatin1String("This plugin does not support grabbing the keyboard") ||
            message == QLatin1String("This plugin does not support propagateSizeHints()"))
            return;
        previous(type, context, message);
    });
}

QString brokenPromise(Form10 &form)
{
    const LabState &lab = inside(form).lab;
    if (lab.RunCount < 0 || lab.RunCount > RunTable::Rows)
        return QStringLiteral("RunCount %1").arg(lab.RunCount);
    if (!HoldsOnlyFiniteNumbers(lab))
        return QStringLiteral("the lab state holds an infinity or a NaN");

    static const QRegularExpression result(QStringLiteral(R"(^n= [ -]?\d*\.?\d+(E[+-]\d+)?$)"));
    const QString text = inside(form).Text4->toPlainText();
    if (!text.isEmpty() && text != QStringLiteral("Введите данные") && text != QStringLiteral("Text4") &&
        !result.match(text).hasMatch())
        return QStringLiteral("Text4 reads \"%1\"").arg(text);

    if ((inside(form).Command2->text() == QStringLiteral("Стоп")) != lab.PrismRunning)
        return QStringLiteral("Command2 reads \"%1\" while the animation %2")
            .arg(inside(form).Command2->text(), lab.PrismRunning ? "runs" : "does not run");

    int aboutWindows = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<Form11 *>(window) != nullptr ? 1 : 0;
    if (aboutWindows > 1)
        return QStringLiteral("%1 about windows").arg(aboutWindows);
    return {};
}
