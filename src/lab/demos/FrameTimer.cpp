// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameTimer.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

using namespace std::chrono;

namespace {

const auto NextStage = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

FrameTimer::FrameTimer(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FrameTimer::timerFired);
}

// A posted event is handled once the handler has returned to the event loop. There the repaint its drawing
// asked for, before or after this start(), is sent at once if it is still queued, and the wait begins at its
// end. A widget the handler has shown asks for its first repaint through a posted UpdateLater event of its
// own, which is sent before the repaints so that its repaint is part of the frame too.
void FrameTimer::start(microseconds wait)
{
    stop();
    wait_ = wait;
    stage_ = Stage::HandlerRunning;
    QCoreApplication::postEvent(this, new QEvent(NextStage));
}

void FrameTimer::stop()
{
    stage_ = Stage::Idle;
    QCoreApplication::removePostedEvents(this, NextStage);
    timer_.stop();
}

bool FrameTimer::isActive() const
{
    return stage_ != Stage::Idle;
}

microseconds FrameTimer::wait() const
{
    return wait_;
}

FrameTimer::Clock::time_point FrameTimer::deadline() const
{
    return deadline_;
}

void FrameTimer::customEvent(QEvent *event)
{
    if (event->type() != NextStage)
        return QObject::customEvent(event);
    if (stage_ != Stage::HandlerRunning)
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    stage_ = Stage::Waiting;
    deadline_ = Clock::now() + wait_;
    armForWhatIsLeft();
}

// Qt's timers count whole milliseconds: the timer is armed for what is left rounded up, and armed again
// should it still come before the deadline.
void FrameTimer::armForWhatIsLeft()
{
    timer_.start(std::max(ceil<milliseconds>(deadline_ - Clock::now()), milliseconds(0)));
}

void FrameTimer::timerFired()
{
    if (stage_ != Stage::Waiting)
        return;
    if (Clock::now() < deadline_) {
        armForWhatIsLeft();
        return;
    }
    stage_ = Stage::Idle;
    emit timeout();
}
