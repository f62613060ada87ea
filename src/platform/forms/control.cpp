/*
 * Passes a control's state on to the Qt widget it wraps. The constructor makes that widget a child
 * of the form's window, so Qt deletes it along with the window.
 */
#include "platform/forms/control.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/strings.h"

#include <QDialog>

namespace korlith::forms {

Control::Control(Form& form, std::string_view name, QWidget* widget) : form_(form), widget_(widget) {
    widget_->setObjectName(toQt(name));
    widget_->setParent(&form.window());
}

void Control::setEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

bool Control::isEnabled() const {
    return widget_->isEnabled();
}

void Control::setVisible(bool visible) {
    widget_->setVisible(visible);
    if (label_)
        label_->setVisible(visible);
}

bool Control::isVisible() const {
    // Asks about the widget itself, so a control that was not hidden counts as visible even while
    // its form is off screen.
    return !widget_->isHidden();
}

void Control::focus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

void Control::leaveTabOrder() {
    widget_->setFocusPolicy(Qt::NoFocus);
}

void Control::leave() {
    if (onLeave_)
        onLeave_();
}

} // namespace korlith::forms
