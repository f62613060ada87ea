#pragma once

#include "platform/forms/desktop.h"

#include <memory>

namespace korlith::forms {

/// While it lasts, the user's keys and clicks reach no window but a waiting notice that it shows, and each
/// Esc is noted: it holds the screens while work goes on, as a form's progress() does.
class HeldInput {
public:
    HeldInput();
    HeldInput(const HeldInput&) = delete;
    ~HeldInput();

    /// Lets the windows repaint and the timers run; what the user does meanwhile is dropped.
    void keepAlive();
    /// Whether Esc has been pressed since the last call.
    bool escaped();
    /// Desktop::waitingNotice(), which takes keys and clicks while it shows.
    void waitingNotice(Desktop& desktop, std::string_view text, int seconds);

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

} // namespace korlith::forms
