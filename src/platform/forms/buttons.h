#pragma once

#include "platform/forms/control.h"
#include "platform/forms/icon.h"

#include <vector>

// In a caption, "&" marks the access key and "&&" is the character.

namespace korlith::forms {

class Button : public Control {
public:
    Button(Form& form, std::string_view name, std::string_view caption, Handler onPress);
    /// A picture button; `tip` is also its accessible name.
    Button(Form& form, std::string_view name, Icon icon, std::string_view tip, Handler onPress);

    /// Esc presses it.
    Button& cancels();
    /// While it has the focus, any key presses it, but a Shift, Ctrl or Alt alone.
    Button& pressedByAnyKey();
    /// F7 in `box` presses it.
    Button& serves(Control& box);
    /// At least as wide as that many characters, so that buttons one above the other line up.
    Button& wide(int characters);
    /// Bold letters of the usual colour, for the button that a screen is mostly used for.
    Button& bold();
    /// Bold blue letters, for the button that does the form's main work; false gives the plain letters back.
    Button& emphasised(bool emphasis = true);

    /// Stays down once pressed, until it is pressed again; the handler runs after each press.
    Button& toggles();
    bool isDown() const;
    void setDown(bool down);

    void setCaption(std::string_view caption);
    void setCaptionColour(Colour colour);
    void setIcon(Icon icon);

private:
    friend class Form;

    Handler onPress_;
};

class CheckBox : public Input<CheckBox> {
public:
    CheckBox(Form& form, std::string_view name, std::string_view caption);

    bool checked() const;
    void setChecked(bool checked);
    void setCaption(std::string_view caption);
    /// Shows the caption greyed as if disabled, while the box still takes clicks.
    void setDimmed(bool dimmed);
};

enum class Direction { Down, Across };

/// Options count from 1, and the first is chosen at the start.
class OptionGroup : public Input<OptionGroup> {
public:
    OptionGroup(Form& form, std::string_view name, const std::vector<std::string>& captions,
                Direction direction);

    int value() const;
    void setValue(int option);
};

} // namespace korlith::forms
