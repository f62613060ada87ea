#include "support/event_watcher.h"

#include <QAbstractEventDispatcher>
#include <QTimerEvent>

namespace korlith::test {
namespace {

/// So many rounds of the event loop without a pause mean that the program never waits for the user.
constexpr int busiestRun = 100000;
/// Rounds of the event loop in which nothing happened, after which the program is taken to wait.
constexpr int quietRounds = 2;

} // namespace

EventWatcher::EventWatcher() {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { couldSleep_ = true; });
}

bool EventWatcher::eventFilter(QObject* target, QEvent*) {
    if (target != this)
        ++events_;
    return false;
}

void EventWatcher::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_)
        return;
    // A timer of its own for each round, so that a round run from within this one's call still fires.
    disarm();
    const bool quiet = events_ == 0 && couldSleep_;
    events_ = 0;
    couldSleep_ = false;
    quiet_ = quiet ? quiet_ + 1 : 0;
    busy_ = quiet ? busy_ : busy_ + 1;
    arm();
    if (busy_ > busiestRun) {
        busy_ = 0;
        neverWaits();
    } else if (quiet_ >= quietRounds) {
        quiet_ = 0;
        busy_ = 0;
        waits();
    }
}

} // namespace korlith::test
