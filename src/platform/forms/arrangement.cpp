#include "platform/forms/arrangement.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/strings.h"
#include "platform/forms/qt/widgets.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace korlith::forms {
namespace {

/// A widget that asks for all the width it can get, such as a grid, rather than one of a fixed width.
bool grows(const QWidget* widget) {
    return widget && (widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) &&
           widget->maximumWidth() > widget->minimumWidth();
}

/// Cells that ask for more width or height than they need only when something in them grows: the stretch
/// given to a column, which takes up what the cells are given beyond their needs, is no such asking.
class Cells : public QGridLayout {
public:
    Qt::Orientations expandingDirections() const override {
        Qt::Orientations directions;
        for (int index = 0; index < count(); ++index)
            directions |= itemAt(index)->expandingDirections();
        return directions;
    }
};

void place(QBoxLayout& layout, const Item& item) {
    if (item.widget)
        layout.addWidget(item.widget);
    else if (item.layout)
        layout.addLayout(item.layout);
    else
        layout.addStretch();
}

void place(QGridLayout& layout, const Item& item, int row, int column, Qt::Alignment alignment = {}) {
    // A widget that grows fills its cell.
    if (grows(item.widget))
        alignment &= ~Qt::AlignHorizontal_Mask;
    if (item.widget)
        layout.addWidget(item.widget, row, column, alignment);
    else if (item.layout)
        layout.addLayout(item.layout, row, column,
                         alignment | (item.layout->alignment() & Qt::AlignVertical_Mask));
}

Item line(QBoxLayout* layout, const std::vector<Item>& items) {
    layout->setContentsMargins({});
    for (const Item& item : items)
        place(*layout, item);
    return Item(layout);
}

/// A widget that holds an arrangement.
void hold(QWidget& widget, const Item& content) {
    auto* layout = new QVBoxLayout(&widget);
    place(*layout, content);
}

/// The first widget that an arrangement holds, which its label leads to.
QWidget* firstWidget(const QLayout& layout) {
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (item->widget())
            return item->widget();
        if (QWidget* inner = item->layout() ? firstWidget(*item->layout()) : nullptr)
            return inner;
    }
    return nullptr;
}

/// An item that grows in height, such as a box of several lines, beside which the label stands at the top.
bool tall(const Item& item) {
    const QWidget* widget = item.widget ? item.widget : item.layout ? firstWidget(*item.layout) : nullptr;
    return widget && (widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag);
}

QLabel* makeLabel(std::string_view text) {
    return new QLabel(toQt(text));
}

/// The label's access key leads to the item's first widget. It only moves to a widget that takes the focus
/// itself, so it leads past focus proxies.
void lead(QLabel& label, const Item& item) {
    QWidget* widget = item.widget ? item.widget : item.layout ? firstWidget(*item.layout) : nullptr;
    if (!widget)
        return;
    while (widget->focusProxy())
        widget = widget->focusProxy();
    label.setBuddy(widget);
}

} // namespace

void Item::labelledBy(QWidget* label) const {
    if (control_)
        control_->label_ = label;
}

Item column(const std::vector<Item>& items) {
    return line(new QVBoxLayout, items);
}

Item row(const std::vector<Item>& items) {
    return line(new QHBoxLayout, items);
}

Item fields(const std::vector<LabelledItem>& items) {
    auto* layout = new Cells;
    layout->setContentsMargins({});
    for (int index = 0; index < std::ssize(items); ++index) {
        const LabelledItem& each = items[index];
        if (!each.label.empty()) {
            QLabel* label = makeLabel(each.label);
            // The labels' column is as wide as the widest label, so that each item stands close to its label.
            label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            if (each.bold) {
                QFont font = label->font();
                font.setBold(true);
                label->setFont(font);
            }
            lead(*label, each.item);
            each.item.labelledBy(label);
            // Without a horizontal alignment the fixed labels hold their column to the widest of them.
            if (tall(each.item)) {
                label->setContentsMargins(0, 4, 0, 0);
                layout->addWidget(label, index, 0, Qt::AlignTop);
            } else {
                layout->addWidget(label, index, 0, Qt::AlignVCenter);
            }
        }
        place(*layout, each.item, index, 1, Qt::AlignLeft);
        // Spare width goes to the items' column, where it lies to the right of the items that keep their
        // widths.
        if (grows(each.item.widget))
            layout->setColumnStretch(1, 1);
    }
    // Given more height than they need, as beside a taller neighbour, the rows keep together at the top,
    // where they line up with the rows of fields beside them.
    layout->setAlignment(Qt::AlignTop);
    return Item(layout);
}

