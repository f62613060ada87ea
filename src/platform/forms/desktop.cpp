/*
 * Starts Qt with the program's look and runs the main window, message boxes, notices and other
 * modal dialogs. A QApplication must exist before a Desktop is built. runDialog() keeps the
 * running dialogs on a stack, whose top is the parent for the next box. A failure or a request to
 * end goes to unwind(), which notes the reason and rejects the visible dialogs; each runDialog()
 * then rethrows that reason as it returns, until the outermost has gone.
 */
#include "platform/forms/desktop.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/forms/qt/icons.h"
#include "platform/forms/qt/strings.h"
#include "platform/forms/qt/window_manager.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

namespace korlith::forms {
namespace {

constexpr int splashMilliseconds = 2000;
const QColor grey(192, 192, 192);
const QColor blue(0, 0, 255);

QString boxText(std::string_view text) {
    // Pairs are replaced first: "a\r\nb\rc" becomes "a\nb\nc", while the other order would turn
    // each pair into two line breaks.
    return toQt(replaceAll(replaceAll(text, CRLF, "\n"), "\r", "\n"));
}

QMessageBox::Icon iconOf(Sign sign) {
    switch (sign) {
    case Sign::Exclamation: return QMessageBox::Warning;
    case Sign::Question: return QMessageBox::Question;
    case Sign::None: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

/// The standard edit command on whatever box has the focus.
template <typename OnLine, typename OnArea>
void editFocused(OnLine onLine, OnArea onArea) {
    // With no focus, or with it on another kind of widget, both casts give null and the command
    // does nothing.
    QWidget* focused = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        onLine(*line);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(focused))
        onArea(*area);
}

/// The main window: blue, with the menu bar's one pad "Edit".
std::unique_ptr<QMainWindow> makeMainWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName("MainWindow");
    auto* face = new QWidget;
    // A plain child widget does not paint its palette's background unless asked to, and the blue
    // would not show.
    face->setAutoFillBackground(true);
    QPalette palette = face->palette();
    palette.setColor(QPalette::Window, blue);
    face->setPalette(palette);
    window->setCentralWidget(face);

    QMenu* edit = window->menuBar()->addMenu("&Edit");
    edit->setStatusTip("Edits text or current selection");
    const auto add = [&](const char* caption, QKeySequence keys, const char* help,
                         std::function<void()> act) {
        QAction* action = edit->addAction(caption);
        action->setShortcut(keys);
        action->setStatusTip(help);
        // The action is the connection's context as well as its sender, and act is copied into the
        // connection, so it outlives this function.
        QObject::connect(action, &QAction::triggered, action, act);
    };
    add("Cu&t", QKeySequence::Cut, "Removes the selection and places it onto the Clipboard", [] {
        editFocused(
            [](QLineEdit& line) {
                // Read-only stops a QLineEdit's user from typing but not its cut() and paste()
                // slots, so the check is made here. QPlainTextEdit makes it itself.
                if (!line.isReadOnly())
                    line.cut();
            },
            [](QPlainTextEdit& area) { area.cut(); });
    });
    add("&Copy", QKeySequence::Copy, "Copies the selection onto the Clipboard",
        [] { editFocused([](QLineEdit& line) { line.copy(); }, [](QPlainTextEdit& area) { area.copy(); }); });
    add("&Paste", QKeySequence::Paste, "Pastes the contents of the Clipboard", [] {
        editFocused(
            [](QLineEdit& line) {
                if (!line.isReadOnly())
                    line.paste();
            },
            [](QPlainTextEdit& area) { area.paste(); });
    });
    add("Cle&ar", {}, "Removes the selection and does not place it onto the Clipboard", [] {
        editFocused(
            [](QLineEdit& line) {
                // Without a selection, del() would remove the character to the right of the
                // cursor.
                if (line.hasSelectedText() && !line.isReadOnly())
                    line.del();
            },
            [](QPlainTextEdit& area) {
                // A cursor of its own edits the text whether or not the box is read-only.
                if (!area.isReadOnly())
                    area.textCursor().removeSelectedText();
            });
    });
    edit->addSeparator();
    add("Se&lect All", QKeySequence::SelectAll, "Selects all text or items in the current window", [] {
        editFocused([](QLineEdit& line) { line.selectAll(); },
                    [](QPlainTextEdit& area) { area.selectAll(); });
    });
    return window;
}

/// Closes at a click, a key or when its time is up. A passing one takes neither the keyboard nor the mouse.
class Notice : public QDialog {
public:
    Notice(QWidget* parent, std::string_view text, bool waits)
        : QDialog(parent, Qt::FramelessWindowHint | (waits ? Qt::Dialog : Qt::ToolTip)) {
        setObjectName("Notice");
        setFrameStyle();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 16, 24, 16);
        auto* label = new QLabel(boxText(text));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { accept(); }
    void mousePressEvent(QMouseEvent*) override { accept(); }

private:
    void setFrameStyle() {
        setAutoFillBackground(true);
        // The selector matches the object name set in the constructor. The label inside does not
        // match, so it gets no border of its own.
        setStyleSheet("QDialog#Notice { background: rgb(255, 255, 225); border: 1px solid black; }");
    }
};

// Stays until its time is up or it is clicked.
class Splash : public QDialog {
public:
    explicit Splash(QWidget* parent)
        : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setObjectName("AASPLASH");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        auto* picture = new QLabel;
        picture->setPixmap(renderDrawing(":/pictures/splash.svg", {640, 400}, devicePixelRatio()));
        layout->addWidget(picture);
        // With the splash as context, the timer dies with it if a click has closed it sooner.
        QTimer::singleShot(splashMilliseconds, this, [this] { accept(); });
    }

protected:
    void mousePressEvent(QMouseEvent*) override { accept(); }
    // Left empty because QDialog would otherwise close at Esc.
    void keyPressEvent(QKeyEvent*) override {}
};

} // namespace

