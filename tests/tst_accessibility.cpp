// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// What a screen reader learns of the window: the canvas's description after each drawing, and the result
// and the messages spoken through notifications, all without the focus moving.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void canvasDescriptionAfterEachHandler_data();
    void canvasDescriptionAfterEachHandler();
    void stepwiseDescriptionGrowsStepByStep();
    void chartDescriptionNamesEachRunAndTheMean();
    void rayPressDescription_data();
    void rayPressDescription();
    void descriptionDuringThePrismAnimation();
    void descriptionChangeRaisesAnEvent();
    void spectrumStripSaysWhatItIs();
    void speedBarSaysItsFrameDelay_data();
    void speedBarSaysItsFrameDelay();
    void resultIsAnnouncedByANotification();
    void eachNewMessageIsAnnounced();
    void notificationsLeaveTheWindowAsItWas();
    void sameTextTwiceIsAnnouncedTwice();
    void eachStepIsHeard_data();
    void eachStepIsHeard();
    void hintIsHeardOnceWhileItStays();
    void crossHairIsDescribedWhileShown();
    void legFieldIsHeardOnceWhole_data();
    void legFieldIsHeardOnceWhole();

private:
    std::unique_ptr<ShownForm> shown;
};

namespace {

// The same text so many times, as a screen reader hears it.
QStringList repeated(int times, const QString &text)
{
    QStringList texts;
    for (int time = 0; time < times; ++time)
        texts << text;
    return texts;
}

// One accessibility event as the window raised it, with what its object said at that moment.
struct RecordedEvent {
    QObject *object = nullptr;
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
};

QList<RecordedEvent> recorded;

void recordEvent(QAccessibleEvent *event)
{
    RecordedEvent entry{event->object(), event->type(), QAccessible::NoRole, {}, {}};
    if (QAccessibleInterface *interface = event->accessibleInterface()) {
        entry.role = interface->role();
        entry.name = interface->text(QAccessible::Name);
        entry.description = interface->text(QAccessible::Description);
    }
    recorded << entry;
}

QList<RecordedEvent> eventsOf(const QObject *object, QAccessible::Event type)
{
    QList<RecordedEvent> found;
    for (const RecordedEvent &event : recorded) {
        if (event.object == object && event.type == type)
            found << event;
    }
    return found;
}

QString descriptionOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// What the screen reader was told by one notification, in order.
QStringList announcedBy(const Announcement *notice)
{
    QStringList texts;
    for (const RecordedEvent &event : eventsOf(notice, QAccessible::ObjectShow)) {
        if (event.role == QAccessible::Notification)
            texts << event.name;
    }
    return texts;
}

void start(Form10 &form)
{
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
}

const QString StartDescription = QStringLiteral(
    "Построение по измерению. Вверху воздух, внизу стекло. Оси: граница сред и нормаль, деления через 2 мм, "
    "числа через 10 мм. Окружность радиусом 60 мм с центром в точке падения; падающий луч в точку A, верхний "
    "катет AE 50 мм; преломлённый луч в точку C, нижний катет CD 34 мм. n= 1,48, Δn= 0,13.");
const QString AxesDescription = QStringLiteral("Оси: граница сред и нормаль, деления через 2 мм, числа через 10 мм.");

} // namespace

void AccessibilityTest::init()
{
    // The offscreen platform has no screen reader to switch accessibility on; the test does, as a bridge would.
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform != nullptr);
    platform->setActive(true);
    recorded.clear();
    QAccessible::installUpdateHandler(recordEvent);
    shown = std::make_unique<ShownForm>();
    recorded.clear();
}

void AccessibilityTest::cleanup()
{
    shown.reset();
    QAccessible::installUpdateHandler(nullptr);
    recorded.clear();
}

