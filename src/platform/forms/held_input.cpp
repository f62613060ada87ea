/*
 * Holds back the user's input by means of an event filter on the whole application, which lasts as
 * long as the object. keepAlive() delivers the waiting events: paints and timers pass, keys and
 * clicks are swallowed, and an Esc sets a flag that escaped() reads and clears. During
 * waitingNotice() the filter lets all input through.
 */
#include "platform/forms/held_input.h"

#include <QApplication>
#include <QKeyEvent>

namespace korlith::forms {
namespace {

/// A key, a shortcut, a click, the wheel or the context menu; all else goes on while the input is held.
bool isUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

} // namespace

class HeldInput::Filter : public QObject {
public:
    // Needs the QApplication to exist already and to outlive the filter.
    Filter() { qApp->installEventFilter(this); }
    ~Filter() override { qApp->removeEventFilter(this); }

    bool escaped = false;
    bool noticeOpen = false;

private:
    bool eventFilter(QObject*, QEvent* event) override {
        // Noted before the decision to swallow, so an Esc pressed during a notice counts too.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escaped = true;
        return isUserInput(*event) && !noticeOpen;
    }
};

HeldInput::HeldInput() : filter_(std::make_unique<Filter>()) {}

HeldInput::~HeldInput() = default;

void HeldInput::keepAlive() {
    QCoreApplication::processEvents();
}

bool HeldInput::escaped() {
    return std::exchange(filter_->escaped, false);
}

void HeldInput::waitingNotice(Desktop& desktop, std::string_view text, int seconds) {
    filter_->noticeOpen = true;
    try {
        desktop.waitingNotice(text, seconds);
    } catch (...) {
        // Were this left set, the filter would go on letting input through after a failed notice.
        filter_->noticeOpen = false;
        throw;
    }
    filter_->noticeOpen = false;
}

} // namespace korlith::forms
