/*
 * Runs modal forms and decides which of the user's events reach their handlers. run() puts the
 * form on the desktop's stack, watches the application's events through the window and blocks
 * until the dialog ends. Focus moves come in through focusArrived() and act(), where moveOnTo()
 * first asks the control being left to agree. handle() uses busy_ to keep handlers from
 * overlapping, and guarded() turns a Refusal into a message and hands other exceptions to the
 * desktop.
 */
#include "platform/forms/form.h"

#include "platform/forms/qt/strings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>

namespace korlith::forms {
namespace {

bool isUsersMove(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool isClick(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

} // namespace

class Form::Window : public QDialog {
public:
    Window(Form& form, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form) {
        setAutoFillBackground(true);
    }

    /// Watches the whole application while the form runs, for what reaches its own widgets.
    bool eventFilter(QObject* target, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || widget->window() != this)
            return false;
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (isUsersMove(reason))
                form_.focusArrived(widget, reason == Qt::MouseFocusReason);
            return false;
        }
        // Qt moves the focus before it delivers the press, so a refusal in focusArrived() can
        // still stop that click. Press and release are both dropped, and the release ends the
        // swallowing.
        if (form_.swallowingClick_ && isClick(event->type())) {
            if (event->type() == QEvent::MouseButtonRelease)
                form_.swallowingClick_ = false;
            return true;
        }
        return false;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter on the number pad carries the keypad modifier, which must not set it apart from
        // Return; Shift+Return, by contrast, is ignored.
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier) {
            event->ignore();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Escape: form_.pressCancel(); break;
        case Qt::Key_F7: form_.pressMagnifier(); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter presses a plain button but does not toggle a checkable one such as a check
            // box; from there, as from other widgets that let the key through, it moves on.
            if (auto* button = qobject_cast<QAbstractButton*>(focusWidget());
                button && !button->isCheckable())
                button->click();
            else
                focusNextChild();
            break;
        default: event->ignore(); return;
        }
        event->accept();
    }

    void closeEvent(QCloseEvent* event) override { event->ignore(); }

private:
    Form& form_;
};

Form::Form(Desktop& desktop, std::string_view name, std::string_view caption)
    : desktop_(desktop), window_(std::make_unique<Window>(*this, desktop.mainWindow_.get())) {
    window_->setObjectName(toQt(name));
    setCaption(caption);
    setBackground({192, 192, 192});
}

Form::~Form() {
    if (running_) {
        // Its run() still stands on the stack and would return into nothing.
        fputs("A form was destroyed while it was open.\n", stderr);
        std::abort();
    }
    qApp->removeEventFilter(window_.get());
    // The controls go first, while their widgets still stand; then nothing may call them.
    controls_.clear();
    for (QObject* part : window_->findChildren<QObject*>())
        part->blockSignals(true);
    window_.reset();
}

void Form::run() {
    desktop_.throwIfUnwinding();
    if (running_)
        throw Error("The form " + fromQt(window_->objectName()) + " is open already");
    // close() was called before the form ran, for instance while it was being built. This run is
    // skipped and the flag used up, so the next one opens.
    if (closing_) {
        closing_ = false;
        return;
    }
    if (!desktop_.forms_.empty())
        desktop_.forms_.back()->covered_ = true;
    desktop_.forms_.push_back(this);
    running_ = true;
    covered_ = false;
    entered_ = nullptr;
    swallowingClick_ = false;
    qApp->installEventFilter(window_.get());
    const auto finish = [this] {
        qApp->removeEventFilter(window_.get());
        desktop_.forms_.pop_back();
        running_ = false;
        closing_ = false;
    };
    fitScreen();
    // The timer fires once the dialog's event loop turns, so open() finds the window up; a direct
    // call here would come before it is shown.
    QTimer::singleShot(0, window_.get(), [this] { open(); });
    try {
        desktop_.runDialog(*window_);
    } catch (...) {
        finish();
        throw;
    }
    // The state is reset before the closing handlers, so handle() sees a form that no longer runs
    // and does not call done() again.
    finish();
    handle([this] {
        for (const auto& control : controls_)
            control->formClosing();
        closed();
    });
    desktop_.throwIfUnwinding();
}

void Form::open() {
    if (!running_)
        return;
    handle([this] {
        for (const auto& control : controls_)
            control->formOpening();
        comeIntoView();
    });
    // The first focus is given by Qt, not by the user, so focusArrived() did not record it.
    // Without this, the first control could be left without its leave().
    if (!entered_)
        entered_ = controlOf(QApplication::focusWidget());
}