void AccessibilityTest::canvasDescriptionAfterEachHandler_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("description");

    QTest::newRow("start-up: blank") << ""
                                     << "Чертёж пуст.";
    QTest::newRow("Start with 60, 50, 34") << "start" << StartDescription;
    QTest::newRow("Clear: the axes") << "clear" << AxesDescription;
    QTest::newRow("Start without a radius: blank") << "start without radius"
                                                   << "Чертёж пуст.";
    QTest::newRow("Start with n below 1: glass above")
        << "start 60, 30, 40"
        << "Построение по измерению. Вверху стекло, внизу воздух. Оси: граница сред и нормаль, деления через "
           "2 мм, числа через 10 мм. Окружность радиусом 60 мм с центром в точке падения; падающий луч в точку A, "
           "верхний катет AE 30 мм; преломлённый луч в точку C, нижний катет CD 40 мм. n= 0,75, Δn= 0,08.";
}

void AccessibilityTest::canvasDescriptionAfterEachHandler()
{
    QFETCH(QString, action);
    QFETCH(QString, description);
    Form10 &form = shown->form;
    if (action == QStringLiteral("start")) {
        start(form);
    } else if (action == QStringLiteral("clear")) {
        start(form);
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    } else if (action == QStringLiteral("start without radius")) {
        start(form);
        retype(inside(form).Text1, QStringLiteral("0"));
        start(form);
    } else if (action == QStringLiteral("start 60, 30, 40")) {
        retype(inside(form).Text2, QStringLiteral("30"));
        retype(inside(form).Text3, QStringLiteral("40"));
        start(form);
    }
    QCOMPARE(descriptionOf(inside(form).Picture1), description);
}

void AccessibilityTest::stepwiseDescriptionGrowsStepByStep()
{
    Form10 &form = shown->form;
    const QString frame = QStringLiteral("Построение по шагам. Вверху воздух, внизу стекло. Оси: граница сред и "
                                         "нормаль, деления через 2 мм, числа через 10 мм. ");
    const QString circle = QStringLiteral("1) Окружность радиусом 60 мм с центром в точке падения");

    inside(form).Text1->setFocus();
    pressEnter(inside(form).Text1);
    QCOMPARE(descriptionOf(inside(form).Picture1), frame + "Нарисовано шагов: 1 из 3: " + circle + ".");
    pressEnter(inside(form).Text2);
    QCOMPARE(descriptionOf(inside(form).Picture1),
             frame + "Нарисовано шагов: 2 из 3: " + circle + "; 2) верхний луч и верхний катет 50 мм.");
    pressEnter(inside(form).Text3);
    QCOMPARE(descriptionOf(inside(form).Picture1), frame + "Нарисовано шагов: 3 из 3: " + circle +
                                                       "; 2) верхний луч и верхний катет 50 мм; 3) нижний луч и нижний "
                                                       "катет 34 мм. n= 1,48.");

    // A leg too long draws nothing, and the description stays.
    const QString before = descriptionOf(inside(form).Picture1);
    retype(inside(form).Text2, QStringLiteral("70"));
    pressEnter(inside(form).Text2);
    QCOMPARE(inside(form).Label6->text(), QStringLiteral("Катет не может быть больше гипотенузы!"));
    QCOMPARE(descriptionOf(inside(form).Picture1), before);

    // The radius step starts a new drawing.
    retype(inside(form).Text1, QStringLiteral("45"));
    pressEnter(inside(form).Text1);
    QCOMPARE(descriptionOf(inside(form).Picture1),
             frame + "Нарисовано шагов: 1 из 3: 1) Окружность радиусом 45 мм с центром в "
                     "точке падения.");
}

void AccessibilityTest::chartDescriptionNamesEachRunAndTheMean()
{
    Form10 &form = shown->form;
    start(form); // n = 1.48, Δn = FloorHundredths((2/50 + 2/34) · 1.48) = .13
    retype(inside(form).Text2, QStringLiteral("40"));
    retype(inside(form).Text3, QStringLiteral("30"));
    start(form); // n = 1.34, Δn = FloorHundredths(FloorHundredths(2/40 + 2/30) · 1.34) = .14
    QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    // The mean (1.48 + 1.34) / 2 = 1.41 carries the last run's Δn. The slope of the legs: Σul / Σl² =
    // (50·34 + 40·30) / (34² + 30²) = 2900 / 2056 = 1.4105, residuals 2.043 and -2.315, standard error
    // √((4.173 + 5.360) / 2056) = .0681.
    QCOMPARE(descriptionOf(inside(form).Picture1),
             QStringLiteral("Сравнение результатов, измерений: 2. Измерение 1: n= 1,48, Δn= 0,13, от 1,35 до 1,61. "
                            "Измерение 2: n= 1,34, Δn= 0,14, от 1,20 до 1,48. Среднее: n= 1,41, Δn= 0,14, от 1,27 до "
                            "1,55. По наклону катетов: n= 1,41, стандартная ошибка 0,068."));
}

