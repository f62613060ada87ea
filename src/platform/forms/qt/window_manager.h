#pragma once

#include <functional>
#include <memory>

class QWidget;

// What the program asks of the desktop's window manager, and what it is asked by it. Off X11 these do
// nothing.

namespace korlith::forms {

/// Asks for a title bar and a border only on `window`, whose native window must exist and not yet be shown:
/// no close, minimise or maximise button and no window menu, so that a form is left only through its own
/// buttons. Each window manager decides for itself how far it honours the request.
void askForTitleOnly(QWidget& window);

/// Puts `window` back as it was whenever the window manager minimises, maximises or shows it full screen, as
/// some do at their own keys whatever a window asks for.
void keepOrdinaryState(QWidget& window);

/// Calls `ending` when the session manager tells the program to end: the desktop session is really ending.
/// Saving the session, and a log-out that the user may still cancel, only ask the program for its data and
/// end nothing.
class SessionEnd {
public:
    explicit SessionEnd(std::function<void()> ending);
    SessionEnd(const SessionEnd&) = delete;
    ~SessionEnd();

private:
    struct Filter;
    std::unique_ptr<Filter> filter_;
};

/// Calls `closeAsked` whenever the window manager asks `window` to close (its close button, Alt+F4, the end
/// of the desktop session), also while a modal form blocks the window and the toolkit would drop the request.
class CloseRequests {
public:
    CloseRequests(QWidget& window, std::function<void()> closeAsked);
    CloseRequests(const CloseRequests&) = delete;
    ~CloseRequests();

private:
    struct Filter;
    std::unique_ptr<Filter> filter_;
};

} // namespace korlith::forms
