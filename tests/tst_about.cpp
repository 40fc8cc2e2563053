// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "about/Form11.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

// The about window as the pupil meets it: opened by a click on the badge in the main window's corner,
// hidden by a click anywhere in it, and always the same one window.
class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void markOpensTheWindowWithItsTwoPictures();
    void clickInTheWindowHidesIt_data();
    void clickInTheWindowHidesIt();
    void markOpensTheWindowByKey_data();
    void markOpensTheWindowByKey();
    void escapeHidesTheWindow();
    void markIsAButtonToAScreenReader();
    void markClickedAgainKeepsOneWindowShown();
    void mainWindowStaysUsableWhileShown();
    void shownAndHiddenWhileThePrismTurns();
    void closingTheMainWindowEndsTheProgram();

private:
    void clickMark();
    [[nodiscard]] Form11 *about() const { return shown->form.about.get(); }

    std::unique_ptr<ShownForm> shown;
};

namespace {

int aboutWindowCount()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        count += qobject_cast<Form11 *>(window) != nullptr ? 1 : 0;
    return count;
}

QImage pictureOf(const QString &resource)
{
    return QImage(resource).convertToFormat(QImage::Format_RGB32);
}

} // namespace

void AboutTest::init()
{
    shown = std::make_unique<ShownForm>();
}

void AboutTest::cleanup()
{
    shown.reset();
}

void AboutTest::clickMark()
{
    QTest::mouseClick(shown->form.Image1, Qt::LeftButton);
}

void AboutTest::markOpensTheWindowWithItsTwoPictures()
{
    QCOMPARE(aboutWindowCount(), 0);
    clickMark();
    QVERIFY(about() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(about()));

    QCOMPARE(about()->windowTitle(), QStringLiteral("Form1"));
    // A screen reader names the window by what it is.
    QCOMPARE(QAccessible::queryAccessibleInterface(about())->text(QAccessible::Name), QStringLiteral("О программе"));
    QCOMPARE(about()->size(), QSize(490, 350)); // 7350 × 5250 twips
    QVERIFY(about()->isWindow());
    QCOMPARE(about()->Image1->geometry(), QRect(8, 16, 115, 140));   // the portrait at (120, 240) twips
    QCOMPARE(about()->Image2->geometry(), QRect(200, 40, 221, 221)); // the QR code at (3000, 600) twips

    // What the window shows there is each picture at its own size.
    const QImage window = about()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(window.copy(8, 16, 115, 140), pictureOf(QStringLiteral(":/assets/portrait.png")));
    QCOMPARE(window.copy(200, 40, 221, 221), pictureOf(QStringLiteral(":/assets/qr-code.png")));
}

void AboutTest::clickInTheWindowHidesIt_data()
{
    QTest::addColumn<QString>("where");

    QTest::newRow("background between the pictures") << QStringLiteral("background");
    QTest::newRow("background below the QR code") << QStringLiteral("corner");
    QTest::newRow("portrait") << QStringLiteral("portrait");
    QTest::newRow("QR code") << QStringLiteral("qr");
    QTest::newRow("close box") << QStringLiteral("close");
}

void AboutTest::clickInTheWindowHidesIt()
{
    QFETCH(QString, where);
    clickMark();
    const QPointer<Form11> window = about();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->move(321, 123); // where the pupil dragged it

    if (where == QStringLiteral("background"))
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(160, 100));
    else if (where == QStringLiteral("corner"))
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(480, 340));
    else if (where == QStringLiteral("portrait"))
        QTest::mouseClick(window->Image1, Qt::LeftButton);
    else if (where == QStringLiteral("qr"))
        QTest::mouseClick(window->Image2, Qt::LeftButton);
    else
        QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(shown->form.isVisible());

    // The next click on the badge brings back the same window, where it was.
    clickMark();
    QVERIFY2(window != nullptr, "the first window is gone");
    QVERIFY(about() == window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), QPoint(321, 123));
    QCOMPARE(aboutWindowCount(), 1);
}

