// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// The wait between two frames of an animation, single-shot. A frame's drawing is over only once the event loop
// has repainted it, after its handler has returned; so the wait counts from then, and it ends at a deadline on
// the steady clock, never before it; each frame's wait is set from its own repaint, so a sweep keeps no
// error of the frames before.
class FrameTimer : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameTimer(QObject *parent = nullptr);

    // Called at the end of a frame's handler, after its drawing: a start while a wait runs starts it over.
    void start(std::chrono::microseconds wait);
    void stop();

    // From start() until the timeout, the repaint still to come included.
    [[nodiscard]] bool isActive() const;
    // The wait the last start() asked for.
    [[nodiscard]] std::chrono::microseconds wait() const;
    // Where the running wait ends; valid once the frame has been repainted.
    [[nodiscard]] Clock::time_point deadline() const;

signals:
    void timeout();

protected:
    void customEvent(QEvent *event) override;

private:
    void armForWhatIsLeft();
    void timerFired();

    enum class Stage { Idle, HandlerRunning, Waiting };

    QTimer timer_;
    Stage stage_ = Stage::Idle;
    std::chrono::microseconds wait_{0};
    Clock::time_point deadline_;
};