void AccessibilityTest::rayPressDescription_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QString>("description");

    // The generator gives .405, so n = FloorHundredths(.405) + 1.1 = 1.5. The point is given as the axes
    // number it: the user y, which grows downward, turned upward; x as it is.
    QTest::newRow("air, into the glass") << 30.0F << -40.0F
                                         << "Ход лучей. Щелчок в точке (30; 40), в воздухе, n= 1,50. Луч переходит "
                                            "из воздуха в стекло и преломляется.";
    QTest::newRow("glass, out into the air") << 30.0F << 40.0F
                                             << "Ход лучей. Щелчок в точке (30; -40), в стекле, n= 1,50. Луч выходит "
                                                "из стекла в воздух и преломляется.";
    // |40 · 1.5| = 60 reaches beyond the radius 50.
    QTest::newRow("glass, total reflection") << -40.0F << 30.0F
                                             << "Ход лучей. Щелчок в точке (-40; -30), в стекле, n= 1,50. Полное "
                                                "отражение: луч не выходит из стекла и отражается от границы.";
    QTest::newRow("on the boundary: air, tenths floored, no minus zero")
        << 12.34F << 0.0F
        << "Ход лучей. Щелчок в точке (12,3; 0), в воздухе, n= 1,50. Луч переходит из воздуха в стекло и "
           "преломляется.";
    // Turned first, then floored as the fields floor: -5.55 gives -5.6. |12.34 · 1.5| = 18.51 reaches beyond
    // R = √(12.34² + 5.55²) = 13.53.
    QTest::newRow("just below the boundary: the height floored downward")
        << 12.34F << 5.55F
        << "Ход лучей. Щелчок в точке (12,3; -5,6), в стекле, n= 1,50. Полное отражение: луч не выходит из стекла "
           "и отражается от границы.";
}

void AccessibilityTest::rayPressDescription()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QString, description);
    Form10 &form = shown->form;
    inside(form).NextRandom = [] { return 0.405F; };
    inside(form).Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    QCOMPARE(descriptionOf(inside(form).Picture1), description);
}

void AccessibilityTest::descriptionDuringThePrismAnimation()
{
    Form10 &form = shown->form;
    const QString prism = QStringLiteral("Призма. Белый луч входит в призму и выходит из неё цветным лучом на "
                                         "экран; анимация идёт, цвет луча пробегает спектр.");
    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
    QCOMPARE(descriptionOf(inside(form).Picture1), prism);
    inside(form).PrismFrame();
    QCOMPARE(descriptionOf(inside(form).Picture1), prism);
    // One change, not one per frame.
    QCOMPARE(eventsOf(inside(form).Picture1, QAccessible::DescriptionChanged).size(), 1);

    // Stopped with "Стоп", the canvas shows the axes again and says so.
    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    QCOMPARE(descriptionOf(inside(form).Picture1), AxesDescription);
    inside(form).PrismFrame(); // the wait ends after the stop: no frame
    QCOMPARE(descriptionOf(inside(form).Picture1), AxesDescription);
}

void AccessibilityTest::descriptionChangeRaisesAnEvent()
{
    Form10 &form = shown->form;
    start(form);
    // The canvas was blank already; the construction is the one change.
    QList<RecordedEvent> changes = eventsOf(inside(form).Picture1, QAccessible::DescriptionChanged);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).description, StartDescription);
    QCOMPARE(changes.at(0).name, QStringLiteral("Чертёж"));

    retype(inside(form).Text1, QStringLiteral("0"));
    recorded.clear();
    start(form);
    changes = eventsOf(inside(form).Picture1, QAccessible::DescriptionChanged);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).description, QStringLiteral("Чертёж пуст."));
}