void AboutTest::markOpensTheWindowByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void AboutTest::markOpensTheWindowByKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Form10 &form = shown->form;
    // The mark is reached with Tab from the Exit button, the last of the given stops.
    form.Command6->setFocus();
    QTest::keyClick(form.Command6, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Image1);
    QTest::keyClick(form.Image1, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(about() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    QCOMPARE(aboutWindowCount(), 1);
}

void AboutTest::escapeHidesTheWindow()
{
    Form10 &form = shown->form;
    form.Image1->setFocus();
    QTest::keyClick(form.Image1, Qt::Key_Space);
    const QPointer<Form11> window = about();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClick(window, Qt::Key_A); // another key leaves it shown
    QVERIFY(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(form.isVisible());

    QTest::keyClick(form.Image1, Qt::Key_Space);
    QVERIFY(about() == window);
    QVERIFY(window->isVisible());
}

void AboutTest::markIsAButtonToAScreenReader()
{
    QAccessibleInterface *mark = QAccessible::queryAccessibleInterface(shown->form.Image1);
    QCOMPARE(mark->role(), QAccessible::Button);
    QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("О программе"));
    QVERIFY(mark->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    mark->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(about() != nullptr);
    QVERIFY(about()->isVisible());
    // The pictures of the about window take no focus and stay pictures.
    QCOMPARE(QAccessible::queryAccessibleInterface(about()->Image1)->role(), QAccessible::Graphic);
}

void AboutTest::markClickedAgainKeepsOneWindowShown()
{
    clickMark();
    const QPointer<Form11> window = about();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect place = window->geometry();
    for (int click = 0; click < 3; ++click)
        clickMark();
    QVERIFY2(window != nullptr, "the first window is gone");
    QVERIFY(about() == window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->geometry(), place);
    QCOMPARE(aboutWindowCount(), 1);

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(160, 100));
    for (int click = 0; click < 3; ++click)
        clickMark();
    QVERIFY(window->isVisible());
    QCOMPARE(aboutWindowCount(), 1);
}

void AboutTest::mainWindowStaysUsableWhileShown()
{
    clickMark();
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    QTest::mouseClick(shown->form.Command3, Qt::LeftButton);
    QVERIFY(shown->form.Label6->text().startsWith(QStringLiteral("Выполните работу по описанию в учебнике. ")));
    QVERIFY(about()->isVisible());
}

void AboutTest::shownAndHiddenWhileThePrismTurns()
{
    Form10 &form = shown->form;
    QTest::mouseClick(form.Command4, Qt::LeftButton);
    QVERIFY(form.lab.PrismRunning);

    // Between two frames, as the animation waits.
    clickMark();
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    QTest::mouseClick(about(), Qt::LeftButton, {}, QPoint(160, 100));
    QVERIFY(!about()->isVisible());

    const int step = form.lab.LoopIndex;
    form.PrismFrame();
    QVERIFY(form.lab.PrismRunning);
    QCOMPARE(form.lab.LoopIndex, step + 1);
    QCOMPARE(form.Command2->text(), QStringLiteral("Стоп"));
}

void AboutTest::closingTheMainWindowEndsTheProgram()
{
    clickMark();
    QVERIFY(QTest::qWaitForWindowExposed(about()));

    // The first tick closes the main window from inside the event loop; a loop still running after that
    // reaches the second tick, which ends it with a failing code instead of hanging the test.
    QTimer ticks;
    ticks.setInterval(0);
    int tick = 0;
    connect(&ticks, &QTimer::timeout, this, [&] {
        if (++tick == 1)
            shown->form.close();
        else
            QApplication::exit(1);
    });
    ticks.start();
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(tick, 1);
    QVERIFY(!shown->form.isVisible());
    QVERIFY(!about()->isVisible());
}

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