void Form::close() {
    closing_ = true;
    if (running_ && !busy_)
        window_->done(QDialog::Accepted);
}

bool Form::handle(const Handler& handler) {
    // An event that arrives while another is being handled is dropped, not queued.
    if (busy_ || desktop_.unwinding_)
        return false;
    busy_ = true;
    QWidget* focusedBefore = QApplication::focusWidget();
    bool ranToEnd = !handler || guarded(handler);
    // comeIntoView() may open another form, which sets covered_ again, so the flag is cleared
    // before the call and tested after it.
    while (covered_ && running_ && !closing_ && !desktop_.unwinding_) {
        covered_ = false;
        guarded([this] { comeIntoView(); });
    }
    busy_ = false;
    // focusArrived() ignores focus moved by the handler itself, as busy_ is set then; entered_
    // catches up here, with no leave() for the control it left.
    if (QApplication::focusWidget() != focusedBefore && QApplication::focusWidget() &&
        QApplication::focusWidget()->window() == window_.get())
        entered_ = controlOf(QApplication::focusWidget());
    if (closing_ && running_ && !desktop_.unwinding_)
        window_->done(QDialog::Accepted);
    return ranToEnd && !desktop_.unwinding_;
}

void Form::act(Control& control, const Handler& handler) {
    if (busy_ || !moveOnTo(&control))
        return;
    if (!control.widget()->isAncestorOf(QApplication::focusWidget()) && control.widget()->isEnabled())
        control.focus();
    entered_ = &control;
    handle(handler);
}

bool Form::guarded(const Handler& handler) {
    if (desktop_.unwinding_)
        return false;
    try {
        handler();
        return true;
    } catch (const Refusal& refusal) {
        // Showing the message waits for the user and may throw ProgramEnd, which must not escape
        // into Qt's event loop.
        try {
            show(refusal);
        } catch (...) {
            desktop_.failed(std::current_exception());
        }
    } catch (...) {
        desktop_.failed(std::current_exception());
    }
    return false;
}

void Form::show(const Refusal& refusal) {
    if (desktop_.unwinding_)
        return;
    desktop_.tell(refusal.what(), refusal.title());
    if (Control* control = controlNamed(refusal.control()))
        control->focus();
}

Control* Form::controlOf(const QWidget* widget) const {
    for (; widget && widget != window_.get(); widget = widget->parentWidget()) {
        for (const auto& control : controls_) {
            if (control->widget() == widget)
                return control.get();
        }
    }
    return nullptr;
}

Control* Form::controlNamed(std::string_view name) const {
    if (name.empty())
        return nullptr;
    for (const auto& control : controls_) {
        if (fromQt(control->widget()->objectName()) == name)
            return control.get();
    }
    return nullptr;
}

bool Form::moveOnTo(Control* next) {
    Control* left = entered_;
    // The cancel button is exempt, so a form with an entry that would be refused can still be
    // quit.
    if (left && left != next && next != cancelButton_) {
        // Counts as busy, so that focus changes and events caused by leave() or its message box
        // start no handler.
        busy_ = true;
        const bool letGo = guarded([left] { left->leave(); });
        busy_ = false;
        if (!letGo) {
            entered_ = left;
            if (!desktop_.unwinding_) {
                left->focus();
                // The window system gives the focus back to where it was going once the message box has
                // gone; it belongs to the box that was refused.
                QTimer::singleShot(0, left->widget(), [this, left] {
                    if (entered_ == left)
                        left->focus();
                });
            }
            return false;
        }
    }
    entered_ = next;
    return true;
}

void Form::focusArrived(QWidget* widget, bool byMouse) {
    Control* next = controlOf(widget);
    if (busy_ || !running_ || !next || next == entered_)
        return;
    if (!moveOnTo(next))
        swallowingClick_ = byMouse;
}

void Form::pressCancel() {
    auto* button = static_cast<Button*>(cancelButton_);
    // Goes straight to handle() and not through act(), so Esc itself neither moves the focus nor
    // calls leave().
    if (button && button->isEnabled() && button->isVisible())
        handle(button->onPress_);
}

void Form::pressMagnifier() {
    const Control* box = controlOf(QApplication::focusWidget());
    for (const auto& [served, button] : magnifiers_) {
        // F7 itself leaves the focus in the box and calls no leave().
        if (served == box && button->isEnabled() && button->isVisible()) {
            handle(button->onPress_);
            return;
        }
    }
}

QDialog& Form::window() const {
    return *window_;
}

} // namespace korlith::forms