void AccessibilityTest::spectrumStripSaysWhatItIs()
{
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(inside(shown->form).Picture2);
    QCOMPARE(strip->text(QAccessible::Name), QStringLiteral("Спектр"));
    QCOMPARE(strip->text(QAccessible::Description),
             QStringLiteral("Полоса спектра, из которой анимация призмы берёт цвета лучей."));
}

void AccessibilityTest::speedBarSaysItsFrameDelay_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("delayMs");

    // A frame waits value / 2 × 6 ms: 3 ms a step.
    QTest::newRow("one step slower, from 5") << int(Qt::Key_Right) << 6 << 18;
    QTest::newRow("the slowest, from 5") << int(Qt::Key_End) << 10 << 30;
    QTest::newRow("the fastest, from 5") << int(Qt::Key_Home) << 2 << 6;
}

// The speed bar says what its value means: the wait between two frames, and which way is slower; each key
// that changes it tells the screen reader.
void AccessibilityTest::speedBarSaysItsFrameDelay()
{
    QFETCH(int, key);
    QFETCH(int, value);
    QFETCH(int, delayMs);
    Form10 &form = shown->form;
    const auto said = [](int ms) {
        return QStringLiteral("Задержка между кадрами призмы: %1 мс; чем больше, тем медленнее.").arg(ms);
    };
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(inside(form).HScroll1);
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Скорость призмы"));
    QCOMPARE(bar->text(QAccessible::Description), said(6));

    inside(form).HScroll1->setValue(5);
    inside(form).HScroll1->setFocus(Qt::TabFocusReason);
    recorded.clear();
    QTest::keyClick(inside(form).HScroll1, static_cast<Qt::Key>(key));
    QCOMPARE(inside(form).HScroll1->value(), value);
    QCOMPARE(bar->text(QAccessible::Description), said(delayMs));
    const QList<RecordedEvent> changes = eventsOf(inside(form).HScroll1, QAccessible::DescriptionChanged);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).description, said(delayMs));
}

void AccessibilityTest::resultIsAnnouncedByANotification()
{
    Form10 &form = shown->form;
    inside(form).Command1->setFocus();
    QTest::keyClick(inside(form).Command1, Qt::Key_Space);
    // The field keeps its own text; the ear hears n with the decimal comma of every other number it hears.
    QCOMPARE(inside(form).Text4->toPlainText(), QStringLiteral("n=  1.48"));
    QCOMPARE(announcedBy(inside(form).ResultNotice), QStringList{QStringLiteral("n= 1,48, измерение 1 из 6")});
    QCOMPARE(QApplication::focusWidget(), inside(form).Command1);

    // Shown each time the result changes: hidden and shown again with the new text.
    retype(inside(form).Text2, QStringLiteral("40"));
    retype(inside(form).Text3, QStringLiteral("30"));
    recorded.clear();
    inside(form).Command1->setFocus();
    QTest::keyClick(inside(form).Command1, Qt::Key_Space);
    QCOMPARE(announcedBy(inside(form).ResultNotice), QStringList{QStringLiteral("n= 1,34, измерение 2 из 6")});
    QCOMPARE(eventsOf(inside(form).ResultNotice, QAccessible::ObjectHide).size(), 1);
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(inside(form).ResultNotice);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("n= 1,34, измерение 2 из 6"));
}

