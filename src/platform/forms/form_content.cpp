// How a form's controls are made and placed.

#include "platform/forms/form.h"

#include "platform/forms/qt/strings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QTabWidget>

namespace korlith::forms {
namespace {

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

/// Brings the window's layouts up to what they hold now: the inner ones first, which a control shown or
/// hidden has only asked to be laid out again, then the window's own.
void settleLayouts(QWidget& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.layout()->activate();
}

} // namespace

void Form::setContent(const Item& content) {
    auto* layout = new QVBoxLayout(&window());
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
    collectWidgets(*window().layout(), placed);
    QWidget* previous = nullptr;
    for (QWidget* widget : placed) {
        if (!takesFocus(*widget))
            continue;
        // A widget that hands the focus on, as a grid does to its sheet, takes its place in the order through
        // the widget that takes the focus.
        while (widget->focusProxy())
            widget = widget->focusProxy();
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
    const QRect screen = window().screen()->availableGeometry();
    QSize size = window().sizeHint();
    if (widthShare_ > 0 && screen.width() > 800)
        size.setWidth(std::max(size.width(), screen.width() * widthShare_ / 100));
    if (heightShare_ > 0 && screen.height() > 600)
        size.setHeight(std::max(size.height(), screen.height() * heightShare_ / 100));
    window().resize(size);
}

void Form::fitContent() {
    settleLayouts(window());
    window().adjustSize();
}

void Form::fitHeight() {
    settleLayouts(window());
    window().resize(window().width(), window().sizeHint().height());
}

void Form::setCaption(std::string_view caption) {
    window().setWindowTitle(toQt(caption));
}

void Form::setBackground(Colour colour) {
    QPalette palette = window().palette();
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    window().setPalette(palette);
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