Item above(std::string_view label, const Item& item) {
    QLabel* caption = makeLabel(label);
    lead(*caption, item);
    item.labelledBy(caption);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(caption);
    place(*layout, item);
    return Item(layout);
}

Item aligned(const std::vector<std::vector<Item>>& rows) {
    auto* layout = new Cells;
    layout->setContentsMargins({});
    for (int row = 0; row < std::ssize(rows); ++row) {
        const bool tallRow = std::ranges::any_of(rows[row], tall);
        for (int column = 0; column < std::ssize(rows[row]); ++column) {
            // Buttons that stand one above the other are as wide as the widest of them.
            QWidget* widget = rows[row][column].widget;
            const bool isButton =
                widget && widget->inherits("QPushButton") && !widget->inherits("QToolButton");
            Qt::Alignment alignment = isButton ? Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
            // A label beside a box of several lines stands level with its first line.
            if (tallRow && widget && widget->inherits("QLabel")) {
                widget->setContentsMargins(0, 4, 0, 0);
                alignment = Qt::AlignLeft | Qt::AlignTop;
            }
            place(*layout, rows[row][column], row, column, alignment);
        }
    }
    // Spare width goes to the last column, so that the others keep the widths of what they hold.
    if (layout->columnCount() > 0)
        layout->setColumnStretch(layout->columnCount() - 1, 1);
    return Item(layout);
}

Item framed(std::string_view title, const Item& content) {
    auto* frame = new QGroupBox(toQt(title));
    hold(*frame, content);
    return Item(static_cast<QWidget*>(frame));
}

Item stretch() {
    return {};
}

Item heading(std::string_view text) {
    QLabel* label = makeLabel(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return Item(static_cast<QWidget*>(label));
}

Item text(std::string_view text) {
    return Item(static_cast<QWidget*>(makeLabel(text)));
}

Item paragraph(std::string_view text, int characters) {
    QLabel* label = makeLabel(text);
    label->setWordWrap(true);
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * characters);
    return Item(static_cast<QWidget*>(label));
}

Group::Group(Form& form, std::string_view name, std::string_view title)
    : Control(form, name, new QGroupBox(toQt(title))) {}

Group& Group::holding(const Item& content) {
    hold(*widget(), content);
    return *this;
}

Group& Group::background(Colour colour) {
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    widget()->setPalette(palette);
    widget()->setAutoFillBackground(true);
    return *this;
}

Pages::Pages(Form& form, std::string_view name) : Input(form, name, new QTabWidget) {
    auto& tabs = static_cast<QTabWidget&>(*widget());
    // The tabs are reached by their access keys; Tab goes from box to box.
    tabs.setFocusPolicy(Qt::NoFocus);
    tabs.tabBar()->setFocusPolicy(Qt::NoFocus);
    // Every tab stays in sight: the pages are as wide as their tabs.
    tabs.setUsesScrollButtons(false);
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, [this] { this->form().handle(onChange_); });
}

Pages& Pages::page(std::string_view caption, const Item& content) {
    auto& tabs = static_cast<QTabWidget&>(*widget());
    auto* page = new QWidget;
    // The page has the form's own grey, which the tick boxes on it are painted with.
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, formGrey);
    page->setPalette(palette);
    page->setAutoFillBackground(true);
    hold(*page, content);
    static_cast<QBoxLayout*>(page->layout())->addStretch();
    const QSignalBlocker quiet(tabs);
    tabs.addTab(page, toQt(caption));
    return *this;
}

int Pages::current() const {
    return static_cast<QTabWidget&>(*widget()).currentIndex() + 1;
}

void Pages::setCurrent(int page) {
    auto& tabs = static_cast<QTabWidget&>(*widget());
    const QSignalBlocker quiet(tabs);
    tabs.setCurrentIndex(page - 1);
}

void Pages::setPageEnabled(int page, bool enabled) {
    if (QWidget* face = static_cast<QTabWidget&>(*widget()).widget(page - 1))
        face->setEnabled(enabled);
}

} // namespace korlith::forms