void AccessibilityTest::eachNewMessageIsAnnounced()
{
    Form10 &form = shown->form;
    QTest::mouseClick(inside(form).Command3, Qt::LeftButton);
    retype(inside(form).Text3, QStringLiteral("70"));
    start(form);
    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    QCOMPARE(announcedBy(inside(form).MessageNotice),
             QStringList({
                 QStringLiteral("Выполните работу по описанию в учебнике. После выполнения "
                                "построений, измерьте катеты и введите их в соответствующие окна "
                                "программы. Результаты выпишите в тетрадь. После 2-3-х измерений "
                                "сравните результат и сделайте вывод. Нажмите 'Пуск', смотрите "
                                "образец, а также ход лучей в призме."),
                 // Start blanks the message area first: a blank is nothing to say.
                 QStringLiteral("Катет должен быть меньше. Введите катет заново"),
                 QStringLiteral("Введите данные в миллиметрах."),
             }));
    // The same help again is said again: a pupil asks for it to hear it once more.
    recorded.clear();
    QTest::mouseClick(inside(form).Command3, Qt::LeftButton);
    QTest::mouseClick(inside(form).Command3, Qt::LeftButton);
    QCOMPARE(announcedBy(inside(form).MessageNotice).size(), 2);
}

void AccessibilityTest::notificationsLeaveTheWindowAsItWas()
{
    Form10 &form = shown->form;
    const QImage before = form.grab().toImage();
    start(form);
    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    inside(form).Picture1->setFocus();
    QTest::keyClick(inside(form).Picture1, Qt::Key_C, Qt::ControlModifier);
    for (Announcement *notice : {inside(form).ResultNotice, inside(form).MessageNotice, inside(form).CommandNotice}) {
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Where it lies, the window looks the same with it shown.
        QVERIFY(notice->isVisible());
        const QRect place = notice->geometry();
        QCOMPARE(form.grab(place).toImage(), before.copy(place));
    }
    // The focus goes round the given stops only: thirteen, since Start has hidden the strip.
    inside(form).Picture1->setFocus();
    for (int step = 0; step < 13; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != inside(form).ResultNotice);
        QVERIFY(QApplication::focusWidget() != inside(form).MessageNotice);
        QVERIFY(QApplication::focusWidget() != inside(form).CommandNotice);
    }
    QCOMPARE(QApplication::focusWidget(), inside(form).Picture1);
}

// A screen reader speaks a notification each time it is shown: the same text twice is shown twice, hidden
// in between, which a bridge passes on as "showing" going off and on again.
void AccessibilityTest::sameTextTwiceIsAnnouncedTwice()
{
    Announcement *notice = inside(shown->form).CommandNotice;
    notice->Announce(QStringLiteral("Рисунок скопирован в буфер обмена."));
    notice->Announce(QStringLiteral("Рисунок скопирован в буфер обмена."));
    QCOMPARE(announcedBy(notice), repeated(2, QStringLiteral("Рисунок скопирован в буфер обмена.")));
    QList<QAccessible::Event> order;
    for (const RecordedEvent &event : recorded) {
        if (event.object == notice && (event.type == QAccessible::ObjectShow || event.type == QAccessible::ObjectHide))
            order << event.type;
    }
    QCOMPARE(order,
             QList<QAccessible::Event>({QAccessible::ObjectShow, QAccessible::ObjectHide, QAccessible::ObjectShow}));
}

