#include "platform/forms/form.h"

#include "platform/forms/grid.h"
#include "platform/forms/qt/strings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QTabWidget>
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

bool takesFocus(const QWidget& widget) {
    return widget.focusPolicy() != Qt::NoFocus || widget.focusProxy();
}

void collectWidgets(QLayout& layout, std::vector<QWidget*>& widgets);

/// The widget, and what lies within it when it is a container, in the order in which they were placed.
void collectWidget(QWidget& widget, std::vector<QWidget*>& widgets) {
    widgets.push_back(&widget);
    if (auto* pages = qobject_cast<QTabWidget*>(&widget)) {
        for (int page = 0; page < pages->count(); ++page) {
            if (QLayout* layout = pages->widget(page)->layout())
                collectWidgets(*layout, widgets);
        }
    } else if (!takesFocus(widget) && widget.layout()) {
        collectWidgets(*widget.layout(), widgets);
    }
}

void collectWidgets(QLayout& layout, std::vector<QWidget*>& widgets) {
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (item->widget())
            collectWidget(*item->widget(), widgets);
        else if (item->layout())
            collectWidgets(*item->layout(), widgets);
    }
}

/// While a long loop runs, it keeps the user's input from the forms and notes an Esc.
class InputStopper : public QObject {
public:
    InputStopper() { qApp->installEventFilter(this); }
    ~InputStopper() override { qApp->removeEventFilter(this); }

    bool escaped = false;

private:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                escaped = true;
            return true;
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
};

constexpr int repaintMilliseconds = 50;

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
        if (form_.swallowingClick_ && isClick(event->type())) {
            if (event->type() == QEvent::MouseButtonRelease)
                form_.swallowingClick_ = false;
            return true;
        }
        return false;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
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
    QTimer::singleShot(0, window_.get(), [this] { open(); });
    try {
        desktop_.runDialog(*window_);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    handle([this] {
        for (const auto& control : controls_)
            control->formClosing();
        closed();
    });
    desktop_.throwIfUnwinding();
}

void Form::open() {
    handle([this] {
        for (const auto& control : controls_)
            control->formOpening();
        comeIntoView();
    });
    if (!entered_)
        entered_ = controlOf(QApplication::focusWidget());
}

void Form::close() {
    closing_ = true;
    if (running_ && !busy_)
        window_->done(QDialog::Accepted);
}

