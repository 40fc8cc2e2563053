// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <chrono>
#include <memory>

// The wait between two frames of an animation, single-shot. A frame's drawing is over only once the event loop
// has repainted it, after its handler has returned; so the wait counts from then, and it ends at a deadline on
// the monotonic clock, to within microseconds, rather than a timer's whole milliseconds rounded up.
class FrameTimer : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    // How the deadline is kept: a timerfd where the system has one, a millisecond timer re-armed for what is
    // left elsewhere.
    enum class Precision { Finest, Portable };

    explicit FrameTimer(Precision precision = Precision::Finest, QObject *parent = nullptr);
    ~FrameTimer() override;
    FrameTimer(const FrameTimer &) = delete;
    FrameTimer &operator=(const FrameTimer &) = delete;
    FrameTimer(FrameTimer &&) = delete;
    FrameTimer &operator=(FrameTimer &&) = delete;

    // Called at the end of a frame's handler, after its drawing: a start while a wait runs starts it over.
    void start(std::chrono::microseconds wait);
    void stop();

    // From start() until the timeout, the repaint still to come included.
    [[nodiscard]] bool isActive() const;
    // The wait the last start() asked for.
    [[nodiscard]] std::chrono::microseconds wait() const;
    // Where the running wait ends; valid once the frame has been repainted.
    [[nodiscard]] Clock::time_point deadline() const;

    class Waiter;

signals:
    void timeout();

protected:
    void customEvent(QEvent *event) override;

private:
    void deadlineReached();

    enum class Stage { Idle, HandlerRunning, Waiting };

    std::unique_ptr<Waiter> waiter_;
    Stage stage_ = Stage::Idle;
    std::chrono::microseconds wait_{0};
    Clock::time_point deadline_;
};
