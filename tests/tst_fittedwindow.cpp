// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "main/FittedWindow.h"
#include "main/UserSettings.h"
#include "main/WindowPlacement.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>
#include <initializer_list>

// The program's window on the screens of a classroom, side by side on one desktop (classroom-screens.json):
// 800 × 600, a netbook's 1024 × 600, 1024 × 768, 1280 × 720 at ratio 1.25 (1024 × 576 logical), 1920 × 1080 at
// ratio 2 (960 × 540 logical) and a large 1920 × 1200; the netbook and the 1.25 screen once more under a panel
// of 32 logical pixels; an old 640 × 480, and a 980 × 600 a little narrower than the window. The offscreen
// platform frames a window with 2 px all round.
class FittedWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void clientSize_data();
    void clientSize();
    void everyControlComesIntoView_data();
    void everyControlComesIntoView();
    void fitsWhereItFits();
    void pressThroughTheScrolledWindow();
    void movedToAScreenOfAnotherRatio();
    void refitsWhenAPanelAppears();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void startsAtTheZoomThatFits_data();
    void startsAtTheZoomThatFits();
    void zoomFitsTheWindowAgain();
    void canvasStaysInViewBesideAField_data();
    void canvasStaysInViewBesideAField();

private:
    bool classroomScreens = false;
};

namespace {

// The main window's client size: 14895 × 8505 twips.
const QSize FullSize(993, 567);

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// A window opened at its given place (132, 143) counted from the top-left corner of a screen.
struct OpenedWindow {
    explicit OpenedWindow(QScreen *screen)
    {
        window.setGeometry(QRect(screen->geometry().topLeft() + QPoint(132, 143), window.size()));
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowExposed(&window);
    }
    FittedWindow window;
};

// Whether the whole of a control lies in what the window shows, on its screen's available area; a control
// larger than the view fills it from its top-left corner.
bool inView(const FittedWindow &window, const QWidget *control)
{
    const QRect shown(window.viewport()->mapToGlobal(QPoint(0, 0)), window.viewport()->size());
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size().boundedTo(shown.size()));
    return shown.contains(onScreen) && window.screen()->availableGeometry().contains(onScreen);
}

QList<QWidget *> focusStops(Form10 &form)
{
    return {inside(form).Picture1, inside(form).Text1,    inside(form).Text2,    inside(form).Text3,
            inside(form).Command1, inside(form).Text4,    inside(form).Command2, inside(form).Command3,
            inside(form).Command4, inside(form).HScroll1, inside(form).Picture2, inside(form).Command5,
            inside(form).Command6, inside(form).Image1};
}

} // namespace

void FittedWindowTest::initTestCase()
{
    // Qt 5's offscreen platform takes no configuration of its screens: there the screens are tried by the
    // small-screen smoke tests under Xvfb, and here only what needs no screen of its own.
    classroomScreens = screenNamed(QStringLiteral("1920x1080@2")) != nullptr;
    QVERIFY2(classroomScreens || QLibraryInfo::version().majorVersion() < 6,
             "the classroom screens are not configured");
}

void FittedWindowTest::init()
{
    if (!classroomScreens && QString::fromLatin1(QTest::currentTestFunction()) != QStringLiteral("clientSize"))
        QSKIP("no classroom screens on this platform");
    // As for a user who has chosen 100 %: the window at its full size, scrolling where it does not fit. The
    // tests of the first start begin again without.
    StartWithNoSettings();
    UserSettings::SetZoom(100);
}

void FittedWindowTest::clientSize_data()
{
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("client");
    // Room is the available area less a frame of 1 px at the sides and the bottom and a 24 px title bar;
    // scroll bars are 16 px across.
    QTest::newRow("fits 1280 × 1024") << QSize(1278, 999) << FullSize;
    QTest::newRow("fits exactly") << FullSize << FullSize;
    // 993 > 798: a horizontal bar, and 567 + 16 > 575 brings a vertical one.
    QTest::newRow("800 × 600") << QSize(798, 575) << QSize(798, 575);
    // 567 > 575 − 0 fits alone; 567 + 16 = 583 ≤ 599 once the window is only too wide.
    QTest::newRow("too wide only") << QSize(798, 599) << QSize(798, 583);
    // 567 > 543: a vertical bar; 993 + 16 = 1009 ≤ 1022.
    QTest::newRow("1024 × 568, too low only") << QSize(1022, 543) << QSize(1009, 543);
    // Too low, and the vertical bar makes it too wide: 993 + 16 > 1000.
    QTest::newRow("the bar makes it too wide") << QSize(1000, 543) << QSize(1000, 543);
    QTest::newRow("960 × 540 logical") << QSize(958, 515) << QSize(958, 515);
}