void AccessibilityTest::eachStepIsHeard_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("result");  // what ResultNotice says, in order
    QTest::addColumn<QStringList>("message"); // MessageNotice
    QTest::addColumn<QStringList>("command"); // CommandNotice

    const QString legTooLong = QStringLiteral("Катет должен быть меньше. Введите катет заново");
    const QString enterData = QStringLiteral("Введите данные");
    const QString clearMessage = QStringLiteral("Введите данные в миллиметрах.");
    // Each run by its row, out of the table's six.
    QTest::newRow("Start twice with the same fields")
        << "start twice" << QStringList{"n= 1,48, измерение 1 из 6", "n= 1,48, измерение 2 из 6"} << QStringList{}
        << QStringList{};
    QTest::newRow("the seventh run takes row 6 again")
        << "start seven times" << repeated(6, QStringLiteral("n= 1,48, измерение 6 из 6")) << QStringList{}
        << QStringList{};
    QTest::newRow("Start refused twice: no radius")
        << "start twice without radius" << QStringList{enterData, enterData} << QStringList{} << QStringList{};
    QTest::newRow("Start refused twice: the lower leg too long")
        << "start twice with lower leg 70" << QStringList{} << QStringList{legTooLong, legTooLong} << QStringList{};
    // (1.48 + 1.34) / 2 = 1.41.
    QTest::newRow("the chart of two runs")
        << "chart of 60, 50, 34 and 60, 40, 30" << QStringList{"n= 1,48, измерение 1 из 6", "n= 1,34, измерение 2 из 6"}
        << QStringList{} << QStringList{"Сравнение результатов: измерений 2, среднее n= 1,41."};
    QTest::newRow("the chart of no run") << "chart after a refused start" << QStringList{enterData} << QStringList{}
                                         << QStringList{"Сравнение результатов: измерений нет."};
    // The stop is said with Clear's message, as one.
    QTest::newRow("Призма, then Стоп") << "prism, stop" << QStringList{}
                                       << QStringList{"Анимация призмы остановлена. " + clearMessage}
                                       << QStringList{"Анимация призмы запущена."};
    QTest::newRow("Clear twice, no animation")
        << "clear twice" << QStringList{} << QStringList{clearMessage, clearMessage} << QStringList{};
    QTest::newRow("Ctrl+C on the canvas, twice") << "copy drawing twice" << QStringList{} << QStringList{}
                                                 << repeated(2, QStringLiteral("Рисунок скопирован в буфер обмена."));
    QTest::newRow("Ctrl+Shift+C") << "copy table" << QStringList{} << QStringList{}
                                  << QStringList{"Таблица измерений скопирована в буфер обмена."};
    QTest::newRow("a save") << "save" << QStringList{} << QStringList{} << QStringList{"Рисунок сохранён в файл %1."};
    QTest::newRow("a save that fails, twice")
        << "save twice into no folder" << QStringList{}
        << repeated(2, QStringLiteral("Рисунок не сохранён в файл %1: папки %2 нет.")) << QStringList{};
    QTest::newRow("a print") << "print" << QStringList{} << QStringList{} << QStringList{"Чертёж отправлен на печать."};
    // The radius step writes no message: what it drew and what comes next are said as its confirmation.
    const QString circle = QStringLiteral("Окружность радиусом 60 мм; введите верхний катет");
    QTest::newRow("Enter in the radius field, twice")
        << "radius twice" << QStringList{enterData} << QStringList{} << QStringList{circle, circle};
    const QString pressStart = QStringLiteral("Введите данные в миллиметрах и нажмите 'Пуск'");
    QTest::newRow("Enter in each field in turn") << "each field" << QStringList{enterData, "n= 1,48"}
                                                 << QStringList{pressStart, pressStart} << QStringList{circle};
}

