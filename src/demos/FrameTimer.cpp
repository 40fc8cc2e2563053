// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

using namespace std::chrono;

// Wakes the event loop once at a deadline and calls back; a deadline already past is reached at once.
class FrameTimer::Waiter {
public:
    explicit Waiter(std::function<void()> reached) : reached_(std::move(reached)) {}
    virtual ~Waiter() = default;
    Waiter(const Waiter &) = delete;
    Waiter &operator=(const Waiter &) = delete;
    Waiter(Waiter &&) = delete;
    Waiter &operator=(Waiter &&) = delete;

    virtual void arm(Clock::time_point deadline) = 0;
    virtual void disarm() = 0;

protected:
    void reached() const { reached_(); }

private:
    std::function<void()> reached_;
};

namespace {

const auto NextStage = static_cast<QEvent::Type>(QEvent::registerEventType());

// Qt's timers take whole milliseconds and round each wait up to the next one, so the timer is armed for what
// is left, rounded up, and armed again should it come early.
class MillisecondWaiter final : public FrameTimer::Waiter {
public:
    explicit MillisecondWaiter(std::function<void()> reached) : Waiter(std::move(reached))
    {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (FrameTimer::Clock::now() < deadline_)
                armForWhatIsLeft();
            else
                this->reached();
        });
    }

    void arm(FrameTimer::Clock::time_point deadline) override
    {
        deadline_ = deadline;
        armForWhatIsLeft();
    }

    void disarm() override { timer_.stop(); }

private:
    void armForWhatIsLeft()
    {
        const auto left = std::max(ceil<milliseconds>(deadline_ - FrameTimer::Clock::now()), milliseconds(0));
        timer_.start(left);
    }

    QTimer timer_;
    FrameTimer::Clock::time_point deadline_;
};

#ifdef Q_OS_LINUX
// A timerfd on CLOCK_MONOTONIC, which is the steady clock's own on Linux. The kernel wakes a sleeping process
// some tens of microseconds after its timer has expired, more on a busy or a virtual machine; so the timer is
// set that much before the deadline, learnt as the median lateness of the last wake-ups, and the few
// microseconds left are waited out on the clock.
class TimerFdWaiter final : public FrameTimer::Waiter {
public:
    TimerFdWaiter(int descriptor, std::function<void()> reached)
        : Waiter(std::move(reached)), descriptor_(descriptor), notifier_(descriptor, QSocketNotifier::Read)
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] {
            // A wait stopped or set anew since it expired has nothing to read.
            if (drain()) {
                armed_ = false;
                wokenUp();
            }
        });
    }

    ~TimerFdWaiter() override
    {
        notifier_.setEnabled(false);
        ::close(descriptor_);
    }
    TimerFdWaiter(const TimerFdWaiter &) = delete;
    TimerFdWaiter &operator=(const TimerFdWaiter &) = delete;
    TimerFdWaiter(TimerFdWaiter &&) = delete;
    TimerFdWaiter &operator=(TimerFdWaiter &&) = delete;

    static std::unique_ptr<Waiter> make(const std::function<void()> &reached)
    {
        const int descriptor = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (descriptor < 0)
            return nullptr;
        return std::make_unique<TimerFdWaiter>(descriptor, reached);
    }

    void arm(FrameTimer::Clock::time_point deadline) override
    {
        deadline_ = deadline;
        wakeUp_ = deadline - wakeUpLead_;
        const auto sinceBoot = duration_cast<nanoseconds>(wakeUp_.time_since_epoch());
        itimerspec setting{};
        setting.it_value.tv_sec = static_cast<time_t>(duration_cast<seconds>(sinceBoot).count());
        setting.it_value.tv_nsec = static_cast<long>((sinceBoot % seconds(1)).count());
        ::timerfd_settime(descriptor_, TFD_TIMER_ABSTIME, &setting, nullptr);
        armed_ = true;
    }

    void disarm() override
    {
        // A timer that has gone off is disarmed already: every frame's restart would ask the kernel again.
        if (!armed_)
            return;
        const itimerspec off{};
        ::timerfd_settime(descriptor_, 0, &off, nullptr);
        armed_ = false;
    }

private:
    static constexpr microseconds LeadStep{2};
    static constexpr microseconds MostLead{250};

    [[nodiscard]] bool drain() const
    {
        std::uint64_t expirations = 0;
        return ::read(descriptor_, &expirations, sizeof expirations) == sizeof expirations;
    }

    void wokenUp()
    {
        // A step towards each lateness: the lead settles where half the wake-ups come later than it.
        const auto lateness = FrameTimer::Clock::now() - wakeUp_;
        wakeUpLead_ =
            std::clamp(wakeUpLead_ + (lateness > wakeUpLead_ ? LeadStep : -LeadStep), microseconds(0), MostLead);
        while (FrameTimer::Clock::now() < deadline_) {
        }
        reached();
    }

    int descriptor_;
    QSocketNotifier notifier_;
    FrameTimer::Clock::time_point deadline_;
    FrameTimer::Clock::time_point wakeUp_;
    microseconds wakeUpLead_{50};
    bool armed_ = false;
};
#endif

} // namespace

FrameTimer::FrameTimer(Precision precision, QObject *parent) : QObject(parent)
{
    auto reached = [this] { deadlineReached(); };
#ifdef Q_OS_LINUX
    if (precision == Precision::Finest)
        waiter_ = TimerFdWaiter::make(reached);
#else
    Q_UNUSED(precision)
#endif
    if (!waiter_)
        waiter_ = std::make_unique<MillisecondWaiter>(reached);
}

FrameTimer::~FrameTimer() = default;

// The handler's drawing asks for its repaint as a low-priority event, perhaps only after calling start().
// An event of the same priority queued from here is handled once the handler has returned; there any repaint
// still queued is done at once, and the wait begins at its end.
void FrameTimer::start(microseconds wait)
{
    stop();
    wait_ = wait;
    stage_ = Stage::HandlerRunning;
    QCoreApplication::postEvent(this, new QEvent(NextStage), Qt::LowEventPriority);
}

void FrameTimer::stop()
{
    stage_ = Stage::Idle;
    QCoreApplication::removePostedEvents(this, NextStage);
    waiter_->disarm();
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    stage_ = Stage::Waiting;
    deadline_ = Clock::now() + wait_;
    waiter_->arm(deadline_);
}

void FrameTimer::deadlineReached()
{
    if (stage_ != Stage::Waiting)
        return;
    stage_ = Stage::Idle;
    emit timeout();
}