void FittedWindowTest::clientSize()
{
    QFETCH(QSize, room);
    QFETCH(QSize, client);
    QCOMPARE(FittedClientSize(FullSize, room, QSize(16, 16)), client);
}

void FittedWindowTest::everyControlComesIntoView_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("scrolls");
    // Scrolls where 993 × 567 and the frame's 4 px are more than the area.
    QTest::newRow("800 × 600") << "800x600" << true;
    QTest::newRow("1024 × 600") << "1024x600" << false;
    QTest::newRow("1024 × 600 under a panel") << "1024x600-panel" << true;
    QTest::newRow("1024 × 768") << "1024x768" << false;
    QTest::newRow("1280 × 720 at 1.25") << "1280x720@1.25" << false;
    QTest::newRow("1280 × 720 at 1.25 under a panel") << "1280x720@1.25-panel" << true;
    QTest::newRow("1920 × 1080 at 2") << "1920x1080@2" << true;
    QTest::newRow("1920 × 1200") << "1920x1200" << false;
}

void FittedWindowTest::everyControlComesIntoView()
{
    QFETCH(QString, screen);
    QFETCH(bool, scrolls);
    OpenedWindow opened(screenNamed(screen));
    FittedWindow &window = opened.window;
    Form10 &form = window.form();
    QCOMPARE(window.screen()->name(), screen);
    QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
    QCOMPARE(window.size() != FullSize, scrolls);
    QCOMPARE(form.size(), FullSize);

    // By the keyboard, from the canvas round to the canvas again.
    QCOMPARE(QApplication::focusWidget(), inside(form).Picture1);
    QVERIFY(inView(window, inside(form).Picture1));
    const QList<QWidget *> stops = focusStops(form);
    for (qsizetype stop = 1; stop <= stops.size(); ++stop) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *expected = stops[stop % stops.size()];
        QCOMPARE(QApplication::focusWidget(), expected);
        QVERIFY2(inView(window, expected), qPrintable(expected->objectName()));
    }
    // As a screen reader moves the focus: straight onto a control, from the far corner.
    for (QWidget *control :
         std::initializer_list<QWidget *>{inside(form).Image1, inside(form).Picture2, inside(form).Text1,
                                          inside(form).Command6, inside(form).Text4, inside(form).Picture1}) {
        control->setFocus(Qt::OtherFocusReason);
        QVERIFY2(inView(window, control), qPrintable(control->objectName()));
    }
}

