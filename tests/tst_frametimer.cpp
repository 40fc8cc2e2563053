// SPDX-License-Identifier: GPL-3.0-or-later
// The wait between two frames: it begins only after the frame's repaint, however the handler queued it, and
// its timeout never comes before the deadline, however short and however many the waits; a stop ends it, a
// start starts it over. Each wait is waited for on its signal.
#include "demos/FrameTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;
using Clock = FrameTimer::Clock;

class FrameTimerTest : public QObject {
    Q_OBJECT
private slots:
    void waitBeginsAfterTheRepaint_data();
    void waitBeginsAfterTheRepaint();
    void stopEndsTheWait_data();
    void stopEndsTheWait();
    void startDuringTheWaitStartsItOver();
    void noTimeoutComesBeforeItsDeadline();
};

namespace {

// Stands in for the window: a repaint asked for while drawing arrives as a low-priority event, as Qt's does;
// a widget just shown asks for its first repaint through an event of its own, as Qt's do.
class Window : public QObject {
public:
    std::optional<Clock::time_point> repainted;

    void askForRepaint() { QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority); }
    void show() { QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateLater)); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::UpdateLater) {
            askForRepaint();
            return true;
        }
        if (event->type() != QEvent::UpdateRequest)
            return QObject::event(event);
        repainted = Clock::now();
        return true;
    }
};

enum class Asked { BeforeTheStart, AfterTheStart, ByAWidgetShownAfterTheStart };

} // namespace

Q_DECLARE_METATYPE(Asked)

void FrameTimerTest::waitBeginsAfterTheRepaint_data()
{
    QTest::addColumn<Asked>("asked");

    QTest::newRow("repaint asked for before the start") << Asked::BeforeTheStart;
    QTest::newRow("repaint asked for after the start") << Asked::AfterTheStart;
    QTest::newRow("repaint asked for by a widget shown after the start") << Asked::ByAWidgetShownAfterTheStart;
}

void FrameTimerTest::waitBeginsAfterTheRepaint()
{
    QFETCH(Asked, asked);

    FrameTimer timer;
    Window window;
    QSignalSpy timeouts(&timer, &FrameTimer::timeout);
    if (asked == Asked::BeforeTheStart)
        window.askForRepaint();
    timer.start(3ms);
    if (asked == Asked::AfterTheStart)
        window.askForRepaint();
    if (asked == Asked::ByAWidgetShownAfterTheStart)
        window.show();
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
    QTest::addColumn<bool>("waitBegun");

    QTest::newRow("stopped before the repaint") << false;
    QTest::newRow("stopped during the wait") << true;
}

// A timer stopped with 1 ms to wait stays silent while another waits 20 ms and everything ready after that
// has been handled.
void FrameTimerTest::stopEndsTheWait()
{
    QFETCH(bool, waitBegun);

    FrameTimer stopped;
    FrameTimer other;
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

void FrameTimerTest::startDuringTheWaitStartsItOver()
{
    FrameTimer timer;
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

// One timer, 300 waits one after another, each from its timeout: 0, 0.25, 0.5 … 3 ms over and over, so the
// deadlines fall at every phase of a millisecond and on whole milliseconds too. Not one timeout comes before
// its deadline.
void FrameTimerTest::noTimeoutComesBeforeItsDeadline()
{
    FrameTimer timer;
    QSignalSpy timeouts(&timer, &FrameTimer::timeout);
    int early = 0;
    QString first;
    for (int index = 0; index < 300; ++index) {
        const std::chrono::microseconds wait(250 * (index % 13));
        timer.start(wait);
        QVERIFY(timeouts.wait());
        const Clock::time_point cameAt = Clock::now();
        if (cameAt < timer.deadline()) {
            if (early++ == 0)
                first =
                    QStringLiteral("wait %1 of %2 us came %3 us early")
                        .arg(index)
                        .arg(wait.count())
                        .arg(std::chrono::duration_cast<std::chrono::microseconds>(timer.deadline() - cameAt).count());
        }
    }
    QVERIFY2(early == 0, qPrintable(QStringLiteral("%1 early timeouts; %2").arg(early).arg(first)));
    QCOMPARE(timeouts.count(), 300);
}

QTEST_GUILESS_MAIN(FrameTimerTest)
#include "tst_frametimer.moc"