bool Form::handle(const Handler& handler) {
    if (busy_ || desktop_.unwinding_)
        return false;
    busy_ = true;
    QWidget* focusedBefore = QApplication::focusWidget();
    bool ranToEnd = !handler || guarded(handler);
    while (covered_ && running_ && !closing_ && !desktop_.unwinding_) {
        covered_ = false;
        guarded([this] { comeIntoView(); });
    }
    busy_ = false;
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
    if (left && left != next && next != cancelButton_) {
        busy_ = true;
        const bool letGo = guarded([left] { left->leave(); });
        busy_ = false;
        if (!letGo) {
            entered_ = left;
            if (!desktop_.unwinding_)
                left->focus();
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
    if (!moveOnTo(next)) {
        swallowingClick_ = byMouse;
        return;
    }
    if (next->onEnter_)
        handle(next->onEnter_);
}

void Form::pressCancel() {
    auto* button = static_cast<Button*>(cancelButton_);
    if (button && button->isEnabled() && button->isVisible())
        handle(button->onPress_);
}

void Form::pressMagnifier() {
    const Control* box = controlOf(QApplication::focusWidget());
    for (const auto& [served, button] : magnifiers_) {
        if (served == box && button->isEnabled() && button->isVisible()) {
            handle(button->onPress_);
            return;
        }
    }
}

QDialog& Form::window() const {
    return *window_;
}

void Form::setContent(const Item& content) {
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    if (content.widget)
        layout->addWidget(content.widget);
    else if (content.layout)
        layout->addLayout(content.layout);
    arrangeTabOrder();
}

/// The tab order is the order of placing; a control that was never placed is not shown.
void Form::arrangeTabOrder() {
    std::vector<QWidget*> placed;
    collectWidgets(*window_->layout(), placed);
    QWidget* previous = nullptr;
    for (QWidget* widget : placed) {
        if (!takesFocus(*widget))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    for (const auto& control : controls_) {
        if (std::ranges::find(placed, control->widget()) == placed.end())
            control->widget()->hide();
    }
}

void Form::growWithScreen(int widthPercent, int heightPercent) {
    widthShare_ = widthPercent;
    heightShare_ = heightPercent;
}

void Form::fitScreen() {
    const QRect screen = window_->screen()->availableGeometry();
    QSize size = window_->sizeHint();
    if (widthShare_ > 0 && screen.width() > 800)
        size.setWidth(std::max(size.width(), screen.width() * widthShare_ / 100));
    if (heightShare_ > 0 && screen.height() > 600)
        size.setHeight(std::max(size.height(), screen.height() * heightShare_ / 100));
    window_->resize(size);
}

void Form::setCaption(std::string_view caption) {
    window_->setWindowTitle(toQt(caption));
}

void Form::setBackground(Colour colour) {
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    window_->setPalette(palette);
}

Progress Form::progress() {
    struct State {
        QElapsedTimer sincePainted;
        bool stopped = false;
    };
    auto state = std::make_shared<State>();
    QLineEdit* line = messageLine_ ? static_cast<QLineEdit*>(messageLine_->widget()) : nullptr;
    return [state, line](std::string_view message) {
        if (state->stopped)
            return false;
        if (line)
            line->setText(toQt(message));
        if (state->sincePainted.isValid() && state->sincePainted.elapsed() < repaintMilliseconds)
            return true;
        state->sincePainted.start();
        if (line)
            line->repaint();
        InputStopper stopper;
        QCoreApplication::processEvents();
        state->stopped = stopper.escaped;
        return !state->stopped;
    };
}

TextBox& Form::textBox(std::string_view name, int width) {
    return add<TextBox>(name, width);
}

DateBox& Form::dateBox(std::string_view name) {
    return add<DateBox>(name);
}

NumberBox& Form::numberBox(std::string_view name, int least, int most) {
    return add<NumberBox>(name, least, most);
}

EditBox& Form::editBox(std::string_view name, int columns, int lines) {
    return add<EditBox>(name, columns, lines);
}

ComboBox& Form::comboBox(std::string_view name, int width) {
    return add<ComboBox>(name, width);
}

CheckBox& Form::checkBox(std::string_view name, std::string_view caption) {
    return add<CheckBox>(name, caption);
}

OptionGroup& Form::optionGroup(std::string_view name, const std::vector<std::string>& captions,
                               Direction direction) {
    return add<OptionGroup>(name, captions, direction);
}

Button& Form::button(std::string_view name, std::string_view caption, Handler onPress) {
    return add<Button>(name, caption, std::move(onPress));
}

Button& Form::pictureButton(std::string_view name, Icon icon, std::string_view tip, Handler onPress) {
    return add<Button>(name, icon, tip, std::move(onPress));
}

Button& Form::magnifier(std::string_view name, Control& box, std::string_view tip, Handler onPress) {
    return pictureButton(name, Icon::Magnifier, tip, std::move(onPress)).serves(box);
}

Button& Form::quitButton(Handler onPress, std::string_view name) {
    if (!onPress)
        onPress = [this] { close(); };
    return pictureButton(name, Icon::Close, "Close", std::move(onPress)).cancels();
}

Label& Form::label(std::string_view name, std::string_view text) {
    return add<Label>(name, text);
}

MessageLine& Form::messageLine(std::string_view name) {
    messageLine_ = &add<MessageLine>(name);
    return *messageLine_;
}

Group& Form::group(std::string_view name, std::string_view title) {
    return add<Group>(name, title);
}

Pages& Form::pages(std::string_view name) {
    return add<Pages>(name);
}

} // namespace korlith::forms
