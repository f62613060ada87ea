/*
 * Puts a form's push buttons, check boxes and option groups on top of Qt widgets. Each control
 * hands its new widget to the Control base and connects the widget's clicked signal to Form::act,
 * along with the handler it stores. Qt emits clicked for a press but not for setChecked(), so
 * setDown(), setChecked() and setValue() change what is shown without running a handler. The
 * connections capture the control's address, so it must not move while its widget can still be
 * clicked.
 */
#include "platform/forms/buttons.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/icons.h"
#include "platform/forms/qt/strings.h"
#include "platform/forms/qt/widgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>

namespace korlith::forms {
namespace {

constexpr int pictureSide = 28;
// Leaves 6 pixels on each side of the picture: (40 - 28) / 2.
constexpr int pictureButtonSide = 40;

// The cast is unchecked. It holds because both Button constructors end up giving Control a
// PushButton.
PushButton& pushOf(const Control& control) {
    return static_cast<PushButton&>(*control.widget());
}

/// Presses its button at any key but one that only changes another.
class AnyKeyPresses : public QObject {
public:
    // The button becomes the filter's parent and deletes it, so button_ stays valid for as long as
    // events can arrive.
    explicit AnyKeyPresses(PushButton& button) : QObject(&button), button_(button) {
        button.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        // A modifier goes on to the button unhandled, so typing Shift+A presses once, at the A.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock: return false;
        // click() takes the same path as the mouse and does nothing on a disabled button.
        // Returning true uses the key up, so Space does not press a second time and Tab does not
        // move the focus.
        default: button_.click(); return true;
        }
    }

    PushButton& button_;
};

} // namespace

Button::Button(Form& form, std::string_view name, std::string_view caption, Handler onPress)
    : Control(form, name, new PushButton(toQt(caption))), onPress_(std::move(onPress)) {
    PushButton& button = pushOf(*this);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter typed elsewhere
    // could then press it.
    button.setAutoDefault(false);
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { this->form().act(*this, onPress_); });
}

// Delegates to the caption constructor, so the click is connected in one place, and then dresses
// the button as a picture.
Button::Button(Form& form, std::string_view name, Icon icon, std::string_view tip, Handler onPress)
    : Button(form, name, "", std::move(onPress)) {
    PushButton& button = pushOf(*this);
    button.setIcon(iconFor(icon));
    button.setIconSize({pictureSide, pictureSide});
    button.setFixedSize(pictureButtonSide, pictureButtonSide);
    button.setToolTip(toQt(tip));
    button.setAccessibleName(toQt(tip));
}

Button& Button::cancels() {
    // The form holds one Cancel button, so a later call on another button replaces this one.
    form().cancelButton_ = this;
    return *this;
}

Button& Button::pressedByAnyKey() {
    new AnyKeyPresses(pushOf(*this));
    return *this;
}

Button& Button::serves(Control& box) {
    // Adds a pair and replaces none, so one button can serve several boxes.
    form().magnifiers_.emplace_back(&box, this);
    return *this;
}

Button& Button::wide(int characters) {
    // Measured in the font of the moment: at an average of 7 pixels, wide(12) asks for at least
    // 84. A later bold() does not measure again.
    widget()->setMinimumWidth(widget()->fontMetrics().averageCharWidth() * characters);
    return *this;
}

Button& Button::bold() {
    QFont font = widget()->font();
    font.setBold(true);
    widget()->setFont(font);
    return *this;
}

// Passing false also takes away the weight that bold() gave. The plain colour comes from the
// application's palette, because the button's own may already be blue.
Button& Button::emphasised(bool emphasis) {
    PushButton& button = pushOf(*this);
    QFont font = button.font();
    font.setBold(emphasis);
    button.setFont(font);
    QPalette palette = button.palette();
    // A disabled one keeps the grey letters that say so.
    const QColor letters =
        emphasis ? QColor(0, 0, 255) : QApplication::palette(&button).color(QPalette::ButtonText);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, letters);
    button.setPalette(palette);
    return *this;
}

// Qt flips the state before it emits clicked, so a handler that asks isDown() gets the new state.
Button& Button::toggles() {
    pushOf(*this).setCheckable(true);
    return *this;
}

