#pragma once

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace korlith::forms {

class Form;

/// Runs inside its form's event boundary, and only for what the user does, never for a change made by code.
using Handler = std::function<void()>;

struct Colour {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

/// A named part of a form, which owns it.
class Control {
public:
    Control(const Control&) = delete;
    virtual ~Control() = default;

    void setEnabled(bool enabled);
    bool isEnabled() const;
    /// The label that fields() gave it follows.
    void setVisible(bool visible);
    bool isVisible() const;
    void focus();
    /// From now on Tab passes over it, and a click moves the focus there only when it presses a button.
    void leaveTabOrder();

    QWidget* widget() const { return widget_; }
    Form& form() const { return form_; }

protected:
    /// The form takes over the widget.
    Control(Form& form, std::string_view name, QWidget* widget);

    /// The user has moved on from the control, or pressed a button other than the Cancel button.
    virtual void leave();
    /// Just before the form first comes into view, and just before its closed().
    virtual void formOpening() {}
    virtual void formClosing() {}

    Handler onLeave_, onChange_;

private:
    friend class Form;
    friend class Item;

    Form& form_;
    QWidget* widget_;
    QWidget* label_ = nullptr;
};

/// A control that takes input; its options chain.
template <typename Self>
class Input : public Control {
public:
    /// A Refusal keeps the focus in the control.
    Self& onLeave(Handler handler) { return keep(onLeave_, handler); }
    Self& onChange(Handler handler) { return keep(onChange_, handler); }

protected:
    using Control::Control;

private:
    Self& keep(Handler& slot, Handler& handler) {
        slot = std::move(handler);
        return static_cast<Self&>(*this);
    }
};

} // namespace korlith::forms
