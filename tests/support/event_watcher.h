#pragma once

#include <QObject>

#include <functional>

namespace korlith::test {

/// Counts what the event loop delivers, and calls `waits` once a few rounds of it have delivered nothing:
/// the program then waits for the user. Only a round in which the loop could have slept counts, so that a
/// long run that merely lets the window repaint is not taken for a wait. Install it as a filter of the whole
/// application.
class EventWatcher : public QObject {
public:
    EventWatcher();

    std::function<void()> waits, neverWaits;

    /// Starts counting rounds, as the program begins.
    void arm() { timer_ = startTimer(0); }
    void disarm() {
        if (timer_)
            killTimer(timer_);
        timer_ = 0;
    }

private:
    bool eventFilter(QObject* target, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    int timer_ = 0;
    int events_ = 0;
    int quiet_ = 0;
    int busy_ = 0;
    /// Whether the event loop has been about to sleep since the last round.
    bool couldSleep_ = false;
};

} // namespace korlith::test
