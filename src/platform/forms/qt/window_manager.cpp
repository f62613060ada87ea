#include "platform/forms/qt/window_manager.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <xcb/xcb.h>

namespace korlith::forms {
namespace {

/// The connection to the X server, or none on another platform.
xcb_connection_t* x11() {
    auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, strlen(name), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// The Motif hints that nearly every window manager reads: which of its functions and decorations it may
/// give.
struct MotifHints {
    uint32_t flags, functions, decorations;
    int32_t inputMode;
    uint32_t status;
};
constexpr uint32_t hintsFunctions = 1, hintsDecorations = 2;
constexpr uint32_t functionMove = 4;
constexpr uint32_t decorationBorder = 2, decorationTitle = 8;

} // namespace

void askForTitleOnly(QWidget& window) {
    xcb_connection_t* connection = x11();
    if (!connection)
        return;
    // Qt leaves out the list of functions when a window asks for none, which leaves them all to the window
    // manager, the close button among them.
    const MotifHints hints{hintsFunctions | hintsDecorations, functionMove,
                           decorationBorder | decorationTitle, 0, 0};
    const xcb_atom_t name = atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), name,
                        name, 32, sizeof hints / 4, &hints);
    xcb_flush(connection);
}

namespace {

constexpr Qt::WindowStates unwanted = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

class OrdinaryState : public QObject {
public:
    explicit OrdinaryState(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && window_.windowState() & unwanted)
            // Once the window manager has finished the change, which it would otherwise finish over ours.
            QTimer::singleShot(0, this, [this] {
                window_.setWindowState(window_.windowState() & ~unwanted);
                window_.show();
                window_.activateWindow();
            });
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void keepOrdinaryState(QWidget& window) {
    new OrdinaryState(window);
}

struct SessionEnd::Filter : QObject {
    std::function<void()> ending;

    explicit Filter(std::function<void()> ending) : ending(std::move(ending)) {}

    // The toolkit quits the application then; it would first try to close every window, which a form refuses.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target != QCoreApplication::instance() || event->type() != QEvent::Quit)
            return false;
        ending();
        return true;
    }
};

SessionEnd::SessionEnd(std::function<void()> ending) : filter_(std::make_unique<Filter>(std::move(ending))) {
    QCoreApplication::instance()->installEventFilter(filter_.get());
}

SessionEnd::~SessionEnd() = default;

struct CloseRequests::Filter : QAbstractNativeEventFilter {
    QWidget& window;
    std::function<void()> closeAsked;
    xcb_atom_t protocols = XCB_ATOM_NONE, deleteWindow = XCB_ATOM_NONE;

    Filter(QWidget& window, std::function<void()> closeAsked)
        : window(window), closeAsked(std::move(closeAsked)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* request = static_cast<const xcb_client_message_event_t*>(message);
        if (request->type != protocols || request->data.data32[0] != deleteWindow ||
            request->window != static_cast<xcb_window_t>(window.internalWinId()))
            return false;
        closeAsked();
        return true;
    }
};

CloseRequests::CloseRequests(QWidget& window, std::function<void()> closeAsked) {
    xcb_connection_t* connection = x11();
    if (!connection)
        return;
    filter_ = std::make_unique<Filter>(window, std::move(closeAsked));
    filter_->protocols = atom(connection, "WM_PROTOCOLS");
    filter_->deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    qGuiApp->installNativeEventFilter(filter_.get());
}

CloseRequests::~CloseRequests() {
    if (filter_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(filter_.get());
}

} // namespace korlith::forms
