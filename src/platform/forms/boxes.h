#pragma once

#include "platform/base/date.h"
#include "platform/forms/control.h"

#include <cstdint>
#include <vector>

// Boxes take only characters of the code page, turn yellow with the focus, and have the right-click menu.

namespace korlith::forms {

class TextBox : public Input<TextBox> {
public:
    TextBox(Form& form, std::string_view name, int width);

    TextBox& upperCase();
    /// Shows a star for each character.
    TextBox& password();
    TextBox& readOnly();
    TextBox& bold();
    TextBox& italic();
    /// Letters of that colour, kept while the box is disabled.
    TextBox& coloured(Colour colour);
    /// Shows that many characters, when not the whole width.
    TextBox& shown(int characters);
    /// A click into it selects the whole text, as moving in by the keyboard does.
    TextBox& selectOnEntry();

    /// Without trailing blanks.
    std::string text() const;
    void setText(std::string_view text);
    /// Selects the whole text, so that typing replaces it.
    void selectAll();
    /// Puts the cursor there without a selection; at the start, a long text is seen from its start.
    void cursorToStart();
    void cursorToEnd();
    /// Runs the spell checker on the text.
    void checkSpelling(const std::string& caption);
};

/// Cannot be left with an impossible date; may be left empty.
class DateBox : public Input<DateBox> {
public:
    DateBox(Form& form, std::string_view name);

    Date date() const;
    void setDate(Date date);

private:
    void leave() override;
};

/// A whole number, with a spinner.
class NumberBox : public Input<NumberBox> {
public:
    NumberBox(Form& form, std::string_view name, int least, int most);

    /// Without the spinner's arrows, as for a count that the form keeps.
    NumberBox& plain();

    int value() const;
    /// A value outside the range widens it, so that a stored number is never changed unseen.
    void setValue(int64_t value);
};

/// Text of several lines, which end in CR LF.
class EditBox : public Input<EditBox> {
public:
    EditBox(Form& form, std::string_view name, int columns, int lines);

    EditBox& readOnly();
    /// A fixed-pitch font, so that what is laid out in columns of characters stands in columns.
    EditBox& fixedPitch();
    /// A list whose fields stand in columns: a fixed-pitch font, lines that are never folded, and room for
    /// `columns` by `lines` of its characters.
    EditBox& listing(int columns, int lines);

    std::string text() const;
    void setText(std::string_view text);
    void addLine(std::string_view line);
    void checkSpelling(const std::string& caption);
};

struct Choice {
    std::string value;
    std::string description;
    /// A further column of the list, shown when some choice has one.
    std::string more;
};

/// A value, typed in upper case or chosen from a list of values and descriptions.
class ComboBox : public Input<ComboBox> {
public:
    ComboBox(Form& form, std::string_view name, int width);

    /// A click into it selects the whole text, as moving in by the keyboard does.
    ComboBox& selectOnEntry();
    /// Runs when a value is chosen from the list, after the change; not while one is typed.
    ComboBox& onChoose(Handler handler);

    /// Keeps the text.
    void setChoices(const std::vector<Choice>& choices);
    /// Without trailing blanks; it need not be in the list.
    std::string text() const;
    void setText(std::string_view text);

private:
    Handler onChoose_;
};

} // namespace korlith::forms