// QApplication keeps using the count and the argument array it is given, so they live here beside
// it. Members are destroyed in reverse order, which puts the application before its arguments. The
// name takes 7 letters and the closing zero, 8 in all.
struct Application::Parts {
    int count = 1;
    char name[8] = "Korlith";
    char* arguments[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

Application::Application() : parts_(std::make_unique<Parts>()) {
    // An application object that already exists is used and not owned, though the style, palette
    // and font below are still applied to it.
    if (!QApplication::instance())
        parts_->application = std::make_unique<QApplication>(parts_->count, parts_->arguments);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, grey);
    palette.setColor(QPalette::Button, grey);
    // The style's own grey for what cannot be used is nearly the grey of the forms.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(112, 112, 112));
    QApplication::setPalette(palette);
    QApplication::setFont(QFont("Liberation Sans", 9));
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
}

// Defined here because the unique_ptr needs the complete Parts to delete it.
Application::~Application() = default;

Desktop::Desktop(os::FileSystem& files, os::Clock& clock) : files(files), startDate(clock.today()) {
    // Checked before any widget is made, because Qt aborts the process when a widget is created
    // without a QApplication.
    if (!QApplication::instance())
        throw Error("The forms toolkit has not been started");
    mainWindow_ = makeMainWindow();
    // The desktop's request to close the main window, or the end of its session, ends the program at once.
    const auto end = [this] { unwind(std::make_exception_ptr(ProgramEnd{})); };
    // Both are given a callback that captures this, so the Desktop must stay at its address. The
    // callback goes straight to unwind(), past errorHandler.
    closeRequests_ = std::make_unique<CloseRequests>(*mainWindow_, end);
    sessionEnd_ = std::make_unique<SessionEnd>(end);
}

Desktop::~Desktop() = default;

// Returns only when the splash has closed, since it runs as a modal dialog.
void Desktop::showSplash() {
    Splash splash(nullptr);
    runDialog(splash);
}

void Desktop::showMainWindow() {
    mainWindow_->showMaximized();
}

void Desktop::setCaption(std::string_view caption) {
    mainWindow_->setWindowTitle(toQt(caption));
}

// Returns the QMessageBox::StandardButton that ended the box; `buttons` is a combination of the
// same values.
int Desktop::showBox(std::string_view text, std::string_view title, Sign sign, int buttons) {
    QMessageBox box(iconOf(sign), toQt(title), boxText(text), QMessageBox::StandardButtons(buttons),
                    topWindow());
    box.setObjectName("MessageBox");
    return runDialog(box);
}

void Desktop::tell(std::string_view text, std::string_view title, Sign sign) {
    showBox(text, title, sign, QMessageBox::Ok);
}

// Only Yes gives true, so leaving the box with Esc counts as No.
bool Desktop::askYesNo(std::string_view text, std::string_view title, Sign sign) {
    return showBox(text, title, sign, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool Desktop::askOkCancel(std::string_view text, std::string_view title, Sign sign) {
    return showBox(text, title, sign, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

Answer Desktop::askYesNoCancel(std::string_view text, std::string_view title, Sign sign) {
    switch (showBox(text, title, sign, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Takes in Esc as well as the Cancel button.
    default: return Answer::Cancel;
    }
}

// Returns at once, while waitingNotice() holds the caller up. At most one passing notice exists,
// and an empty text just removes it.
void Desktop::passingNotice(std::string_view text, int seconds) {
    notice_.reset();
    if (text.empty())
        return;
    auto notice = std::make_unique<Notice>(nullptr, text, false);
    // The size must be settled before centring. A notice of 200 by 60 over a window of 1000 by 800
    // at (0, 0) moves to (499 - 99, 399 - 29), which is (400, 370).
    notice->adjustSize();
    const QRect over = topWindow()->isVisible() ? topWindow()->geometry() : notice->screen()->geometry();
    notice->move(over.center() - notice->rect().center());
    notice->show();
    // Paints now, because the caller may work on for a while before events are handled again.
    notice->repaint();
    // Tied to this notice, so the timer of a replaced one cannot hide its successor. The hidden
    // window is kept until the next call.
    QTimer::singleShot(seconds * 1000, notice.get(), [window = notice.get()] { window->hide(); });
    notice_ = std::move(notice);
}

void Desktop::waitingNotice(std::string_view text, int seconds) {
    Notice notice(topWindow(), text, true);
    QTimer::singleShot(seconds * 1000, &notice, [&notice] { notice.accept(); });
    runDialog(notice);
}

void Desktop::setClipboard(std::string_view text) {
    QApplication::clipboard()->setText(toQt(text));
}

std::string Desktop::clipboard() const {
    return fromQt(QApplication::clipboard()->text());
}

QWidget* Desktop::topWindow() const {
    return dialogs_.empty() ? mainWindow_.get() : dialogs_.back();
}

int Desktop::runDialog(QDialog& dialog) {
    // Code that runs while the dialogs are being left must not open a new one and wait for the
    // user.
    throwIfUnwinding();
    // A form is left through its own buttons; a window that asks for more of the title bar keeps it.
    constexpr Qt::WindowFlags asksForMore = Qt::FramelessWindowHint | Qt::WindowMaximizeButtonHint;
    if (!(dialog.windowFlags() & asksForMore)) {
        askForTitleOnly(dialog);
        keepOrdinaryState(dialog);
    }
    dialogs_.push_back(&dialog);
    int result = 0;
    // The stack holds plain pointers, so the entry must go on a throw too, or topWindow() would
    // return a dialog that no longer exists.
    try {
        result = dialog.exec();
    } catch (...) {
        dialogs_.pop_back();
        throw;
    }
    dialogs_.pop_back();
    // The window that it stood over takes the keyboard again, whether or not a window manager sees to it.
    if (QWidget* below = topWindow(); below->isVisible())
        below->activateWindow();
    // A dialog rejected by unwind() has no answer worth returning: askYesNo() would report a No
    // that nobody gave. This comes after the pop so that the outermost call finds the stack empty.
    throwIfUnwinding();
    return result;
}

// Does not throw, as it can be called from inside Qt's event handling; it only makes the waiting
// loops end, and runDialog() throws once it is out of them.
void Desktop::unwind(std::exception_ptr reason) {
    // The first reason wins; later ones do not replace it.
    if (!unwinding_)
        unwinding_ = reason;
    // Open menus and drop-down lists go first, one at a time, as each closed popup uncovers the
    // one below it.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Qt's own boxes, such as a chooser's warning, wait in loops of their own too.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

// With box B open over form A, B's runDialog() rethrows while A is still on the stack, so the
// reason stays. A's call then finds the stack empty, clears the reason and rethrows it, after
// which dialogs can run again.
void Desktop::throwIfUnwinding() {
    if (!unwinding_)
        return;
    const std::exception_ptr reason = unwinding_;
    if (dialogs_.empty())
        unwinding_ = nullptr;
    std::rethrow_exception(reason);
}

// Decides what becomes of an exception, which must not be null. If errorHandler returns normally,
// the failure is dealt with and the open dialogs stay; in the other cases they are unwound.
void Desktop::failed(std::exception_ptr failure) {
    // Drops what arrives during unwinding, such as the reason rethrown by an inner runDialog(), so
    // errorHandler is not called for it.
    if (unwinding_)
        return;
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr.
        std::rethrow_exception(failure);
    } catch (const std::exception& problem) {
        if (!errorHandler) {
            unwind(failure);
            return;
        }
        try {
            errorHandler(problem);
        } catch (...) {
            // What the handler throws takes the place of the failure it was given, so a handler
            // can end the program by throwing ProgramEnd.
            unwind(std::current_exception());
        }
    } catch (...) {
        // Something not derived from std::exception cannot be passed to errorHandler, so it
        // unwinds directly.
        unwind(failure);
    }
}

} // namespace korlith::forms
