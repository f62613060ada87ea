/*
 * Makes the callback by which long work shows its messages and learns, from its return value, that
 * Esc was pressed and it should stop.
 */
#include "platform/forms/form.h"

#include "platform/forms/held_input.h"
#include "platform/forms/qt/strings.h"

#include <QElapsedTimer>
#include <QLineEdit>

namespace korlith::forms {
namespace {

constexpr int repaintMilliseconds = 50;

} // namespace

Progress Form::progress() {
    struct State {
        QElapsedTimer sincePainted;
        bool stopped = false;
    };
    // Shared by all copies of the callback, so a stop seen by one holds for the rest.
    auto state = std::make_shared<State>();
    QLineEdit* line = messageLine_ ? static_cast<QLineEdit*>(messageLine_->widget()) : nullptr;
    return [state, line](std::string_view message) {
        if (state->stopped)
            return false;
        if (line)
            line->setText(toQt(message));
        // With calls at 0, 20 and 60 ms, the first and last repaint and look for Esc; the second
        // only sets the text.
        if (state->sincePainted.isValid() && state->sincePainted.elapsed() < repaintMilliseconds)
            return true;
        state->sincePainted.start();
        if (line)
            line->repaint();
        HeldInput held;
        held.keepAlive();
        state->stopped = held.escaped();
        return !state->stopped;
    };
}

} // namespace korlith::forms