bool Button::isDown() const {
    return pushOf(*this).isChecked();
}

// Has no effect before toggles(), since Qt ignores setChecked() on a button that is not checkable.
void Button::setDown(bool down) {
    pushOf(*this).setChecked(down);
}

void Button::setCaption(std::string_view caption) {
    pushOf(*this).setText(toQt(caption));
}

void Button::setCaptionColour(Colour colour) {
    PushButton& button = pushOf(*this);
    QPalette palette = button.palette();
    // Without a group, setColor() changes the disabled letters too, unlike emphasised().
    palette.setColor(QPalette::ButtonText, QColor(colour.red, colour.green, colour.blue));
    button.setPalette(palette);
}

void Button::setIcon(Icon icon) {
    pushOf(*this).setIcon(iconFor(icon));
}

CheckBox::CheckBox(Form& form, std::string_view name, std::string_view caption)
    : Input(form, name, new CheckWidget(toQt(caption))) {
    auto& box = static_cast<CheckWidget&>(*widget());
    box.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    showFocus(box, formGrey);
    // onChange_ is read at the click, so a handler set after construction is the one that runs.
    QObject::connect(&box, &QCheckBox::clicked, &box, [this] { this->form().act(*this, onChange_); });
}

bool CheckBox::checked() const {
    return static_cast<QCheckBox&>(*widget()).isChecked();
}

void CheckBox::setChecked(bool checked) {
    static_cast<QCheckBox&>(*widget()).setChecked(checked);
}

void CheckBox::setCaption(std::string_view caption) {
    static_cast<QCheckBox&>(*widget()).setText(toQt(caption));
}

void CheckBox::setDimmed(bool dimmed) {
    auto& box = static_cast<QCheckBox&>(*widget());
    QPalette palette = box.palette();
    // Undimmed, the caption takes the ink of what it stands on again.
    const QPalette around = box.parentWidget() ? box.parentWidget()->palette() : QApplication::palette(&box);
    // The Disabled group is read here but not written below, so repeated calls keep finding the
    // same grey.
    const QColor ink = dimmed ? palette.color(QPalette::Disabled, QPalette::WindowText)
                              : around.color(QPalette::Active, QPalette::WindowText);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, ink);
    box.setPalette(palette);
}

OptionGroup::OptionGroup(Form& form, std::string_view name, const std::vector<std::string>& captions,
                         Direction direction)
    : Input(form, name, new QWidget) {
    auto* options = new QButtonGroup(widget());
    // value() and setValue() look the group up by this name and use the result unchecked, so the
    // three must agree.
    options->setObjectName("Options");
    QBoxLayout* layout = direction == Direction::Down ? static_cast<QBoxLayout*>(new QVBoxLayout(widget()))
                                                      : new QHBoxLayout(widget());
    layout->setContentsMargins(4, 2, 4, 2);
    for (size_t place = 0; place < captions.size(); ++place) {
        auto* option = new OptionWidget(toQt(captions[place]));
        option->setObjectName(QString("Option%1").arg(place + 1));
        option->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        showFocus(*option, formGrey);
        // Ids are the places counted from 1: captions "Yes" and "No" get 1 and 2.
        options->addButton(option, static_cast<int>(place + 1));
        layout->addWidget(option);
        // Qt emits clicked even for the option already chosen, so the handler can run with value()
        // unchanged.
        QObject::connect(option, &QRadioButton::clicked, option,
                         [this] { this->form().act(*this, onChange_); });
    }
    if (!captions.empty())
        options->button(1)->setChecked(true);
}

int OptionGroup::value() const {
    const auto* options = widget()->findChild<QButtonGroup*>("Options");
    // Qt gives -1 when nothing is checked, as in a group without captions; callers get 0.
    return std::max(options->checkedId(), 0);
}

void OptionGroup::setValue(int option) {
    const auto* options = widget()->findChild<QButtonGroup*>("Options");
    // An unknown number finds no button and leaves the choice as it was, so setValue(0) does not
    // clear it.
    if (QAbstractButton* button = options->button(option))
        button->setChecked(true);
}

} // namespace korlith::forms