void FittedWindowTest::fitsWhereItFits()
{
    OpenedWindow opened(screenNamed(QStringLiteral("1920x1200")));
    FittedWindow &window = opened.window;
    // The window as it stands without scrolling: its own size at its own place, no scroll bar.
    QCOMPARE(window.size(), FullSize);
    QCOMPARE(window.geometry().topLeft(), window.screen()->geometry().topLeft() + QPoint(132, 143));
    QVERIFY(!window.horizontalScrollBar()->isVisible());
    QVERIFY(!window.verticalScrollBar()->isVisible());
    QCOMPARE(window.form().mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form10"));
    QCOMPARE(window.accessibleName(), QStringLiteral("Лучегран"));
}

void FittedWindowTest::pressThroughTheScrolledWindow()
{
    OpenedWindow opened(screenNamed(QStringLiteral("1920x1080@2")));
    FittedWindow &window = opened.window;
    PictureBox *canvas = inside(window.form()).Picture1;
    window.horizontalScrollBar()->setValue(window.horizontalScrollBar()->maximum());
    window.verticalScrollBar()->setValue(window.verticalScrollBar()->maximum());
    QVERIFY(window.horizontalScrollBar()->value() > 0);
    QVERIFY(window.verticalScrollBar()->value() > 0);

    // (50, 50) lies at 150 × 497 / 200 = 372.75 of the canvas's 497 pixels; the press reports the centre
    // of pixel 372: 372.5 × 200 / 497 − 100.
    QSignalSpy pressed(canvas, &PictureBox::MouseDown);
    const QPoint inWindow = canvas->mapTo(&window, QPoint(372, 372));
    QVERIFY(window.rect().contains(inWindow));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    QCOMPARE(pressed.size(), 1);
    const double expected = 372.5 * 200 / 497 - 100;
    QVERIFY(std::abs(pressed.first().at(2).toFloat() - expected) < 1e-4);
    QVERIFY(std::abs(pressed.first().at(3).toFloat() - expected) < 1e-4);
}

void FittedWindowTest::movedToAScreenOfAnotherRatio()
{
    QScreen *second = screenNamed(QStringLiteral("1920x1080@2"));
    OpenedWindow opened(screenNamed(QStringLiteral("1920x1200")));
    FittedWindow &window = opened.window;
    Form10 &form = window.form();
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
    QCOMPARE(inside(form).Picture1->image().size(), QSize(497, 497));

    window.move(second->geometry().topLeft() + QPoint(40, 30));
    QTRY_COMPARE(window.screen(), second);
    // The whole client area on the new screen, scrolling.
    QVERIFY(second->availableGeometry().contains(window.frameGeometry()));
    QVERIFY(window.size().width() < FullSize.width());
    QCOMPARE(form.size(), FullSize);

    // The canvas, the strip and the mark as a window opened there draws them after the same Start.
    OpenedWindow fresh(second);
    Form10 &there = fresh.window.form();
    QTest::mouseClick(inside(there).Command1, Qt::LeftButton);
    QCOMPARE(inside(form).Picture1->image().size(), QSize(994, 994));
    QCOMPARE(inside(form).Picture1->image(), inside(there).Picture1->image());
    QCOMPARE(inside(form).Picture2->image(), inside(there).Picture2->image());
    QCOMPARE(inside(form).Image1->grab().toImage(), inside(there).Image1->grab().toImage());
    QCOMPARE(inside(form).Picture1->accessibleDescription(), inside(there).Picture1->accessibleDescription());
}

// A panel that comes up on the screen changes what is left for windows, not the screen itself: the window
// fits into the smaller area, and grows back when the panel goes.
void FittedWindowTest::refitsWhenAPanelAppears()
{
    QScreen *screen = screenNamed(QStringLiteral("1024x768"));
    const QRect whole = screen->geometry();
    OpenedWindow opened(screen);
    FittedWindow &window = opened.window;
    QCOMPARE(window.size(), FullSize);

    // A panel of 300 pixels along the bottom: 468 pixels are left, less than the 567 of the window.
    const QRect underPanel(whole.topLeft(), QSize(whole.width(), 468));
    const auto restore = qScopeGuard([&] {
        QWindowSystemInterface::handleScreenGeometryChange(screen, whole, whole);
        QWindowSystemInterface::flushWindowSystemEvents();
    });
    QWindowSystemInterface::handleScreenGeometryChange(screen, whole, underPanel);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCOMPARE(screen->geometry(), whole);
    QCOMPARE(screen->availableGeometry(), underPanel);
    QVERIFY(underPanel.contains(window.frameGeometry()));
    QVERIFY(window.size().height() < FullSize.height());

    QWindowSystemInterface::handleScreenGeometryChange(screen, whole, whole);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCOMPARE(window.size(), FullSize);
}

void FittedWindowTest::closingEndsTheProgram_data()
{
    QTest::addColumn<bool>("byExitButton");
    QTest::newRow("the window's close button") << false;
    QTest::newRow("Выход") << true;
}

void FittedWindowTest::closingEndsTheProgram()
{
    QFETCH(bool, byExitButton);
    OpenedWindow opened(screenNamed(QStringLiteral("800x600")));
    FittedWindow &window = opened.window;
    QTimer closing;
    closing.setSingleShot(true);
    connect(&closing, &QTimer::timeout, &window, [&window, byExitButton] {
        if (byExitButton)
            inside(window.form()).Command6->click();
        else
            window.close();
    });
    closing.start(0);
    // A program that did not end would be ended here, with another status.
    QTimer givingUp;
    givingUp.setSingleShot(true);
    connect(&givingUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    givingUp.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window.isVisible());
}

void FittedWindowTest::startsAtTheZoomThatFits_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("controls");
    QTest::addColumn<bool>("scrolls");
    // Whole with the frame's 4 px: at 100 % 997 × 571, at 90 % 898 × 514, at 75 % 749 × 429.
    const QSize at90(894, 510);
    QTest::newRow("800 × 600") << "800x600" << 75 << QSize(745, 425) << false;
    QTest::newRow("1024 × 600") << "1024x600" << 100 << FullSize << false;
    QTest::newRow("1024 × 600 under a panel") << "1024x600-panel" << 90 << at90 << false;
    QTest::newRow("1024 × 768") << "1024x768" << 100 << FullSize << false;
    QTest::newRow("1280 × 720 at 1.25 under a panel") << "1280x720@1.25-panel" << 90 << at90 << false;
    QTest::newRow("1920 × 1080 at 2") << "1920x1080@2" << 90 << at90 << false;
    QTest::newRow("1920 × 1200") << "1920x1200" << 100 << FullSize << false;
    QTest::newRow("640 × 480: too small even at 75 %") << "640x480" << 100 << FullSize << true;
}

