#pragma once

#include "platform/forms/control.h"

#include <vector>

class QLayout;

// How controls are placed. The tab order is the order in which they are named.

namespace korlith::forms {

/// A control, a fixed text or an arrangement of others. Each item is placed exactly once.
class Item {
public:
    /// A space that takes up what is left over.
    Item() = default;
    Item(Control& control) : widget(control.widget()), control_(&control) {}
    explicit Item(QWidget* widget) : widget(widget) {}
    explicit Item(QLayout* layout) : layout(layout) {}

    /// Lets the label be hidden with the control.
    void labelledBy(QWidget* label) const;

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;

private:
    Control* control_ = nullptr;
};

struct LabelledItem {
    std::string label;
    Item item;
    /// The label in bold, as for the box that a screen is mostly used for.
    bool bold = false;
};

Item column(const std::vector<Item>& items);
Item row(const std::vector<Item>& items);
/// Items with aligned labels on their left; a label's access key leads to its item.
Item fields(const std::vector<LabelledItem>& items);
/// A label over its item; the label's access key leads to the item.
Item above(std::string_view label, const Item& item);
/// Rows whose items stand in aligned columns; Item() leaves a cell empty.
Item aligned(const std::vector<std::vector<Item>>& rows);
/// A frame, with a title unless that is empty.
Item framed(std::string_view title, const Item& content);
Item stretch();
Item heading(std::string_view text);
Item text(std::string_view text);
/// Wraps at about that many characters.
Item paragraph(std::string_view text, int characters = 70);

/// A frame whose content is hidden or disabled as a whole.
class Group : public Control {
public:
    Group(Form& form, std::string_view name, std::string_view title);

    Group& holding(const Item& content);
    /// In place of the form's grey, as for a white sheet of paper.
    Group& background(Colour colour);
};

/// Pages count from 1.
class Pages : public Input<Pages> {
public:
    Pages(Form& form, std::string_view name);

    Pages& page(std::string_view caption, const Item& content);
    int current() const;
    void setCurrent(int page);
    /// Disables what is on the page, which can still be looked at.
    void setPageEnabled(int page, bool enabled);
};

} // namespace korlith::forms
