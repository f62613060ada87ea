#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <string>

namespace korlith::forms {

class Form;

/// The colour of the box that has the focus.
inline const QColor focusColour(255, 255, 0);
/// What check boxes and option buttons show when they do not have the focus.
inline const QColor formGrey(192, 192, 192);

/// Turns the widget, or the one `painted` for it, yellow while it has the focus, and `idle` otherwise.
void showFocus(QWidget& widget, QColor idle, QWidget* painted = nullptr);

/// The menu `SHORTCUT` of a box at a place on the screen. `spell` runs the spell check with a caption.
void showEditMenu(Form& form, QWidget& box, QPoint at, const std::function<void(const std::string&)>& spell);

/// The name by which the user's form knows the box: its own, or that of the control it is part of.
std::string controlName(const QWidget& box);

/// A button whose access key moves the focus and presses it at once, as a click does, instead of after an
/// animation.
template <typename Base>
class Pressable : public Base {
public:
    using Base::Base;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return Base::event(event);
        this->setFocus(Qt::ShortcutFocusReason);
        if (this->hasFocus())
            this->click();
        return true;
    }
};

using PushButton = Pressable<QPushButton>;
using CheckWidget = Pressable<QCheckBox>;
using OptionWidget = Pressable<QRadioButton>;

/// An editable combo box that leaves Esc to the form.
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// A spin box over one of our boxes, which leaves Esc to the form.
class SpinWidget : public QSpinBox {
public:
    explicit SpinWidget(Form& form);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Form& form_;
};

/// Text of several lines in the code page, with the focus colour, F8 and the right-click menu.
class TextArea : public QPlainTextEdit {
public:
    explicit TextArea(Form& form);

    void checkSpelling(const std::string& caption);
    /// The room of the columns and lines that it was made for, rather than a size of Qt's choosing; it grows
    /// with its form.
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Form& form_;
};

/// Whether every character of the text is in the code page.
bool fitsCodePage(const QString& text);

} // namespace korlith::forms