// Every step a pupil takes is heard, even when what the window shows did not change; %1 stands for the file
// saved, %2 for its folder.
void AccessibilityTest::eachStepIsHeard()
{
    QFETCH(QString, action);
    QFETCH(QStringList, result);
    QFETCH(QStringList, message);
    QFETCH(QStringList, command);
    Form10 &form = shown->form;
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("чертёж.png"));
    if (action == QStringLiteral("start twice")) {
        start(form);
        start(form);
    } else if (action == QStringLiteral("start seven times")) {
        for (int run = 1; run <= 6; ++run)
            start(form);
        recorded.clear();
        for (int run = 1; run <= 6; ++run)
            start(form);
    } else if (action == QStringLiteral("start twice without radius")) {
        retype(inside(form).Text1, QStringLiteral("0"));
        recorded.clear();
        start(form);
        start(form);
    } else if (action == QStringLiteral("start twice with lower leg 70")) {
        // The first key in a field brings the hint, with nothing stored yet; it is not what is heard here.
        retype(inside(form).Text3, QStringLiteral("70"));
        recorded.clear();
        start(form);
        retype(inside(form).Text3, QStringLiteral("70")); // the refusal empties the field
        start(form);
    } else if (action == QStringLiteral("chart of 60, 50, 34 and 60, 40, 30")) {
        start(form);
        retype(inside(form).Text2, QStringLiteral("40"));
        retype(inside(form).Text3, QStringLiteral("30"));
        start(form);
        QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    } else if (action == QStringLiteral("chart after a refused start")) {
        retype(inside(form).Text1, QStringLiteral("0"));
        recorded.clear();
        start(form);
        QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    } else if (action == QStringLiteral("prism, stop")) {
        QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
        QCOMPARE(inside(form).Command2->text(), QStringLiteral("Стоп"));
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    } else if (action == QStringLiteral("clear twice")) {
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    } else if (action == QStringLiteral("copy drawing twice")) {
        start(form);
        inside(form).Picture1->setFocus();
        recorded.clear();
        QTest::keyClick(inside(form).Picture1, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(inside(form).Picture1, Qt::Key_C, Qt::ControlModifier);
    } else if (action == QStringLiteral("copy table")) {
        start(form);
        recorded.clear();
        QTest::keyClick(inside(form).Text2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (action == QStringLiteral("save")) {
        QVERIFY(inside(form).SaveDrawingTo(path));
    } else if (action == QStringLiteral("save twice into no folder")) {
        path = folder.filePath(QStringLiteral("нет/чертёж.png"));
        QVERIFY(!inside(form).SaveDrawingTo(path));
        QVERIFY(!inside(form).SaveDrawingTo(path));
    } else if (action == QStringLiteral("radius twice")) {
        pressEnter(inside(form).Text1);
        pressEnter(inside(form).Text1);
    } else if (action == QStringLiteral("each field")) {
        pressEnter(inside(form).Text1);
        pressEnter(inside(form).Text2);
        pressEnter(inside(form).Text3);
    } else if (action == QStringLiteral("print")) {
        start(form);
        recorded.clear();
        QPdfWriter pdf(folder.filePath(QStringLiteral("print.pdf")));
        inside(form).PrintTo(pdf);
    }
    const auto filled = [&path](QStringList texts) {
        for (QString &text : texts) {
            text = text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path))
                       .replace(QStringLiteral("%2"), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        }
        return texts;
    };
    QCOMPARE(announcedBy(inside(form).ResultNotice), result);
    QCOMPARE(announcedBy(inside(form).MessageNotice), filled(message));
    QCOMPARE(announcedBy(inside(form).CommandNotice), filled(command));
}

// The hint that a measurement is missing comes on every key in a field; it is said when it appears.
void AccessibilityTest::hintIsHeardOnceWhileItStays()
{
    Form10 &form = shown->form;
    const QString hint = QStringLiteral("Введите данные");
    inside(form).Text1->clear();
    inside(form).Text2->clear();
    inside(form).Text3->clear();
    // Nothing is stored at start-up: the first key brings the hint, and it stays through the steps.
    inside(form).Text1->setFocus();
    typeText(inside(form).Text1, QStringLiteral("45"));
    pressEnter(inside(form).Text1);
    typeText(inside(form).Text2, QStringLiteral("30"));
    pressEnter(inside(form).Text2);
    typeText(inside(form).Text3, QStringLiteral("20"));
    QCOMPARE(inside(form).Text4->toPlainText(), hint);
    QCOMPARE(announcedBy(inside(form).ResultNotice), QStringList{hint});

    // n = |FloorHundredths(30 / -20)| = 1.5. Then a refused Start says the hint itself, and the keys that
    // follow, with the radius read as 0, do not say it again.
    start(form);
    inside(form).Text1->clear();
    start(form);
    typeText(inside(form).Text1, QStringLiteral("4"));
    QCOMPARE(inside(form).Text4->toPlainText(), hint);
    QCOMPARE(announcedBy(inside(form).ResultNotice),
             QStringList({hint, QStringLiteral("n= 1,50, измерение 1 из 6"), hint}));
}

// While the cross-hair shows, the canvas's description says where it stands, in the numbers of the axes,
// and after a press what the ray did; the press itself is heard with it.
void AccessibilityTest::crossHairIsDescribedWhileShown()
{
    Form10 &form = shown->form;
    inside(form).NextRandom = [] { return 0.405F; }; // n = 1.5
    PictureBox *canvas = inside(form).Picture1;
    canvas->setFocus(Qt::TabFocusReason);
    QCOMPARE(descriptionOf(canvas), QStringLiteral("Чертёж пуст."));
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
    // The user point (10, -40): 40 above the boundary.
    QCOMPARE(descriptionOf(canvas), QStringLiteral("Чертёж пуст. Перекрестие в точке (10; 40)."));
    QCOMPARE(eventsOf(canvas, QAccessible::DescriptionChanged).size(), 5);
    // Each step is said as well, where it has come to.
    QCOMPARE(
        announcedBy(inside(form).CommandNotice),
        QStringList({"Перекрестие в точке (10; 0).", "Перекрестие в точке (10; 10).", "Перекрестие в точке (10; 20).",
                     "Перекрестие в точке (10; 30).", "Перекрестие в точке (10; 40)."}));

    recorded.clear();
    QTest::keyClick(canvas, Qt::Key_Space);
    const QString ray = QStringLiteral("Ход лучей. Щелчок в точке (10; 40), в воздухе, n= 1,50. Луч переходит из "
                                       "воздуха в стекло и преломляется.");
    QCOMPARE(descriptionOf(canvas), ray + QStringLiteral(" Перекрестие в точке (10; 40)."));
    QCOMPARE(announcedBy(inside(form).MessageNotice),
             QStringList{QStringLiteral("Луч переходит из воздуха в стекло и преломляется. Ход лучей для данного "
                                        "значения n= 1,50 Нажмите Пуск")});

    // Without the focus the cross-hair is hidden, and so is its sentence; back again, both return.
    inside(form).Text1->setFocus(Qt::TabFocusReason);
    QCOMPARE(descriptionOf(canvas), ray);
    canvas->setFocus(Qt::TabFocusReason);
    QCOMPARE(descriptionOf(canvas), ray + QStringLiteral(" Перекрестие в точке (10; 40)."));
}

void AccessibilityTest::legFieldIsHeardOnceWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("Tab into the upper leg") << "Text2"
                                            << "Text1" << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab into the upper leg") << "Text2"
                                                  << "Text3" << int(Qt::Key_Backtab);
    QTest::newRow("Tab into the lower leg") << "Text3"
                                            << "Text2" << int(Qt::Key_Tab);
}