// A user who has chosen no zoom yet.
void FittedWindowTest::startsAtTheZoomThatFits()
{
    QFETCH(QString, screen);
    QFETCH(int, percent);
    QFETCH(QSize, controls);
    QFETCH(bool, scrolls);
    StartWithNoSettings();
    OpenedWindow opened(screenNamed(screen));
    FittedWindow &window = opened.window;
    QCOMPARE(window.form().size(), controls);
    QCOMPARE(inside(window.form()).Picture1->Zoom(), percent / 100.0);
    QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
    QCOMPARE(window.size() != controls, scrolls);
    // The screen's choice, not the user's: nothing is kept.
    QCOMPARE(UserSettings::Zoom(), std::nullopt);
}

void FittedWindowTest::zoomFitsTheWindowAgain()
{
    OpenedWindow opened(screenNamed(QStringLiteral("1920x1200")));
    FittedWindow &window = opened.window;
    Form10 &form = window.form();
    const auto zoom = [&form](Qt::Key key, int presses) {
        for (int press = 0; press < presses; ++press)
            QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    };
    // 993 × 567 at 125 %. The platform gives the window its new size in the event loop.
    zoom(Qt::Key_Equal, 1);
    QCOMPARE(form.size(), QSize(1241, 709));
    QTRY_COMPARE(window.size(), form.size());
    QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
    // At 200 %, 1986 × 1134: too wide for 1916 pixels, so the controls scroll across inside the room.
    zoom(Qt::Key_Equal, 3);
    QCOMPARE(form.size(), QSize(1986, 1134));
    QTRY_COMPARE(window.width(), window.screen()->availableGeometry().width() - 4);
    QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
    // The scroll area shows or hides its bars once the ranges have settled, in the event loop.
    QTRY_VERIFY(!window.verticalScrollBar()->isVisible());
    QVERIFY(window.horizontalScrollBar()->isVisible());
    QVERIFY(inView(window, QApplication::focusWidget()));
    zoom(Qt::Key_0, 1);
    QTRY_COMPARE(window.size(), FullSize);
    QTRY_VERIFY(!window.horizontalScrollBar()->isVisible());
}

void FittedWindowTest::canvasStaysInViewBesideAField_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("scrolledToTheEnd");
    // 540 pixels high, the view shows the canvas's 497 and the fields beside it, not from the window's top.
    QTest::newRow("1280 × 720 at 1.25 under a panel") << "1280x720@1.25-panel" << false;
    QTest::newRow("1280 × 720 at 1.25 under a panel, scrolled down") << "1280x720@1.25-panel" << true;
    // 976 pixels wide, the view shows from the canvas's left edge (8) to the fields' right one (969).
    QTest::newRow("980 × 600") << "980x600" << false;
    QTest::newRow("980 × 600, scrolled across") << "980x600" << true;
}

void FittedWindowTest::canvasStaysInViewBesideAField()
{
    QFETCH(QString, screen);
    QFETCH(bool, scrolledToTheEnd);
    OpenedWindow opened(screenNamed(screen));
    FittedWindow &window = opened.window;
    Form10 &form = window.form();
    QVERIFY(window.size() != FullSize);
    for (QWidget *field : std::initializer_list<QWidget *>{inside(form).Text1, inside(form).Text2, inside(form).Text3,
                                                           inside(form).Text4}) {
        for (QScrollBar *bar : {window.horizontalScrollBar(), window.verticalScrollBar()})
            bar->setValue(scrolledToTheEnd ? bar->maximum() : 0);
        field->setFocus(Qt::TabFocusReason);
        QVERIFY2(inView(window, field), qPrintable(field->objectName()));
        QVERIFY2(inView(window, inside(form).Picture1), qPrintable(field->objectName()));
    }
    // Typing, Enter and Tab, as the pupil goes from field to field and the canvas draws each step.
    for (QWidget *field :
         std::initializer_list<QWidget *>{inside(form).Text1, inside(form).Text2, inside(form).Text3}) {
        retype(field, QStringLiteral("30"));
        pressEnter(field);
        QTest::keyClick(field, Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY2(inView(window, next), qPrintable(next->objectName()));
        QVERIFY2(inView(window, inside(form).Picture1), qPrintable(next->objectName()));
    }
}

LUCHEGRAN_TEST_MAIN(FittedWindowTest)
#include "tst_fittedwindow.moc"
