// SPDX-License-Identifier: GPL-3.0-or-later
// The wait between two frames: it begins only after the frame's repaint, however the handler queued it, and
// its timeout never comes before the deadline; a stop ends it, a start starts it over. Both ways of keeping
// the deadline, each waited for on its signal.
#include "demos/FrameTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;
using Clock = FrameTimer::Clock;
using Precision = FrameTimer::Precision;

Q_DECLARE_METATYPE(FrameTimer::Precision)

class FrameTimerTest : public QObject {
    Q_OBJECT
private slots:
    void waitBeginsAfterTheRepaint_data();
    void waitBeginsAfterTheRepaint();
    void stopEndsTheWait_data();
    void stopEndsTheWait();
    void startDuringTheWaitStartsItOver_data();
    void startDuringTheWaitStartsItOver();
};

namespace {

// Stands in for the window: a repaint asked for while drawing arrives as a low-priority event, as Qt's does.
class Window : public QObject {
public:
    std::optional<Clock::time_point> repainted;

    void askForRepaint() { QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::event(event);
        repainted = Clock::now();
        return true;
    }
};

void addPrecisionColumn()
{
    QTest::addColumn<Precision>("precision");
}

} // namespace

void FrameTimerTest::waitBeginsAfterTheRepaint_data()
{
    addPrecisionColumn();
    QTest::addColumn<bool>("repaintAskedFirst");

    QTest::newRow("timerfd, repaint asked for before the start") << Precision::Finest << true;
    QTest::newRow("timerfd, repaint asked for after the start") << Precision::Finest << false;
    QTest::newRow("portable, repaint asked for before the start") << Precision::Portable << true;
    QTest::newRow("portable, repaint asked for after the start") << Precision::Portable << false;
}

void FrameTimerTest::waitBeginsAfterTheRepaint()
{
    QFETCH(Precision, precision);
    QFETCH(bool, repaintAskedFirst);

    FrameTimer timer(precision);
    Window window;
    QSignalSpy timeouts(&timer, &FrameTimer::timeout);
    if (repaintAskedFirst)
        window.askForRepaint();
    timer.start(3ms);
    if (!repaintAskedFirst)
        window.askForRepaint();
    QVERIFY(timer.isActive());
    QCOMPARE(timer.wait(), 3ms);

    QVERIFY(timeouts.wait());
    const Clock::time_point cameAt = Clock::now();
    QVERIFY(window.repainted.has_value());
    QVERIFY(timer.deadline() - timer.wait() >= *window.repainted);
    QVERIFY(cameAt >= timer.deadline());
    QVERIFY(!timer.isActive());
    QCOMPARE(timeouts.count(), 1);
}

void FrameTimerTest::stopEndsTheWait_data()
{
    addPrecisionColumn();
    QTest::addColumn<bool>("waitBegun");

    QTest::newRow("timerfd, stopped before the repaint") << Precision::Finest << false;
    QTest::newRow("timerfd, stopped during the wait") << Precision::Finest << true;
    QTest::newRow("portable, stopped before the repaint") << Precision::Portable << false;
    QTest::newRow("portable, stopped during the wait") << Precision::Portable << true;
}

// A timer stopped with 1 ms to wait stays silent while another waits 20 ms and everything ready after that
// has been handled.
void FrameTimerTest::stopEndsTheWait()
{
    QFETCH(Precision, precision);
    QFETCH(bool, waitBegun);

    FrameTimer stopped(precision);
    FrameTimer other(precision);
    QSignalSpy stoppedTimeouts(&stopped, &FrameTimer::timeout);
    QSignalSpy otherTimeouts(&other, &FrameTimer::timeout);
    stopped.start(1ms);
    if (waitBegun) {
        QCoreApplication::sendPostedEvents(&stopped);
        QCoreApplication::sendPostedEvents(&stopped);
        QVERIFY(stopped.deadline() > Clock::now() - 1s);
    }
    stopped.stop();
    QVERIFY(!stopped.isActive());
    other.start(20ms);

    QVERIFY(otherTimeouts.wait());
    QCoreApplication::processEvents();
    QCOMPARE(stoppedTimeouts.count(), 0);
}

void FrameTimerTest::startDuringTheWaitStartsItOver_data()
{
    addPrecisionColumn();

    QTest::newRow("timerfd") << Precision::Finest;
    QTest::newRow("portable") << Precision::Portable;
}

void FrameTimerTest::startDuringTheWaitStartsItOver()
{
    QFETCH(Precision, precision);

    FrameTimer timer(precision);
    QSignalSpy timeouts(&timer, &FrameTimer::timeout);
    timer.start(1ms);
    QCoreApplication::sendPostedEvents(&timer);
    QCoreApplication::sendPostedEvents(&timer);
    const Clock::time_point startedAgain = Clock::now();
    timer.start(15ms);

    QVERIFY(timeouts.wait());
    QCOMPARE(timeouts.count(), 1);
    QCOMPARE(timer.wait(), 15ms);
    QVERIFY(timer.deadline() >= startedAgain + 15ms);
    QVERIFY(Clock::now() >= timer.deadline());
}

QTEST_GUILESS_MAIN(FrameTimerTest)
#include "tst_frametimer.moc"