// A leg field reached by the keyboard is said once, with its whole value: the screen reader is told of the
// focus first and of the selected text after it, never of a selection before the focus, and it reads the
// text in runs of one look, the whole value one run, as it reads a line of it.
void AccessibilityTest::legFieldIsHeardOnceWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, from);
    QFETCH(int, key);
    Form10 &form = shown->form;
    auto *target = form.findChild<QLineEdit *>(field);
    auto *start = form.findChild<QWidget *>(from);
    start->setFocus();
    recorded.clear();
    QTest::keyClick(start, static_cast<Qt::Key>(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->selectedText(), target->text());

    QList<QAccessible::Event> order;
    for (const RecordedEvent &event : recorded) {
        if (event.object == target &&
            (event.type == QAccessible::Focus || event.type == QAccessible::TextSelectionChanged))
            order << event.type;
    }
    QCOMPARE(order, (QList<QAccessible::Event>{QAccessible::Focus, QAccessible::TextSelectionChanged}));

    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(target)->textInterface();
    QVERIFY(text != nullptr);
    const int length = static_cast<int>(target->text().size());
    QCOMPARE(text->text(0, text->characterCount()), target->text());
    for (int offset = 0; offset < length; ++offset) {
        int runStart = -1;
        int runEnd = -1;
        text->attributes(offset, &runStart, &runEnd);
        QCOMPARE(runStart, 0);
        QCOMPARE(runEnd, length);
    }
    int lineStart = -1;
    int lineEnd = -1;
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &lineStart, &lineEnd), target->text());
    int selectionStart = -1;
    int selectionEnd = -1;
    text->selection(0, &selectionStart, &selectionEnd);
    QCOMPARE(text->text(selectionStart, selectionEnd), target->text());
}

LUCHEGRAN_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
